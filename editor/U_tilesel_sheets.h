#pragma once
// The four tile-palette sheets as items: which items each sheet shows, where, and what each
// places (footprint, first tile, tile set). The sheet builders draw from this and the tile palette
// maps a click back through it, so a pick always names the item drawn under the pointer.

#include <QImage>
#include <QPoint>

// Sheets, as the tile palette's FTileset and the "Tileset" radio number them.
constexpr int SheetBase = 0, SheetRoads = 1, SheetMountains = 2, SheetBuildings = 3;
constexpr int SheetColumns = 7;                        // the base and road grids
constexpr int BaseSheetLast = 122, RoadSheetLast = 83; // last grid place drawn
// Items of the mountain sheet: 0..4 the 2 x 2 mountains, this one the 3 x 3.
constexpr int Mountain3x3Item = 6;
// Items of the building sheet: 0 quarry, 1 lumber camp, 2 mine, 3 village, then these.
constexpr int BuildingTownItem = 4, BuildingCastleItem = 5;

struct TSheetItem {
    int Item = 0;      // the SelectedTile value
    int Footprint = 1; // cells a side: 1, 2 or 3
    int FirstTile = 0; // of the object, in screen order
    int TileSet = 0;   // TileSets index
    QPoint Place;      // top-left on the sheet at scale 1, pixels
};

// The sheet's bitmap (BaseSheet .. BuildingSheet); Sheet must be 0..3.
QImage& TileSheetImage(int Sheet);
// Item of Sheet; false when the sheet has no such item (any sheet outside 0..3 has none).
bool SheetItem(int Sheet, int Item, TSheetItem& Out);
// The item under sheet point (X, Y) at Scale, pixels; -1 for a place that holds none.
int SheetItemAt(int Sheet, int X, int Y, int Scale);
// True when the loaded tile sets hold every tile the item draws.
bool SheetItemDrawable(const TSheetItem& Item);
// The item with its box's top-left at Pt (pixels) into Bitmap at Scale.
void DrawSheetItem(const TSheetItem& Item, QPoint Pt, int Scale, QImage& Bitmap);
