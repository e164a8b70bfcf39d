#pragma once

// Pictures checked by eye once and kept in tests/data: what is drawn must
// stay pixel for pixel as it is. A missing picture is written to /tmp for a
// look, and the test fails; WAKEFIN_WRITE_PICTURES=1 (scripts/pictures)
// rewrites them on purpose and says which it wrote.

#include <QImage>
#include <QString>

#include <cstdio>

#include <gtest/gtest.h>

// A picture of the frame checked by eye and kept: tracks and markers must
// stay pixel for pixel as they are.
inline void ExpectFrozenFrame(const QImage& frame, const QString& name) {
    const QString path = QStringLiteral(WAKEFIN_TEST_DATA "/%1.png").arg(name);
    if (qEnvironmentVariable("WAKEFIN_WRITE_PICTURES") == QLatin1String("1")) {
        // Rewritten on purpose (scripts/pictures): the picture and its
        // plain copy for the Windows tests.
        ASSERT_TRUE(frame.save(path));
        ASSERT_TRUE(frame.save(QStringLiteral(WAKEFIN_TEST_DATA "/%1.ppm").arg(name), "PPM"));
        std::printf("wrote tests/data/%s.png and .ppm\n", qPrintable(name));
        return;
    }
    const QImage frozen = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (frozen.isNull()) {
        frame.save(QStringLiteral("/tmp/%1.png").arg(name));
        FAIL() << "no frozen picture " << path.toStdString() << "; wrote /tmp/"
               << name.toStdString() << ".png";
    }
    ASSERT_EQ(frame.size(), frozen.size());
    // The Windows tests read the same picture as a plain pixel map, which
    // must not drift from it.
    const QImage copy = QImage(QStringLiteral(WAKEFIN_TEST_DATA "/%1.ppm").arg(name))
                            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copy, frozen) << "tests/data/" << name.toStdString() << ".ppm differs from the .png";
    int different = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            different += frame.pixel(x, y) != frozen.pixel(x, y);
        }
    }
    EXPECT_EQ(different, 0);
}
