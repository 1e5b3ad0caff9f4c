// The minimap: the counties as 4 x 4 squares, a click scrolling the map window, the hover
// readout of the six planes (also with a held button off the picture) and the arrow keys.
#include "EditorFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include "CaptionsFit.h"
#include "CountyListDriver.h"
#include "ShownOnScreen.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

namespace {
class MinimapTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        minform->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(minform));
    }
    static QImage Shown() { return ShownOnScreen(minform->PaintBox1); }
    // Pixels of the minimap that do not show their cell's county colour.
    static int WrongPixels()
    {
        const QImage shown = Shown();
        int wrong = 0;
        for (int py = 0; py < shown.height(); ++py)
            for (int px = 0; px < shown.width(); ++px)
                wrong += (shown.pixel(px, py) & 0xFFFFFF)
                      != (DomainColor(MapCells.Domain[px / 4][py / 4], DomainColorScheme) & 0xFFFFFF);
        return wrong;
    }
    static QString Panel(int n) { return minform->StatusBar1->PanelText(n); }
    // Paint-box point P as a point of the minimap's window.
    static QPoint InWindow(QPoint P) { return minform->PaintBox1->mapTo(minform, P); }
    static void MoveTo(QPoint P)
    {
        QTest::mouseMove(minform->windowHandle(), InWindow(P));
        QCoreApplication::processEvents();
    }
};
} // namespace

// A square at the wrong place or in another scheme's colour shows the counties wrongly.
TEST_F(MinimapTest, EveryCellIsAFourPixelSquareInItsCountyColour)
{
    MapCells.Domain[0][0] = 1;
    MapCells.Domain[63][0] = 5;
    MapCells.Domain[10][20] = 32; // no man's land: beyond the table, white
    MapCells.Domain[63][63] = 16;
    for (int scheme : {3, 0}) {
        DomainColorScheme = scheme;
        minform->PaintBox1->update();
        const QImage shown = Shown();
        ASSERT_EQ(shown.size(), QSize(256, 256));
        for (int py = 0; py < 256; ++py)
            for (int px = 0; px < 256; ++px) {
                const QRgb expected = DomainColor(MapCells.Domain[px / 4][py / 4], scheme) & 0xFFFFFF;
                ASSERT_EQ(shown.pixel(px, py) & 0xFFFFFF, expected) << px << "," << py << " scheme " << scheme;
            }
    }
}

// Guards against the minimap keeping the previous map's picture on the screen: an update of its
// window left the paint box's picture as it was. The sample's slot 2 ("Open Sea") has no county.
TEST_F(MinimapTest, TheScreenShowsTheCurrentMapAfterEverySwitch)
{
    StartOnSample();
    ASSERT_EQ(WrongPixels(), 0);
    const QImage first = Shown();
    ClickMapRow(2);
    ASSERT_EQ(CurrentMap, 2);
    EXPECT_EQ(WrongPixels(), 0) << "after a click on a map without counties";
    EXPECT_NE(Shown(), first);
    ClickMapRow(0);
    ASSERT_EQ(CurrentMap, 0);
    EXPECT_EQ(WrongPixels(), 0) << "after switching back";
    EXPECT_EQ(Shown(), first);
    Script.ExpectQuestion(true).Caption("Reset Map");
    mainform->M_ResetCurrentMapNew->trigger();
    EXPECT_EQ(WrongPixels(), 0) << "after Reset Current Map";
    EXPECT_NE(Shown(), first);
}

// A click by any button must put the map window's anchor on the clicked cell (x and y div 4).
TEST_F(MinimapTest, AClickScrollsTheMapWindowToTheClickedCell)
{
    struct Case {
        QPoint at;
        Qt::MouseButton button;
        QPoint cell;
    };
    const Case cases[] = {
        {{255, 0}, Qt::LeftButton, {63, 0}},
        {{0, 255}, Qt::RightButton, {0, 63}},
        {{41, 83}, Qt::MiddleButton, {10, 20}},
        {{3, 3}, Qt::LeftButton, {0, 0}},
    };
    for (const Case& c : cases) {
        mapform->ScrollToCell(30, 30);
        QTest::mouseClick(minform->windowHandle(), c.button, {}, InWindow(c.at));
        EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), c.cell) << c.at.x() << "," << c.at.y();
    }
}

// The readout must name the hovered cell and its six planes in file order.
TEST_F(MinimapTest, HoverShowsTheCellAndItsSixPlanes)
{
    MapCells.Flags[5][7] = 64;
    MapCells.TileSet[5][7] = 12;
    MapCells.Tile[5][7] = 4;
    MapCells.Part[5][7] = 3;
    MapCells.Value[5][7] = 6;
    MapCells.Domain[5][7] = 16;
    MoveTo({5 * 4 + 3, 7 * 4 + 1});
    EXPECT_EQ(Panel(0), "X:5 Y:7");
    EXPECT_EQ(Panel(1), "M0: 64 M1: 12 M2: 4 M3: 3 M4: 6 M5: 16");
    MoveTo({255, 255});
    EXPECT_EQ(Panel(0), "X:63 Y:63");
    EXPECT_EQ(Panel(1), "M0: 0 M1: 0 M2: 0 M3: 0 M4: 0 M5: 0");
}

// Guards against the window widening to its readout after the first click and the cell panel
// cutting "X:32 Y:3...": the picture keeps its 256 x 256, both readouts show whole even for the
// widest values.
TEST_F(MinimapTest, ReadoutsShowWholeAndTheWindowKeepsItsWidth)
{
    ASSERT_EQ(minform->width(), 256);
    ASSERT_EQ(minform->PaintBox1->geometry(), QRect(0, 0, 256, 256));
    std::vector<std::string> faults;
    MoveTo({130, 130});
    QTest::mouseClick(minform->windowHandle(), Qt::LeftButton, {}, InWindow({130, 130}));
    CheckCaptions(minform, "minimap after a click", faults);
    EXPECT_EQ(minform->width(), 256);
    MapCells.Flags[63][63] = MapCells.TileSet[63][63] = MapCells.Tile[63][63] = 255;
    MapCells.Part[63][63] = MapCells.Value[63][63] = MapCells.Domain[63][63] = 255;
    MoveTo({255, 255});
    ASSERT_EQ(Panel(1), "M0: 255 M1: 255 M2: 255 M3: 255 M4: 255 M5: 255");
    CheckCaptions(minform, "minimap on the widest cell", faults);
    EXPECT_EQ(minform->width(), 256);
    EXPECT_TRUE(faults.empty()) << FaultLines(faults);
}

// A held button reports points off the picture: the readout must read no plane there and show nothing.
TEST_F(MinimapTest, APressDraggedOffThePictureReadsNoPlane)
{
    MapCells.Flags[0][0] = 4;
    const QPoint outside[] = {{-3, 10}, {10, -3}, {256, 10}, {300, -40}, {10, 258}, {-500, 900}};
    for (const QPoint& p : outside) {
        mapform->ScrollToCell(30, 30);
        QTest::mousePress(minform->windowHandle(), Qt::LeftButton, {}, InWindow({10, 10}));
        MoveTo({12, 10});
        ASSERT_EQ(Panel(0), "X:3 Y:2");
        MoveTo(p);
        EXPECT_EQ(Panel(0), "") << p.x() << "," << p.y();
        EXPECT_EQ(Panel(1), "") << p.x() << "," << p.y();
        QTest::mouseRelease(minform->windowHandle(), Qt::LeftButton, {}, InWindow(p));
        EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(2, 2));
    }
}

// Arrow keys in the minimap reach the map window even with the main window's forwarding off; letters do not.
TEST_F(MinimapTest, ArrowKeysGoToTheMapWindowLettersDoNot)
{
    mainform->DialogActive = true;
    mapform->ScrollToCell(10, 10);
    QTest::keyClick(minform, Qt::Key_Down);
    EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(11, 11));
    QTest::keyClick(minform->PaintBox1, Qt::Key_Left);
    EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(10, 12));
    QTest::keyClick(minform, Qt::Key_S);
    EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(10, 12));
}
