// The View menu on the sample installation: which commands render, what each sets, the sheets'
// layouts, seasons (also one that does not load), brightness and the county-number layer.
#include "EditorFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

#include <cstdio>
#include <functional>

#include "Paths.h"
#include "SampleTiles.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_image.h"
#include "U_tilesel.h"
#include "U_tilesel_sheets.h"

namespace {
class ViewsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
    }
    // Renders a command caused.
    int RendersOf(const std::function<void()>& Command)
    {
        const int before = mainform->RenderCount;
        Command();
        return mainform->RenderCount - before;
    }
    static std::vector<QAction*> CheckedViewItems()
    {
        std::vector<QAction*> checked;
        for (QAction* item : {mainform->M_Map, mainform->M_Domain, mainform->M_Traders->menuAction(),
                              mainform->M_Tradersall, mainform->M_T1, mainform->M_T2, mainform->M_T3,
                              mainform->M_T4, mainform->M_T5, mainform->M_T6, mainform->M_TradersAsLines,
                              mainform->M_TradersAsNumbers})
            if (item->isChecked())
                checked.push_back(item);
        return checked;
    }
    // The tile whose box has its top-left at Box in Image, as the sample's signature names it.
    static std::array<int, 3> TileAt(const QImage& Image, QPoint Box, int Scale)
    {
        int season = -1, set = -1, tile = -1;
        ReadSampleTileAt(Image, Box, Scale, season, set, tile);
        return {season, set, tile};
    }
    // A cell of the current map for which Wanted holds, with its three down neighbours, so no
    // later cell draws over its middle.
    static QPoint CellWhere(const std::function<bool(int, int)>& Wanted)
    {
        for (int y = 0; y < MapSize - 1; ++y)
            for (int x = 0; x < MapSize - 1; ++x)
                if (Wanted(x, y) && Wanted(x + 1, y) && Wanted(x, y + 1) && Wanted(x + 1, y + 1))
                    return {x, y};
        return {-1, -1};
    }
    // The middle of a cell's box, where only its own label is drawn.
    static QImage CellMiddle(int x, int y)
    {
        const QPoint centre = CellCentre(x, y, MapScale);
        return MapBitmap.copy(QRect(centre - QPoint(12 * MapScale, 6 * MapScale), QSize(24, 12) * MapScale));
    }
    static bool Shows(const QImage& Image, QRgb Colour)
    {
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if ((Image.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF))
                    return true;
        return false;
    }
};
} // namespace

// A view command that re-renders when nothing changed, or forgets to, or leaves the wrong radio
// items checked, shows the map in a state the menu does not say.
TEST_F(ViewsTest, ViewCommandsSetTheModeCheckTheirItemsAndRenderOnlyOnChange)
{
    struct Step {
        const char* what;
        QAction* item;
        int renders, viewMode, filter, asNumbers;
        std::vector<QAction*> checked;
    };
    Tmainform& m = *mainform;
    ASSERT_EQ(CheckedViewItems(), (std::vector<QAction*>{m.M_Map, m.M_TradersAsLines}));
    const Step steps[] = {
        {"Map again", m.M_Map, 0, 0, 0, 0, {m.M_Map, m.M_TradersAsLines}},
        {"Domain", m.M_Domain, 1, 1, 0, 0, {m.M_Domain, m.M_TradersAsLines}},
        {"Domain again", m.M_Domain, 0, 1, 0, 0, {m.M_Domain, m.M_TradersAsLines}},
        {"As Numbers with all traders", m.M_TradersAsNumbers, 0, 1, 0, 1, {m.M_Domain, m.M_TradersAsNumbers}},
        {"Trader 3", m.M_T3, 1, 2, 3, 1, {m.M_Traders->menuAction(), m.M_T3, m.M_TradersAsNumbers}},
        {"As Lines with one trader", m.M_TradersAsLines, 1, 2, 3, 0,
         {m.M_Traders->menuAction(), m.M_T3, m.M_TradersAsLines}},
        {"As Lines again", m.M_TradersAsLines, 0, 2, 3, 0, {m.M_Traders->menuAction(), m.M_T3, m.M_TradersAsLines}},
        {"All traders", m.M_Tradersall, 1, 2, 0, 0,
         {m.M_Traders->menuAction(), m.M_Tradersall, m.M_TradersAsLines}},
        {"Trader 3 again", m.M_T3, 1, 2, 3, 0, {m.M_Traders->menuAction(), m.M_T3, m.M_TradersAsLines}},
        {"Map", m.M_Map, 1, 0, 3, 0, {m.M_Map, m.M_TradersAsLines}},
        {"Refresh", m.M_Refresh, 1, 0, 3, 0, {m.M_Map, m.M_TradersAsLines}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(RendersOf([&] { s.item->trigger(); }), s.renders);
        EXPECT_EQ(ViewMode, s.viewMode);
        EXPECT_EQ(TraderFilter, s.filter);
        EXPECT_EQ(TradersAsNumbers, s.asNumbers);
        EXPECT_EQ(CheckedViewItems(), s.checked);
    }
    // "Refresh" marks every route for rebuilding and rebuilds the shown trader's (3) at once.
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(TraderListDirty[std::size_t(t)], t != 3) << t;
}

// A scale command must re-render at the new size every time (even unchanged) and renew the
// cursor preview; the tile size must rebuild sheets and palette without a render.
TEST_F(ViewsTest, MapAndTileSizeCommandsResizeWhatTheyOwn)
{
    Tmainform& m = *mainform;
    ASSERT_EQ(EditType, 0);
    struct Step {
        QAction* item;
        int renders, mapScale, tileScale;
    };
    const Step steps[] = {{m.x11, 1, 1, 1}, {m.x11, 1, 1, 1}, {m.N2001, 0, 1, 2}, {m.x21, 1, 2, 2},
                          {m.x12, 0, 2, 1}, {m.N2001, 0, 2, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item->text().toStdString() + " to " + std::to_string(s.mapScale) + "/"
                     + std::to_string(s.tileScale));
        EXPECT_EQ(RendersOf([&] { s.item->trigger(); }), s.renders);
        EXPECT_EQ(MapScale, s.mapScale);
        EXPECT_EQ(int(TileScale), s.tileScale);
        EXPECT_EQ(MapBitmap.size(), QSize(3712, 1920) * s.mapScale);
        EXPECT_EQ(TileAt(MapBitmap, CellBoxOrigin(0, 0, MapScale), MapScale)[2], int(MapCells.Tile[0][0]));
        // Cursor preview of the selected base tile at the map scale; palette and frame at the tile scale.
        EXPECT_EQ(mapform->FOverBmp.size(), QSize(58, 30) * s.mapScale);
        EXPECT_EQ(BaseSheet.size(), QSize(406, 540) * s.tileScale);
        EXPECT_EQ(TileAt(BaseSheet, QPoint(58 * 3, 30 * 2) * s.tileScale, s.tileScale), (std::array{0, 0, 17}));
        // The palette holds the sheet; where the screen cannot show it whole it scrolls.
        EXPECT_EQ(tileselectform->Image1->size(), BaseSheet.size());
        EXPECT_EQ(tileselectform->FFrameBmp.size(), QSize(58, 30) * s.tileScale);
    }
}

// Each sheet must hold every item at the place the palette maps a click back to.
TEST_F(ViewsTest, SheetsHoldEachItemAtItsPlace)
{
    struct Probe {
        const QImage* sheet;
        QPoint box; // tile box at scale 1
        int set, tile;
    };
    const Probe probes[] = {
        {&BaseSheet, {0, 0}, 0, 0},          {&BaseSheet, {58 * 6, 0}, 0, 6},
        {&BaseSheet, {58, 30}, 0, 8},        {&BaseSheet, {58 * 3, 30 * 17}, 0, 122},
        {&RoadSheet, {58 * 5, 30 * 11}, 1, 82}, {&RoadSheet, {58 * 6, 30 * 11}, 1, 83},
        // 2 x 2 objects show their first (top) tile at (29, 0) of their box, the 3 x 3 at (58, 0).
        {&MountainSheet, {29, 0}, 2, 0},     {&MountainSheet, {232 + 29, 0}, 2, 8},
        {&MountainSheet, {116 + 29, 60}, 2, 16}, {&MountainSheet, {58, 120}, 2, 16},
        {&MountainSheet, {29, 135}, 2, 17},
        {&BuildingSheet, {0, 0}, 3, 0},      {&BuildingSheet, {58, 0}, 3, 20},
        {&BuildingSheet, {116, 0}, 3, 30},   {&BuildingSheet, {174, 0}, 3, 59},
        {&BuildingSheet, {29, 30}, 3, 47},   {&BuildingSheet, {58, 45}, 3, 49},
        {&BuildingSheet, {29, 90}, 4, 0},
    };
    for (int scale : {1, 2}) {
        (scale == 1 ? mainform->x12 : mainform->N2001)->trigger();
        EXPECT_EQ(RoadSheet.size(), QSize(406, 360) * scale);
        EXPECT_EQ(MountainSheet.size(), QSize(348, 210) * scale);
        EXPECT_EQ(BuildingSheet.size(), QSize(232, 150) * scale);
        for (const Probe& p : probes)
            EXPECT_EQ(TileAt(*p.sheet, p.box * scale, scale), (std::array{0, p.set, p.tile}))
                << "scale " << scale << " at " << p.box.x() << "," << p.box.y();
    }
}

// A season change must redraw sheets, palette and map from the new files; a season whose files
// do not all load must change nothing and say why.
TEST_F(ViewsTest, SeasonsRedrawFromTheirFilesAndAFailedOneChangesNothing)
{
    EXPECT_EQ(RendersOf([] { mainform->M_Winter->trigger(); }), 1);
    EXPECT_EQ(TileAt(BaseSheet, QPoint(58, 30), 1), (std::array{3, 0, 8}));
    EXPECT_EQ(TileAt(BuildingSheet, QPoint(29, 30), 1), (std::array{3, 3, 47}));
    EXPECT_EQ(TileAt(tileselectform->Image1Picture, QPoint(58, 30), 1), (std::array{3, 0, 8}));
    EXPECT_EQ(TileAt(MapBitmap, CellBoxOrigin(0, 0, MapScale), MapScale)[0], 3);
    EXPECT_EQ(TileAt(mapform->FOverBmp, QPoint(0, 0), MapScale), (std::array{3, 0, 0}));

    std::remove(ResolvePath(Pl8Dir, "castle1c.pl8").c_str());
    const auto sets = TileSets;
    const QImage sheet = BaseSheet;
    Script.ExpectMessage().Caption("Season").TextContains("castle1c.pl8");
    EXPECT_EQ(RendersOf([] { mainform->M_Autumn->trigger(); }), 0);
    for (std::size_t k = 0; k < sets.size(); ++k) {
        EXPECT_EQ(TileSets[k].Data, sets[k].Data) << k;
        EXPECT_EQ(TileSets[k].Count, sets[k].Count) << k;
    }
    EXPECT_EQ(BaseSheet, sheet);
    EXPECT_EQ(TileAt(MapBitmap, CellBoxOrigin(0, 0, MapScale), MapScale)[0], 3);
}

// "Dark" and "Bright" must switch the schemes and palette, redraw the sheets and the map, and do
// nothing when already chosen; county numbers follow the county scheme.
TEST_F(ViewsTest, BrightnessSwitchesSchemesAndCountyNumberColours)
{
    const QPoint sea = CellWhere([](int x, int y) { return MapCells.Domain[x][y] == 0; });
    // Plain grassland of one county around the cell.
    QPoint land(-1, -1);
    for (int county = 1; county <= CountyCount && land.x() < 0; ++county)
        land = CellWhere([county](int x, int y) { return MapCells.Domain[x][y] == county && MapCells.Flags[x][y] == 0; });
    ASSERT_GE(sea.x(), 0);
    ASSERT_GE(land.x(), 0);
    const int county = MapCells.Domain[land.x()][land.y()];
    const QImage seaInMapView = CellMiddle(sea.x(), sea.y());
    mainform->M_Domain->trigger();
    EXPECT_EQ(CellMiddle(sea.x(), sea.y()), seaInMapView);
    EXPECT_TRUE(Shows(CellMiddle(land.x(), land.y()), DomainColor(county, 3)));

    struct Step {
        QAction* item;
        int renders, domain, trader, route;
        bool decodes; // the sample's signatures read only at full brightness
    };
    const Step steps[] = {{mainform->M_PalDark, 1, 0, 1, 0, false},
                          {mainform->M_PalDark, 0, 0, 1, 0, false},
                          {mainform->M_PalBright, 1, 3, 1, 3, true},
                          {mainform->M_PalBright, 0, 3, 1, 3, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item->text().toStdString() + " " + std::to_string(s.renders));
        EXPECT_EQ(RendersOf([&] { s.item->trigger(); }), s.renders);
        EXPECT_TRUE(s.item->isChecked());
        EXPECT_EQ(DomainColorScheme, s.domain);
        EXPECT_EQ(TraderColorScheme, s.trader);
        EXPECT_EQ(RouteColorScheme, s.route);
        EXPECT_EQ(TileAt(BaseSheet, QPoint(58, 30), 1)[2] == 8, s.decodes);
        EXPECT_EQ(TileAt(MapBitmap, CellBoxOrigin(0, 0, MapScale), MapScale)[2] >= 0, s.decodes);
        EXPECT_TRUE(Shows(CellMiddle(land.x(), land.y()), DomainColor(county, s.domain)));
    }
    EXPECT_FALSE(mainform->M_PalDark->isChecked());
}

// "Show Blacksmiths" must toggle and render at once.
TEST_F(ViewsTest, ShowBlacksmithsRendersOnEachClick)
{
    for (bool checked : {true, false}) {
        EXPECT_EQ(RendersOf([] { QTest::mouseClick(mainform->cb_smith, Qt::LeftButton); }), 1);
        EXPECT_EQ(mainform->cb_smith->isChecked(), checked);
    }
}

// Before any map is loaded a season loads its tile sets but draws nothing.
TEST_F(EditorTest, SeasonWithoutAMapLoadsTheSetsAndDrawsNothing)
{
    Pl8Dir = MakeSample();
    ASSERT_FALSE(MapLoaded);
    const int renders = mainform->RenderCount;
    mainform->M_Summer->trigger();
    EXPECT_TRUE(TilesLoaded);
    EXPECT_EQ(TileSets[0].Count, 123);
    EXPECT_EQ(mainform->RenderCount, renders);
}
