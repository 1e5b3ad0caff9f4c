#include <gtest/gtest.h>

#include <QPainter>

#include <cstring>
#include <vector>

#include "Colour.h"
#include "MapModelFixture.h"
#include "SampleInstallation.h"
#include "SampleMapModel.h"
#include "SampleTiles.h"
#include "TileSetFixture.h"
#include "U_df.h"

namespace {

// Palette index of tile t of each set in the fixture sets: every tile its own colour.
constexpr int BaseIndex = 0, RoadsIndex = 123, MountainsIndex = 207;
int BuildingIndex(int Tile) {
  switch (Tile) {
    case BuildingQuarry: return 232;
    case BuildingBlacksmith: return 233;
    case BuildingLumberCamp: return 234;
    case BuildingMine: return 235;
    case BuildingVillage: return 236;
    default: return Tile >= BuildingTownFirst && Tile <= BuildingTownLast
                        ? 237 + Tile - BuildingTownFirst
                        : 255;
  }
}
int CastleIndex(int Tile) {
  if (Tile >= CastlePlacedFirst && Tile < CastlePlacedFirst + 4) return 241 + Tile;
  if (Tile >= CastleMapFirst && Tile < CastleMapFirst + 4) return 245 + Tile - CastleMapFirst;
  return 255;
}

// Rises of the fixture tiles that reach into neighbouring cells.
struct ExtraRows {
  int Dir = 0, Ex = 0;
};

TStream FixtureSet(int Count, auto IndexOf, auto RowsOf) {
  std::vector<FixtureTile> Tiles(static_cast<std::size_t>(Count));
  for (int t = 0; t < Count; ++t) {
    FixtureTile& Tile = Tiles[std::size_t(t)];
    Tile.Fill = std::uint8_t(IndexOf(t));
    const ExtraRows Rows = RowsOf(t);
    Tile.Dir = Rows.Dir;
    Tile.Ex = Rows.Ex;
    Tile.ExtraFill = Tile.Fill;
  }
  return BuildTileSet(Tiles);
}

// The five sets, every tile one colour; with Rising, forest, mountains, the
// blacksmith marker and castle tops carry extra rows above their diamonds.
void InstallFixtureTileSets(bool Rising) {
  const auto None = [](int) { return ExtraRows{}; };
  const auto Forest = [&](int t) {
    return Rising && t >= RoadForest && t <= RoadForestLast ? ExtraRows{TileDirAbove, 6}
                                                            : ExtraRows{};
  };
  const auto Mountains = [&](int t) {
    return Rising ? ExtraRows{t % 2 ? TileDirAboveLeft : TileDirAboveRight, 9} : ExtraRows{};
  };
  const auto Buildings = [&](int t) {
    return Rising && (t == BuildingBlacksmith || t == BuildingVillage) ? ExtraRows{TileDirAbove, 5}
                                                                        : ExtraRows{};
  };
  const auto Castle = [&](int t) {
    return Rising && t == CastleMapFirst ? ExtraRows{TileDirAbove, 12} : ExtraRows{};
  };
  TileSets[TileSetIndexBase].Data = FixtureSet(123, [](int t) { return BaseIndex + t; }, None);
  TileSets[TileSetIndexRoads].Data = FixtureSet(84, [](int t) { return RoadsIndex + t; }, Forest);
  TileSets[TileSetIndexMountains].Data =
      FixtureSet(25, [](int t) { return MountainsIndex + t; }, Mountains);
  TileSets[TileSetIndexBuildings].Data = FixtureSet(60, BuildingIndex, Buildings);
  TileSets[TileSetIndexCastle].Data = FixtureSet(12, CastleIndex, Castle);
  for (TTileSet& Set : TileSets) Set.Count = TileSetCount(Set.Data);
}

void SetCellPlanes(int x, int y, int Flags, int TileSet, int Tile, int Part = 0, int Value = 0,
                   int Domain = 0) {
  MapCells.Flags[x][y] = std::uint8_t(Flags);
  MapCells.TileSet[x][y] = std::uint8_t(TileSet);
  MapCells.Tile[x][y] = std::uint8_t(Tile);
  MapCells.Part[x][y] = std::uint8_t(Part);
  MapCells.Value[x][y] = std::uint8_t(Value);
  MapCells.Domain[x][y] = std::uint8_t(Domain);
}

// What a cell's centre must show after tiles and overlays; -1 for black.
struct Expectation {
  int Index;
};

// A cell of every kind the renderer tells apart, chosen by position.
Expectation FillCell(int x, int y) {
  const int Kind = (x + 3 * y) % 12;
  const int v = x * 7 + y;
  switch (Kind) {
    case 0: SetCellPlanes(x, y, 0, TileSetBase, v % 123); return {BaseIndex + v % 123};
    case 1: SetCellPlanes(x, y, FlagSea, TileSetBase, 22 + v % 16); return {BaseIndex + 22 + v % 16};
    case 2: SetCellPlanes(x, y, FlagRoad, TileSetRoads, v % 84); return {RoadsIndex + v % 84};
    case 3: SetCellPlanes(x, y, FlagImpassable, TileSetMountains, v % 25); return {MountainsIndex + v % 25};
    case 4:  // town part: buildings tile + 47
      SetCellPlanes(x, y, FlagTown, TileSetBuildings, v % 4, v % 4);
      return {BuildingIndex(BuildingTownFirst + v % 4)};
    case 5: {  // castle part p: castle tile 8, 10, 9, 11
      const int p = v % 4;
      SetCellPlanes(x, y, FlagCastle, TileSetBase, 6 + p, p);
      return {CastleIndex(CastleMapFirst + ObjectPartTileOffset[std::size_t(p)])};
    }
    case 6:  // castle on a border variant
      SetCellPlanes(x, y, FlagCastle | FlagBorder, TileSetRoads, RoadGrassBorder, 3);
      return {CastleIndex(CastleMapFirst + 3)};
    case 7:  // castle with a part no object has: no overlay, its ground shows
      SetCellPlanes(x, y, FlagCastle, TileSetBase, 9, 4 + v % 200);
      return {BaseIndex + 9};
    case 8: SetCellPlanes(x, y, FlagVillage, TileSetBase, 12); return {BuildingIndex(BuildingVillage)};
    case 9: {  // resource sites draw their own buildings tile
      const int Site[] = {BuildingQuarry, BuildingLumberCamp, BuildingMine};
      const int t = Site[v % 3];
      SetCellPlanes(x, y, FlagCastle, TileSetBuildings, t);
      return {BuildingIndex(t)};
    }
    case 10:  // a tile-set plane value that is none of 4, 8, 12 draws from the base set
      SetCellPlanes(x, y, 0, 1 + v % 3, 40);
      return {BaseIndex + 40};
    default:  // a tile number beyond its set is skipped
      SetCellPlanes(x, y, 0, TileSetBase, 123 + v % 100);
      return {-1};
  }
}

// Every cell of the map filled by FillCell.
void FillEveryCell() {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) FillCell(x, y);
}

class RenderTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    SetDistinctPalette();
    InstallFixtureTileSets(false);
    MapLoaded = PaletteLoaded = TilesLoaded = true;
  }

  // The model's part of a full render: clear, tiles, overlays.
  static void FullRender(int Scale) {
    ResizeMapBitmap(Scale);
    MapBitmap.fill(0u);
    DrawMap(Scale);
    DrawOverlays(Scale);
  }

  static int CentreIndex(int x, int y, int Scale) {
    const QPoint c = CellCentre(x, y, Scale);
    return Rgb(MapBitmap.pixel(c)) == 0 ? -1 : PaletteIndexOf(MapBitmap.pixel(c));
  }

  static QRect Box(int x, int y, int Scale) {
    return QRect(CellBoxOrigin(x, y, Scale), QSize(58 * Scale, 30 * Scale));
  }
};

// Pixels in which a and b differ, alpha byte included; -1 for different sizes.
long DifferentWords(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  long n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const std::uint32_t*>(b.constScanLine(y));
    if (std::memcmp(p, q, std::size_t(a.width()) * sizeof(std::uint32_t)) == 0) continue;
    for (int x = 0; x < a.width(); ++x) n += p[x] != q[x];
  }
  return n;
}

// Something no render leaves, so that a pixel the render forgets shows.
constexpr QRgb Stale = 0xFF5A3C1Eu;

// The one-band render the bands must equal, into MapBitmap: the editor's clear, then the tiles.
void DrawOneBand(int Scale) {
  ResizeMapBitmap(Scale);
  MapBitmap.fill(Qt::black);
  DrawMap(Scale, 1);
}

QImage OneBandRender(int Scale) {
  DrawOneBand(Scale);
  return MapBitmap.copy();
}

// Copies From's pixels into To, reusing To's where the sizes agree: a fresh copy of a map bitmap
// at scale 3 is 256 MB of new pages, which the kernel spends longer on than the render.
void CopyPixels(const QImage& From, QImage& To) {
  if (To.size() != From.size() || To.format() != From.format()) To = QImage(From.size(), From.format());
  std::memcpy(To.bits(), From.constBits(), std::size_t(From.sizeInBytes()));
}

// A wrong corner or step puts every cell in the wrong place.
TEST(RenderGeometry, CellBoxesAtBothScales) {
  struct Case {
    int x, y, Scale;
    QPoint Box;
  };
  const Case Cases[] = {{0, 0, 1, {1827, 0}},     {63, 0, 1, {3654, 945}},  {0, 63, 1, {0, 945}},
                        {63, 63, 1, {1827, 1890}}, {0, 0, 2, {3654, 0}},     {63, 63, 2, {3654, 3780}},
                        {63, 0, 2, {7308, 1890}},  {0, 63, 2, {0, 1890}},    {10, 4, 2, {3654 + 348, 420}}};
  for (const Case& c : Cases) {
    EXPECT_EQ(CellBoxOrigin(c.x, c.y, c.Scale), c.Box) << c.x << "," << c.y << " at " << c.Scale;
    EXPECT_EQ(CellCentre(c.x, c.y, c.Scale), c.Box + QPoint(29, 15) * c.Scale);
  }
  for (int Scale : {1, 2}) {
    QRect All;
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x)
        All |= QRect(CellBoxOrigin(x, y, Scale), QSize(58 * Scale, 30 * Scale));
    EXPECT_EQ(All, QRect(0, 0, MapPixelWidth * Scale, MapPixelHeight * Scale)) << Scale;
  }
}

// A bitmap of the wrong size crops or misplaces the map at the other scale.
TEST_F(RenderTest, ResizeFollowsTheScale) {
  ResizeMapBitmap(2);
  EXPECT_EQ(MapBitmap.size(), QSize(7424, 3840));
  EXPECT_EQ(MapBitmap.format(), QImage::Format_RGB32);
  ResizeMapBitmap(1);
  EXPECT_EQ(MapBitmap.size(), QSize(3712, 1920));
}

// Every cell must show the tile its planes name, from the right set, with
// the right overlay; damaged numbers draw nothing.
TEST_F(RenderTest, FullRenderShowsEveryCellsTileAtItsCentre) {
  std::vector<Expectation> Expected(MapSize * MapSize);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) Expected[std::size_t(y * MapSize + x)] = FillCell(x, y);
  for (int Scale : {1, 2}) {
    SCOPED_TRACE(Scale);
    FullRender(Scale);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x)
        EXPECT_EQ(CentreIndex(x, y, Scale), Expected[std::size_t(y * MapSize + x)].Index)
            << "cell " << x << "," << y;
  }
}

// Cells must cover the map diamond without gaps, and leave black what lies outside.
TEST_F(RenderTest, DiamondsFillTheMapAndTheRestStaysBlack) {
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) SetCellPlanes(x, y, 0, TileSetBase, 6 + (x + y) % 16);
  for (int Scale : {1, 2}) {
    SCOPED_TRACE(Scale);
    FullRender(Scale);
    QImage Covered = BlackBitmap(MapBitmap.width(), MapBitmap.height());
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const QPoint Pt = CellBoxOrigin(x, y, Scale);
        for (int r = 0; r < 30 * Scale; ++r) {
          auto* Row = reinterpret_cast<std::uint32_t*>(Covered.scanLine(Pt.y() + r));
          const int d = r / Scale, Left = Pt.x() + TileRowLeft(d) * Scale;
          std::fill(Row + Left, Row + Left + TileRowWidth(d) * Scale, 1u);
        }
      }
    for (int py = 0; py < MapBitmap.height(); ++py) {
      const auto* m = reinterpret_cast<const QRgb*>(MapBitmap.constScanLine(py));
      const auto* c = reinterpret_cast<const std::uint32_t*>(Covered.constScanLine(py));
      for (int px = 0; px < MapBitmap.width(); ++px)
        if ((Rgb(m[px]) != 0) != (Rgb(c[px]) != 0)) FAIL() << "pixel " << px << "," << py;
    }
    // The map's corners: the left and right tips, the top tip, and black beside them.
    EXPECT_NE(Rgb(MapBitmap.pixel(0, 959 * Scale)), 0u);
    EXPECT_EQ(Rgb(MapBitmap.pixel(0, 0)), 0u);
    EXPECT_EQ(Rgb(MapBitmap.pixel(MapBitmap.width() - 1, MapBitmap.height() - 1)), 0u);
    EXPECT_NE(Rgb(MapBitmap.pixel(1856 * Scale, 0)), 0u);
    EXPECT_EQ(Rgb(MapBitmap.pixel(1853 * Scale, 0)), 0u);
  }
}

// Pixels in which a differs from b: those a seam may explain, and the others.
struct Differences {
  long Seam = 0, Other = 0;
};
template <typename F>
Differences Compare(const QImage& a, const QImage& b, F IsSeam) {
  Differences d;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (Rgb(p[x]) != Rgb(q[x])) ++(IsSeam(x, y) ? d.Seam : d.Other);
  }
  return d;
}

// Neighbouring diamonds share their edge pixels; the cell drawn later owns them.
bool OnDiamondEdge(QPoint Box, int Scale, int px, int py) {
  const int bx = (px - Box.x()) / Scale, by = (py - Box.y()) / Scale;
  if (px < Box.x() || py < Box.y() || by >= TileDiamondRows) return false;
  return bx == TileRowLeft(by) || bx == TileRowLeft(by) + TileRowWidth(by) - 1;
}

// A one-cell redraw must give what a full render of the changed map gives,
// except on the seams: edge pixels that later neighbours share, their extra
// rows over the diamond, and the cell's old picture where it rose above it.
TEST_F(RenderTest, OneCellRedrawMatchesTheFullRenderOutsideTheSeams) {
  for (bool Rising : {false, true}) {
    InstallFixtureTileSets(Rising);
    FillEveryCell();
    for (int Scale : {1, 2}) {
      const struct {
        int x, y;
      } Cells[] = {{20, 20}, {0, 0}, {63, 0}, {63, 63}, {5, 40}};
      for (auto c : Cells) {
        if (Scale == 2 && c.x != 20 && c.x != 63) continue;  // the edges once are enough
        SCOPED_TRACE(testing::Message() << "rising " << Rising << " scale " << Scale << " cell "
                                        << c.x << "," << c.y);
        FullRender(Scale);
        SetCellPlanes(c.x, c.y, FlagCastle | FlagBorder, TileSetRoads, RoadGrassBorder + 1, 1);
        RedrawCell(c.x, c.y, Scale, MapBitmap);
        const QImage Redrawn = MapBitmap.copy();
        FullRender(Scale);
        const QPoint b = CellBoxOrigin(c.x, c.y, Scale);
        const QRect Band = Box(c.x, c.y, Scale).adjusted(0, -12 * Scale, 0, 0);
        const Differences d = Compare(MapBitmap, Redrawn, [&](int px, int py) {
          return Rising ? Band.contains(px, py) : OnDiamondEdge(b, Scale, px, py);
        });
        EXPECT_EQ(d.Other, 0);
        EXPECT_EQ(CentreIndex(c.x, c.y, Scale), CastleIndex(CastleMapFirst + 2));
      }
    }
  }
}

// A restored cell in the Domain view must get its county number back.
TEST_F(RenderTest, RedrawnCellKeepsItsOverlayAndDomainLabel) {
  ViewMode = 1;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) SetCellPlanes(x, y, 0, TileSetBase, 6, 0, 0, 5);
  SetCellPlanes(10, 10, FlagCastle, TileSetBase, 6, 0, 0, 5);
  const QRgb Label = DomainColor(5, DomainColorScheme);
  for (int Scale : {1, 2}) {
    FullRender(Scale);
    DrawTile(CellBoxOrigin(10, 10, Scale), 30, Scale, MapBitmap, TileSets[TileSetIndexBase].Data);
    RedrawCell(10, 10, Scale, MapBitmap);
    int LabelPixels = 0;
    const QRect b = Box(10, 10, Scale);
    for (int py = b.top(); py <= b.bottom(); ++py)
      for (int px = b.left(); px <= b.right(); ++px)
        LabelPixels += Rgb(MapBitmap.pixel(px, py)) == Rgb(Label);
    EXPECT_GT(LabelPixels, 5) << Scale;
    EXPECT_EQ(PaletteIndexOf(MapBitmap.pixel(b.topLeft() + QPoint(29, 3) * Scale)),
              CastleIndex(CastleMapFirst));
  }
  // Off the map nothing is drawn (and nothing read).
  const QImage Before = MapBitmap;
  RedrawCell(64, 0, 2, MapBitmap);
  RedrawCell(0, -1, 2, MapBitmap);
  EXPECT_EQ(DifferentPixels(Before, MapBitmap), 0);
}

// A marker left where the blacksmith was misleads the user about the game.
TEST_F(RenderTest, MovedBlacksmithLeavesNoMarkerBehind) {
  struct Step {
    int County;
    TPoint Pos;
    bool Used;
  };
  struct Case {
    const char* What;
    int View;
    std::vector<std::vector<Step>> Recomputes;  // markers drawn after each group
  };
  const std::vector<Case> Cases = {
      {"moved once", 0, {{{3, {10, 10}, true}}, {{3, {12, 9}, true}}}},
      {"moved twice between draws", 0,
       {{{3, {10, 10}, true}}, {{3, {11, 11}, true}, {3, {12, 9}, true}}}},
      {"moved in the Domain view", 1, {{{3, {10, 10}, true}}, {{3, {12, 9}, true}}}},
      {"redrawn twice in place", 1, {{{3, {10, 10}, true}}, {{3, {10, 10}, true}}}},
      {"county gone", 0, {{{3, {10, 10}, true}}, {{3, {10, 10}, false}}}},
      {"two markers, one moves next to the other", 1,
       {{{3, {10, 10}, true}, {4, {11, 10}, true}}, {{3, {10, 11}, true}}}},
      {"moved into the top corner and back", 0,
       {{{3, {0, 0}, true}}, {{3, {12, 9}, true}}}},
  };
  InstallFixtureTileSets(true);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      FillCell(x, y);
      MapCells.Domain[x][y] = std::uint8_t((x * y) % 17);
    }
  SetCellPlanes(10, 9, FlagVillage, TileSetBase, 8, 0, 0, 3);
  SetCellPlanes(11, 9, FlagCastle, TileSetBase, 8, 0, 0, 3);
  // What the editor's full render does with the markers shown.
  const auto RenderWithMarkers = [](int Scale) {
    FullRender(Scale);
    DrawBlacksmiths(Scale);
    if (ViewMode != 1) return;
    QPainter Painter(&MapBitmap);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const QPoint b = CellBoxOrigin(x, y, Scale);
        PaintCountyNumber(Painter, b.x(), b.y(), MapCells.Domain[x][y], Scale);
      }
  };
  const auto Apply = [](const std::vector<Step>& Group) {
    for (const Step& s : Group) {
      Counties[std::size_t(s.County)].Used = s.Used;
      Counties[std::size_t(s.County)].BlacksmithPos = s.Pos;
    }
  };
  for (const Case& c : Cases)
    for (int Scale : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.What << " scale " << Scale);
      ViewMode = c.View;
      for (Acounty& County : Counties) County = Acounty{};
      Apply(c.Recomputes.front());
      RenderWithMarkers(Scale);
      for (std::size_t g = 1; g < c.Recomputes.size(); ++g) {
        Apply(c.Recomputes[g]);
        DrawBlacksmiths(Scale);
      }
      const QImage Incremental = MapBitmap.copy();
      RenderWithMarkers(Scale);
      EXPECT_EQ(DifferentPixels(Incremental, MapBitmap), 0);
    }
}

// A band that misses a cell reaching into it from above or below, clips a tile
// wrongly, or a clear that misses pixels no diamond covers (the corners, cells
// whose tile is missing) changes the picture against the one-band render.
TEST_F(RenderTest, BandsDrawWhatOneBandDraws) {
  for (bool Rising : {false, true}) {
    InstallFixtureTileSets(Rising);
    FillEveryCell();
    for (int Scale : {1, 2}) {
      const QImage Reference = OneBandRender(Scale);
      // Without the clear, what lies under no tile stays as it was; no palette
      // entry is black, so black in the reference is where no tile drew.
      QImage Unclear = Reference.copy();
      for (int py = 0; py < Unclear.height(); ++py) {
        auto* e = reinterpret_cast<std::uint32_t*>(Unclear.scanLine(py));
        for (int px = 0; px < Unclear.width(); ++px)
          if (e[px] == QRgb(0xFF000000u)) e[px] = Stale;
      }
      // 1: the clear alone; 7: edges inside tiles; one row a band: every tile cut.
      for (int Bands : {1, 7, 0, 1920 * Scale}) {
        SCOPED_TRACE(testing::Message() << "rising " << Rising << " scale " << Scale << " bands "
                                        << Bands);
        MapBitmap.fill(Stale);
        ClearAndDrawMap(Scale, Bands);
        EXPECT_EQ(DifferentWords(MapBitmap, Reference), 0);
        MapBitmap.fill(Stale);
        DrawMap(Scale, Bands);
        EXPECT_EQ(DifferentWords(MapBitmap, Unclear), 0);
      }
    }
  }
}

// The editor's full render with bands must show every sample map as the
// one-band render does, in each view, with overlays, numbers and markers.
TEST_F(RenderTest, BandedRenderOfEverySampleMapInEveryView) {
  SampleInstallation Sample;
  std::string Error;
  ASSERT_TRUE(BuildSampleInstallation(SampleOptions{}, Sample, Error)) << Error;
  ASSERT_TRUE(LoadSampleFirstMap(Sample, 1));
  QImage Reference;
  // Scale 3 is no map scale of the editor's, but the bands must not depend on 1 or 2. Scale
  // outermost, so that the bitmaps are made anew only when the scale changes.
  for (int Scale : {1, 2, 3})
    for (int Slot = 0; Slot < int(Sample.Plans.size()); ++Slot) {
      CurrentMap = Slot;
      ASSERT_TRUE(UnpackMap(Slot)) << "slot " << Slot;
      for (int View : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "slot " << Slot << " scale " << Scale << " view "
                                        << View);
        ViewMode = View;
        // What the editor draws after the tiles, on the calling thread.
        const auto Layers = [&] {
          DrawOverlays(Scale);
          DrawBlacksmiths(Scale);
          if (View == 0) return;
          QPainter Painter(&MapBitmap);
          for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x) {
              const QPoint b = CellBoxOrigin(x, y, Scale);
              if (View == 1)
                PaintCountyNumber(Painter, b.x(), b.y(), MapCells.Domain[x][y], Scale);
              else if (IsTownCell(x, y))
                PaintTraderNumber(Painter, b.x(), b.y(), MapCells.Value[x][y], Scale);
            }
        };
        DrawOneBand(Scale);
        Layers();
        CopyPixels(MapBitmap, Reference);
        MapBitmap.fill(Stale);
        ClearAndDrawMap(Scale);
        Layers();
        EXPECT_EQ(DifferentWords(MapBitmap, Reference), 0);
      }
    }
}

// Markers of counties not in use, or without a cell, must not be drawn.
TEST_F(RenderTest, BlacksmithsOnlyForCountiesInUse) {
  FullRender(1);
  const QImage Before = MapBitmap;
  Counties[2].BlacksmithPos = {5, 5};  // not in use
  Counties[3].Used = 1;                 // no cell
  Counties[17].Used = 1;                // beyond the counties
  Counties[17].BlacksmithPos = {7, 7};
  DrawBlacksmiths(1);
  EXPECT_EQ(DifferentPixels(Before, MapBitmap), 0);
  Counties[2].Used = 1;
  DrawBlacksmiths(1);
  EXPECT_EQ(CentreIndex(5, 5, 1), BuildingIndex(BuildingBlacksmith));
}

// Painting before palette, tiles and a map are loaded shows garbage.
TEST_F(RenderTest, NothingIsDrawnUntilGraphicsAreReady) {
  FillEveryCell();
  MapCells.Value[4][0] = 3;  // (4, 0) is a town part
  Counties[1].Used = 1;
  Counties[1].BlacksmithPos = {3, 3};
  ViewMode = 1;
  for (bool* Flag : {&MapLoaded, &PaletteLoaded, &TilesLoaded}) {
    *Flag = false;
    ResizeMapBitmap(1);
    MapBitmap.fill(Stale);
    ClearAndDrawMap(1);
    TestBitmap.fill(0u);
    DrawMap(1);
    DrawOverlays(1);
    DrawBlacksmiths(1);
    RedrawCell(5, 5, 1, MapBitmap);
    DrawTraderNumber(4, 0, 0, MapBitmap, 1);
    DrawTerrainTest();
    DrawDomainTest();
    EXPECT_EQ(DifferentPixels(MapBitmap, BlackBitmap(3712, 1920)), 0);
    EXPECT_EQ(DifferentPixels(TestBitmap, BlackBitmap(3712, 1920)), 0);
    *Flag = true;
  }
}

// Colours read the wrong way round or out of range paint wrong counties.
TEST(DomainColors, TablesAndLookups) {
  struct Case {
    int Number, Scheme;
    std::uint32_t Bgr;
  };
  const Case Cases[] = {{0, 0, 0x000000},  {1, 3, 0x0000FF},  {11, 1, 0x008080}, {20, 0, 0xFAE6E6},
                        {21, 0, 0xFFFFFF}, {20, 1, 0x808080}, {21, 1, 0xFFFFFF}, {24, 2, 0xF79CD4},
                        {25, 2, 0xFFFFFF}, {23, 3, 0x808080}, {24, 3, 0xFFFFFF}, {32, 3, 0xFFFFFF},
                        {-1, 0, 0xFFFFFF}, {1, 4, 0xFFFFFF},  {1, -1, 0xFFFFFF}};
  for (const Case& c : Cases)
    EXPECT_EQ(DomainColor(c.Number, c.Scheme), ColorFromBgr(c.Bgr)) << c.Number << "/" << c.Scheme;
  EXPECT_EQ(DomainColor(1, 3), qRgb(255, 0, 0));  // 0000FF is red
  EXPECT_EQ(DomainPaletteColor(9), qRgb(255, 0, 0));
  EXPECT_EQ(DomainPaletteColor(21), qRgb(255, 255, 255));
  for (int i = 0; i <= DomainPaletteLast; ++i) {
    EXPECT_EQ(DomainFromColor(DomainPaletteColor(i)), i) << i;
    EXPECT_EQ(DomainFromColor(DomainPaletteColor(i) & 0xFFFFFF), i) << "alpha ignored " << i;
  }
  EXPECT_EQ(DomainFromColor(qRgb(1, 2, 3)), 0);
  EXPECT_EQ(DomainFromColor(qRgb(255, 255, 255)), 0);
}

int PixelsOf(const QImage& Image, const QRect& Area, QRgb Colour) {
  int n = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x) n += Rgb(Image.pixel(x, y)) == Rgb(Colour);
  return n;
}

// Trader numbers on the wrong towns hide which trader calls where.
TEST_F(RenderTest, TraderNumbersFollowTheFilter) {
  struct Case {
    int Flags, Value, Filter;
    bool Drawn;
  };
  const Case Cases[] = {{FlagTown, 5, 3, false}, {FlagTown, 3, 3, true}, {FlagTown, 3, 0, true},
                        {FlagTown, 0, 0, false}, {FlagCastle, 3, 0, false},
                        {0, 3, 3, false}};
  for (const Case& c : Cases)
    for (int Scale : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "value " << c.Value << " filter " << c.Filter);
      SetCellPlanes(8, 8, c.Flags, TileSetBuildings, 1, 1, c.Value);
      QImage Bitmap = BlackBitmap(1900 * Scale, 280 * Scale);  // holds the cell's box
      DrawTraderNumber(8, 8, c.Filter, Bitmap, Scale);
      const int Coloured = PixelsOf(Bitmap, Box(8, 8, Scale), DomainColor(c.Value + 8, 1));
      EXPECT_EQ(Coloured > 0, c.Drawn);
      EXPECT_EQ(DifferentPixels(Bitmap, BlackBitmap(Bitmap.width(), Bitmap.height())),
                c.Drawn ? Coloured : 0)
          << "only the label's own pixels change";
    }
  // Trader 3 is drawn in scheme-1 colour 11, 008080.
  EXPECT_EQ(DomainColor(3 + 8, TraderColorScheme), ColorFromBgr(0x008080));
}

// Labels off centre, or drawn for county 0, clutter the Domain view.
TEST_F(RenderTest, DomainNumberLabels) {
  for (int Scale : {1, 2}) {
    const QPoint At = QPoint(100, 40) * Scale;
    const QRect Cell(At, QSize(58 * Scale, 30 * Scale));
    QImage Bitmap = BlackBitmap(300 * Scale, 120 * Scale);
    DrawDomainNumber(At.x(), At.y(), 0, Scale, true, Bitmap);
    EXPECT_EQ(DifferentPixels(Bitmap, BlackBitmap(Bitmap.width(), Bitmap.height())), 0);

    DrawDomainNumber(At.x(), At.y(), 7, Scale, true, Bitmap);
    const QRgb Fill = DomainColor(7, DomainColorScheme);
    QRect Filled;
    for (int y = 0; y < Bitmap.height(); ++y)
      for (int x = 0; x < Bitmap.width(); ++x)
        if (Rgb(Bitmap.pixel(x, y)) != 0) {
          Filled |= QRect(x, y, 1, 1);
          ASSERT_TRUE(Rgb(Bitmap.pixel(x, y)) == Rgb(Fill)) << "filled label: colour and black only";
        }
    EXPECT_TRUE(Cell.contains(Filled)) << Scale;
    EXPECT_LE(std::abs((Filled.center().x() - Cell.center().x())), 1);
    EXPECT_LE(std::abs((Filled.center().y() - Cell.center().y())), 1);
    EXPECT_GT(PixelsOf(Bitmap, Filled, qRgb(0, 0, 0)), 3) << "black text inside";

    // No man's land is out of every table and drawn in white.
    QImage Plain = BlackBitmap(300 * Scale, 120 * Scale);
    DrawDomainNumber(At.x(), At.y(), DomainNoMansLand, Scale, false, Plain);
    EXPECT_GT(PixelsOf(Plain, Cell, qRgb(255, 255, 255)), 5);
  }
}

// Test pictures: sea against land, and counties in their palette colours.
TEST_F(RenderTest, TestPictures) {
  SetCellPlanes(3, 3, FlagSea, TileSetBase, 22);
  SetCellPlanes(4, 3, 0, TileSetBase, 6, 0, 0, 5);
  SetCellPlanes(5, 3, 0, TileSetBase, 6, 0, 0, DomainNoMansLand);
  DrawTerrainTest();
  auto At = [](int x, int y) { return TestBitmap.pixel(CellCentre(x, y, 1)); };
  EXPECT_EQ(Rgb(At(3, 3)), Rgb(PalQuads[4]));
  EXPECT_EQ(Rgb(At(4, 3)), Rgb(PalQuads[3]));
  EXPECT_EQ(Rgb(TestBitmap.pixel(0, 0)), 0u);
  DrawDomainTest();
  EXPECT_EQ(Rgb(At(4, 3)), Rgb(PalQuads[5]));
  EXPECT_EQ(Rgb(At(3, 3)), 0u);
  EXPECT_EQ(Rgb(At(5, 3)), 0u);
}

// A diamond fill hanging over an edge must clip, not write beyond the rows.
TEST_F(RenderTest, FillTileDiamondClips) {
  for (QPoint Pt : {QPoint(-30, 0), QPoint(40, -10), QPoint(40, 50), QPoint(90, 10)}) {
    QImage Small = BlackBitmap(120, 60);
    FillTileDiamond(Pt, 0x112233u, Small);
    QImage Large = BlackBitmap(320, 260);
    FillTileDiamond(Pt + QPoint(100, 100), 0x112233u, Large);
    EXPECT_EQ(DifferentPixels(Small, Large.copy(100, 100, 120, 60)), 0) << Pt.x() << "," << Pt.y();
  }
}

// Tiles drawn by another hand must come out where the cell geometry puts them:
// every cell of the sample's full map shows its own tile's signature.
TEST_F(RenderTest, SampleMapShowsEveryCellsSignature) {
  SampleInstallation Sample;
  std::string Error;
  ASSERT_TRUE(BuildSampleInstallation(SampleOptions{}, Sample, Error)) << Error;
  MapsStream = Sample.Maps;
  ExtStreams = Sample.Ext;
  PaletteStream = Sample.Palette;
  ApplyPalette(3.0);
  for (int Set = 0; Set < TileSetFileCount; ++Set)
    TileSets[std::size_t(Set)] = {TileSetCount(Sample.TileSets[0][std::size_t(Set)]),
                                  Sample.TileSets[0][std::size_t(Set)]};
  CurrentMap = 0;
  ASSERT_TRUE(UnpackMap(0));
  for (int Scale : {1, 2}) {
    FullRender(Scale);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        int WantSet = TileSetIndexBase, WantTile = MapCells.Tile[x][y];
        const TStream* Data = nullptr;
        ASSERT_TRUE(GetCellTile(x, y, WantTile, Data));
        for (int s = 0; s < TileSetFileCount; ++s)
          if (Data == &TileSets[std::size_t(s)].Data) WantSet = s;
        if (IsCastleCell(x, y) && MapCells.Part[x][y] < 4) {
          WantSet = TileSetIndexCastle;
          WantTile = CastleMapFirst + ObjectPartTileOffset[MapCells.Part[x][y]];
        } else if (IsVillageCell(x, y)) {
          WantSet = TileSetIndexBuildings;
          WantTile = BuildingVillage;
        }
        int Season = -1, Set = -1, Tile = -1;
        ASSERT_TRUE(ReadSampleTileAt(MapBitmap, CellBoxOrigin(x, y, Scale), Scale, Season, Set, Tile))
            << "cell " << x << "," << y << " scale " << Scale;
        EXPECT_EQ(Set * 1000 + Tile, WantSet * 1000 + WantTile)
            << "cell " << x << "," << y << " scale " << Scale;
      }
  }
}

}  // namespace
