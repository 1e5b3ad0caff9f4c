/*
 * Converts in both directions between a sheet's item number, the place where the item sits on the
 * sheet and the tiles it puts on the map. The base and road sheets are grids, so their items are
 * computed from the number. The mountain and building sheets look their items up in fixed tables.
 * SheetItemAt turns a click back into an item number, which SheetItem then checks.
 * SheetItemDrawable and DrawSheetItem both read the loaded TileSets and treat a tile-set index
 * outside that range as nothing to draw.
 */
#include "U_tilesel_sheets.h"

#include <array>

#include "U_df.h"

namespace {
// The object items of the mountain and building sheets, by item number.
constexpr std::array<TSheetItem, 7> MountainItems{{
    {0, 2, Mountain2x2First[0], TileSetIndexMountains, {0, 0}},
    {1, 2, Mountain2x2First[1], TileSetIndexMountains, {116, 0}},
    {2, 2, Mountain2x2First[2], TileSetIndexMountains, {232, 0}},
    {3, 2, Mountain2x2First[3], TileSetIndexMountains, {0, 60}},
    {4, 2, Mountain2x2First[4], TileSetIndexMountains, {116, 60}},
    {-1, 0, 0, 0, {0, 0}}, // the empty third place of the second row
    {Mountain3x3Item, 3, Mountain3x3First, TileSetIndexMountains, {0, 120}},
}};
// The town and castle are 2 x 2 and each covers two 30-pixel rows, starting at y 30 and y 90. The
// castle's tiles come from the castle set, not the building set.
constexpr std::array<TSheetItem, 6> BuildingItems{{
    {0, 1, BuildingQuarry, TileSetIndexBuildings, {0, 0}},
    {1, 1, BuildingLumberCamp, TileSetIndexBuildings, {58, 0}},
    {2, 1, BuildingMine, TileSetIndexBuildings, {116, 0}},
    {3, 1, BuildingVillage, TileSetIndexBuildings, {174, 0}},
    {BuildingTownItem, 2, BuildingTownFirst, TileSetIndexBuildings, {0, 30}},
    {BuildingCastleItem, 2, CastlePlacedFirst, TileSetIndexCastle, {0, 90}},
}};

// The table is indexed by item number, and an entry counts only when its Item matches its index.
// The mountain placeholder at index 5 holds -1, so mountain item 5 is rejected like an index out
// of range.
template <std::size_t N>
bool FromTable(const std::array<TSheetItem, N>& Table, int Item, TSheetItem& Out)
{
    if (Item < 0 || Item >= int(N) || Table[std::size_t(Item)].Item != Item)
        return false;
    Out = Table[std::size_t(Item)];
    return true;
}
} // namespace

// The default branch covers SheetBuildings and also any value outside 0..3.
QImage& TileSheetImage(int Sheet)
{
    switch (Sheet) {
    case SheetBase:
        return BaseSheet;
    case SheetRoads:
        return RoadSheet;
    case SheetMountains:
        return MountainSheet;
    default:
        return BuildingSheet;
    }
}

bool SheetItem(int Sheet, int Item, TSheetItem& Out)
{
    if (Sheet == SheetBase || Sheet == SheetRoads) {
        const int last = Sheet == SheetBase ? BaseSheetLast : RoadSheetLast;
        if (Item < 0 || Item > last)
            return false;
        const int set = Sheet == SheetBase ? TileSetIndexBase : TileSetIndexRoads;
        // The first tile is the item number itself, and the footprint is one cell. For example,
        // item 9 lies in column 9 % 7 = 2 and row 9 / 7 = 1, so its place is (2 * TileWidth,
        // TileHeight).
        Out = {Item, 1, Item, set, QPoint(TileWidth * (Item % SheetColumns), TileHeight * (Item / SheetColumns))};
        return true;
    }
    if (Sheet == SheetMountains)
        return FromTable(MountainItems, Item, Out);
    if (Sheet == SheetBuildings)
        return FromTable(BuildingItems, Item, Out);
    return false;
}

int SheetItemAt(int Sheet, int X, int Y, int Scale)
{
    const int S = Scale;
    if (S < 1 || X < 0 || Y < 0)
        return -1;
    switch (Sheet) {
    case SheetBase:
    case SheetRoads:
        // For example, at scale 1 the point X 130, Y 40 is in row 1 and column 2, giving item 9. A
        // Y below the last row gives a number past BaseSheetLast or RoadSheetLast, and SheetItem
        // rejects that number.
        return X < SheetColumns * 58 * S ? (Y / (30 * S)) * SheetColumns + X / (58 * S) : -1;
    case SheetMountains:
        // The mountain sheet is 348 x 210 pixels at scale 1. It holds three 116 x 60 places per
        // row, with the 3 x 3 mountain below them.
        if (X >= 348 * S || Y >= 210 * S)
            return -1;
        // Anything from y 120 down belongs to the 3 x 3 mountain. Above that, X 120, Y 70 gives 1
        // * 3 + 1 = item 4, while X 240, Y 70 falls in the empty place and gives -1.
        if (Y >= 120 * S)
            return Mountain3x3Item;
        // The second row holds two mountains; its third place is empty.
        return (Y < 60 * S || X < 232 * S) ? (Y / (60 * S)) * 3 + X / (116 * S) : -1;
    case SheetBuildings: {
        if (X >= 232 * S || Y >= 150 * S)
            return -1;
        // Row 0 holds the four 58-pixel single-cell buildings, items 0..3. Rows 1 and 2 (y 30..89)
        // are the town, and rows 3 and 4 (y 90..149) are the castle.
        const int row = Y / (30 * S);
        if (row == 0)
            return X / (58 * S);
        return row <= 2 ? BuildingTownItem : BuildingCastleItem;
    }
    default:
        return -1;
    }
}

bool SheetItemDrawable(const TSheetItem& Item)
{
    if (Item.TileSet < 0 || Item.TileSet >= int(TileSets.size()))
        return false;
    const TStream& data = TileSets[std::size_t(Item.TileSet)].Data;
    TTileImage image;
    // A footprint of n covers n * n consecutive tiles from FirstTile; a 2 x 2 item needs FirstTile
    // .. FirstTile + 3. The first tile missing from the set makes the item undrawable. The
    // looked-up image itself is not used.
    for (int k = 0; k < Item.Footprint * Item.Footprint; ++k)
        if (!LookupTile(data, Item.FirstTile + k, image))
            return false;
    return true;
}

void DrawSheetItem(const TSheetItem& Item, QPoint Pt, int Scale, QImage& Bitmap)
{
    // This is the same index check SheetItemDrawable makes; an item failing it draws nothing.
    if (Item.TileSet < 0 || Item.TileSet >= int(TileSets.size()))
        return;
    DrawObject(Pt, Item.Footprint, Item.FirstTile, Scale, Bitmap, TileSets[std::size_t(Item.TileSet)].Data);
}
