// The cursor previews: their sizes and places over the hovered cell, transparency, and the mouse
// passing through them to the paint box.
#include "EditorFixture.h"

#include <QTest>
#include <QWindow>

#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"

namespace {
class MapPreviewTest : public EditorTest {
protected:
    QPoint BoxOf(int x, int y) const
    {
        return mapform->CellTopToScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth())
             - QPoint(29 * MapScale, 0);
    }
};
} // namespace

// A 3 x 3 preview must frame its top cell on the hovered cell: 174z x 90z, 58z to the left.
TEST_F(MapPreviewTest, ObjectPreviewSizeAndPlaceFollowTheFootprint)
{
    for (int z : {1, 2}) {
        MapScale = z;
        mapform->ScrollToCell(10, 10);
        for (int n : {1, 2, 3}) {
            mapform->SetCursorTiles(n, 0, z, 2);
            EXPECT_EQ(mapform->overimage->size(), QSize(58 * n * z, 30 * n * z));
            EXPECT_EQ(mapform->FOverBmp.size(), QSize(58 * n * z, 30 * n * z));
            EXPECT_TRUE(mapform->overimage->isVisible());
            // A point of its own for each move, so no move is dropped as a repeat.
            const QPoint centre = mapform->CellCenterToScreen(14, 12, 10, 10, mapform->HalfWidth())
                                + QPoint(n + 3 * z, 0);
            QTest::mouseMove(mapform->windowHandle(), centre);
            const QPoint want = BoxOf(14, 12) - QPoint(29 * z * (n - 1), 0);
            (void)QTest::qWaitFor([&] { return mapform->overimage->pos() == want; });
            EXPECT_EQ(mapform->overimage->pos(), want);
        }
    }
}

// County 0 draws no label: the preview must then be wholly see-through, not a coloured box.
TEST_F(MapPreviewTest, DomainLabelForCountyZeroIsFullyTransparent)
{
    mapform->SetCursorDomainLabel(0, 2);
    const QImage& shown = mapform->overimage->Picture();
    ASSERT_EQ(shown.size(), QSize(116, 60));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(qAlpha(shown.pixel(x, y)), 0) << x << "," << y;
}

// A preview lying over the paint box must not swallow the press meant for the cell beneath.
TEST_F(MapPreviewTest, PressesReachThePaintBoxThroughThePreviews)
{
    MapScale = 1;
    mapform->ScrollToCell(0, 0);
    mapform->SetCursorTiles(3, 0, 1, 2);
    const QPoint target = mapform->CellCenterToScreen(5, 4, 0, 0, mapform->HalfWidth());
    QTest::mouseMove(mapform->windowHandle(), target);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mapform->overimage->geometry().contains(target); }));
    mapform->SetBrush(DefaultBrush, 1);
    mapform->PlaceBrushImage(5, 4);
    ASSERT_TRUE(mapform->brushimage->geometry().contains(target));
    QTest::mouseClick(mapform->windowHandle(), Qt::LeftButton, {}, target);
    EXPECT_EQ(QPoint(mapform->FCellX, mapform->FCellY), QPoint(5, 4));
}

// ScrollToCell reads the pointer through the replaceable position: in Brushes mode the brush
// outline lands centred on the cell under the pointer after the view moved.
TEST_F(MapPreviewTest, ScrollKeepsTheBrushPreviewUnderThePointer)
{
    MapScale = 2;
    EditType = 3;
    mapform->SetBrush(DefaultBrush, 2);
    mapform->ScrollToCell(10, 10);
    const QPoint local = mapform->CellCenterToScreen(20, 15, 10, 10, mapform->HalfWidth());
    CursorScreen = mapform->mapbox->mapToGlobal(local);
    mapform->ScrollToCell(12, 10); // the same screen point now lies over another cell
    const QPoint cell = mapform->ScreenToCell(local);
    ASSERT_NE(cell, QPoint(20, 15));
    EXPECT_EQ(mapform->brushimage->pos(), BoxOf(cell.x(), cell.y()) - QPoint(116 * 2, 60 * 2));
}
