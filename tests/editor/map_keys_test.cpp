// Keyboard scrolling of the map window, through real key presses, at the map's limits.
#include "EditorFixture.h"

#include <QTest>

#include "U_df.h"
#include "U_map.h"
#include "U_paintbox.h"

namespace {
struct KeyCase {
    int fromX, fromY;
    Qt::Key key;
    int toX, toY;
};

class MapKeysTest : public EditorTest {
protected:
    void Press(int FromX, int FromY, Qt::Key Key)
    {
        mapform->ScrollToCell(FromX, FromY);
        QTest::keyClick(mapform, Key);
    }
};
} // namespace

// A wrong limit lets the view run off the map or stops it a cell early.
TEST_F(MapKeysTest, KeysMoveTheAnchorOneCellWithinTheLimits)
{
    const KeyCase cases[] = {
        {10, 10, Qt::Key_Left, 9, 11},  {10, 10, Qt::Key_A, 9, 11},
        {10, 10, Qt::Key_Up, 9, 9},     {10, 10, Qt::Key_W, 9, 9},
        {10, 10, Qt::Key_Right, 11, 9}, {10, 10, Qt::Key_D, 11, 9},
        {10, 10, Qt::Key_Down, 11, 11}, {10, 10, Qt::Key_S, 11, 11},
        // limits
        {0, 10, Qt::Key_Left, 0, 10},   {10, 63, Qt::Key_Left, 10, 63},
        {0, 5, Qt::Key_Up, 0, 5},       {5, 0, Qt::Key_Up, 5, 0},
        {63, 5, Qt::Key_Right, 63, 5},  {5, 0, Qt::Key_Right, 5, 0},
        {63, 5, Qt::Key_Down, 63, 5},   {5, 53, Qt::Key_Down, 5, 53},
        {5, 52, Qt::Key_S, 6, 53},      {1, 63, Qt::Key_Up, 0, 62},
        // any other key does nothing
        {10, 10, Qt::Key_E, 10, 10},    {10, 10, Qt::Key_PageDown, 10, 10},
    };
    for (const KeyCase& c : cases) {
        Press(c.fromX, c.fromY, c.key);
        EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(c.toX, c.toY))
            << "key " << QTest::toString(c.key) << " from " << c.fromX << "," << c.fromY;
    }
}

// Scrolling must move the view by exactly one cell: 58z sideways, 30z up or down.
TEST_F(MapKeysTest, OneStepShiftsTheViewByACell)
{
    for (int z : {1, 2}) {
        MapScale = z;
        Press(20, 20, Qt::Key_Right);
        const QPoint before(mapform->FScrollX, mapform->FScrollY);
        QTest::keyClick(mapform, Qt::Key_Right);
        EXPECT_EQ(QPoint(mapform->FScrollX, mapform->FScrollY) - before, QPoint(58 * z, 0));
        QTest::keyClick(mapform, Qt::Key_Down);
        QTest::keyClick(mapform, Qt::Key_Down);
        EXPECT_EQ(QPoint(mapform->FScrollX, mapform->FScrollY) - before, QPoint(58 * z, 60 * z));
    }
}

// Keys still move the anchor before any map is loaded (the window is black then).
TEST_F(MapKeysTest, KeysWorkWithoutAMap)
{
    ASSERT_FALSE(MapLoaded);
    Press(3, 3, Qt::Key_D);
    EXPECT_EQ(QPoint(mapform->FViewX, mapform->FViewY), QPoint(4, 2));
}
