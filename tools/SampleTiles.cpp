/*
 * Builds sample tile-set files whose pictures carry their own identity. Each set's builder paints
 * single tiles on one-cell canvases through Single, or paints a 2x2 or 3x3 object once and cuts
 * its pieces with CutObject, giving tiles in file order. BuildSampleTileSet then stamps every tile
 * with a code from SampleTileCode through Sign and packs them with TileSetFile. Reading runs the
 * other way: ReadSampleTileAt takes the two code pixels of a rendered cell and
 * DecodeSampleTilePixels turns their colours back into season, set and tile.
 */
#include "SampleTiles.h"

#include <array>
#include <functional>

#include "SamplePalette.h"
#include "SampleTilePaint.h"
#include "U_df_autotile.h"
#include "U_df_model.h"
#include "U_df_tiles.h"

namespace {

// Tile counts per set file; each builder produces exactly this many, e.g. 16 + 9 = 25 mountain
// tiles.
constexpr std::array<int, TileSetFileCount> TileCounts{123, 84, 25, 60, 12};

// Where each tile of a 2x2 object lies in the object's box, and which of its
// upper edges face outward (so its extra rows rise there), in screen order.
struct Piece {
  QPoint At;
  int Dir;
};
// The same offsets at which PaintObjectGrass lays each cell's grass in a 2x2 box.
constexpr std::array<Piece, 4> Pieces2x2{{{{29, 0}, TileDirAbove},
                                          {{0, 15}, TileDirAboveLeft},
                                          {{58, 15}, TileDirAboveRight},
                                          {{29, 30}, TileDirNone}}};
constexpr std::array<Piece, 9> Pieces3x3{{{{58, 0}, TileDirAbove},
                                          {{29, 15}, TileDirAboveLeft},
                                          {{87, 15}, TileDirAboveRight},
                                          {{0, 30}, TileDirAboveLeft},
                                          {{58, 30}, TileDirNone},
                                          {{116, 30}, TileDirAboveRight},
                                          {{29, 45}, TileDirNone},
                                          {{87, 45}, TileDirNone},
                                          {{58, 60}, TileDirNone}}};

constexpr QPoint Origin{0, 0};

// The code pixels overwrite the tile's middle, whatever the picture holds there.
void Sign(SampleTileImage& Tile, int Code) {
  // Row is the byte index of box column 0 in row r, so adding a code pixel's x gives its byte. The
  // high six bits pick an entry from 128, the low six from 192: code 1285 (season 1, set 2, tile
  // 5) gives 148 and 197.
  for (int r = 14; r <= 15; ++r) {
    const int Row = TileRowStart(r) - TileRowLeft(r);
    Tile.Bytes[Row + SampleCodePixelHigh.x()] = std::uint8_t(PalCodeHigh + (Code >> 6));
    Tile.Bytes[Row + SampleCodePixelLow.x()] = std::uint8_t(PalCodeLow + (Code & 63));
  }
}

// A single-cell tile painted by Paint on its own canvas.
SampleTileImage Single(int Dir, const std::function<void(TileCanvas&)>& Paint) {
  // Canvas and box have the same size, so cutting at Origin takes the whole picture.
  TileCanvas C(TileWidth, TileHeight);
  Paint(C);
  return CutTile(C, Origin, Dir);
}

SampleTileImage Unused() {
  return Single(TileDirNone, [](TileCanvas& C) {
    PaintTextured(C, Origin, {PalMagenta, PalMagenta, PalMagenta}, 0);
  });
}

// The coast table's pattern for the group that tile Tile belongs to.
std::array<std::uint8_t, 9> CoastPatternOf(int Tile) {
  int Base = Tile;
  while (Base > BaseCoastFirst && TileVariants(0, Base) == 0) --Base;
  for (const TCoastTileEntry& Entry : CoastTileTable)
    if (Entry.Tile == Base) return Entry.Pattern;
  return {};
}

// Sides a plain road piece joins, from the first table entry that gives it.
int RoadSidesOf(int Tile) {
  // Plain pieces below RoadJunctionNorthEastSouth are looked up by the first tile of their
  // RoadPieceVariants group, junctions by themselves, and every tile from RoadCrossing on as
  // RoadCrossing. No match gives 0, which paints no road.
  const int Base = Tile < RoadJunctionNorthEastSouth ? Tile - Tile % RoadPieceVariants
                   : Tile < RoadCrossing             ? Tile
                                                     : RoadCrossing;
  for (const TRoadTileEntry& e : RoadTileTable)
    if (e.Tile == Base)
      return (e.West == 1 ? SideWest : 0) | (e.North == 1 ? SideNorth : 0) |
             (e.East == 1 ? SideEast : 0) | (e.South == 1 ? SideSouth : 0);
  return 0;
}

std::vector<SampleTileImage> BaseTiles(int Season) {
  std::vector<SampleTileImage> Tiles;
  for (int t = 0; t < TileCounts[TileSetIndexBase]; ++t) {
    // Black tiles stay all 0. The painters take t as salt so tiles of one kind differ; capturing t
    // by reference holds because Single calls each lambda at once.
    if (t <= BaseBlackLast)
      Tiles.push_back(Single(TileDirNone, [](TileCanvas&) {}));
    else if (t <= BaseGrassLast)
      Tiles.push_back(Single(TileDirNone, [&](TileCanvas& C) { PaintGrass(C, Origin, Season, t); }));
    else if (t <= BaseSeaLast)
      Tiles.push_back(Single(TileDirNone, [&](TileCanvas& C) { PaintSea(C, Origin, t); }));
    else
      Tiles.push_back(Single(TileDirNone, [&](TileCanvas& C) {
        PaintCoast(C, Origin, CoastPatternOf(t), Season, t);
      }));
  }
  return Tiles;
}

std::vector<SampleTileImage> RoadTiles(int Season) {
  std::vector<SampleTileImage> Tiles;
  for (int t = 0; t < TileCounts[TileSetIndexRoads]; ++t) {
    const int Sides = BorderSidesOfTile(t);
    // Branches rely on the order of the road set's ranges. Forest tiles are cut with TileDirAbove
    // so crowns above the diamond go into extra rows.
    if (t < RoadForest) {
      Tiles.push_back(Single(TileDirNone, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, t);
        PaintRoad(C, Origin, RoadSidesOf(t));
      }));
    } else if (t <= RoadForestLast || (t >= RoadForestBorderFirst && t <= RoadForestBorderLast)) {
      Tiles.push_back(Single(TileDirAbove, [&](TileCanvas& C) {
        PaintTrees(C, Origin, Season, t);
        PaintBorder(C, Origin, Sides);
      }));
    } else if (t < RoadForestBorderFirst) {  // grass with a border
      Tiles.push_back(Single(TileDirNone, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, t);
        PaintBorder(C, Origin, Sides);
      }));
    } else if (t <= RoadBorderLast) {
      Tiles.push_back(Single(TileDirNone, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, t);
        PaintRoad(C, Origin, RoadSidesOf(UnborderedRoadTile(t)));
        PaintBorder(C, Origin, Sides);
      }));
    } else if (t == RoadUnused) {
      Tiles.push_back(Unused());
    } else {  // field, plain or with a border
      Tiles.push_back(Single(TileDirNone, [&](TileCanvas& C) {
        PaintField(C, Origin, Season, t);
        PaintBorder(C, Origin, Sides);
      }));
    }
  }
  return Tiles;
}

template <std::size_t N>
void CutObject(const TileCanvas& C, const std::array<Piece, N>& Pieces,
               std::vector<SampleTileImage>& Tiles) {
  for (const Piece& p : Pieces) Tiles.push_back(CutTile(C, p.At, p.Dir));
}

std::vector<SampleTileImage> MountainTiles(int Season) {
  std::vector<SampleTileImage> Tiles;
  // Four 2x2 mountains fill tiles 0..15, the index m as salt varying each peak.
  for (int m = 0; m < 4; ++m) {
    TileCanvas C(116, 60);
    PaintMountain(C, 2, Season, m);
    CutObject(C, Pieces2x2, Tiles);
  }
  // Tiles 16..24 are the 3x3 mountain; the fifth 2x2 mountain shares 16..19.
  TileCanvas C(174, 90);
  PaintMountain(C, 3, Season, 4);
  CutObject(C, Pieces3x3, Tiles);
  return Tiles;
}

SampleTileImage Building(int Tile, int Season) {
  const std::uint8_t Roof = Season == 3 ? PalSnowRoof : PalHutRoof;
  switch (Tile) {
    case BuildingQuarry:
      return Single(TileDirAbove, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, Tile);
        ForDiamond(Origin, [&](int x, int y) {
          const CellUV p = PixelToCell(Origin, x, y);
          // The pit is a disc of radius about 0.26 cell (square 0.07) about the middle.
          if (p.u * p.u + p.v * p.v < 0.07) C.Set(x, y, PalQuarryDark);
        });
        for (int i = 0; i < 3; ++i) PaintBlock(C, 12 + 4 * i, 12 - 3 * i, 7, 4, i % 2 ? PalQuarryStone : PalStoneLight);
        PaintBlock(C, 38, 22, 8, 5, PalQuarryStone);
      });
    case BuildingBlacksmith:
      return Single(TileDirAbove, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, Tile);
        PaintBlock(C, 20, 21, 16, 3, PalAnvil);
        PaintBlock(C, 25, 18, 6, 4, PalAnvil);
        PaintBlock(C, 18, 12, 20, 3, PalAnvil);
        PaintBlock(C, 36, 10, 4, 6, PalFire);
      });
    case BuildingLumberCamp:
      return Single(TileDirAbove, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, Tile);
        for (int i = 0; i < 3; ++i) {
          PaintBlock(C, 8 + 2 * i, 24 - 3 * i, 20 - 4 * i, 3, PalLog);
          PaintBlock(C, 8 + 2 * i, 24 - 3 * i, 3, 3, PalLogEnd);
        }
        PaintHouse(C, {38, 18}, 6, 6, Roof, PalLog);
      });
    case BuildingMine:
      return Single(TileDirAbove, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, Tile);
        // Starting at y -8 lets the hill rise into the margin, kept as extra rows through
        // TileDirAbove.
        for (int y = -8; y < 22; ++y)
          for (int x = 8; x < 50; ++x) {
            const double dx = (x - 29) / 20.0, dy = (y - 22) / 30.0;
            if (dx * dx + dy * dy < 1.0) C.Set(x, y, SampleHash(x, y, 30) % 5 ? PalMineRock : PalRock + 2);
          }
        PaintBlock(C, 24, 21, 10, 8, PalMineMouth);
        PaintBlock(C, 23, 21, 1, 9, PalLog);
        PaintBlock(C, 34, 21, 1, 9, PalLog);
      });
    case BuildingVillage:
      return Single(TileDirAbove, [&](TileCanvas& C) {
        PaintGrass(C, Origin, Season, Tile);
        PaintHouse(C, CellToPixel(Origin, -0.2, -0.1), 5, 5, Roof, PalHutWall);
        PaintHouse(C, CellToPixel(Origin, 0.18, -0.22), 4, 4, Roof, PalHutWall);
        PaintHouse(C, CellToPixel(Origin, 0.1, 0.22), 6, 5, Roof, PalHutWall);
      });
    default:
      return Unused();
  }
}

std::vector<SampleTileImage> BuildingTiles(int Season) {
  std::vector<SampleTileImage> Tiles;
  // Single-cell buildings come before and after the town's four cut pieces.
  for (int t = 0; t < BuildingTownFirst; ++t) Tiles.push_back(Building(t, Season));
  TileCanvas Town(116, 60);
  PaintTown(Town, Season);
  CutObject(Town, Pieces2x2, Tiles);
  for (int t = BuildingTownLast + 1; t < TileCounts[TileSetIndexBuildings]; ++t)
    Tiles.push_back(Building(t, Season));
  return Tiles;
}

std::vector<SampleTileImage> CastleTiles(int Season) {
  std::vector<SampleTileImage> Tiles;
  // The placement picture (0..3) flies a blue flag, the full render's (8..11) a red one.
  TileCanvas Placed(116, 60), Rendered(116, 60);
  PaintCastle(Placed, Season, PalFlagBlue);
  PaintCastle(Rendered, Season, PalFlagRed);
  CutObject(Placed, Pieces2x2, Tiles);
  // Tiles between the two castles are magenta fillers.
  for (int t = 4; t < CastleMapFirst; ++t) Tiles.push_back(Unused());
  CutObject(Rendered, Pieces2x2, Tiles);
  return Tiles;
}

void Put32(TStream& s, std::size_t At, std::uint32_t v) {
  // Writes v little-endian into bytes that must already exist.
  for (int i = 0; i < 4; ++i) s[At + i] = std::uint8_t(v >> (8 * i));
}

// Header, directory, then the images back to back in tile order.
TStream TileSetFile(const std::vector<SampleTileImage>& Tiles) {
  // Header and directory start zeroed; each entry's offset is the file size just before its image
  // is appended.
  const std::size_t Directory = TileDirectoryOffset + TileEntrySize * Tiles.size();
  TStream File(Directory, 0);
  File[0] = 'P';
  File[1] = '8';
  // The count is one byte; the largest set here has 123 tiles.
  File[TileCountOffset] = std::uint8_t(Tiles.size());
  for (std::size_t i = 0; i < Tiles.size(); ++i) {
    const std::size_t Entry = TileDirectoryOffset + TileEntrySize * i;
    Put32(File, Entry, std::uint32_t(i));  // unread: the tile's number, for a reader's eye
    Put32(File, Entry + TileEntryOffsetField, std::uint32_t(File.size()));
    Put32(File, Entry + 8, std::uint32_t(Tiles[i].Bytes.size()));
    File[Entry + TileEntryDirField] = std::uint8_t(Tiles[i].Dir);
    File[Entry + TileEntryExField] = std::uint8_t(Tiles[i].Ex);
    File.insert(File.end(), Tiles[i].Bytes.begin(), Tiles[i].Bytes.end());
  }
  return File;
}

bool CodeHalf(QRgb Pixel, int Red, int Blue, int& Half) {
  // A code colour has the given red and blue and a green three times the half: green 60 gives 20.
  // Halves of 64 and up are rejected.
  if (qRed(Pixel) != Red || qBlue(Pixel) != Blue || qGreen(Pixel) % 3 != 0) return false;
  Half = qGreen(Pixel) / 3;
  return Half < 64;
}

}  // namespace

int SampleTileCount(int Set) {
  return Set >= 0 && Set < TileSetFileCount ? TileCounts[Set] : 0;
}

// While Tile stays below 128 and Set below 8, the three fields don't overlap.
int SampleTileCode(int Season, int Set, int Tile) { return Season * 1024 + Set * 128 + Tile; }

TStream BuildSampleTileSet(int Set, int Season) {
  std::vector<SampleTileImage> Tiles;
  switch (Set) {
    case TileSetIndexBase: Tiles = BaseTiles(Season); break;
    case TileSetIndexRoads: Tiles = RoadTiles(Season); break;
    case TileSetIndexMountains: Tiles = MountainTiles(Season); break;
    case TileSetIndexBuildings: Tiles = BuildingTiles(Season); break;
    // Any other Set, out-of-range ones included, builds the castle set.
    default: Tiles = CastleTiles(Season); break;
  }
  // Signing after painting makes the code pixels overwrite the picture.
  for (std::size_t t = 0; t < Tiles.size(); ++t) Sign(Tiles[t], SampleTileCode(Season, Set, int(t)));
  return TileSetFile(Tiles);
}

TStream BuildSampleMarkerTileSet() {
  // One unsigned tile with every pixel 0.
  return TileSetFile({Single(TileDirNone, [](TileCanvas&) {})});
}

bool DecodeSampleTilePixels(QRgb High, QRgb Low, int& Season, int& Set, int& Tile) {
  int h = 0, l = 0;
  // The high pixel has red 189 and blue 120, the low one the two swapped.
  if (!CodeHalf(High, 189, 120, h) || !CodeHalf(Low, 120, 189, l)) return false;
  const int Code = h << 6 | l;
  // Two six-bit halves make a code of at most 4095, so the season is 0..3; bits 7..9 give the set
  // and the low seven the tile: 1285 is season 1, set 2, tile 5.
  const int s = Code >> 10, k = (Code >> 7) & 7, t = Code & 127;
  // Codes naming a set or tile outside TileCounts fail before any output is written.
  if (k >= TileSetFileCount || t >= TileCounts[k]) return false;
  Season = s;
  Set = k;
  Tile = t;
  return true;
}

bool ReadSampleTileAt(const QImage& Image, QPoint Box, int Scale, int& Season, int& Set, int& Tile) {
  // Code pixel offsets are in tile pixels, so they are scaled to the render's Scale.
  const QPoint High = Box + SampleCodePixelHigh * Scale, Low = Box + SampleCodePixelLow * Scale;
  if (!Image.valid(High) || !Image.valid(Low)) return false;
  return DecodeSampleTilePixels(Image.pixel(High), Image.pixel(Low), Season, Set, Tile);
}
