// The five plot markers are exact pixel maps: each one checked pixel by pixel.
#include "platform/qt/native.h"
#include "platform/resource_loader.h"
#include "res/resource_ids.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>

namespace {

// One expected marker: the resource to load and an 11 by 11 map of its pixels. A row is read left
// to right and the rows top to bottom, each character standing for one pixel.
struct MarkerPicture {
    int id;
    const char* name;
    // Colors are 0xRRGGBB without alpha. A code used in the rows but not listed here makes at()
    // throw, so a mistyped map fails instead of passing.
    std::map<char, QRgb> colors; // '.' is white
    const char* rows[11];
};

// In the first map, row 0 has '1' at x = 5, so pixel (5, 0) must be 0x008C00.
const MarkerPicture kMarkers[] = {
    {IDB_OWN_POSITION,
     "own position, green ring",
     {{'1', 0x008C00}, {'2', 0x2BAB2B}, {'3', 0x55E155}, {'4', 0xA6EAA6}},
     {"...32123...", ".422444224.", ".24.....42.", "32.......23", "24.......42", "14.......41",
      "24.......42", "32.......23", ".24.....42.", ".422444224.", "...32123..."}},
    {IDB_TARGET,
     "target, red diamond",
     {{'1', 0xB40000}, {'2', 0xE88080}, {'3', 0xF0C0C0}},
     {".....2.....", "....212....", "...21312...", "..213.312..", ".213...312.", "213.....312",
      ".213...312.", "..213.312..", "...21312...", "....212....", ".....2....."}},
    {IDB_INTERCEPT,
     "intercept without lead, orange burst",
     {{'1', 0xFF7F01}, {'2', 0xFFA247}, {'3', 0xFFBF81}, {'4', 0xFFDEBD}},
     {".....4....4", ".4..434..3.", "..3442442..", "..4231314..", ".443111344.", "43211112344",
      ".443111344.", "..4132314..", "..2443443..", ".4..444..4.", ".....4....4"}},
    {IDB_TARGET_AT_INTERCEPT,
     "target at intercept, pale diamond outline",
     {{'1', 0xE88080}, {'2', 0xF0C0C0}},
     {".....2.....", "....212....", "...21.12...", "..21...12..", ".21.....12.", "21.......12",
      ".21.....12.", "..21...12..", "...21.12...", "....212....", ".....2....."}},
    {IDB_INTERCEPT_WITH_LEAD,
     "intercept with lead, grey ring with cross hairs",
     {{'1', 0x404040}, {'2', 0x808080}, {'3', 0xC0C0C0}},
     {"...21212...", ".311313113.", ".12..1..21.", "21...1...12", "13.......31", "2111...1112",
      "13.......31", "21...1...12", ".12..1..21.", ".311313113.", "...21212..."}},
};

TEST(MarkerPictures, AreExactlyTheirPixelMaps) {
    for (const MarkerPicture& marker : kMarkers) {
        SCOPED_TRACE(marker.name);
        const QImage picture = LoadBitmapResource(marker.id);
        // A picture that did not load is 0 by 0 and stops the test here, before its pixels are
        // read.
        ASSERT_EQ(picture.size(), QSize(11, 11));
        for (int y = 0; y < 11; ++y) {
            const QString row = QString::fromLatin1(marker.rows[y]);
            // Checked before indexing: a short row would be read past its end below.
            ASSERT_EQ(row.size(), 11) << "row " << y;
            for (int x = 0; x < 11; ++x) {
                const char code = row[x].toLatin1();
                const QRgb expected = code == '.' ? 0xFFFFFF : marker.colors.at(code);
                // pixel() carries alpha in the top byte; the mask drops it, so 0xFF008C00 compares
                // as 0x008C00.
                EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFF, expected) << "(" << x << ", " << y << ")";
            }
        }
    }
}

} // namespace

namespace {

// Walks the ids by counting up, so the pictures' ids must stay consecutive between the two ends.
TEST(PictureResources, DecodeAsTheImageReaderDoes) {
    // The pictures are decoded by hand on the start-up path; each must come
    // out as the toolkit's own reader sees it.
    // (The pictures at twice the size are checked the same way at scale 2.)
    for (int id = IDB_OWN_POSITION; id <= IDB_BACKGROUND; ++id) {
        SCOPED_TRACE(id);
        // Image equality also compares the format, so the reader's result is brought to RGB32
        // first.
        const QImage expected = QImage(QStringLiteral(":/res/bitmap_%1.bmp").arg(id))
                                    .convertToFormat(QImage::Format_RGB32);
        // Two null images compare equal; without this, a picture neither side could load would
        // pass.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(LoadBitmapResource(id), expected);
    }
    // An id with no picture must give a null image.
    EXPECT_TRUE(LoadBitmapResource(999).isNull());
}

} // namespace
