// The outside-map painter driven with mouse clicks and moves on its paint box.
#include "EditorFixture.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "AuxImages.h"
#include "Colour.h"
#include "U_df.h"
#include "U_main.h"
#include "U_paintbox.h"
#include "U_statusbar.h"
#include "U_vpaint.h"

namespace {

// Fixture that opens the outside-map painter on the sample through its menu command and waits
// until it shows; each test then starts with no ext file marked dirty, so any mark it checks comes
// from its own clicks.
class VPaintTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        mainform->M_Paintonoutside->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return vpaintform->isVisible(); }));
        ScrambleFileImages(CurrentMap);
        ExtDirty.fill(false);
    }
    // Each byte is drawn as a 4 by 4 pixel block, so byte (X, Y) is hit at a point inside its
    // block; for example (20, 30) gives (82, 121).
    static QPoint ByteCentre(int X, int Y) { return {4 * X + 2, 4 * Y + 1}; }
    // Delivers the event straight to the paint box, so positions outside the widget, which a real
    // drag can produce, still reach its mouse handlers.
    static void Send(QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held)
    {
        QMouseEvent event(Type, QPointF(At), QPointF(vpaintform->PaintBox1->mapToGlobal(At)), Button, Held,
                          Qt::NoModifier);
        QApplication::sendEvent(vpaintform->PaintBox1, &event);
    }
};

} // namespace

// Guards against a click turning the wrong values into each other, or writing the wrong outline byte.
TEST_F(VPaintTest, ClicksTurnSeaAndLandIntoEachOther)
{
    const struct {
        int X, Y, Before;
        Qt::MouseButton Button;
        int After, Outline; // Outline -1: the click writes none
    } Cases[] = {
        {10, 10, 4, Qt::LeftButton, 3, 6},   {11, 10, 9, Qt::LeftButton, 2, 6},
        {12, 10, 2, Qt::RightButton, 9, 22}, {13, 10, 3, Qt::RightButton, 4, 22},
        {14, 10, 3, Qt::LeftButton, 3, -1},  {15, 10, 4, Qt::MiddleButton, 4, -1},
        {0, 0, 9, Qt::RightButton, 9, -1},   {64, 128, 9, Qt::LeftButton, 2, 6},
    };
    for (const auto& C : Cases) {
        // Every outline byte starts at 99, so a click that writes no outline leaves a value the
        // checks can tell apart from 6 or 22.
        OutsideMap[C.X][C.Y] = std::uint8_t(C.Before);
        OutlineMap[C.X][C.Y] = 99;
    }
    // Snapshots for the cases that must leave the file images untouched.
    const TOutlineImage fileOutsideBefore = FileOutside(CurrentMap);
    const TOutlineImage fileOutlineBefore = FileOutline(CurrentMap);
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.X) + "," + std::to_string(C.Y));
        // Cleared per click, so the dirty mark checked below belongs to this click alone.
        ExtDirty.fill(false);
        QTest::mouseClick(vpaintform->PaintBox1, C.Button, {}, ByteCentre(C.X, C.Y));
        EXPECT_TRUE(ExtDirty[ExtFileOfMap(CurrentMap)]); // every click marks the ext file
        EXPECT_EQ(OutsideMap[C.X][C.Y], C.After);
        if (C.Outline < 0) {
            EXPECT_EQ(OutlineMap[C.X][C.Y], 99);
            EXPECT_EQ(FileOutside(CurrentMap)[C.X][C.Y], fileOutsideBefore[C.X][C.Y]);
            EXPECT_EQ(FileOutline(CurrentMap)[C.X][C.Y], fileOutlineBefore[C.X][C.Y]);
        } else {
            EXPECT_EQ(OutlineMap[C.X][C.Y], C.Outline);
            EXPECT_EQ(FileOutside(CurrentMap)[C.X][C.Y], C.After);
            EXPECT_EQ(FileOutline(CurrentMap)[C.X][C.Y], C.Outline);
        }
        // The grabbed pixel at (4X+3, 4Y+3) lies inside the byte's block and must show the palette
        // colour of the new value; alpha is masked off in both colours.
        const QImage shown = vpaintform->PaintBox1->grab().toImage();
        EXPECT_EQ(shown.pixel(4 * C.X + 3, 4 * C.Y + 3) & 0xFFFFFF,
                  ColorFromBgr(PalColors[C.After]) & 0xFFFFFF);
    }
}

// Guards against positions outside the picture (a drag beyond the window) being read or written.
TEST_F(VPaintTest, StatusShowsTheByteAndIgnoresPositionsOffThePicture)
{
    QTest::mouseMove(vpaintform->PaintBox1, ByteCentre(20, 30));
    Send(QEvent::MouseMove, ByteCentre(20, 30), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(vpaintform->StatusBar1->PanelText(0), "X: 20");
    EXPECT_EQ(vpaintform->StatusBar1->PanelText(1), "Y: 30");
    const TOutlineImage outside = OutsideMap;
    const TStream maps = MapsStream;
    // Bytes run up to (64, 128), so the picture is 65 * 4 = 260 by 129 * 4 = 516 pixels; x 260 and
    // y 516 are the first positions past its edges.
    for (QPoint at : {QPoint(-3, 5), QPoint(5, -3), QPoint(260, 5), QPoint(5, 516), QPoint(900, 900)}) {
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(vpaintform->StatusBar1->PanelText(0), "X: 20");
    EXPECT_EQ(vpaintform->StatusBar1->PanelText(1), "Y: 30");
    EXPECT_TRUE(OutsideMap == outside);
    EXPECT_TRUE(MapsStream == maps);
    EXPECT_EQ(ExtDirty, (std::array<bool, 16>{}));
}
