// The View menu, "Show Blacksmiths", seasons and the tile-palette sheets.
#include "U_main.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "Controls.h"
#include "U_df.h"
#include "U_tile.h"

namespace {
QActionGroup* RadioGroup(QObject* Owner, std::initializer_list<QAction*> Items, QAction* Checked)
{
    auto* group = new QActionGroup(Owner);
    group->setExclusive(true);
    for (QAction* item : Items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    Checked->setChecked(true);
    return group;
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
    RadioGroup(this, {M_Map, M_Domain, M_Traders->menuAction()}, M_Map);
    auto* traders = RadioGroup(this, {M_Tradersall, M_T1, M_T2, M_T3, M_T4, M_T5, M_T6}, M_Tradersall);
    // No trader item is checked at start.
    traders->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    M_Tradersall->setChecked(false);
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
    if (!LoadTileSets(std::string(1, Letter), Error))
        return false;
    tileform->SetFrameRange(tileform->rd_ttp->ItemIndex());
    return true;
}

void Tmainform::BuildTileSheet(int First, int Last, const TTileSet& TileSet, QImage& Sheet, int Scale, int Columns)
{
    const int first = std::max(First, 0);
    const int last = std::min(Last, TileSet.Count - 1);
    CreateBitmap32(Sheet, Columns * 58 * Scale, (last / Columns + 1) * 30 * Scale);
    Sheet.fill(Qt::black);
    if (!GraphicsReady())
        return;
    for (int n = first; n <= last; ++n)
        DrawTile(QPoint(58 * Scale * (n % Columns), 30 * Scale * (n / Columns)), n, Scale, Sheet, TileSet.Data);
}

void Tmainform::BuildMountainSheet(int Scale, QImage& Sheet)
{
    CreateBitmap32(Sheet, 348 * Scale, 210 * Scale);
    Sheet.fill(Qt::black);
    if (!GraphicsReady())
        return;
    const TStream& mountains = TileSets[2].Data;
    for (int i = 0; i <= 4; ++i)
        Draw2x2Object(QPoint(116 * (i % 3), 60 * (i / 3)) * Scale, 4 * i, Scale, Sheet, mountains);
    Draw3x3Object(QPoint(0, 120) * Scale, 16, Scale, Sheet, mountains);
}

void Tmainform::BuildBuildingSheet(int Scale, QImage& Sheet)
{
    CreateBitmap32(Sheet, 232 * Scale, 150 * Scale);
    Sheet.fill(Qt::black);
    if (!GraphicsReady())
        return;
    const TStream& buildings = TileSets[3].Data;
    const int singles[] = {0, 20, 30, 59}; // quarry, lumber camp, mine, village
    for (int i = 0; i < 4; ++i)
        DrawTile(QPoint(58 * i, 0) * Scale, singles[i], Scale, Sheet, buildings);
    Draw2x2Object(QPoint(0, 30) * Scale, 47, Scale, Sheet, buildings);
    Draw2x2Object(QPoint(0, 90) * Scale, 0, Scale, Sheet, TileSets[4].Data);
}

// TODO(views): the commands and layers below.
void Tmainform::SetTileZoom(int) {}
void Tmainform::RebuildTileSheets() {}
void Tmainform::DrawCountyNumbers(int) {}
void Tmainform::UncheckTraderItems() {}
void Tmainform::M_RefreshClick() {}
void Tmainform::M_MapClick() {}
void Tmainform::M_DomainClick() {}
void Tmainform::raders3Click(QAction*) {}
void Tmainform::M_TradersAsLinesClick() {}
void Tmainform::M_TradersAsNumbersClick() {}
void Tmainform::x11Click() {}
void Tmainform::x21Click() {}
void Tmainform::x12Click() {}
void Tmainform::N2001Click() {}
void Tmainform::TilesetClick(QAction*) {}
void Tmainform::M_PalBrightClick() {}
void Tmainform::M_PalDarkClick() {}
void Tmainform::cb_smithClick() {}
