// The brush editor: its grid picture, clicks setting and clearing cells (none outside the
// 5 x 5 grid), "Set as Brush" switching the edit type and handing the mask to the map window,
// "Clear" and the arrow keys.
#include "EditorFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_bre.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"

namespace {
void ShowEditor()
{
    breditform->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(breditform));
}

// A click on the grid's paint box at P, as the user makes it.
void ClickGrid(QPoint P, Qt::MouseButton Button = Qt::LeftButton)
{
    QTest::mouseClick(breditform->windowHandle(), Button, {}, breditform->PaintBox1->mapTo(breditform, P));
}

TBrushMask Only(int Index)
{
    TBrushMask mask{};
    mask[std::size_t(Index)] = 1;
    return mask;
}

class BrushEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ShowEditor();
    }
};

class BrushEditorOnMapTest : public GrassBlockTest {
protected:
    void SetUp() override
    {
        GrassBlockTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ShowEditor();
    }
};
} // namespace

// The cell index is column*5 + row: a swapped index draws the brush mirrored on the diagonal.
TEST_F(BrushEditorTest, ClicksSetAndClearTheClickedCell)
{
    struct Case {
        QPoint at;
        Qt::MouseButton button;
        TBrushMask after;
    };
    const Case cases[] = {
        {{45, 100}, Qt::LeftButton, Only(8)},     // column 1, row 3
        {{45, 100}, Qt::MiddleButton, Only(8)},   // the middle button changes nothing
        {{140, 5}, Qt::LeftButton, [] { TBrushMask m = Only(8); m[20] = 1; return m; }()},
        {{149, 10}, Qt::RightButton, Only(8)},
        {{31, 119}, Qt::RightButton, TBrushMask{}},
    };
    for (const Case& c : cases) {
        ClickGrid(c.at, c.button);
        EXPECT_EQ(breditform->FBrushCells, c.after) << c.at.x() << "," << c.at.y();
    }
}

// A click beyond the grid (column or row 5) would alias another brush cell or write past the 25.
TEST_F(BrushEditorTest, ClicksOutsideTheGridChangeNothing)
{
    ClickGrid({45, 150}); // the paint box is 151 high: row 5
    EXPECT_EQ(breditform->FBrushCells, TBrushMask{});
    breditform->resize(breditform->width() + 60, breditform->height() + 60);
    EXPECT_TRUE(QTest::qWaitFor([] { return breditform->PaintBox1->width() >= 200; }));
    for (QPoint p : {QPoint(150, 10), QPoint(199, 199), QPoint(10, 205), QPoint(160, 149)}) {
        ClickGrid(p);
        ClickGrid(p, Qt::RightButton);
    }
    EXPECT_EQ(breditform->FBrushCells, TBrushMask{});
}

// The picture: white, black grid lines every 30 pixels over the whole box, set cells black.
TEST_F(BrushEditorTest, GridAndSetCellsArePainted)
{
    ClickGrid({45, 100});
    ClickGrid({125, 5});
    QCoreApplication::processEvents();
    const QImage shown = breditform->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(150, 151));
    const auto isLine = [](int v) { return v == 30 || v == 60 || v == 90 || v == 120; };
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int c = x / 30, r = y / 30;
            const bool set = r < 5 && breditform->FBrushCells[std::size_t(c * 5 + r)] == 1;
            const QRgb expected = isLine(x) || isLine(y) || set ? 0u : 0xFFFFFFu;
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, expected) << x << "," << y;
        }
}

// "Clear" must empty every cell.
TEST_F(BrushEditorTest, ClearEmptiesTheGrid)
{
    ClickGrid({5, 5});
    ClickGrid({145, 145});
    QTest::mouseClick(breditform->bt_clr, Qt::LeftButton);
    EXPECT_EQ(breditform->FBrushCells, TBrushMask{});
}

// Arrow keys in the brush editor reach the map window, not the focused button, even with forwarding off.
TEST_F(BrushEditorTest, ArrowKeysGoToTheMapWindow)
{
    mainform->DialogActive = true;
    mapform->ScrollToCell(10, 10);
    QTest::keyClick(breditform->bt_set, Qt::Key_Right);
    EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(11, 9));
    QTest::keyClick(breditform, Qt::Key_Up);
    EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(10, 8));
    QTest::keyClick(breditform, Qt::Key_W);
    EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(10, 8));
    EXPECT_EQ(mainform->CurBrush, TBrushMask{}); // nothing was set as brush
}

// "Set as Brush" must switch to Brushes and hand over the mask; the map then paints exactly that mask.
TEST_F(BrushEditorOnMapTest, SetAsBrushSwitchesToBrushesAndTheMapPaintsThatMask)
{
    ASSERT_EQ(mainform->rd_editt->ItemIndex(), EditMaptiles);
    ClickGrid({45, 100});
    QTest::mouseClick(breditform->bt_set, Qt::LeftButton);
    EXPECT_EQ(mainform->rd_editt->ItemIndex(), EditBrushes);
    EXPECT_EQ(EditType, EditBrushes);
    EXPECT_TRUE(mainform->rd_brushfill->isVisible());
    EXPECT_EQ(mainform->CurBrush, Only(8));
    EXPECT_EQ(mapform->FBrushMask, Only(8));

    ChooseBrushFill(4); // fields
    const TMapCells before = MapCells;
    ShowCell(BlockX + 1, BlockY + 1);
    PressCell(BlockX + 1, BlockY + 1);
    // Entry 8 is column 1, row 3: one cell left (x - 1) and one down (y + 1) of the centre.
    const int tx = BlockX, ty = BlockY + 2;
    EXPECT_EQ(MapCells.Flags[tx][ty], FlagField);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            if (x == tx && y == ty)
                continue;
            ASSERT_EQ(MapCells.Flags[x][y], before.Flags[x][y]) << x << "," << y;
        }
}
