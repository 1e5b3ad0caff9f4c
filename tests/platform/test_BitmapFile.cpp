#include "BitmapFile.h"
#include "Bmp32.h"
#include "BmpHeader.h"
#include "FileIO.h"
#include "Paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A 3 x 2 picture of distinct colours.
QImage Picture()
{
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[6] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                             qRgb(0, 0, 0),   qRgb(1, 2, 3),   qRgb(255, 255, 255)};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    return image;
}
} // namespace

// A bitmap of another depth read with other colours, or rows flipped, turns into other land and
// counties in the generators.
TEST(BitmapFile, ReadsEveryDepthAsTheSameColours)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage picture = Picture();
    struct Case {
        const char* what;
        QImage::Format format;
    };
    for (const Case& c : {Case{"8-bit indexed", QImage::Format_Indexed8}, Case{"24-bit", QImage::Format_RGB888}}) {
        SCOPED_TRACE(c.what);
        const std::string path = JoinPath(dir.path().toStdString(), std::string(c.what) + ".bmp");
        ASSERT_TRUE(picture.convertToFormat(c.format).save(QString::fromStdString(path), "BMP"));
        QImage read;
        std::string error;
        ASSERT_TRUE(ReadBitmapFile(path, 3, 2, read, error)) << error;
        EXPECT_EQ(read.format(), QImage::Format_RGB32);
        EXPECT_EQ(read, picture);
    }
    const std::string path32 = JoinPath(dir.path().toStdString(), "32.bmp");
    std::string error;
    ASSERT_TRUE(WriteBmp32(path32, picture, &error)) << error;
    QImage read;
    ASSERT_TRUE(ReadBitmapFile(path32, 0, 0, read, error)) << error;
    EXPECT_EQ(read, picture);
}

// A file that is not the needed picture must be refused with its name (or the caller's sentence
// for another size), leaving the caller's bitmap. A small file claiming a picture past the
// decoder's memory limit must be refused for its size from its header, not decoded first.
TEST(BitmapFile, RefusesWhatIsNotAPictureOfTheSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string picture = JoinPath(dir.path().toStdString(), "p.bmp");
    const std::string text = JoinPath(dir.path().toStdString(), "t.bmp");
    const std::string empty = JoinPath(dir.path().toStdString(), "e.bmp");
    const std::string huge = JoinPath(dir.path().toStdString(), "h.bmp");
    std::string error;
    ASSERT_TRUE(WriteBmp32(picture, Picture(), &error)) << error;
    ASSERT_TRUE(WriteFileAtomic(text, std::string("BM but no header"), &error)) << error;
    ASSERT_TRUE(WriteFileAtomic(empty, std::string(), &error)) << error;
    std::vector<std::uint8_t> hugeBytes = Bmp32Header(10000, 10000);
    hugeBytes.resize(4096);
    ASSERT_TRUE(WriteFileAtomic(huge, hugeBytes, &error)) << error;
    struct Case {
        std::string path;
        int w, h;
        const char* says;
        std::string sizeMessage = {};
    };
    const Case cases[] = {{picture, 2, 2, "3 x 2 pixels, not 2 x 2"},
                          {picture, 3, 3, "not 3 x 3"},
                          {text, 0, 0, "is not a bitmap"},
                          {empty, 0, 0, "is not a bitmap"},
                          {JoinPath(dir.path().toStdString(), "none.bmp"), 0, 0, "none.bmp"},
                          {huge, 3, 2, "10000 x 10000 pixels, not 3 x 2"},
                          {huge, 3, 2, "Invalid bitmap size!", "Invalid bitmap size!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QImage kept(1, 1, QImage::Format_RGB32);
        kept.fill(qRgb(9, 9, 9));
        error.clear();
        EXPECT_FALSE(ReadBitmapFile(c.path, c.w, c.h, kept, error, c.sizeMessage));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        if (c.sizeMessage.empty())
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
        else
            EXPECT_EQ(error, c.sizeMessage);
        EXPECT_EQ(kept.pixel(0, 0), qRgb(9, 9, 9));
    }
}
