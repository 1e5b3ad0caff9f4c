// Select/Area on the map window: the selection's states, its outline in screen points of the
// current view, the cells of a line selection, and the pure helpers of the mouse editing.
#include "EditorFixture.h"

#include <QTest>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_selectctl.h"

namespace {
class MapSelectTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        ASSERT_FALSE(HasFatalFailure());
        ChooseEditType(2);
        ASSERT_NE(mapform->FSelectCtl, nullptr);
    }
    // The outline of the cells (L, T)-(R, B) in the current view.
    static std::array<QPoint, 5> Outline(int L, int T, int R, int B)
    {
        const int ax = mapform->FViewX, ay = mapform->FViewY, h = mapform->HalfWidth();
        const QPoint top = mapform->CellTopToScreen(L, T, ax, ay, h);
        return {top, mapform->CellRightToScreen(R, T, ax, ay, h), mapform->CellBottomToScreen(R, B, ax, ay, h),
                mapform->CellLeftToScreen(L, B, ax, ay, h), top};
    }
    static TCellRect Rect() { return mapform->FSelRect; }
    static std::vector<TPoint> Line()
    {
        return {mapform->FLinePts.begin(), mapform->FLinePts.begin() + mapform->FLineCount};
    }
};
} // namespace

// Clicks must step the selection 0 -> 1 -> 2 -> 0, the end must follow the pointer only while
// the selection is open, and the outline must always frame the selected cells.
TEST_F(MapSelectTest, RectangleSelectionStepsThroughItsStates)
{
    ShowCell(10, 10);
    EXPECT_EQ(mapform->FSelState, 0);
    EXPECT_FALSE(mapform->FSelectCtl->isVisible());

    PressCell(10, 10);
    EXPECT_EQ(mapform->FSelState, 1);
    EXPECT_EQ(Rect(), (TCellRect{10, 10, 10, 10}));
    EXPECT_TRUE(mapform->FSelectCtl->isVisible());
    EXPECT_EQ(mapform->FSelPoly, Outline(10, 10, 10, 10));

    MoveToCell(12, 14);
    EXPECT_EQ(Rect(), (TCellRect{10, 10, 12, 14}));
    EXPECT_EQ(mapform->FSelPoly, Outline(10, 10, 12, 14));
    MoveToCell(8, 9);
    EXPECT_EQ(Rect(), (TCellRect{10, 10, 8, 9}));
    EXPECT_EQ(mapform->FSelPoly, Outline(8, 9, 10, 10));

    // The fixing click sets the end where it lands.
    PressCell(11, 12);
    EXPECT_EQ(mapform->FSelState, 2);
    EXPECT_EQ(Rect(), (TCellRect{10, 10, 11, 12}));
    EXPECT_EQ(mapform->FSelPoly, Outline(10, 10, 11, 12));
    MoveToCell(13, 13);
    EXPECT_EQ(Rect(), (TCellRect{10, 10, 11, 12}));

    // A fixed outline stays on its cells when the view moves.
    mapform->FormKeyDown(Qt::Key_Right, {});
    EXPECT_EQ(mapform->FSelPoly, Outline(10, 10, 11, 12));

    PressCell(11, 11);
    EXPECT_EQ(mapform->FSelState, 0);
    EXPECT_FALSE(mapform->FSelectCtl->isVisible());
    EXPECT_EQ(UndoAvailable, false);
}

// A drag never moves the end onto column or row 63, the fixing click may; and after the view
// moved under an open selection the outline is rebuilt for the new view.
TEST_F(MapSelectTest, DragEndStopsShortOfTheLastRowAndOutlineFollowsTheView)
{
    ShowCell(60, 60);
    PressCell(60, 60);
    MoveToCell(62, 62);
    EXPECT_EQ(Rect(), (TCellRect{60, 60, 62, 62}));
    MoveToCell(62, 63);
    MoveToCell(63, 61);
    EXPECT_EQ(Rect(), (TCellRect{60, 60, 62, 62}));

    mapform->FormKeyDown(Qt::Key_Up, {}); // the pointer is off the map: the end stays
    ASSERT_EQ(Rect(), (TCellRect{60, 60, 62, 62}));
    MoveToCell(62, 63);
    EXPECT_EQ(mapform->FSelPoly, Outline(60, 60, 62, 62));

    PressCell(63, 63);
    EXPECT_EQ(mapform->FSelState, 2);
    EXPECT_EQ(Rect(), (TCellRect{60, 60, 63, 63}));
    EXPECT_EQ(mapform->FSelPoly, Outline(60, 60, 63, 63));
}

// A line selection must hold the cells of the sampled line from its start to the pointer, then
// to the fixing click, with no gaps and room for the longest line of the map.
TEST_F(MapSelectTest, LineSelectionHoldsTheCellsOfTheLine)
{
    mainform->rd_selsub->show();
    ChooseRadioItem(mainform->rd_selsub, 1);
    ASSERT_EQ(SelectType, 1);
    ShowCell(2, 2);

    PressCell(0, 0);
    EXPECT_EQ(Line(), (std::vector<TPoint>{{0, 0}}));
    MoveToCell(2, 1);
    EXPECT_EQ(Line(), (std::vector<TPoint>{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Rect(), (TCellRect{0, 0, 0, 0})); // a line drag leaves the end at the start
    PressCell(1, 3);
    EXPECT_EQ(Rect(), (TCellRect{0, 0, 1, 3}));
    EXPECT_EQ(Line(), (std::vector<TPoint>{{0, 0}, {0, 1}, {0, 1}, {1, 2}, {1, 3}}));
    PressCell(1, 3);
    EXPECT_EQ(mapform->FSelState, 0);

    PressCell(0, 0);
    mapform->ScrollToCell(59, 59);
    PressCell(63, 63);
    const std::vector<TPoint> line = Line();
    ASSERT_EQ(line.size(), 127u);
    EXPECT_EQ(line.front(), (TPoint{0, 0}));
    EXPECT_EQ(line.back(), (TPoint{63, 63}));
    for (std::size_t i = 1; i < line.size(); ++i) {
        EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1) << i;
        EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1) << i;
    }
}

// The sampling must round halves to the even neighbour and the bit text must read most
// significant bit first.
TEST(MapMouseHelpers, LerpCellAndByteToBinStr)
{
    EXPECT_EQ(LerpCell({0, 0}, {1, 3}, 0.5), (TPoint{0, 2}));  // 0.5 -> 0, 1.5 -> 2
    EXPECT_EQ(LerpCell({0, 0}, {3, 5}, 0.5), (TPoint{2, 2}));  // 1.5 -> 2, 2.5 -> 2
    EXPECT_EQ(LerpCell({4, 4}, {0, 0}, 0.0), (TPoint{4, 4}));
    EXPECT_EQ(ByteToBinStr(5), "00000101");
    EXPECT_EQ(ByteToBinStr(0), "00000000");
    EXPECT_EQ(ByteToBinStr(200), "11001000");
}
