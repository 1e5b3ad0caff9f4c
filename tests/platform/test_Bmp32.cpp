#include "Bmp32.h"
#include "BmpHeader.h"
#include "FileIO.h"
#include "Fonts.h"
#include "Paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Guards against wrong header fields, top-down rows or RGB byte order in exported bitmaps.
TEST(Bmp32, EncodesTwoByTwoByteExact)
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(0, 1, qRgb(0, 0, 255));
    img.setPixel(1, 1, qRgb(1, 2, 3));

    std::vector<std::uint8_t> expected = Bmp32Header(2, 2);
    ASSERT_EQ(expected.size(), 54u);
    // Bottom row first; each pixel B, G, R, 0.
    expected.insert(expected.end(), {0xFF, 0, 0, 0, 3, 2, 1, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0});
    EXPECT_EQ(EncodeBmp32(img), expected);
}

// Guards against the alpha of an image with transparency being lost or premultiplied.
TEST(Bmp32, KeepsStraightAlpha)
{
    QImage img(1, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(10, 20, 30, 40));
    std::vector<std::uint8_t> expected = Bmp32Header(1, 1);
    expected.insert(expected.end(), {30, 20, 10, 40});
    EXPECT_EQ(EncodeBmp32(img), expected);
}

// Guards against an exported bitmap that Qt (and so the editor's own import) cannot read back.
TEST(Bmp32, WrittenFileReadsBack)
{
    QTemporaryDir dir;
    const std::string path = JoinPath(dir.path().toStdString(), "out.bmp");
    QImage img(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img.setPixel(x, y, qRgb(x * 40, y * 80, 7));
    std::string error;
    ASSERT_TRUE(WriteBmp32(path, img, &error)) << error;
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    ASSERT_EQ(back.size(), img.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, img.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

// Guards against text sizes depending on the screen or rounding halves away from even.
TEST(Fonts, PointsToPixelsAt96Dpi)
{
    const struct {
        double points;
        int pixels;
    } cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {1.875, 2}, {2.625, 4}, {0.1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFont(c.points).pixelSize(), c.pixels) << c.points;
}
