#pragma once
// The map model: the planes of the current map, the editor-wide state the
// windows share, the cell queries and the cell writers that keep the planes
// and both file images in step. Plain unit-level data; InitMapData sets every
// variable to its start value, DoneMapData frees what it created.

#include <QImage>

#include "U_maptypes.h"

// ---- Current map ----
extern TMapCells MapCells;
extern TCellPlane ExtDomainMap;   // equals MapCells.Domain after every write
extern TCellPlane ExtCellValues;  // the game's value of each cell

// ---- Editor state ----
extern int CurrentMap;
extern int MapScale;        // 1 or 2
extern std::uint8_t TileScale;  // 1 or 2
extern int EditType;        // 0 Maptiles .. 6 Pathfinding
extern int SelectType;      // 0 Rectangle, 1 Line
// Edit types, as the items of the edit panel's "Edittype" radio, and selection types.
constexpr int EditMaptiles = 0, EditDomains = 1, EditSelectArea = 2, EditBrushes = 3,
              EditPasteSpecial = 4, EditRoadtool = 5, EditPathfinding = 6;
constexpr int SelectRectangle = 0, SelectLine = 1;
extern int ViewMode;        // 0 Map, 1 Domain, 2 Traders
extern int TraderFilter;    // 0 all, 1..6
extern int TradersAsNumbers;
extern int SelectedTile;
extern bool UndoAvailable;
extern std::array<int, 6> StartDomain;          // [1..5]
extern std::array<bool, 7> TraderListDirty;     // [1..6]
extern int DomainColorScheme, TraderColorScheme, RouteColorScheme;
extern std::string GameDir, LangFileName, Pl8Dir;

extern TStream UndoStream;
extern std::array<TStringList, 7> TraderRouteLists;  // [1..6]

// Tile-palette sheets (built by the tile-palette sheet builders).
extern QImage BaseSheet, RoadSheet, MountainSheet, BuildingSheet;

// ---- Lifecycle ----
void InitMapData();
void DoneMapData();
void CreateBitmap32(QImage& Bitmap, int Width, int Height);

// ---- Cell queries (cells off the map are never read: predicates give false) ----
bool InMap(int x, int y);
bool IsCastleCell(int x, int y);
bool IsResourceSiteCell(int x, int y);
bool IsTownCell(int x, int y);
bool IsVillageCell(int x, int y);
bool IsFieldCell(int x, int y);
bool IsForestCell(int x, int y);
bool IsMountainCell(int x, int y);
bool HasObjectBelow(int x, int y);
bool HasClipping(int x, int y);
int CountRoadsAroundBlock(int x, int y);
int CountBlockDomains(int x, int y);
// Offsets from a cell of a Size x Size object to its part-0 cell; a Part outside
// 0..Size*Size-1 (or Size < 1) gives 0, so the cell counts as its own part 0.
int PartOffsetX(int Part, int Size);
int PartOffsetY(int Part, int Size);
int DomainOfRow(int Row);
// False off the map (outputs untouched); else the cell's tile and the image of
// the set it draws from (towns: Tile + 47 of the buildings set).
bool GetCellTile(int x, int y, int& Tile, const TStream*& TileData);
int TileVariants(int Set, int Tile);

// ---- Cell writers (Map is the slot whose file images are written) ----
// MapCells always takes the write; a file image that does not hold the slot is
// left alone. Cells off the map are ignored. SetCellDomain and RemoveObjectAt
// end with RecomputeMapStats, which a TCellBatch leaves to its end. They redraw
// their cell at once, except inside a batch that a full render follows.
void SetCell(int Map, int x, int y, int Flags, int TileSet, int Tile, int Part, int Value,
             int Domain, int CellValue);
void SetCellValue(int Map, int Value, int x, int y);
void SetCellDomain(int x, int y, int Domain, int Map, bool OverwriteSea);
void SetGrass(int x, int y, int Map);
void SetSea(int x, int y, int Map);
void SetForest(int x, int y, int BaseTile);
void RemoveObjectAt(int x, int y);

// ---- Undo ----
void SaveUndo();
// Copies a map block from the start of Source into the current slot's file
// images. A source shorter than MapBlockSize changes nothing and returns false
// with a sentence in Error.
bool LoadMapBlock(const TStream& Source, std::string& Error);
