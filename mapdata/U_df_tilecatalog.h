#pragma once
// What the tile numbers of each of the five tile sets hold. Every piece of
// code names tiles through these constants. Neighbours: west (x-1), north
// (y-1), east (x+1), south (y+1); on screen west is up-left, north up-right.
// "Variants" are alternative pictures of one thing; a border "sides code" is
// 1 north, 2 west, 3 both.

#include <array>

// ---- Positions in TileSets ----
constexpr int TileSetIndexBase = 0;       // "base1"
constexpr int TileSetIndexRoads = 1;      // "roads1": roads, forest, fields, border variants
constexpr int TileSetIndexMountains = 2;  // "mtns1"
constexpr int TileSetIndexBuildings = 3;  // "town1"
constexpr int TileSetIndexCastle = 4;     // "castle1"
constexpr int TileSetFileCount = 5;

// ---- Base set ----
constexpr int BaseBlackFirst = 0, BaseBlackLast = 5;  // an unpainted cell
constexpr int BaseGrassFirst = 6, BaseGrassVariants = 16, BaseGrassLast = 21;
constexpr int BaseSeaFirst = 22, BaseSeaVariants = 16, BaseSeaLast = 37;
constexpr int BaseCoastFirst = 38, BaseCoastLast = 122;
// Coast groups, named by where the land lies (first tile of each group).
constexpr int BaseCoastNorth = 38, BaseCoastEast = 42, BaseCoastSouth = 46,
              BaseCoastWest = 50, BaseCoastSideVariants = 4;
constexpr int BaseCoastNorthSouth = 54, BaseCoastWestEast = 56, BaseCoastStraitVariants = 2;
constexpr int BaseCoastNorthEast = 58, BaseCoastEastSouth = 62, BaseCoastWestSouth = 66,
              BaseCoastWestNorth = 70, BaseCoastBayVariants = 4;
constexpr int BaseCoastWestNorthEast = 74, BaseCoastNorthEastSouth = 75,
              BaseCoastWestEastSouth = 76, BaseCoastWestNorthSouth = 77;  // 1 each
constexpr int BaseCoastLake = 78, BaseCoastLakeVariants = 2;              // land all round
constexpr int BaseCoastSideCornerFirst = 80, BaseCoastSideCornerLast = 95;  // 1 each
constexpr int BaseCoastCornerSouthWest = 96, BaseCoastCornerNorthWest = 100,
              BaseCoastCornerNorthEast = 104, BaseCoastCornerSouthEast = 108,
              BaseCoastCornerVariants = 4;
constexpr int BaseCoastCornersFirst = 112, BaseCoastCornersLast = 122;  // 1 each

// ---- Roads set ----
constexpr int RoadNorthSouth = 0, RoadWestEast = 4, RoadBendNorthEast = 8,
              RoadBendEastSouth = 12, RoadBendWestSouth = 16, RoadBendWestNorth = 20,
              RoadPieceVariants = 4;
constexpr int RoadJunctionNorthEastSouth = 24, RoadJunctionWestEastSouth = 25,
              RoadJunctionWestNorthSouth = 26, RoadJunctionWestNorthEast = 27;
constexpr int RoadCrossing = 28, RoadCrossingVariants = 2;
constexpr int RoadForest = 30, RoadForestVariants = 8, RoadForestLast = 37;
constexpr int RoadGrassBorder = 38;  // + sides code - 1: 38..40
constexpr int RoadForestBorderNorth = 41, RoadForestBorderWest = 43, RoadForestBorderBoth = 45,
              RoadForestBorderVariants = 2;  // north and west have two each
constexpr int RoadForestBorderFirst = 41, RoadForestBorderLast = 45;
// Road pieces with a county border: three tiles each, for sides codes 1, 2, 3.
constexpr int RoadBorderFirst = 46, RoadBorderLast = 78, RoadBorderSides = 3;
constexpr int RoadBorderNorthSouth = 46, RoadBorderWestEast = 49,
              RoadBorderBendNorthEast = 52, RoadBorderBendEastSouth = 55,
              RoadBorderBendWestSouth = 58, RoadBorderBendWestNorth = 61,
              RoadBorderJunctionNorthEastSouth = 64, RoadBorderJunctionWestEastSouth = 67,
              RoadBorderJunctionWestNorthSouth = 70, RoadBorderJunctionWestNorthEast = 73,
              RoadBorderCrossing = 76;
constexpr int RoadUnused = 79;
constexpr int RoadField = 80;
constexpr int RoadFieldBorder = 81;  // + sides code - 1: 81..83

// ---- Mountains set (objects; tiles in screen order top to bottom, left to right) ----
// Five 2x2 mountains: top, left, right, bottom, i.e. cells (x,y), (x,y+1), (x+1,y), (x+1,y+1).
constexpr std::array<int, 5> Mountain2x2First{0, 4, 8, 12, 16};
constexpr int Mountain3x3First = 16, Mountain3x3Last = 24;
// Tile of the 3x3 mountain's cell (x+dx, y+dy), indexed by part dx + 3*dy.
constexpr std::array<int, 9> Mountain3x3PartTile{16, 18, 21, 17, 20, 23, 19, 22, 24};

// ---- Buildings set ("town1") ----
constexpr int BuildingQuarry = 0;
constexpr int BuildingBlacksmith = 10;  // "Show Blacksmiths" marker
constexpr int BuildingLumberCamp = 20;
constexpr int BuildingMine = 30;
// Town cells store 0..3 and draw from here on: 47..50 top, left, right, bottom.
constexpr int BuildingTownFirst = 47, BuildingTownLast = 50;
constexpr int BuildingVillage = 59;  // overlay on the cell's own tile

// ---- Castle set ----
constexpr int CastlePlacedFirst = 0;  // 0..3: drawn at placement and on the building sheet
constexpr int CastleMapFirst = 8;     // 8..11: drawn by every full render

// ---- 2x2 objects (towns, castles, 2x2 mountains) ----
// Part p lies at (x + p mod 2, y + p div 2) and shows the object's first tile + this offset.
constexpr std::array<int, 4> ObjectPartTileOffset{0, 2, 1, 3};
