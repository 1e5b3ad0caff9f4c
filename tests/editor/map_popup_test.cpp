// The map window's popup menu: what a right press offers for the cell, the edit type and the
// selection, and what its commands do to the map.
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_stat.h"
#include "U_tile.h"

namespace {
using Items = std::vector<std::string>;

class MapPopupTest : public GrassBlockTest {
public: // tables of steps drive the fixture
    TPoint Town() const { return Counties[std::size_t(County)].TownPos; }

    // A fixed selection from (x0, y0) to (x1, y1) in Select/Area; Line 1 for a line, through the
    // "Selecttype" radio made visible.
    static void Select(int x0, int y0, int x1, int y1, int Line = 0)
    {
        ChooseEditType(2);
        if (mainform->rd_selsub->ItemIndex() != Line) {
            mainform->rd_selsub->show();
            ChooseRadioItem(mainform->rd_selsub, Line);
            mainform->rd_selsub->hide();
        }
        ShowCell(x0, y0);
        PressCell(x0, y0);
        ShowCell(x1, y1);
        MoveToCell(x1, y1);
        PressCell(x1, y1);
        ASSERT_EQ(mapform->FSelState, 2);
        ASSERT_EQ(mapform->FSelRect, (TCellRect{x0, y0, x1, y1}));
    }
    // The top-level items a right press on (x, y) shows; the menu is closed again.
    static Items OfferedAt(int x, int y)
    {
        ShowCell(std::clamp(x, 0, MapSize - 1), std::clamp(y, 0, MapSize - 1));
        const Items shown = ShownItems(OpenPopupAt(x, y));
        CloseMenus();
        return shown;
    }
    // Item of the popup of a right press on (x, y), through the submenus Path; a cell off the map
    // is brought into view by its nearest map cell.
    static void Choose(int x, int y, std::initializer_list<QMenu*> Path, QAction* Item)
    {
        ShowCell(std::clamp(x, 0, MapSize - 1), std::clamp(y, 0, MapSize - 1));
        ChoosePopupItem(x, y, Path, Item);
    }
    // Plain grass of the cell's county with cell value Value.
    static void PutGrass(int x, int y, int Value = 2)
    {
        SetCell(CurrentMap, x, y, 0, TileSetBase, BaseGrassFirst, 0, 0, -1, Value);
    }
    // Cells of W x H at (x, y) as plain grass carrying the cell values 40 + column + W * row.
    static void PutPattern(int x, int y, int W, int H)
    {
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i)
                PutGrass(x + i, y + j, 40 + i + W * j);
    }
    static void ResetPopupState()
    {
        ChooseEditType(0);
        mainform->ctybox->SetItemIndex(-1);
        UndoAvailable = false;
        ClearAreaClip();
    }
};

bool IsPlainGrass(int x, int y)
{
    return MapCells.Flags[x][y] == 0 && MapCells.TileSet[x][y] == TileSetBase && MapCells.Tile[x][y] >= BaseGrassFirst
        && MapCells.Tile[x][y] <= BaseGrassLast;
}
} // namespace

// A command offered where it cannot work (off the map, on a cell without a county record, without
// a fixed rectangle, a laid trace) acts on nonsense; one hidden where it fits cannot be used.
TEST_F(MapPopupTest, OffersOnlyTheCommandsThatFitTheCellAndTheSelection)
{
    struct Case {
        const char* what;
        std::function<TPoint(MapPopupTest&)> prepare; // gives the cell to press
        Items shown;
    };
    const Case cases[] = {
        {"west of the map", [](MapPopupTest& t) { return TPoint{-1, t.BlockY}; }, {"Inspect Tile"}},
        {"east of the map", [](MapPopupTest& t) { return TPoint{MapSize, t.BlockY}; }, {"Inspect Tile"}},
        {"grass of a county", [](MapPopupTest& t) { return TPoint{t.BlockX + 1, t.BlockY + 1}; },
         {"Domain Info", "Inspect Tile"}},
        {"no man's land",
         [](MapPopupTest& t) {
             SetCell(CurrentMap, t.BlockX, t.BlockY, 0, TileSetBase, BaseGrassFirst, 0, 0, DomainNoMansLand, 2);
             return TPoint{t.BlockX, t.BlockY};
         },
         {"Inspect Tile"}},
        {"no county",
         [](MapPopupTest& t) {
             SetCell(CurrentMap, t.BlockX + 1, t.BlockY, 0, TileSetBase, BaseGrassFirst, 0, 0, DomainNone, 2);
             return TPoint{t.BlockX + 1, t.BlockY};
         },
         {"Inspect Tile"}},
        {"county 19, the last record",
         [](MapPopupTest& t) {
             SetCell(CurrentMap, t.BlockX + 2, t.BlockY, 0, TileSetBase, BaseGrassFirst, 0, 0, 19, 2);
             return TPoint{t.BlockX + 2, t.BlockY};
         },
         {"Domain Info", "Inspect Tile"}},
        {"county 20, without a record",
         [](MapPopupTest& t) {
             SetCell(CurrentMap, t.BlockX + 3, t.BlockY, 0, TileSetBase, BaseGrassFirst, 0, 0, 20, 2);
             return TPoint{t.BlockX + 3, t.BlockY};
         },
         {"Inspect Tile"}},
        {"part 3 of a town", [](MapPopupTest& t) { return TPoint{t.Town().x + 1, t.Town().y + 1}; },
         {"Domain Info", "Inspect Tile", "Traderoutes"}},
        {"part 2 of a castle",
         [](MapPopupTest& t) {
             const TPoint c = Counties[std::size_t(t.County)].CastlePos;
             return TPoint{c.x, c.y + 1};
         },
         {"Domain Info", "Inspect Tile", "Set Starting Position"}},
        {"a rectangle still following the pointer",
         [](MapPopupTest& t) {
             t.DragFromBlock(2, 2, 2);
             return TPoint{t.BlockX + 2, t.BlockY + 2};
         },
         {"Domain Info", "Inspect Tile", "Select None", "Remove Roads"}},
        {"a fixed 2 x 4 rectangle, no county row",
         [](MapPopupTest& t) {
             Select(t.BlockX, t.BlockY, t.BlockX + 1, t.BlockY + 3);
             return TPoint{t.BlockX + 1, t.BlockY + 1};
         },
         {"Domain Info", "Inspect Tile", "Select None", "Copy Area", "Fill Selection", "Remove Roads"}},
        {"a fixed 4 x 2 rectangle with a county row",
         [](MapPopupTest& t) {
             Select(t.BlockX + 3, t.BlockY + 1, t.BlockX, t.BlockY);
             mainform->ctybox->SetItemIndex(1);
             return TPoint{t.BlockX + 1, t.BlockY + 1};
         },
         {"Domain Info", "Inspect Tile", "Select None", "Copy Area", "Fill Selection", "Domains", "Remove Roads"}},
        {"a fixed 1 x 4 rectangle with a county row",
         [](MapPopupTest& t) {
             Select(t.BlockX, t.BlockY + 3, t.BlockX, t.BlockY);
             mainform->ctybox->SetItemIndex(0);
             return TPoint{t.BlockX + 1, t.BlockY + 1};
         },
         {"Domain Info", "Inspect Tile", "Select None", "Copy Area", "Fill Selection", "Set Road", "Domains",
          "Remove Roads"}},
        {"a fixed 4 x 1 rectangle",
         [](MapPopupTest& t) {
             Select(t.BlockX, t.BlockY, t.BlockX + 3, t.BlockY);
             return TPoint{t.BlockX + 1, t.BlockY + 1};
         },
         {"Domain Info", "Inspect Tile", "Select None", "Copy Area", "Fill Selection", "Set Road",
          "Remove Roads"}},
        {"a fixed line",
         [](MapPopupTest& t) {
             Select(t.BlockX, t.BlockY, t.BlockX + 3, t.BlockY + 2, 1);
             mainform->ctybox->SetItemIndex(1);
             return TPoint{t.BlockX + 1, t.BlockY + 1};
         },
         {"Domain Info", "Inspect Tile", "Select None", "Remove Roads"}},
        {"an undo snapshot and a copy",
         [](MapPopupTest& t) {
             SaveUndo();
             CopyToClip(TRect{0, 0, 3, 3});
             return TPoint{t.BlockX + 1, t.BlockY + 1};
         },
         {"Domain Info", "Inspect Tile", "Undo", "Paste Area"}},
        {"a fixed Roadtool trace",
         [](MapPopupTest& t) {
             t.FixRoadTrace();
             return TPoint{t.BlockX + 1, t.BlockY + 3};
         },
         {"Domain Info", "Inspect Tile", "Set Road"}},
        {"a Roadtool trace already laid",
         [](MapPopupTest& t) {
             t.FixRoadTrace();
             mainform->bt_setroad->click();
             UndoAvailable = false;
             return TPoint{t.BlockX + 1, t.BlockY + 3};
         },
         {"Domain Info", "Inspect Tile"}},
        {"a fixed Pathfinding path",
         [](MapPopupTest& t) {
             t.DragFromBlock(6, 3, 2);
             PressCell(t.BlockX + 3, t.BlockY + 2);
             return TPoint{t.BlockX + 1, t.BlockY + 3};
         },
         {"Domain Info", "Inspect Tile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TPoint cell = c.prepare(*this);
        ASSERT_FALSE(HasFatalFailure());
        RecomputeMapStats();
        EXPECT_EQ(OfferedAt(cell.x, cell.y), c.shown);
        ResetPopupState();
    }
}

// "Inspect Tile" is offered everywhere, so it must show the inspector also for a cell off the map.
TEST_F(MapPopupTest, InspectTileShowsTheInspectorOnAndOffTheMap)
{
    for (const TPoint cell : {TPoint{BlockX, BlockY}, TPoint{-1, BlockY}, TPoint{BlockX, MapSize}}) {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        tileform->hide();
        Choose(cell.x, cell.y, {}, mapform->p_InspectTile);
        EXPECT_TRUE(tileform->isVisible());
    }
}

// "Domain Info" must report the county's counts as the map stands now, not as the last
// recompute left them, in a report that starts afresh.
TEST_F(MapPopupTest, DomainInfoReportsTheCountyAsTheMapStandsNow)
{
    const int villages = Counties[std::size_t(County)].Villages;
    SetCell(CurrentMap, BlockX, BlockY, FlagVillage, TileSetBuildings, 40, 0, 0, -1, 2); // no recompute
    statform->Memo1->Add("stale");
    statform->hide();
    Choose(BlockX + 1, BlockY + 1, {}, mapform->p_DomainInfo);
    EXPECT_TRUE(statform->isVisible());
    const std::vector<std::string> lines = statform->Memo1->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "County: " + std::to_string(County) + " " + Counties[std::size_t(County)].Name);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "stale"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Village: " + std::to_string(villages + 1)), 1);
}

// The "Remove Traderoute" items must follow the pressed town's own traders at every opening; the
// "Add Traderoute" items are all offered.
TEST_F(MapPopupTest, RemoveTraderouteOffersOnlyTheTownsTraders)
{
    struct Case {
        std::array<int, 3> traders;
        Items remove;
    };
    const Case cases[] = {{{2, 0, 5}, {"2", "5"}}, {{0, 1, 0}, {"1"}}, {{6, 3, 4}, {"3", "4", "6"}}, {{0, 0, 0}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove.size());
        SetTownValues(c.traders[0], c.traders[1], c.traders[2], County);
        ShowCell(Town().x, Town().y);
        OpenPopupAt(Town().x + 1, Town().y);
        EXPECT_EQ(ShownItems(mapform->P_Traderoutes), (Items{"Add Traderoute", "Remove Traderoute"}));
        EXPECT_EQ(ShownItems(mapform->p_AddTraderoute), (Items{"1", "2", "3", "4", "5", "6"}));
        EXPECT_EQ(ShownItems(mapform->p_RemoveTraderoute), c.remove);
        CloseMenus();
    }
}

// The county the Domains commands give must be the one the county list's row names (row 0 is no
// man's land, 32), and the captions must say it.
TEST_F(MapPopupTest, DomainsCaptionsNameTheCountyOfTheListRow)
{
    const int other = County == 1 ? 2 : 1;
    for (const int row : {0, other}) {
        const int d = row == 0 ? DomainNoMansLand : row;
        SCOPED_TRACE(row);
        Select(BlockX, BlockY, BlockX + 1, BlockY + 1);
        mainform->ctybox->SetItemIndex(row);
        OpenPopupAt(BlockX, BlockY);
        EXPECT_EQ(ShownItems(mapform->p_Domains),
                  (Items{"Set Domain to (" + std::to_string(d) + ")",
                         "Set Domain to (" + std::to_string(d) + ") (no overwrite)", "Set Nomansland",
                         "Set to No Domain"}));
        OpenSubmenu(mapform->PopupMenu1, mapform->p_Domains);
        ClickMenuItem(mapform->p_Domains, mapform->p_SetDomain);
        CloseMenus();
        for (int y = BlockY; y <= BlockY + 1; ++y)
            for (int x = BlockX; x <= BlockX + 1; ++x)
                EXPECT_EQ(MapCells.Domain[x][y], d) << x << "," << y;
        EXPECT_EQ(MapCells.Domain[BlockX + 2][BlockY], County);
        EXPECT_EQ(mapform->FSelState, 0);
    }
    ExpectFileImagesMatchPlanes();
}

// Each Domains command has its own rule for cells that have a county, none, or are sea; a
// mix-up gives land away or leaves it without a county.
TEST_F(MapPopupTest, DomainsCommandsKeepTheirRulesForEachKindOfCell)
{
    const int other = County == 1 ? 2 : 1;
    struct Case {
        int item; // in menu order
        // County afterwards of: grass of no county, grass of the block's county, no man's land, sea.
        std::array<int, 4> after;
    };
    const int c = County, n = DomainNoMansLand;
    const Case cases[] = {
        {0, {other, other, other, 0}}, // "Set Domain to (..)"
        {1, {other, c, n, 0}},         // "(no overwrite)"
        {2, {n, c, n, 0}},             // "Set Nomansland"
        {3, {0, 0, 0, 0}},             // "Set to No Domain"
    };
    const int y = BlockY + 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        SetCell(CurrentMap, BlockX, y, 0, TileSetBase, BaseGrassFirst, 0, 0, DomainNone, 2);
        SetCell(CurrentMap, BlockX + 1, y, 0, TileSetBase, BaseGrassFirst, 0, 0, County, 2);
        SetCell(CurrentMap, BlockX + 2, y, 0, TileSetBase, BaseGrassFirst, 0, 0, DomainNoMansLand, 2);
        SetCell(CurrentMap, BlockX + 3, y, FlagSea, TileSetBase, BaseSeaFirst, 0, 0, DomainNone, 4);
        RecomputeMapStats();
        Select(BlockX, y, BlockX + 3, y);
        mainform->ctybox->SetItemIndex(other);
        Choose(BlockX, BlockY, {mapform->p_Domains}, mapform->p_Domains->actions().at(k.item));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(MapCells.Domain[BlockX + i][y], k.after[std::size_t(i)]) << i;
        EXPECT_EQ(MapCells.Flags[BlockX + 3][y], FlagSea);
        EXPECT_EQ(MapCells.Domain[BlockX][y + 1], County); // outside the rectangle
        EXPECT_EQ(mapform->FSelState, 0);
        ExpectFileImagesMatchPlanes();
    }
}

// "Set Road" on a one-cell-wide rectangle must lay road on every cell of it and end the selection.
TEST_F(MapPopupTest, SetRoadLaysTheOneCellWideRectangle)
{
    for (const TRect r : {TRect{BlockX, BlockY, BlockX + 3, BlockY}, TRect{BlockX + 2, BlockY + 3, BlockX + 2, BlockY + 1}}) {
        SCOPED_TRACE(std::to_string(r.Left) + "," + std::to_string(r.Top));
        Select(r.Left, r.Top, r.Right, r.Bottom);
        Choose(BlockX + 1, BlockY + 1, {}, mapform->p_SetRoad2);
        const TRect n = NormalizeRect({r.Left, r.Top}, {r.Right, r.Bottom});
        for (int y = n.Top; y <= n.Bottom; ++y)
            for (int x = n.Left; x <= n.Right; ++x)
                EXPECT_TRUE(MapCells.Flags[x][y] & FlagRoad) << x << "," << y;
        EXPECT_EQ(mapform->FSelState, 0);
    }
    EXPECT_FALSE(MapCells.Flags[BlockX][BlockY + 3] & FlagRoad);
    ExpectFileImagesMatchPlanes();
}

// "Remove Roads" on a line must clear the whole rectangle its two end cells span, not the line's
// own cells only, and redraw the map.
TEST_F(MapPopupTest, RemoveRoadsOnALineClearsTheRectangleItSpans)
{
    for (int y = BlockY; y <= BlockY + 1; ++y)
        for (int x = BlockX; x <= BlockX + 3; ++x)
            SetCell(CurrentMap, x, y, FlagRoad, TileSetRoads, RoadWestEast, 0, 0, -1, 63);
    RecomputeMapStats();
    Select(BlockX, BlockY, BlockX + 3, BlockY + 1, 1);
    const int renders = mainform->RenderCount;
    Choose(BlockX, BlockY + 3, {}, mapform->p_RemoveRoads);
    EXPECT_EQ(mainform->RenderCount, renders + 1);
    for (int y = BlockY; y <= BlockY + 1; ++y)
        for (int x = BlockX; x <= BlockX + 3; ++x) {
            EXPECT_FALSE(MapCells.Flags[x][y] & FlagRoad) << x << "," << y;
            EXPECT_EQ(MapCells.Domain[x][y], County) << x << "," << y;
        }
    ExpectFileImagesMatchPlanes();
}

// The three random fills must each give the kind of land they are named for.
TEST_F(MapPopupTest, FillSelectionItemsFillWithTheirOwnKind)
{
    struct Case {
        const char* item;
        std::function<bool(int, int)> is;
    };
    const Case cases[] = {
        {"Random Sea", [](int x, int y) { return MapCells.Flags[x][y] == FlagSea; }},
        {"Random Forest", [](int x, int y) { return IsForestCell(x, y); }},
        {"Random Grassland", [](int x, int y) { return IsPlainGrass(x, y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Select(BlockX, BlockY, BlockX + 2, BlockY + 2);
        Choose(BlockX + 3, BlockY + 3, {mapform->p_FillSelection}, MenuItem(mapform->p_FillSelection, c.item));
        for (int y = BlockY; y <= BlockY + 2; ++y)
            for (int x = BlockX; x <= BlockX + 2; ++x)
                EXPECT_TRUE(c.is(x, y)) << x << "," << y;
        EXPECT_TRUE(IsPlainGrass(BlockX + 3, BlockY + 3));
        EXPECT_EQ(mapform->FSelState, 0);
        ExpectFileImagesMatchPlanes();
    }
}

// "Black" must blank only the rectangle's cells: a town it cuts keeps its cells outside it, and
// every cell keeps its county.
TEST_F(MapPopupTest, BlackLeavesTheCellsOfACutTownOutsideTheRectangle)
{
    const TPoint t = Town();
    ASSERT_GE(t.x, 2);
    const TCellImage part1 = PlanesAt(t.x + 1, t.y), part3 = PlanesAt(t.x + 1, t.y + 1);
    const TMapCells before = MapCells;
    Select(t.x - 2, t.y, t.x, t.y + 1);
    UndoAvailable = false;
    Choose(t.x + 1, t.y + 1, {mapform->p_FillSelection}, MenuItem(mapform->p_FillSelection, "Black"));
    for (int y = t.y; y <= t.y + 1; ++y)
        for (int x = t.x - 2; x <= t.x; ++x)
            EXPECT_EQ(PlanesAt(x, y), (TCellImage{0, 0, 0, 0, 0, before.Domain[x][y], 0})) << x << "," << y;
    EXPECT_EQ(PlanesAt(t.x + 1, t.y), part1);
    EXPECT_EQ(PlanesAt(t.x + 1, t.y + 1), part3);
    EXPECT_EQ(PlanesAt(t.x - 3, t.y), (TCellImage{before.Flags[t.x - 3][t.y], before.TileSet[t.x - 3][t.y],
                                                   before.Tile[t.x - 3][t.y], before.Part[t.x - 3][t.y],
                                                   before.Value[t.x - 3][t.y], before.Domain[t.x - 3][t.y],
                                                   PlanesAt(t.x - 3, t.y).CellValue}));
    EXPECT_TRUE(UndoAvailable);
    EXPECT_EQ(mapform->FSelState, 0);
    ExpectFileImagesMatchPlanes();
}

// "Copy Area" and "Paste Area": a 10 x 10 copy pastes with its corner at column or row 53 but
// never at 54, where it would reach column or row 63; a refused paste takes no snapshot.
TEST_F(MapPopupTest, PasteAreaOfATenByTenCopyStopsShortOfColumn63)
{
    const int sx = 5, sy = 5;
    PutPattern(sx, sy, 10, 10);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            if ((x >= 52 && y >= 19 && y <= 30) || (y >= 52 && x >= 19 && x <= 30))
                PutGrass(x, y);
    RecomputeMapStats();
    Select(sx, sy, sx + 9, sy + 9);
    Choose(sx + 2, sy + 2, {}, mapform->p_CopyArea);
    EXPECT_EQ(mapform->FSelState, 0);
    ASSERT_TRUE(AreaClip.Valid);

    for (const TPoint at : {TPoint{54, 20}, TPoint{20, 54}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        UndoAvailable = false;
        const TStream before = CurrentMapBlock();
        const int renders = mainform->RenderCount;
        Choose(at.x, at.y, {}, mapform->p_PasteArea);
        EXPECT_TRUE(CurrentMapBlock() == before);
        EXPECT_FALSE(UndoAvailable);
        EXPECT_EQ(mainform->RenderCount, renders);
    }
    for (const TPoint at : {TPoint{53, 20}, TPoint{20, 53}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        const TMapCells before = MapCells;
        const int renders = mainform->RenderCount;
        Choose(at.x, at.y, {}, mapform->p_PasteArea);
        EXPECT_EQ(mainform->RenderCount, renders + 1);
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x) {
                const int i = x - at.x, j = y - at.y;
                if (i >= 0 && i < 10 && j >= 0 && j < 10)
                    EXPECT_EQ(PlanesAt(x, y),
                              (TCellImage{0, TileSetBase, BaseGrassFirst, 0, 0, before.Domain[x][y], 40 + i + 10 * j}))
                        << x << "," << y;
                else
                    ASSERT_EQ(MapCells.Tile[x][y], before.Tile[x][y]) << x << "," << y;
            }
    }
    ExpectFileImagesMatchPlanes();
}

// "Paste Rotated" 90° of a 3 x 5 copy must fit by the copy's own width: refused at column 61,
// pasted 5 wide and 3 high at column 60 with the column beyond 63 dropped.
TEST_F(MapPopupTest, PasteRotatedFitsByTheCopysWidthAndDropsWhatLiesBeyondTheMap)
{
    mapform->p_PasteRotated->menuAction()->setVisible(true);
    const int sx = 5, sy = 30;
    PutPattern(sx, sy, 3, 5);
    for (int y = 6; y <= 16; ++y)
        for (int x = 56; x < MapSize; ++x)
            PutGrass(x, y);
    RecomputeMapStats();
    Select(sx, sy, sx + 2, sy + 4);
    Choose(sx, sy, {}, mapform->p_CopyArea);
    ASSERT_TRUE(AreaClip.Valid);
    QAction* rotate90 = MenuItem(mapform->p_PasteRotated, "90\u00B0");

    UndoAvailable = false;
    const TStream untouched = CurrentMapBlock();
    Choose(61, 10, {mapform->p_PasteRotated}, rotate90);
    EXPECT_TRUE(CurrentMapBlock() == untouched);
    EXPECT_FALSE(UndoAvailable);

    const int renders = mainform->RenderCount;
    Choose(60, 10, {mapform->p_PasteRotated}, rotate90);
    EXPECT_EQ(mainform->RenderCount, renders + 1);
    // (x, y) of the copy turns to (63 - y, x): copy row j lands in column 60 + 4 - j, its column i
    // in row 10 + i; row 0 would lie in column 64.
    for (int j = 1; j < 5; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ExtCellValues[60 + 4 - j][10 + i], 40 + i + 3 * j) << i << "," << j;
    // Rows 13 and 14 would hold the copy unturned; column 59 and row 9 lie outside.
    for (int x = 59; x < MapSize; ++x)
        for (int y : {9, 13, 14})
            EXPECT_EQ(ExtCellValues[x][y], 2) << x << "," << y;
    for (int y = 10; y <= 12; ++y)
        EXPECT_EQ(ExtCellValues[59][y], 2) << y;
    EXPECT_TRUE(UndoAvailable);
    ExpectFileImagesMatchPlanes();
}

// "Set Starting Position" n on any part of a castle must put marker n on the castle's part 1 and
// take it from the castle that carried it, in both file images, without an undo snapshot.
TEST_F(MapPopupTest, SetStartingPositionMovesTheMarkerToThePressedCastle)
{
    ASSERT_EQ(Counties[std::size_t(County)].Castles, 1);
    const TPoint c = Counties[std::size_t(County)].CastlePos;
    auto bearers = [](int n) {
        std::vector<TPoint> at;
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x)
                if (IsCastleCell(x, y) && MapCells.Part[x][y] == 1 && MapCells.Value[x][y] == n)
                    at.push_back({x, y});
        return at;
    };
    UndoAvailable = false;
    for (int part = 0; part < 4; ++part) {
        const int n = part + 1;
        SCOPED_TRACE(part);
        const std::vector<TPoint> old = bearers(n);
        Choose(c.x + part % 2, c.y + part / 2, {mapform->p_SetStartpos},
               MenuItem(mapform->p_SetStartpos, std::to_string(n)));
        EXPECT_EQ(bearers(n), (std::vector<TPoint>{{c.x + 1, c.y}}));
        EXPECT_EQ(FileImagesAt(c.x + 1, c.y).Value, n);
        EXPECT_EQ(FileImagesAt(c.x + 1, c.y).CellValue, n + 25);
        for (const TPoint& p : old)
            if (p != TPoint{c.x + 1, c.y}) {
                EXPECT_EQ(FileImagesAt(p.x, p.y).Value, 0) << p.x << "," << p.y;
                EXPECT_EQ(FileImagesAt(p.x, p.y).CellValue, 15) << p.x << "," << p.y;
            }
        EXPECT_EQ(StartDomain[std::size_t(n)], County);
    }
    EXPECT_FALSE(UndoAvailable);
    ExpectFileImagesMatchPlanes();

    // A castle whose part 1 is gone has no cell for a marker: position 5 stays where it is.
    Select(c.x + 1, c.y, c.x + 1, c.y);
    Choose(c.x, c.y, {mapform->p_FillSelection}, MenuItem(mapform->p_FillSelection, "Black"));
    const std::vector<TPoint> five = bearers(5);
    const TStream cut = CurrentMapBlock();
    Choose(c.x, c.y + 1, {mapform->p_SetStartpos}, MenuItem(mapform->p_SetStartpos, "5"));
    EXPECT_EQ(bearers(5), five);
    EXPECT_TRUE(CurrentMapBlock() == cut);
}

// "Undo" must give back the map block byte for byte, mark every route for rebuilding, drop the
// trace made on the edited map, and then be gone until the next edit.
TEST_F(MapPopupTest, UndoRestoresTheMapBlockOnceAndDropsTheTrace)
{
    const TStream before = CurrentMapBlock();
    Select(BlockX, BlockY + 3, BlockX, BlockY + 3); // off the trace below
    Choose(BlockX + 3, BlockY + 3, {mapform->p_FillSelection}, MenuItem(mapform->p_FillSelection, "Black"));
    ASSERT_FALSE(CurrentMapBlock() == before);
    FixRoadTrace();
    TraderListDirty.fill(false);
    const int renders = mainform->RenderCount;
    Choose(BlockX + 1, BlockY + 3, {}, mapform->p_Undo);
    EXPECT_TRUE(CurrentMapBlock() == before);
    EXPECT_EQ(mainform->RenderCount, renders + 1);
    for (int t = 1; t <= TraderCount; ++t)
        EXPECT_TRUE(TraderListDirty[std::size_t(t)]) << t;
    EXPECT_EQ(OfferedAt(BlockX + 1, BlockY + 3), (Items{"Domain Info", "Inspect Tile"}));
    const TStream undone = CurrentMapBlock();
    mainform->bt_setroad->click();
    EXPECT_TRUE(CurrentMapBlock() == undone);
    ExpectFileImagesMatchPlanes();
}

// "Set Road" of the Roadtool lays the fixed trace once and keeps the selection; a trace made on a
// map that changed since must not be laid.
TEST_F(MapPopupTest, RoadtoolSetRoadLaysTheFixedTraceOnlyOnTheMapItWasMadeOn)
{
    FixRoadTrace();
    const std::vector<TPoint> trace(mapform->FTracePts.begin(), mapform->FTracePts.begin() + mapform->FTracePtCount);
    Choose(BlockX + 1, BlockY + 3, {}, mapform->p_SetRoad);
    for (const TPoint& p : trace)
        EXPECT_TRUE(MapCells.Flags[p.x][p.y] & FlagRoad) << p.x << "," << p.y;
    EXPECT_EQ(mapform->FSelState, 2);
    ExpectFileImagesMatchPlanes();

    ChooseEditType(0);
    ASSERT_TRUE(FindGrassBlock(4, BlockX, BlockY));
    FixRoadTrace();
    SetCell(CurrentMap, BlockX + 3, BlockY + 3, 0, TileSetBase, BaseGrassFirst, 0, 0, DomainNoMansLand, 2); // after the trace
    const TStream changed = CurrentMapBlock();
    Choose(BlockX + 1, BlockY + 3, {}, mapform->p_SetRoad);
    EXPECT_TRUE(CurrentMapBlock() == changed);
}

// "Switch Order" (made visible here) must caption the town's traders and their permutations, and
// put a chosen order onto the town's parts, marking the routes; an order of no traders changes nothing.
TEST_F(MapPopupTest, SwitchOrderCaptionsThePermutationsAndSetsTheChosenOne)
{
    mapform->SwitchOrder1->menuAction()->setVisible(true);
    const TPoint t = Town();
    auto open = [&] {
        ShowCell(t.x, t.y);
        OpenPopupAt(t.x, t.y + 1);
        OpenSubmenu(mapform->PopupMenu1, mapform->P_Traderoutes);
        OpenSubmenu(mapform->P_Traderoutes, mapform->SwitchOrder1);
    };
    SetTownValues(4, 0, 6, County);
    open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ShownItems(mapform->SwitchOrder1), (Items{"Current: 406", "460", "046", "064", "640", "604"}));
    TraderListDirty.fill(false);
    int renders = mainform->RenderCount;
    ClickMenuItem(mapform->SwitchOrder1, MenuItem(mapform->SwitchOrder1, "064"));
    CloseMenus();
    EXPECT_EQ(mainform->RenderCount, renders); // not in the Traders view
    // The markers moved: every route is rebuilt before it is next drawn or measured.
    for (int n = 1; n <= TraderCount; ++n)
        EXPECT_TRUE(TraderListDirty[std::size_t(n)]) << n;
    for (int part = 1; part <= 3; ++part) {
        const int m = std::array{0, 0, 6, 4}[std::size_t(part)];
        EXPECT_EQ(FileImagesAt(t.x + part % 2, t.y + part / 2), PlanesAt(t.x + part % 2, t.y + part / 2));
        EXPECT_EQ(MapCells.Value[t.x + part % 2][t.y + part / 2], m) << part;
    }

    mainform->M_T1->trigger();
    ASSERT_EQ(ViewMode, 2);
    open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ShownItems(mapform->SwitchOrder1), (Items{"Current: 064", "046", "604", "640", "406", "460"}));
    renders = mainform->RenderCount;
    ClickMenuItem(mapform->SwitchOrder1, MenuItem(mapform->SwitchOrder1, "640"));
    CloseMenus();
    EXPECT_EQ(mainform->RenderCount, renders + 1);
    int v1 = 0, v2 = 0, v3 = 0;
    GetTownValues(v1, v2, v3, County);
    EXPECT_EQ((std::array{v1, v2, v3}), (std::array{6, 4, 0}));

    SetTownValues(0, 0, 0, County);
    open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ShownItems(mapform->SwitchOrder1), (Items{"Current: 000", "000", "000", "000", "000", "000"}));
    const TStream none = CurrentMapBlock();
    renders = mainform->RenderCount;
    ClickMenuItem(mapform->SwitchOrder1, mapform->SwitchOrderItems[3]);
    CloseMenus();
    EXPECT_TRUE(CurrentMapBlock() == none);
    EXPECT_EQ(mainform->RenderCount, renders);
}

// Without a map a right press must open no menu, since none of its commands has a map to work on.
TEST_F(EditorTest, PopupDoesNotOpenWithoutAMap)
{
    StartWithoutAMap();
    ASSERT_FALSE(HasFatalFailure());
    ShowCell(10, 10);
    PressCell(10, 10, Qt::RightButton);
    QTest::qWait(50);
    EXPECT_FALSE(mapform->PopupMenu1->isVisible());
    CloseMenus();
}
