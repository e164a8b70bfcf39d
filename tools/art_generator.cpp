// Writes the pictures in res/: the window icon, the plot markers, the window
// background and the about picture. Deterministic: the same files every run
// on a machine with the same fonts. Run: art_generator <res folder>
#include "version.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// A small fixed-seed generator, so every run makes the same noise.
class Noise {
public:
    // Any seed works, zero too: the constant added in Next() moves the state on from it.
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double Next() {
        // Unsigned arithmetic wraps at 2^32, which is the generator's modulus, so the sequence is
        // the same on every machine.
        m_state = m_state * 1664525u + 1013904223u;
        // The low 8 bits of such a generator repeat soonest and are dropped. The 24 left, divided
        // by 2^24, give 0 up to but not including 1.
        return static_cast<double>(m_state >> 8) / 16777216.0;
    }

private:
    std::uint32_t m_state;
};

// Smooth value noise on a lattice of `cell` pixels, in 0..1.
class ValueNoise {
public:
    // Two columns and rows more than whole cells, because At() also reads the lattice point after
    // the one it is in. Width 419 with cell 48 gives 8 + 2 = 10 columns; the last pixel, 418, lies
    // in cell 8 and reads columns 8 and 9. `cell` must be at least 1.
    ValueNoise(int width, int height, int cell, std::uint32_t seed)
        : m_cell(cell), m_columns(width / cell + 2), m_rows(height / cell + 2) {
        Noise noise(seed);
        m_values.resize(static_cast<std::size_t>(m_columns * m_rows));
        // Filled row by row from one sequence: another order of filling would change every picture
        // made from the noise.
        for (double& v : m_values) {
            v = noise.Next();
        }
    }
    // Blends the four lattice values around the point, first along x on the upper and lower row,
    // then along y between the two results. With cell 48, x = 60 is 1.25 cells: columns 1 and 2,
    // weight Smooth(0.25) = 0.156. The coordinates must not be negative, since the casts below
    // round toward zero.
    double At(double x, double y) const {
        const double fx = x / m_cell;
        const double fy = y / m_cell;
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        const double tx = Smooth(fx - ix);
        const double ty = Smooth(fy - iy);
        const double a = Value(ix, iy) + (Value(ix + 1, iy) - Value(ix, iy)) * tx;
        const double b = Value(ix, iy + 1) + (Value(ix + 1, iy + 1) - Value(ix, iy + 1)) * tx;
        return a + (b - a) * ty;
    }

private:
    // Takes 0 to 0, 1 to 1 and 0.5 to 0.5, with a slope of zero at both ends, so that neighbouring
    // cells meet without a visible crease.
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    // Indices past the last row or column repeat its value; negative ones are not caught.
    double Value(int x, int y) const {
        return m_values[static_cast<std::size_t>(std::min(y, m_rows - 1) * m_columns +
                                                 std::min(x, m_columns - 1))];
    }
    int m_cell;
    int m_columns;
    int m_rows;
    // Row by row: the value at (x, y) is at y * m_columns + x.
    std::vector<double> m_values;
};

// The palette entry nearest to `c`, searching from entry `first` on.
int NearestIndex(QRgb c, const QList<QRgb>& palette, int first) {
    // The answer if there is no entry from `first` on.
    int best = first;
    long bestDistance = -1;
    for (int i = first; i < palette.size(); ++i) {
        // Squared distance in RGB; alpha plays no part. The largest possible, 3 * 255 * 255 =
        // 195075, fits a long of any size.
        const long dr = qRed(c) - qRed(palette[i]);
        const long dg = qGreen(c) - qGreen(palette[i]);
        const long db = qBlue(c) - qBlue(palette[i]);
        const long d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie. IconImage depends on `first` for this
        // reason.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// 8 bits per pixel with a 256-entry palette: the most used colors (counted
// on a 5-bit-per-channel grid), every pixel mapped to the nearest of them.
QImage ToIndexed8(const QImage& source) {
    // One 32-bit QRgb for each pixel, which the casts of the scan lines below rely on. The sizes
    // are in device pixels; the device pixel ratio does not pass to the result.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    // Sums of the true colors that fell into one cell of the grid, from which the cell's average
    // is taken.
    struct Bucket {
        long count = 0;
        long r = 0, g = 0, b = 0;
    };
    std::map<int, Bucket> buckets;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x];
            // Five bits each for red, green and blue. (180, 197, 203) becomes 22, 24 and 25, so
            // the key is 22 * 1024 + 24 * 32 + 25 = 23321.
            const int key = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
            Bucket& bucket = buckets[key];
            ++bucket.count;
            bucket.r += qRed(c);
            bucket.g += qGreen(c);
            bucket.b += qBlue(c);
        }
    }
    // Taken from the map in ascending order of key; the stable sort keeps that order among equal
    // counts, so the palette comes out the same every run.
    std::vector<Bucket> sorted;
    for (const auto& [key, bucket] : buckets) {
        sorted.push_back(bucket);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Bucket& a, const Bucket& b) { return a.count > b.count; });
    QList<QRgb> palette;
    for (const Bucket& b : sorted) {
        if (palette.size() == 256) {
            break;
        }
        // The average of the pixels in the cell, not the cell's corner, so a color alone in its
        // cell is kept exactly. A bucket exists only once a pixel was counted, so the count is
        // never zero.
        palette.append(qRgb(static_cast<int>(b.r / b.count), static_cast<int>(b.g / b.count),
                            static_cast<int>(b.b / b.count)));
    }
    // Filled up with black to the full 256 entries. These take part in the search for the nearest
    // color like the others.
    while (palette.size() < 256) {
        palette.append(qRgb(0, 0, 0));
    }
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    indexed.fill(0); // the row padding too, so every run writes the same file
    // Remembers the answer for each exact color, so that the search through 256 entries runs once
    // for a color instead of once for a pixel.
    std::map<QRgb, int> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // With the alpha byte set alike, equal colors are equal keys.
            const QRgb c = line[x] | 0xFF000000u;
            auto found = nearest.find(c);
            if (found == nearest.end()) {
                found = nearest.emplace(c, NearestIndex(c, palette, 0)).first;
            }
            out[x] = static_cast<uchar>(found->second);
        }
    }
    return indexed;
}

// The format follows from the ending of the path. A failure is reported and returned rather than
// ending the program, so main can go on with the other pictures.
bool Save(const QImage& image, const QString& path) {
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

// --- plot markers: exact pixel maps, white background -----------------------

struct Marker {
    // Goes into the file's name and picks the shape in MarkerImage2x.
    int id;
    std::vector<QRgb> colors; // for digits 1..n
    const char* rows[11];
};

// Turns the map's characters straight into palette indices, so the colors are exact and nothing is
// smoothed.
QImage MarkerImage(const Marker& marker) {
    QImage image(11, 11, QImage::Format_Indexed8);
    // White comes first, as index 0, so that digit n finds colors[n - 1] at index n.
    QList<QRgb> palette{qRgb(255, 255, 255)};
    for (QRgb c : marker.colors) {
        palette.append(c);
    }
    while (palette.size() < 256) {
        palette.append(qRgb(0, 0, 0));
    }
    image.setColorTable(palette);
    std::memset(image.bits(), 0, static_cast<std::size_t>(image.sizeInBytes())); // row padding too
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            // The codes stand at every second character, with spaces between: column 10 is
            // character 20 of a row of 21.
            const char c = marker.rows[y][x * 2];
            // '3' becomes index 3, the marker's third color. A digit beyond the marker's colors
            // would land in the black filling.
            image.setPixel(x, y, c == '.' ? 0u : static_cast<uint>(c - '0'));
        }
    }
    return image;
}

// Each marker needs eleven rows of eleven codes, as MarkerImage reads them without checking, and
// at least two colors, as MarkerImage2x takes the first two.
const Marker kMarkers[] = {
    {129,
     {0xFF008C00, 0xFF2BAB2B, 0xFF55E155, 0xFFA6EAA6},
     {". . . 3 2 1 2 3 . . .", ". 4 2 2 4 4 4 2 2 4 .", ". 2 4 . . . . . 4 2 .",
      "3 2 . . . . . . . 2 3", "2 4 . . . . . . . 4 2", "1 4 . . . . . . . 4 1",
      "2 4 . . . . . . . 4 2", "3 2 . . . . . . . 2 3", ". 2 4 . . . . . 4 2 .",
      ". 4 2 2 4 4 4 2 2 4 .", ". . . 3 2 1 2 3 . . ."}},
    {130,
     {0xFFB40000, 0xFFE88080, 0xFFF0C0C0},
     {". . . . . 2 . . . . .", ". . . . 2 1 2 . . . .", ". . . 2 1 3 1 2 . . .",
      ". . 2 1 3 . 3 1 2 . .", ". 2 1 3 . . . 3 1 2 .", "2 1 3 . . . . . 3 1 2",
      ". 2 1 3 . . . 3 1 2 .", ". . 2 1 3 . 3 1 2 . .", ". . . 2 1 3 1 2 . . .",
      ". . . . 2 1 2 . . . .", ". . . . . 2 . . . . ."}},
    {131,
     {0xFFFF7F01, 0xFFFFA247, 0xFFFFBF81, 0xFFFFDEBD},
     {". . . . . 4 . . . . 4", ". 4 . . 4 3 4 . . 3 .", ". . 3 4 4 2 4 4 2 . .",
      ". . 4 2 3 1 3 1 4 . .", ". 4 4 3 1 1 1 3 4 4 .", "4 3 2 1 1 1 1 2 3 4 4",
      ". 4 4 3 1 1 1 3 4 4 .", ". . 4 1 3 2 3 1 4 . .", ". . 2 4 4 3 4 4 3 . .",
      ". 4 . . 4 4 4 . . 4 .", ". . . . . 4 . . . . 4"}},
    {132,
     {0xFFE88080, 0xFFF0C0C0},
     {". . . . . 2 . . . . .", ". . . . 2 1 2 . . . .", ". . . 2 1 . 1 2 . . .",
      ". . 2 1 . . . 1 2 . .", ". 2 1 . . . . . 1 2 .", "2 1 . . . . . . . 1 2",
      ". 2 1 . . . . . 1 2 .", ". . 2 1 . . . 1 2 . .", ". . . 2 1 . 1 2 . . .",
      ". . . . 2 1 2 . . . .", ". . . . . 2 . . . . ."}},
    {133,
     {0xFF404040, 0xFF808080, 0xFFC0C0C0},
     {". . . 2 1 2 1 2 . . .", ". 3 1 1 3 1 3 1 1 3 .", ". 1 2 . . 1 . . 2 1 .",
      "2 1 . . . 1 . . . 1 2", "1 3 . . . . . . . 3 1", "2 1 1 1 . . . 1 1 1 2",
      "1 3 . . . . . . . 3 1", "2 1 . . . 1 . . . 1 2", ". 1 2 . . 1 . . 2 1 .",
      ". 3 1 1 3 1 3 1 1 3 .", ". . . 2 1 2 1 2 . . ."}},
};

// The markers for a screen that scales by `scale` (1.25 to 2), drawn as
// shapes rather than pixels, in the colors of their maps, on white (they are
// combined with the plot by AND): 11 pixels scaled and rounded, the shapes
// given at twice the size.
QImage MarkerImageAt(const Marker& marker, double scale) {
    const int size = static_cast<int>(std::lround(11 * scale));
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, size / 2.0);
    p.scale(scale / 2, scale / 2);
    const QColor dark = QColor::fromRgb(marker.colors[0]);
    const QColor mid = QColor::fromRgb(marker.colors[1]);
    auto diamond = [](double r) {
        return QPolygonF({QPointF(0, -r), QPointF(r, 0), QPointF(0, r), QPointF(-r, 0)});
    };
    switch (marker.id) {
    case 129: // green ring
        p.setPen(QPen(mid, 2.6));
        p.drawEllipse(QPointF(0, 0), 8.6, 8.6);
        break;
    case 130: // red diamond
        p.setPen(QPen(dark, 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolygon(diamond(9.2));
        break;
    case 131: // orange burst
        p.setPen(QPen(mid, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int ray = 0; ray < 8; ++ray) {
            const double angle = ray * M_PI / 4 + M_PI / 8;
            p.drawLine(QPointF(4 * std::cos(angle), 4 * std::sin(angle)),
                       QPointF(9.5 * std::cos(angle), 9.5 * std::sin(angle)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawEllipse(QPointF(0, 0), 4.6, 4.6);
        break;
    case 132: // pale diamond outline
        p.setPen(QPen(dark, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolygon(diamond(9.2));
        break;
    default: // 133: grey ring with cross hairs
        p.setPen(QPen(dark, 2.0));
        p.drawEllipse(QPointF(0, 0), 8.6, 8.6);
        p.setPen(QPen(dark, 1.6));
        for (const QLineF& hair :
             {QLineF(0, -8, 0, -3), QLineF(0, 3, 0, 8), QLineF(-8, 0, -3, 0), QLineF(3, 0, 8, 0)}) {
            p.drawLine(hair);
        }
        break;
    }
    p.end();
    return image;
}

// --- the window icon ------------------------------------------------------

// The icon's motif on a 64-unit square, as data, so that the pictures and
// the scalable icon are drawn from one description: a green chevron pointing
// down under a short black stroke, a red diamond outline with a black stroke
// off its upper-left side, and a red "W" monogram at the lower right, drawn
// as an outline of its own so that no font decides its shape.
struct IconStroke {
    QLineF line;
};
// In the motif's units, y growing downward. The second stroke ends at (42, 14), on the diamond's
// upper-left edge, where x + y = 56 from (50, 6) to (39, 17).
const IconStroke kIconStrokes[] = {{{14, 6, 14, 20}}, {{34, 6, 42, 14}}};
// The polygons are closed by whoever draws them, so the first point is not repeated at the end.
const QPointF kChevron[] = {{3, 24}, {14, 36}, {25, 24}, {25, 33}, {14, 45}, {3, 33}};
const QPointF kDiamond[] = {{50, 6}, {61, 17}, {50, 28}, {39, 17}};
const QPointF kMonogram[] = {{30, 37},   {36, 37}, {39.5, 51}, {43.5, 37}, {48.5, 37},
                             {52.5, 51}, {56, 37}, {62, 37},   {55.5, 59}, {50, 59},
                             {46, 45},   {42, 59}, {36.5, 59}};
// The black strokes are edged in white: on a dark panel they would vanish.
const QColor kStrokeEdge(255, 255, 255);
constexpr double kStrokeWidth = 4;
// Two units of white show on each side of the black: 4 + 2 * 2 = 8.
constexpr double kStrokeEdgeWidth = kStrokeWidth + 2 * 2;
const QColor kChevronFill(0, 176, 0);
const QColor kChevronEdge(0, 96, 0);
const QColor kDiamondColor(208, 0, 0);
const QColor kMonogramColor(200, 0, 0);

// At 16 pixels the motif's strokes fall between pixels and blur: the same
// motif redrawn on the pixel grid. K black, L its light edge, D and G the
// chevron's edge and fill, R the diamond, W the monogram.
const char* const kSmallIcon[16] = {
    "...L....L.......", //
    "..LKL..LKL..R...", //
    "..LKL...LKLR.R..", //
    "..LKL....LR...R.", //
    "..LKL....R.....R", //
    "...L......R...R.", //
    "DD...DD....R.R..", //
    "DGD.DGD.....R...", //
    "DGGDGGD.........", //
    ".DGGGD.WW..W..WW", //
    "..DGD..WW.WWW.WW", //
    "...D...WW.WWW.WW", //
    "........WWW.WWW.", //
    "........WWW.WWW.", //
    "........WW...WW.", //
    "................", //
};

// A dot, like any other code not listed, is transparent. The colors are those of the large motif,
// so a change of color reaches both.
QColor SmallIconColor(char code) {
    switch (code) {
    case 'K':
        return Qt::black;
    case 'L':
        return kStrokeEdge;
    case 'D':
        return kChevronEdge;
    case 'G':
        return kChevronFill;
    case 'R':
        return kDiamondColor;
    case 'W':
        return kMonogramColor;
    default:
        return Qt::transparent;
    }
}

// Every pixel is set from the map, so the picture needs no clearing first.
QImage SmallIcon() {
    QImage icon(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            icon.setPixelColor(x, y, SmallIconColor(kSmallIcon[y][x]));
        }
    }
    return icon;
}

// Paints the motif into a painter scaled to 64 units.
void PaintIconMotif(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // All the white edges are painted before any black, so the edge of one stroke cannot cut into
    // another. IconMotifSvg keeps the same order.
    for (const auto& [color, width] :
         {std::pair{kStrokeEdge, kStrokeEdgeWidth}, std::pair{QColor(Qt::black), kStrokeWidth}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        for (const IconStroke& stroke : kIconStrokes) {
            p.drawLine(stroke.line);
        }
    }
    p.setPen(QPen(kChevronEdge, 2));
    p.setBrush(kChevronFill);
    p.drawPolygon(kChevron, static_cast<int>(std::size(kChevron)));
    // Painted after the strokes, so the diamond's line covers the end of the stroke that meets it.
    p.setPen(QPen(kDiamondColor, 4));
    // Without this the chevron's green brush would still be set and fill the diamond.
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(kDiamond, static_cast<int>(std::size(kDiamond)));
    // The monogram is a bare fill; the diamond's pen, if left on, would thicken the letter by 2
    // units all round.
    p.setPen(Qt::NoPen);
    p.setBrush(kMonogramColor);
    p.drawPolygon(kMonogram, static_cast<int>(std::size(kMonogram)));
}

// The same motif as an SVG document.
QByteArray IconMotifSvg() {
    // Gives "3,24 14,36 ..." as SVG wants it. Numbers put in by arg() have a decimal point
    // whatever the system's language, so 39.5 stays "39.5".
    auto points = [](const auto& list) {
        QStringList out;
        for (const QPointF& point : list) {
            out << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
        }
        return out.join(QLatin1Char(' '));
    };
    QString svg =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                       "viewBox=\"0 0 64 64\">\n");
    // SVG paints later elements over earlier ones, so the elements follow the painting order of
    // PaintIconMotif. The widths of the outlines, 2 and 4, are written out in both and have to be
    // changed together.
    for (const auto& [color, width] :
         {std::pair{kStrokeEdge, kStrokeEdgeWidth}, std::pair{QColor(Qt::black), kStrokeWidth}}) {
        for (const IconStroke& stroke : kIconStrokes) {
            svg += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                  "stroke-width=\"%6\" stroke-linecap=\"round\"/>\n")
                       .arg(stroke.line.x1())
                       .arg(stroke.line.y1())
                       .arg(stroke.line.x2())
                       .arg(stroke.line.y2())
                       .arg(color.name())
                       .arg(width);
        }
    }
    // name() gives "#rrggbb": the chevron's fill (0, 176, 0) becomes "#00b000".
    svg +=
        QStringLiteral("  <polygon points=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"2\"/>\n")
            .arg(points(kChevron), kChevronFill.name(), kChevronEdge.name());
    svg += QStringLiteral(
               "  <polygon points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"4\"/>\n")
               .arg(points(kDiamond), kDiamondColor.name());
    svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n")
               .arg(points(kMonogram), kMonogramColor.name());
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// The motif drawn at `size` pixels in full color, for the desktop's icons.
QImage DesktopIcon(int size) {
    // The map drawn by hand stands in for the scaled motif at this size.
    if (size == 16) {
        return SmallIcon();
    }
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    // At 32 pixels the factor is 0.5 and a 4-unit stroke is 2 pixels wide; at 256 it is 4 and the
    // stroke 16.
    p.scale(size / 64.0, size / 64.0);
    PaintIconMotif(p);
    return icon;
}

// 16 colors and transparency, at 32 or 16 pixels: the window's own icon.
QImage IconImage(int size) {
    // Drawn at one pixel to the unit, then scaled down smoothly, before the colors are reduced.
    QImage art(64, 64, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    {
        QPainter p(&art);
        PaintIconMotif(p);
    }
    const QImage scaled =
        size == 16 ? SmallIcon()
                   : art.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // 15 opaque colors and one transparent entry.
    const QList<QRgb> palette{0x00000000, 0xFF000000, 0xFF800000, 0xFF008000,
                              0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080,
                              0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00,
                              0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFFFFFFFF};
    QImage icon(size, size, QImage::Format_Indexed8);
    icon.setColorTable(palette);
    icon.fill(0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb c = scaled.pixel(x, y);
            // The palette has no half transparency, so the soft edges are split at the middle:
            // alpha 127 disappears, 128 becomes opaque.
            if (qAlpha(c) < 128) {
                icon.setPixel(x, y, 0);
                continue;
            }
            // The search starts after the transparent entry, whose RGB is black as well: from 0
            // on, it would win the tie and black strokes would turn into holes. The chevron's (0,
            // 176, 0) lies 48 from (0, 128, 0) and 79 from (0, 255, 0), so it takes index 3.
            icon.setPixel(x, y, static_cast<uint>(NearestIndex(c, palette, 1)));
        }
    }
    return icon;
}

// --- the window background ------------------------------------------------

// Pale grey-blue sea: long swells across, ripples on them, a little sparkle.
// `scale` device pixels to the picture's pixel: the same sea, finer grained.
// A length at a scale, in whole pixels.
int Scaled(int length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

QImage SeaTexture(int width, int height, QColor mean, std::uint32_t seed, double scale = 1) {
    const int w = Scaled(width, scale);
    const int h = Scaled(height, scale);
    QImage sea(w, h, QImage::Format_RGB32);
    const ValueNoise swell(w, h, Scaled(48, scale), seed);
    const ValueNoise ripple(w, h, Scaled(9, scale), seed + 1);
    const ValueNoise grain(w, h, Scaled(3, scale), seed + 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double wave =
                std::sin((x * 0.045 + y * 0.21) / scale + 3.0 * swell.At(x, y)) * 0.5;
            const double light =
                0.55 * wave + 0.35 * (ripple.At(x, y) - 0.5) + 0.25 * (grain.At(x, y) - 0.5);
            auto channel = [light](int base, double reach) {
                return std::clamp(static_cast<int>(base + light * reach), 0, 255);
            };
            sea.setPixel(
                x, y,
                qRgb(channel(mean.red(), 30), channel(mean.green(), 26), channel(mean.blue(), 22)));
        }
    }
    sea.setDevicePixelRatio(scale);
    return sea;
}

QImage Background(int scale) {
    QImage image = SeaTexture(419, 334, QColor(180, 197, 203), 135, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Sized in pixels, not points, so the screen's resolution does not change the lettering.
    QFont wordmark(QStringLiteral("DejaVu Serif"));
    wordmark.setPixelSize(13);
    wordmark.setBold(true);
    wordmark.setItalic(true);
    p.setFont(wordmark);
    p.setPen(QColor(120, 140, 150));
    p.drawText(QPoint(9, 326), QStringLiteral("Wakefin"));

    // A handwritten initial with a flourish under it.
    QPainterPath mark;
    mark.moveTo(378, 322);
    mark.cubicTo(382, 306, 390, 304, 388, 314);
    mark.cubicTo(386, 322, 380, 323, 384, 316);
    mark.cubicTo(392, 306, 400, 312, 394, 320);
    mark.cubicTo(390, 325, 385, 324, 388, 321);
    // Starts a second, separate line: the flourish is not joined to the initial.
    mark.moveTo(372, 327);
    mark.cubicTo(384, 323, 398, 325, 410, 321);
    p.setPen(QPen(QColor(105, 125, 140), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    // The drawing has to be finished before ToIndexed8 reads the pixels.
    p.end();
    return ToIndexed8(image);
}

// --- the about picture ----------------------------------------------------

QImage AboutPicture(double scale) {
    QImage image(Scaled(320, scale), Scaled(200, scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const int horizon = 124;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(196, 222, 244));
    sky.setColorAt(1, QColor(236, 244, 250));
    p.fillRect(0, 0, 320, horizon, sky);
    const QImage sea = SeaTexture(320, 200 - horizon, QColor(150, 190, 220), 134, scale);
    p.drawImage(0, horizon, sea);

    // The sail: a rounded tower with its planes, rising from a ripple of foam.
    QPainterPath sail;
    sail.moveTo(146, horizon + 3);
    sail.lineTo(150, 98);
    sail.cubicTo(151, 92, 156, 90, 164, 90);
    sail.lineTo(172, 90);
    sail.cubicTo(178, 91, 180, 96, 181, 104);
    sail.lineTo(184, horizon + 3);
    sail.closeSubpath();
    p.setPen(QPen(QColor(30, 36, 44), 1));
    p.setBrush(QColor(52, 60, 70));
    p.drawPath(sail);
    p.setBrush(QColor(44, 50, 60));
    p.drawRect(QRectF(136, 104, 58, 3)); // planes
    p.drawRect(QRectF(160, 80, 2, 10));  // periscope
    p.drawRect(QRectF(168, 84, 1.5, 6)); // mast
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(248, 252, 255, 210));
    p.drawEllipse(QRectF(128, horizon, 74, 5)); // foam at the waterline
    p.setBrush(QColor(232, 242, 250, 160));
    p.drawEllipse(QRectF(112, horizon + 5, 110, 4));

    // The wordmark: large letters filled with a wave texture, dark outline.
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(50);
    title.setBold(true);
    QPainterPath word;
    word.addText(0, 0, title, QStringLiteral("Wakefin"));
    const QRectF bounds = word.boundingRect();
    word.translate((320 - bounds.width()) / 2 - bounds.left(), 50);
    QImage wave = SeaTexture(320, 80, QColor(40, 86, 140), 7, scale);
    QBrush waveBrush(wave);
    p.setPen(QPen(QColor(14, 34, 64), 1.6));
    p.setBrush(waveBrush);
    p.drawPath(word);

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(24, 38, 56));
    p.drawText(QRect(0, 58, 320, 14), Qt::AlignHCenter,
               QStringLiteral("Fire-control intercept calculator"));
    p.drawText(QRect(0, 72, 320, 14), Qt::AlignHCenter, QStringLiteral("Version " WAKEFIN_VERSION));
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(QColor(20, 40, 62));
    p.drawText(QRect(0, 168, 320, 13), Qt::AlignHCenter,
               QStringLiteral("Program and pictures by Brisemont"));
    p.drawText(QRect(0, 181, 320, 13), Qt::AlignHCenter,
               QStringLiteral("Comments welcome through the Wakefin project"));
    p.end();
    return ToIndexed8(image);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <res folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const Marker& marker : kMarkers) {
        ok &=
            Save(MarkerImage(marker), out.filePath(QStringLiteral("bitmap_%1.bmp").arg(marker.id)));
        // At each of the steps Windows scales by, so that none is resampled.
        for (const char* scale : {"1.25", "1.5", "1.75", "2"}) {
            ok &= Save(ToIndexed8(MarkerImageAt(marker, std::atof(scale))),
                       out.filePath(QStringLiteral("bitmap_%1@%2x.bmp").arg(marker.id).arg(scale)));
        }
    }
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        ok &= out.mkpath(folder);
        ok &= Save(DesktopIcon(size),
                   out.filePath(folder + QStringLiteral("/" WAKEFIN_APP_ID ".png")));
    }
    ok &= out.mkpath(QStringLiteral("icons/hicolor/scalable/apps"));
    {
        QFile svg(
            out.filePath(QStringLiteral("icons/hicolor/scalable/apps/" WAKEFIN_APP_ID ".svg")));
        ok &= svg.open(QIODevice::WriteOnly) && svg.write(IconMotifSvg()) > 0;
    }
    ok &= Save(IconImage(64), out.filePath(QStringLiteral("icon_128_64.png")));
    ok &= Save(IconImage(32), out.filePath(QStringLiteral("icon_128_32.png")));
    ok &= Save(IconImage(16), out.filePath(QStringLiteral("icon_128_16.png")));
    // Each picture at its own size and at twice it, for screens that scale.
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        ok &= Save(Background(scale), out.filePath(QStringLiteral("bitmap_135%1.bmp").arg(suffix)));
        ok &=
            Save(AboutPicture(scale), out.filePath(QStringLiteral("bitmap_134%1.bmp").arg(suffix)));
    }
    // The about picture's text at each step between too: resampled from the
    // finer one it would lose its strokes. (The background, a texture, is.)
    for (const char* scale : {"1.25", "1.5", "1.75"}) {
        ok &= Save(AboutPicture(std::atof(scale)),
                   out.filePath(QStringLiteral("bitmap_134@%1x.bmp").arg(scale)));
    }
    return ok ? 0 : 1;
}
