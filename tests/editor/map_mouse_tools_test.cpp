// The map window's other mouse tools: the status texts of a move, the Roadtool's own trace and
// "Set Road", the Domains click, and a window with no map loaded.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "CheckMaps.h"
#include "Controls.h"
#include "CountyListDriver.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_statusbar.h"
#include "U_tile.h"

namespace {
class MapToolsTest : public GrassBlockTest {
public:
    static std::string Panel(int i) { return mainform->StatusBar1->PanelText(i).toStdString(); }
    static std::string Label(QLabel* l) { return l->text().toStdString(); }
    // The block's Roadtool trace, five steps over its grass.
    void FixRoadTrace()
    {
        GrassBlockTest::FixRoadTrace();
        ASSERT_EQ(mapform->FPathLen, 5);
        ASSERT_EQ(mapform->FTracePtCount, 6);
    }
    std::vector<TPoint> Trace() const
    {
        return {mapform->FTracePts.begin(), mapform->FTracePts.begin() + mapform->FTracePtCount};
    }
    static void SetRoad() { mainform->bt_setroad->click(); }
    static void SwitchMapByList(int Row)
    {
        ClickMapRow(Row);
        ASSERT_EQ(CurrentMap, Row);
    }
};
} // namespace

// A move must describe the cell under the pointer: its coordinates, its county's counts (none
// for no county, no man's land and off the map) and, with the inspector hidden or shown, the
// inspector's plane labels.
TEST_F(MapToolsTest, StatusTextsDescribeTheCellUnderThePointer)
{
    const int x = BlockX + 1, y = BlockY + 1;
    SetCell(CurrentMap, x + 1, y, FlagRoad | FlagTown, TileSetBuildings, 3, 1, 0, County, 5);
    SetCell(CurrentMap, x, y + 1, 0, 0, 6, 0, 0, DomainNoMansLand, 2);
    SetCell(CurrentMap, x + 1, y + 1, 0, 0, 6, 0, 0, DomainNone, 2);
    SetCell(CurrentMap, x + 2, y, FlagCastle, TileSetBuildings, 0, 0, 0, County, 21);
    SetCell(CurrentMap, x + 2, y + 1, FlagCastle | FlagBorder, TileSetRoads, 38, 0, 0, County, 15);
    RecomputeMapStats();
    ShowCell(x, y);
    const Acounty& c = Counties[std::size_t(County)];
    const std::string counts = std::to_string(County) + ": Q: " + std::to_string(c.Quarries) + " M: "
                             + std::to_string(c.Mines) + " L: " + std::to_string(c.Lumbers) + " V: "
                             + std::to_string(c.Villages) + " F: " + std::to_string(c.Fields);

    ASSERT_FALSE(tileform->isVisible());
    tileform->lext->setText("kept");
    MoveToCell(x, y);
    EXPECT_EQ(Panel(0), "X: " + std::to_string(x));
    EXPECT_EQ(Panel(1), "Y: " + std::to_string(y));
    EXPECT_EQ(Panel(2), counts);
    EXPECT_EQ(Label(tileform->lm0), "M0: N/A ");
    EXPECT_EQ(Label(tileform->lm1), "M1: N/A");
    EXPECT_EQ(Label(tileform->lm5), "M5: N/A");
    EXPECT_EQ(Label(tileform->lext), "kept");
    for (QPoint p : {QPoint(x, y + 1), QPoint(x + 1, y + 1)}) {
        MoveToCell(p.x(), p.y());
        EXPECT_EQ(Panel(2), "") << p.x() << "," << p.y();
    }
    ShowCell(2, y);
    MoveToCell(0, y);
    MoveToCell(-1, y); // off the map: the coordinates keep their texts
    EXPECT_EQ(Panel(0), "X: 0");
    EXPECT_EQ(Panel(1), "Y: " + std::to_string(y));
    EXPECT_EQ(Panel(2), "");
    ShowCell(x, y);

    tileform->show();
    MoveToCell(x + 1, y);
    EXPECT_EQ(Label(tileform->lm0), "M0: 65 Road Town ");
    EXPECT_EQ(Label(tileform->lm1), "M1: 12");
    EXPECT_EQ(Label(tileform->lm2), "M2: 3");
    EXPECT_EQ(Label(tileform->lm3), "M3: 1");
    EXPECT_EQ(Label(tileform->lm4), "M4: 0");
    EXPECT_EQ(Label(tileform->lm5), "M5: " + std::to_string(County));
    EXPECT_EQ(Label(tileform->lext), "Ext4: 5 00000101");
    MoveToCell(x + 2, y);
    EXPECT_EQ(Label(tileform->lm0), "M0: 128 Resource ");
    MoveToCell(x + 2, y + 1);
    EXPECT_EQ(Label(tileform->lm0), "M0: 130 Border Castle ");
}

// "Set Road" must lay the window's own fixed trace through the cell writers, whatever another
// fill or trace left in the shared path result, and only once.
TEST_F(MapToolsTest, SetRoadLaysTheWindowsOwnFixedTraceOnce)
{
    FixRoadTrace();
    const std::vector<TPoint> trace = Trace();
    EXPECT_EQ(trace.front(), (TPoint{BlockX + 3, BlockY + 2}));
    EXPECT_EQ(trace.back(), (TPoint{BlockX, BlockY}));
    int offRoad = 0;
    PathBetween({1, 1}, {40, 40}, offRoad, false); // someone else's fill and trace
    UndoAvailable = false;
    SetRoad();
    EXPECT_TRUE(UndoAvailable);
    for (const TPoint& p : trace) {
        EXPECT_EQ(MapCells.Flags[p.x][p.y] & FlagRoad, FlagRoad) << p.x << "," << p.y;
        EXPECT_EQ(MoveMatrix[std::size_t(CellIndex(p.x, p.y))], 1) << "costs follow the new road";
    }
    ExpectFileImagesMatchPlanes();
    EXPECT_EQ(mapform->FPathLen, 5); // the trace stays on screen

    const TStream laid = CurrentMapBlock();
    SetRoad();
    EXPECT_TRUE(CurrentMapBlock() == laid);
    UndoWithModel();
    const TStream undone = CurrentMapBlock();
    SetRoad();
    EXPECT_TRUE(CurrentMapBlock() == undone);
}

// A Roadtool started on a town showed no trace: the town cell clicked first must end the trace,
// and "Set Road" must lay the road on every other cell of it and leave the town as it was.
TEST_F(MapToolsTest, RoadTraceFromATownCellEndsThereAndIsLaidAroundIt)
{
    paint::Town(BlockX, BlockY);
    RecomputeMapStats();
    const TPoint town{BlockX + 1, BlockY + 1}, end{BlockX + 3, BlockY + 3};
    const TCellImage townCell = PlanesAt(town.x, town.y);
    ASSERT_EQ(RoadMoveMatrix[std::size_t(CellIndex(town.x, town.y))], 0);
    ChooseEditType(5);
    ShowCell(BlockX + 1, BlockY + 1);
    PressCell(town.x, town.y);
    MoveToCell(end.x, end.y);
    PressCell(end.x, end.y);
    ASSERT_EQ(mapform->FSelState, 2);
    ASSERT_EQ(mapform->FPathLen, 4);
    const std::vector<TPoint> trace = Trace();
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace.front(), end);
    EXPECT_EQ(trace.back(), town);

    SetRoad();
    for (std::size_t i = 0; i + 1 < trace.size(); ++i)
        EXPECT_EQ(MapCells.Flags[trace[i].x][trace[i].y] & FlagRoad, FlagRoad) << trace[i].x << "," << trace[i].y;
    EXPECT_EQ(PlanesAt(town.x, town.y), townCell) << "the town takes no road";
    ExpectFileImagesMatchPlanes();
}

// A trace that is not the fixed Roadtool trace of the map as it stands must never be laid.
TEST_F(MapToolsTest, SetRoadIgnoresOpenStaleAndForeignTraces)
{
    struct Case {
        const char* what;
        std::function<void(MapToolsTest&)> prepare;
    };
    const Case cases[] = {
        {"end still following the pointer",
         [](MapToolsTest& t) {
             t.DragFromBlock(5, 3, 2);
             ASSERT_GT(mapform->FPathLen, 0);
         }},
        {"selection released", [](MapToolsTest& t) {
             t.FixRoadTrace();
             PressCell(t.BlockX + 1, t.BlockY + 1);
         }},
        {"edit type switched away and back", [](MapToolsTest& t) {
             t.FixRoadTrace();
             ChooseEditType(6);
             ChooseEditType(5);
         }},
        {"map switched away and back", [](MapToolsTest& t) {
             t.FixRoadTrace();
             SwitchMapByList(1);
             SwitchMapByList(0);
         }},
        {"undo of an earlier edit", [](MapToolsTest& t) {
             ChooseEditType(3);
             ChooseBrushFill(0);
             ShowCell(t.BlockX + 1, t.BlockY + 1);
             PressCell(t.BlockX, t.BlockY + 3);
             t.FixRoadTrace();
             UndoWithModel();
         }},
        {"a Pathfinding path", [](MapToolsTest& t) {
             t.DragFromBlock(6, 3, 2);
             PressCell(t.BlockX + 3, t.BlockY + 2);
             ASSERT_GT(mapform->FPathLen, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(*this);
        ASSERT_FALSE(HasFatalFailure());
        const TStream before = CurrentMapBlock();
        const TStream undo = UndoStream;
        SetRoad();
        EXPECT_TRUE(CurrentMapBlock() == before);
        EXPECT_TRUE(UndoStream == undo);
        // The next case starts from the same map and no selection.
        ChooseEditType(0);
    }
}

// "Prefer straighter roads" must trace the fixed road again on the window's own field, not on
// whatever another fill left in the shared one.
TEST_F(MapToolsTest, StraighterRoadsRetraceOnTheWindowsOwnField)
{
    FixRoadTrace();
    int offRoad = 0;
    PathBetween({1, 1}, {40, 40}, offRoad, false);
    QTest::mouseClick(mainform->cb_roadstretch, Qt::LeftButton);
    ASSERT_TRUE(mainform->cb_roadstretch->isChecked());

    TPathPoints expected{};
    int count = 0;
    BuildDistances(RoadMoveMatrix, BlockX, BlockY, false);
    const int steps = TraceRoad(BlockX + 3, BlockY + 2, true, expected, count);
    ASSERT_GT(steps, 0);
    EXPECT_EQ(mapform->FPathLen, steps);
    EXPECT_EQ(Trace(), (std::vector<TPoint>(expected.begin(), expected.begin() + count)));
}

// A Domains click or a county brush without a selected county row must change nothing and take no
// snapshot; with a row it gives the cell that county, and pure sea ignores it.
TEST_F(MapToolsTest, DomainsClickNeedsACountyRow)
{
    const int x = BlockX + 1, y = BlockY + 1;
    SetCell(CurrentMap, x + 1, y, FlagSea, 0, 22, 0, 0, 0, 4);
    RecomputeMapStats();
    ChooseEditType(1);
    ShowCell(x, y);
    mainform->ctybox->SetItemIndex(-1);
    UndoAvailable = false;
    const TStream before = CurrentMapBlock();
    PressCell(x, y);
    EXPECT_TRUE(CurrentMapBlock() == before);
    EXPECT_FALSE(UndoAvailable);
    // A row that is merely current (as focus alone makes it) is no choice either.
    mainform->ctybox->SetItemIndex(2);
    mainform->ctybox->clearSelection();
    ASSERT_EQ(mainform->ctybox->currentRow(), 2);
    PressCell(x, y);
    EXPECT_TRUE(CurrentMapBlock() == before);
    EXPECT_FALSE(UndoAvailable);

    ChooseEditType(3);
    ChooseBrushFill(5);
    PressCell(x, y);
    EXPECT_TRUE(CurrentMapBlock() == before);
    EXPECT_FALSE(UndoAvailable);

    ChooseEditType(1);
    mainform->ctybox->SetItemIndex(0);
    PressCell(x, y);
    EXPECT_EQ(PlanesAt(x, y).Domain, DomainNoMansLand);
    EXPECT_EQ(FileImagesAt(x, y), PlanesAt(x, y));
    EXPECT_TRUE(UndoAvailable);
    const TStream sea = CurrentMapBlock();
    PressCell(x + 1, y);
    EXPECT_TRUE(CurrentMapBlock() == sea);
}

// With no map loaded no press of any edit type, no brush and no "Set Road" may edit anything.
TEST_F(EditorTest, MouseEditingDoesNothingWithoutAMap)
{
    StartWithoutAMap();
    ASSERT_FALSE(HasFatalFailure());
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        ChooseEditType(type);
        ShowCell(10, 10);
        PressCell(10, 10);
        MoveToCell(12, 11);
        PressCell(12, 11);
        mainform->bt_setroad->click();
        EXPECT_EQ(mapform->FSelState, 0);
        EXPECT_TRUE(MapsStream.empty());
        EXPECT_FALSE(UndoAvailable);
    }
}

// The paste's repair pass must re-tile roads, coasts and county borders of the pasted cells on
// the map, and nothing outside them.
TEST_F(MapToolsTest, PasteRepairRetilesThePastedCellsOnly)
{
    const int x = BlockX, y = BlockY;
    // Two road cells side by side showing north-south pieces, and a sea cell below the block's
    // left road with grass all round it, still showing open sea.
    SetCell(CurrentMap, x + 1, y + 1, FlagRoad, TileSetRoads, RoadNorthSouth, 0, 0, County, 63);
    SetCell(CurrentMap, x + 2, y + 1, FlagRoad, TileSetRoads, RoadNorthSouth, 0, 0, County, 63);
    SetCell(CurrentMap, x + 1, y + 2, FlagSea, TileSetBase, BaseSeaFirst, 0, 0, 0, 4);
    SetCell(CurrentMap, x + 3, y + 3, FlagRoad, TileSetRoads, RoadNorthSouth, 0, 0, County, 63);
    SetCell(CurrentMap, x + 3, y + 2, FlagRoad, TileSetRoads, RoadWestEast, 0, 0, County, 63);
    RecomputeMapStats();
    const TCellImage outside = PlanesAt(x + 3, y + 2);

    mapform->RepairPastedCells(x + 1, y + 1, 2, 2);
    for (int rx : {x + 1, x + 2}) {
        EXPECT_GE(MapCells.Tile[rx][y + 1], RoadWestEast) << rx;
        EXPECT_LT(MapCells.Tile[rx][y + 1], RoadWestEast + RoadPieceVariants) << rx;
    }
    EXPECT_EQ(MapCells.Flags[x + 1][y + 2], FlagSea);
    EXPECT_GE(MapCells.Tile[x + 1][y + 2], BaseCoastFirst);
    EXPECT_EQ(PlanesAt(x + 3, y + 2), outside);
    ExpectFileImagesMatchPlanes();

    mapform->RepairPastedCells(62, 62, 5, 5); // cells beyond the edge are skipped
    ExpectFileImagesMatchPlanes();
}
