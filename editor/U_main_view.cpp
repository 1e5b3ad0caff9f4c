// The View menu, "Show Blacksmiths", seasons and the tile-palette sheets.
#include "U_main.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "Controls.h"
#include "U_df.h"
#include "U_image.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_tile.h"
#include "U_tilesel.h"
#include "U_tilesel_sheets.h"

namespace {
// Radio items as the menus were designed: a click does not check an item by itself; its handler
// decides, and checking one item of a group unchecks the others (CheckRadioItem).
QActionGroup* RadioGroup(QObject* Owner, std::initializer_list<QAction*> Items, QAction* Checked)
{
    // Owner parents the group, so Qt deletes it with the owner. Callers discard the returned
    // pointer.
    auto* group = new QActionGroup(Owner);
    // With no exclusion policy, Qt never unchecks the other members itself; CheckRadioItem does
    // that.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* item : Items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    if (Checked)
        Checked->setChecked(true);
    return group;
}

// Puts back the check mark a click on Item has toggled; true when Item was checked before it.
bool CheckedBeforeClick(QAction* Item)
{
    // Qt has already toggled the checkable action before the handler runs, so flipping it back
    // restores the old state. Clicking the checked Map item, for example: Qt unchecks it, this
    // flips it back to checked, and the result is true.
    Item->setChecked(!Item->isChecked());
    return Item->isChecked();
}

void CheckRadioItem(QAction* Item)
{
    // Item must belong to an action group; every member except Item ends up unchecked.
    for (QAction* other : Item->actionGroup()->actions())
        other->setChecked(other == Item);
}

// A sheet of objects: black, then, while the graphics are ready, each item of the sheet in item
// order, skipping one whose tiles the loaded sets do not hold.
void BuildObjectSheet(int Sheet, int Width, int Height, int Scale, QImage& Bitmap)
{
    // Width and Height are unscaled pixels. At Scale 2 the mountain sheet is 696 x 420.
    CreateBitmap32(Bitmap, Width * Scale, Height * Scale);
    Bitmap.fill(Qt::black);
    if (!GraphicsReady())
        return;
    TSheetItem item;
    // Every item number from 0 to Mountain3x3Item is tried on each sheet. Numbers the sheet does
    // not define are skipped by SheetItem.
    for (int n = 0; n <= Mountain3x3Item; ++n)
        if (SheetItem(Sheet, n, item) && SheetItemDrawable(item))
            DrawSheetItem(item, item.Place * Scale, Scale, Bitmap);
}
} // namespace

void Tmainform::BuildViewMenu()
{
    M_View = menuBar()->addMenu("View");
    M_Refresh = AddMenuItem(M_View, "Refresh", &Tmainform::M_RefreshClick);
    M_Refresh->setToolTip("Redraws the map (removes artifacts, updates traderoute display)");
    M_View->addSeparator();
    M_Map = AddMenuItem(M_View, "Map", &Tmainform::M_MapClick);
    M_Domain = AddMenuItem(M_View, "Domain", &Tmainform::M_DomainClick);
    M_Traders = M_View->addMenu("Traders");
    M_Tradersall = AddMenuItem(M_Traders, "All", &Tmainform::raders3Click, 0);
    M_T1 = AddMenuItem(M_Traders, "1", &Tmainform::raders3Click, 1);
    M_T2 = AddMenuItem(M_Traders, "2", &Tmainform::raders3Click, 2);
    M_T3 = AddMenuItem(M_Traders, "3", &Tmainform::raders3Click, 3);
    M_T4 = AddMenuItem(M_Traders, "4", &Tmainform::raders3Click, 4);
    M_T5 = AddMenuItem(M_Traders, "5", &Tmainform::raders3Click, 5);
    M_T6 = AddMenuItem(M_Traders, "6", &Tmainform::raders3Click, 6);
    M_Traders->addSeparator();
    M_TradersAsLines = AddMenuItem(M_Traders, "As Lines", &Tmainform::M_TradersAsLinesClick);
    M_TradersAsNumbers = AddMenuItem(M_Traders, "As Numbers", &Tmainform::M_TradersAsNumbersClick);
    // The three view choices form one group: Map, Domain, and the Traders submenu's own action.
    RadioGroup(this, {M_Map, M_Domain, M_Traders->menuAction()}, M_Map);
    // No trader item is checked at start.
    RadioGroup(this, {M_Tradersall, M_T1, M_T2, M_T3, M_T4, M_T5, M_T6}, nullptr);
    RadioGroup(this, {M_TradersAsLines, M_TradersAsNumbers}, M_TradersAsLines);
    M_View->addSeparator();
    M_MapSize = M_View->addMenu("Map Size");
    x11 = AddMenuItem(M_MapSize, "100%", &Tmainform::x11Click);
    x21 = AddMenuItem(M_MapSize, "200%", &Tmainform::x21Click);
    M_TilesetSize = M_View->addMenu("Tileset Size");
    x12 = AddMenuItem(M_TilesetSize, "100%", &Tmainform::x12Click);
    N2001 = AddMenuItem(M_TilesetSize, "200%", &Tmainform::N2001Click);
    M_Season = M_View->addMenu("Season");
    M_Spring = AddMenuItem(M_Season, "Spring", &Tmainform::TilesetClick, 0);
    M_Summer = AddMenuItem(M_Season, "Summer", &Tmainform::TilesetClick, 1);
    M_Autumn = AddMenuItem(M_Season, "Autumn", &Tmainform::TilesetClick, 2);
    M_Winter = AddMenuItem(M_Season, "Winter", &Tmainform::TilesetClick, 3);
    M_Palette = M_View->addMenu("Palette");
    M_PalBright = AddMenuItem(M_Palette, "Bright", &Tmainform::M_PalBrightClick);
    M_PalDark = AddMenuItem(M_Palette, "Dark", &Tmainform::M_PalDarkClick);
    RadioGroup(this, {M_PalBright, M_PalDark}, M_PalBright);
}

bool Tmainform::LoadSeasonTiles(char Letter, std::string& Error)
{
    // On failure, Error holds LoadTileSets' message and the tile form is left as it was.
    if (!LoadTileSets(std::string(1, Letter), Error))
        return false;
    // The tile form's frame range is reset for the tile type currently chosen in rd_ttp.
    tileform->SetFrameRange(tileform->rd_ttp->ItemIndex());
    return true;
}

void Tmainform::BuildTileSheet(int First, int Last, const TTileSet& TileSet, QImage& Sheet, int Scale, int Columns)
{
    // A column count below 1 returns before anything is drawn, leaving Sheet unchanged.
    if (Columns < 1)
        return;
    const int first = std::max(First, 0);
    const int last = std::min(Last, TileSet.Count - 1);
    // Tiles are 58 x 30 pixels at scale 1, and the height counts the rows up to Last. With last 47
    // and 8 columns there are 6 rows, so 180*Scale pixels. An empty set gives last -1, one black
    // row and no tiles.
    CreateBitmap32(Sheet, Columns * 58 * Scale, (last / Columns + 1) * 30 * Scale);
    Sheet.fill(Qt::black);
    if (!GraphicsReady())
        return;
    for (int n = first; n <= last; ++n)
        DrawTile(QPoint(58 * Scale * (n % Columns), 30 * Scale * (n / Columns)), n, Scale, Sheet, TileSet.Data);
}

void Tmainform::BuildMountainSheet(int Scale, QImage& Sheet)
{
    BuildObjectSheet(SheetMountains, 348, 210, Scale, Sheet);
}

void Tmainform::BuildBuildingSheet(int Scale, QImage& Sheet)
{
    BuildObjectSheet(SheetBuildings, 232, 150, Scale, Sheet);
}

void Tmainform::BuildTileSheets(int Scale)
{
    // Each sheet's last index is clamped to its set's count inside BuildTileSheet.
    BuildTileSheet(0, BaseSheetLast, TileSets[TileSetIndexBase], BaseSheet, Scale, SheetColumns);
    BuildTileSheet(0, RoadSheetLast, TileSets[TileSetIndexRoads], RoadSheet, Scale, SheetColumns);
    BuildMountainSheet(Scale, MountainSheet);
    BuildBuildingSheet(Scale, BuildingSheet);
}

void Tmainform::RebuildTileSheets()
{
    BuildTileSheets(TileScale);
    // After the sheets are rebuilt, the selection window shows its current tileset again. Only
    // tile editing (EditType 0) redraws the selected tile.
    tileselectform->ShowTileset(tileselectform->FTileset);
    if (EditType == 0)
        tileselectform->SelectTile(SelectedTile, TileScale);
    RenderMap(MapScale);
    mapform->mapbox->repaint();
}

void Tmainform::SetTileZoom(int z)
{
    TileScale = std::uint8_t(z);
    BuildTileSheets(z);
    tileselectform->ShowTileset(tileselectform->FTileset);
    // The next selection draws the frame again at the new scale.
    tileselectform->frameImage->Tag = 0;
    if (EditType == 0)
        tileselectform->SelectTile(SelectedTile, z);
}

void Tmainform::DrawCountyNumbers(int Scale)
{
    QPainter painter(&MapBitmap);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const QPoint box = CellBoxOrigin(x, y, Scale);
            // Each cell's county number is painted on top of the rendered map.
            PaintCountyNumber(painter, box.x(), box.y(), MapCells.Domain[x][y], Scale);
        }
}

void Tmainform::UncheckTraderItems()
{
    for (QAction* item : {M_Tradersall, M_T1, M_T2, M_T3, M_T4, M_T5, M_T6})
        item->setChecked(false);
}

// ---- The View menu

void Tmainform::M_RefreshClick()
{
    // Every route is marked dirty, but only the shown trader's list is rebuilt now. The others are
    // rebuilt when their trader is picked.
    MarkAllTraderRoutesDirty();
    UpdateFilteredRoute();
    RenderMap(MapScale);
}

void Tmainform::M_MapClick()
{
    ChoosePlainView(M_Map, 0);
}

void Tmainform::M_DomainClick()
{
    ChoosePlainView(M_Domain, 1);
}

void Tmainform::ChoosePlainView(QAction* Item, int Mode)
{
    // Clicking the view that is already checked changes nothing and renders nothing.
    if (CheckedBeforeClick(Item))
        return;
    ViewMode = Mode;
    // Leaving the Traders view clears the check from every trader item.
    UncheckTraderItems();
    RenderMap(MapScale);
    CheckRadioItem(Item);
}

void Tmainform::raders3Click(QAction* Sender)
{
    // The data values 0..6 are set in BuildViewMenu, with 0 meaning all traders.
    TraderFilter = Sender->data().toInt();
    CheckRadioItem(Sender);
    ViewMode = 2;
    UpdateFilteredRoute();
    RenderMap(MapScale);
    // Checking the Traders submenu's action unchecks Map and Domain in their shared group.
    CheckRadioItem(M_Traders->menuAction());
}

void Tmainform::M_TradersAsLinesClick()
{
    SetTradersAsNumbers(M_TradersAsLines, 0);
}

void Tmainform::M_TradersAsNumbersClick()
{
    SetTradersAsNumbers(M_TradersAsNumbers, 1);
}

void Tmainform::SetTradersAsNumbers(QAction* Item, int AsNumbers)
{
    if (CheckedBeforeClick(Item))
        return;
    CheckRadioItem(Item);
    TradersAsNumbers = AsNumbers;
    // Only a single trader's route shows the difference.
    if (ViewMode == 2 && TraderFilter != 0)
        RenderMap(MapScale);
}

void Tmainform::x11Click()
{
    SetMapScale(1);
}

void Tmainform::x21Click()
{
    SetMapScale(2);
}

void Tmainform::SetMapScale(int Scale)
{
    MapScale = Scale;
    // The edit type's cursor preview at the new scale.
    switch (EditType) {
    case 0:
        tileselectform->SelectTile(SelectedTile, TileScale);
        break;
    case 1: {
        const int county = SelectedCountyDomain();
        // When no county is selected (a negative value), the cursor shows the DomainNone label.
        mapform->SetCursorDomainLabel(county < 0 ? DomainNone : county, MapScale);
        break;
    }
    case 2:
    case 6:
        mapform->ClearSelection();
        break;
    case 3:
        mapform->SetBrush(CurBrush, MapScale);
        break;
    default:
        break;
    }
    RenderMap(MapScale);
    mapform->mapbox->repaint();
}

void Tmainform::x12Click()
{
    SetTileZoom(1);
}

void Tmainform::N2001Click()
{
    SetTileZoom(2);
}

void Tmainform::TilesetClick(QAction* Sender)
{
    const int season = Sender->data().toInt();
    // Only the four season items' values 0..3 are accepted.
    if (season < 0 || season > 3)
        return;
    std::string error;
    // A season that does not load whole leaves the shown one in place.
    if (!LoadSeasonTiles(char('a' + season), error)) {
        Dialogs().Message("Season", error);
        return;
    }
    // Without a map the new tiles are loaded, but the sheets and the map are not rebuilt.
    if (!MapLoaded)
        return;
    BuildTileSheets(TileScale);
    tileselectform->ShowTileset(tileselectform->FTileset);
    if (EditType == 0)
        tileselectform->SelectTile(SelectedTile, TileScale);
    RenderMap(MapScale);
    mapform->mapbox->repaint();
}

void Tmainform::M_PalBrightClick()
{
    // The bright palette uses scheme 3 with factor 3.0; the dark one uses scheme 0 with factor
    // 1.5.
    SetPaletteBrightness(M_PalBright, 3, 3.0);
}

void Tmainform::M_PalDarkClick()
{
    SetPaletteBrightness(M_PalDark, 0, 1.5);
}

void Tmainform::SetPaletteBrightness(QAction* Item, int Scheme, double Factor)
{
    if (CheckedBeforeClick(Item))
        return;
    CheckRadioItem(Item);
    // Trader numbers keep their scheme in both brightnesses.
    TraderColorScheme = 1;
    RouteColorScheme = Scheme;
    DomainColorScheme = Scheme;
    ApplyPalette(Factor);
    // The sheets and the map are rebuilt only when a map is loaded. Without one, only the palette
    // changes.
    if (MapLoaded)
        RebuildTileSheets();
}

void Tmainform::cb_smithClick()
{
    // Toggling the checkbox renders the whole map again, and update schedules the repaint.
    RenderMap(MapScale);
    mapform->mapbox->update();
}
