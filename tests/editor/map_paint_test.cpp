// Painting the map window: a copy of the visible part of MapBitmap, black wherever the view lies
// beyond the bitmap, and black before the graphics are ready.
#include "EditorFixture.h"

#include <QImage>

#include "U_df.h"
#include "U_map.h"
#include "U_paintbox.h"

namespace {
// A colour that names its pixel, so a shifted copy is seen at once.
QRgb PixelCode(int x, int y)
{
    return qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8));
}

class MapPaintTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        MapScale = 1;
        ResizeMapBitmap(1);
        for (int y = 0; y < MapBitmap.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(MapBitmap.scanLine(y));
            for (int x = 0; x < MapBitmap.width(); ++x)
                row[x] = PixelCode(x, y);
        }
    }
    void SetReady(bool Ready)
    {
        MapLoaded = Ready;
        PaletteLoaded = Ready;
        TilesLoaded = Ready;
    }
    QImage Shown() const { return mapform->mapbox->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static bool Black(QRgb p) { return (p & 0xFFFFFF) == 0; }
};
} // namespace

// A negative offset (the view's left part before the bitmap) must be black, and the copy must
// start at bitmap column 0 exactly where the offset says.
TEST_F(MapPaintTest, NegativeScrollOffsetLeavesBlackAndShiftsTheCopy)
{
    SetReady(true);
    mapform->ScrollToCell(0, 63);
    ASSERT_EQ(mapform->FScrollX, -580);
    ASSERT_EQ(mapform->FScrollY, 945);
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), QSize(1160, 900));
    for (int y : {0, 10, 500, 899}) {
        EXPECT_TRUE(Black(shown.pixel(0, y)));
        EXPECT_TRUE(Black(shown.pixel(579, y)));
        for (int x : {580, 581, 900, 1159})
            EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, PixelCode(x - 580, y + 945) & 0xFFFFFF) << x << "," << y;
    }
    // Rows 975 and below would lie beyond the bitmap's last row; the box ends at 899.
}

// Beyond the bitmap's right and bottom edges the view is black.
TEST_F(MapPaintTest, ViewBeyondTheRightAndBottomEdgesIsBlack)
{
    SetReady(true);
    mapform->ScrollToCell(63, 63); // scroll (1247, 1890): bitmap ends at row 30 of the box
    QImage shown = Shown();
    EXPECT_EQ(shown.pixel(100, 29) & 0xFFFFFF, PixelCode(1347, 1919) & 0xFFFFFF);
    EXPECT_TRUE(Black(shown.pixel(100, 30)));
    EXPECT_TRUE(Black(shown.pixel(100, 899)));

    mapform->ScrollToCell(63, 0); // scroll (3074, 945): bitmap ends at column 638 of the box
    shown = Shown();
    EXPECT_EQ(shown.pixel(637, 10) & 0xFFFFFF, PixelCode(3711, 955) & 0xFFFFFF);
    EXPECT_TRUE(Black(shown.pixel(638, 10)));
    EXPECT_TRUE(Black(shown.pixel(1159, 10)));
}

// Before palette, tile sets and a map are loaded the window shows nothing of the bitmap.
TEST_F(MapPaintTest, BlackUntilTheGraphicsAreReady)
{
    SetReady(false);
    mapform->ScrollToCell(20, 20);
    const QImage shown = Shown();
    for (QPoint p : {QPoint(0, 0), QPoint(580, 450), QPoint(1159, 899)})
        EXPECT_TRUE(Black(shown.pixel(p))) << p.x() << "," << p.y();
}
