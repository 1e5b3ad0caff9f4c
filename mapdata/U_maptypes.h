#pragma once
// Record types and constants shared by the map model, the game-file routines
// and the windows. Planes in memory are indexed [x][y]; every file stores
// them row by row (y*64 + x).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TStream = std::vector<std::uint8_t>;
using TStringList = std::vector<std::string>;

constexpr int MapSize = 64;  // cells per side

// One cell plane of the current map, indexed [x][y].
using TCellPlane = std::array<std::array<std::uint8_t, 64>, 64>;
// "Basic Outline Map" and outside map: 65 x 129, indexed [X][Y].
using TOutlineImage = std::array<std::array<std::uint8_t, 129>, 65>;
// Minimap mask and edge map: 128 x 128, indexed [X][Y].
using TMinimapImage = std::array<std::array<std::uint8_t, 128>, 128>;

// The six planes of the current map, in file order.
struct TMapCells {
  TCellPlane Flags{};
  TCellPlane TileSet{};
  TCellPlane Tile{};
  TCellPlane Part{};
  TCellPlane Value{};
  TCellPlane Domain{};

  // Plane by its number 0..5 (file order).
  TCellPlane& Plane(int p) {
    switch (p) {
      case 0: return Flags;
      case 1: return TileSet;
      case 2: return Tile;
      case 3: return Part;
      case 4: return Value;
      default: return Domain;
    }
  }
  const TCellPlane& Plane(int p) const { return const_cast<TMapCells*>(this)->Plane(p); }
};

// Plane numbers of a map record.
constexpr int PlaneFlags = 0, PlaneTileSet = 1, PlaneTile = 2, PlanePart = 3,
              PlaneValue = 4, PlaneDomain = 5;

// Cell flag bits.
constexpr std::uint8_t FlagRoad = 1, FlagBorder = 2, FlagSea = 4, FlagImpassable = 8,
                       FlagVillage = 16, FlagField = 32, FlagTown = 64, FlagCastle = 128;

// Tile-set plane values.
constexpr std::uint8_t TileSetBase = 0, TileSetMountains = 4, TileSetRoads = 8,
                       TileSetBuildings = 12;

// County numbers.
constexpr int DomainNone = 0, DomainNoMansLand = 32, CountyRecords = 20;

// Maps data file: one record per slot, no header.
constexpr int PlaneBytes = 4096;
constexpr int OutlineWidth = 65, OutlineHeight = 129;
constexpr int OutlineBytes = OutlineWidth * OutlineHeight;  // 8385
constexpr int MapRecordSize = 6 * PlaneBytes + OutlineBytes;   // 32961
constexpr int RecordOutlineOffset = 6 * PlaneBytes;            // 24576

// Ext files: header, then four blocks.
constexpr int ExtHeaderSize = 328;
constexpr int MinimapSide = 128;
constexpr int MinimapBytes = MinimapSide * MinimapSide;  // 16384
constexpr int ExtBlockSize = 2 * MinimapBytes + 2 * PlaneBytes + OutlineBytes;  // 49345
constexpr int ExtFileSize = ExtHeaderSize + 4 * ExtBlockSize;                   // 197708
constexpr int ExtFileCount = 15;
constexpr int MaxMapSlots = ExtFileCount * 4;  // 60

// Ext block planes (selector of PutExtByte): offsets and row widths.
constexpr int ExtPlaneMinimapMask = 0, ExtPlaneEdgeMap = 1, ExtPlaneDomainMap = 2,
              ExtPlaneCellValues = 3, ExtPlaneOutsideMap = 4;
constexpr std::array<int, 5> ExtPlaneOffset{0, 16384, 32768, 36864, 40960};
constexpr std::array<int, 5> ExtPlaneWidth{128, 128, 64, 64, 65};

// Map block: a record followed by its ext block (undo snapshot, single-map file head).
constexpr int MapBlockSize = MapRecordSize + ExtBlockSize;  // 82306

// Language file.
constexpr int LangHeaderSize = 12;
constexpr int LangEntryCount = 320;
constexpr int LangOffsetsSize = LangEntryCount * 4;           // 1280
constexpr int LangMinSize = LangHeaderSize + LangOffsetsSize;  // 1292
constexpr int LangEntryTraderNames = 4;
constexpr int LangEntryCountyNames = 99;
constexpr int LangEntryMapNames = 100;
constexpr int CountyNamesPerMap = 20;
constexpr int MaxCountyNameLength = 20;
constexpr int MaxMapNameLength = 11;

// Palette file: 256 RGB triples.
constexpr int PaletteFileSize = 768;

// A cell or pixel position; (-1, -1) stands for none.
struct TPoint {
  std::int32_t x = -1;
  std::int32_t y = -1;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// One seasonal tile-set file held whole; read in place by the blitters.
struct TTileSet {
  int Count = 0;
  TStream Data;
};

// Statistics of one county of the current map.
struct Acounty {
  std::uint8_t Castles = 0;
  std::uint8_t Towns = 0;
  std::uint8_t Quarries = 0;
  std::uint8_t Mines = 0;
  std::uint8_t Lumbers = 0;
  std::uint8_t Villages = 0;
  std::uint8_t Fields = 0;
  std::uint8_t Greens = 0;
  std::uint8_t Used = 0;
  TPoint TownPos;
  TPoint CastlePos;
  TPoint TownRoadPos;
  TPoint BlacksmithPos;
  std::array<std::int32_t, 4> TownTrader{};  // [1..3] used
  std::string Name;
};

struct TTraderStop {
  std::int32_t Domain = 0;
  std::int32_t Part = 0;
};

struct TTraderStops {
  std::int32_t Count = 0;
  std::array<TTraderStop, 21> Stops{};
};

struct TTraderTowns {
  std::int32_t Home = 0;
  std::array<std::int32_t, 16> Towns{};
  std::int32_t HomeIndex = 0;
  std::int32_t Count = 0;
};

constexpr int TraderCount = 6;
constexpr int StartPositionCount = 5;
constexpr int CountyCount = 16;

// A rectangle of cells, edges inclusive. Normalised (Left <= Right, Top <= Bottom)
// only where a routine says so; a selection keeps its start and end corners.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};
