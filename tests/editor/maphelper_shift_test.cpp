// "Shift Map": the distance query, the warning for a bad distance, each item's direction, and the
// redraw of the layers above the moved cells.
#include <QAction>
#include <QCheckBox>
#include <QImage>

#include "MapHelperFixture.h"
#include "U_df.h"
#include "U_main.h"

namespace {
constexpr const char* DistancePrompt = "How far do you want to shift? (Map over edge will be lost)";

class MapShiftTest : public MapHelperTest {
public:
    // Item chosen and Text entered in the query.
    void Shift(QAction* Item, const std::string& Text)
    {
        Script.Expect(DialogKind::InputQuery, true, Text).Caption("Distance").Text(DistancePrompt);
        Item->trigger();
    }
};
} // namespace

// A distance outside 1..63 or no number must change nothing, not even the undo snapshot, and say
// so; the query starts empty.
TEST_F(MapShiftTest, RefusesADistanceThatIsNotOneToSixtyThree)
{
    const TStream before = CurrentMapBlock();
    for (const char* text : {"abc", "0", "64", "-3", "", "5x", "99999999999"}) {
        SCOPED_TRACE(text);
        Script.Expect(DialogKind::InputQuery, true, text).Caption("Distance");
        Script.ExpectMessage().Caption("Warning").Text("Only positive values<64!");
        mainform->Y2->trigger();
        EXPECT_EQ(Script.Calls.at(Script.Calls.size() - 2).value, "");
        EXPECT_EQ(CurrentMapBlock(), before);
        ExpectNoSnapshot();
    }
}

// Cancel in the query must end the command before anything changes.
TEST_F(MapShiftTest, CancelChangesNothing)
{
    const TStream before = CurrentMapBlock();
    Script.Expect(DialogKind::InputQuery, false).Caption("Distance");
    mainform->X1->trigger();
    EXPECT_EQ(CurrentMapBlock(), before);
    ExpectNoSnapshot();
}

// An item wired to the wrong direction (its Tag) moves the map the wrong way.
TEST_F(MapShiftTest, EachItemMovesTheMapItsWay)
{
    struct Case {
        const char* what;
        QAction* Tmainform::*item;
        int dx, dy; // where the cell at Border3At goes by a distance of 2
    };
    const Case cases[] = {{"X+", &Tmainform::X1, 2, 0},
                          {"X-", &Tmainform::X2, -2, 0},
                          {"Y+", &Tmainform::Y1, 0, 2},
                          {"Y-", &Tmainform::Y2, 0, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayFixture();
        const TStream before = CurrentMapBlock();
        const TCellImage moved = At(Border3At);
        const int renders = mainform->RenderCount;
        Shift(mainform->*c.item, "2");
        EXPECT_EQ(PlanesAt(Border3At.x + c.dx, Border3At.y + c.dy), moved);
        ExpectFileImagesMatchPlanes();
        ExpectSnapshotOf(before);
        EXPECT_EQ(mainform->RenderCount, renders) << "the shift redraws the layers, it does not render";
    }
}

// "Y-" by 63: only the former row 63 remains, at y = 0; the rest is black without county.
TEST_F(MapShiftTest, SixtyThreeKeepsOnlyTheFarRow)
{
    Put(7, 63, GrassOf4);
    const TCellImage kept = PlanesAt(7, 63);
    Shift(mainform->Y2, "63");
    EXPECT_EQ(PlanesAt(7, 0), kept);
    EXPECT_TRUE(IsSea(PlanesAt(8, 0)));
    for (int y = 1; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            ASSERT_EQ(PlanesAt(x, y), TCellImage{}) << x << "," << y;
}

// The shift draws no full render: the layers above the moved ground (overlays, blacksmiths) must
// be drawn again, or the map shows markers where they were and none where they are.
TEST_F(MapShiftTest, RedrawsTheLayersAboveTheMovedCells)
{
    ASSERT_TRUE(mainform->ActivateMap(1)); // a sample map untouched by the fixture, with blacksmiths
    mainform->cb_smith->click();
    ASSERT_TRUE(mainform->cb_smith->isChecked());
    // "Y-": in the other directions a tall building's top can be cut by a neighbour the shift
    // writes after it, where a full render draws it before.
    Shift(mainform->Y2, "3");
    const QImage shifted = MapBitmap.copy(); // compared with the picture a full render draws
    mainform->RenderMap(MapScale);
    EXPECT_TRUE(shifted == MapBitmap);
}
