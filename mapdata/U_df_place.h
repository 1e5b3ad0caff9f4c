#pragma once
// Tile placement: what a left click of the Maptiles edit type writes for each
// item of the four tile groups, the game's refusals (a village only on
// grassland, a town or castle neither on no man's land nor across counties)
// and the one-town, one-castle questions. Every write goes through the cell
// writers of U_df_model or SetCellFlags, which writes like them, so the
// planes and both file images stay in step. No state between clicks.

// Tile groups of the tile palette (its "Tileset" radio): the Kind of a placement.
constexpr int PlaceKindBase = 0, PlaceKindRoads = 1, PlaceKindMountains = 2,
              PlaceKindBuildings = 3;
// Items of the mountains group: 0..5 the 2x2 mountains (first tile 4 * item),
// this one and above the 3x3 mountain.
constexpr int PlaceMountain2x2Items = 6, PlaceMountain3x3 = 6;
// Items of the buildings group.
constexpr int PlaceQuarry = 0, PlaceLumberCamp = 1, PlaceMine = 2, PlaceVillage = 3,
              PlaceTown = 4, PlaceCastle = 5;

// Places Item of tile group Kind with its part-0 cell at cell (x, y) of the
// current map. Always takes the undo snapshot first and ends with
// RecomputeMapStats; refusals and questions go through Dialogs(). The fit
// test at the map edge uses the item's own footprint (Size, the cursor's, is
// not trusted for it). An item whose tiles lie at or beyond its tile set's
// count, a negative item and a cell off the map change nothing.
void PlaceMapTile(int x, int y, int Item, int Size, int Kind);

// Size 1, 2 or 3 of the object covering cell (x, y): 2 for a castle or town
// cell; for a mountain cell the mountain its tile, part and neighbours make
// (a mountain cell belonging to no mountain counts as 1); else 1.
int ObjectSizeAt(int x, int y);

// Turns the mountain covering cell (x, y) of the current map into grass tile 6
// (cell value 2, county kept), writing the file images of slot Map, and ends
// with RecomputeMapStats. The mountain is found from its own tiles and parts
// (Size, the caller's ObjectSizeAt, decides nothing), and only the cells that
// belong to it are cleared. A cell that is no mountain changes nothing.
void RemoveMountainAt(int Map, int x, int y, int Size);

// Adds OrFlags to the cell's flags and sets its tile set, part, marker and
// cell value in the planes and slot Map's file images, keeping tile and
// county; then draws the overlay at once (village: buildings tile 59; castle:
// castle-set tile 0..3 of the part) and, in the Domain view, the county
// number. Nothing for a cell off the map; no recompute.
void SetCellFlags(int Map, int x, int y, int OrFlags, int TileSet, int Part, int Value,
                  int CellValue);
