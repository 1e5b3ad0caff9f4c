#include "U_df_render.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "U_df_files.h"
#include "U_df_labels.h"
#include "U_df_model.h"
#include "U_df_stats.h"
#include "U_df_tiles.h"

QImage MapBitmap;
QImage TestBitmap;
std::array<TPoint, CountyCount + 1> BlacksmithMarkers;

void ResetRenderState() { BlacksmithMarkers.fill(TPoint{}); }

void ResizeMapBitmap(int Scale) {
  if (Scale < 1) return;
  if (MapBitmap.isNull() || MapBitmap.width() != MapPixelWidth * Scale)
    CreateBitmap32(MapBitmap, MapPixelWidth * Scale, MapPixelHeight * Scale);
}

namespace {

// Black as an RGB32 bitmap holds it (opaque alpha byte): the fill of a fresh map
// bitmap, and what the bands write directly into pixel rows.
constexpr std::uint32_t Black = 0xFF000000u;

// A canvas on a bitmap opened at the first label, so that tile-only passes
// never start one.
class TLazyPainter {
 public:
  explicit TLazyPainter(QImage& Bitmap) : FBitmap(Bitmap) {}
  QPainter& operator*() {
    if (!FPainter) FPainter.emplace(&FBitmap);
    return *FPainter;
  }

 private:
  QImage& FBitmap;
  std::optional<QPainter> FPainter;
};

// The overlay a cell shows on top of its ground tile; false for none.
bool CellOverlay(int x, int y, int& Tile, const TStream*& Data) {
  if (IsCastleCell(x, y)) {
    const int Part = MapCells.Part[x][y];
    if (Part > 3) return false;
    Tile = CastleMapFirst + ObjectPartTileOffset[std::size_t(Part)];
    Data = &TileSets[TileSetIndexCastle].Data;
    return true;
  }
  if (IsVillageCell(x, y)) {
    Tile = BuildingVillage;
    Data = &TileSets[TileSetIndexBuildings].Data;
    return true;
  }
  return false;
}

}  // namespace

// Cell drawing with the bitmap's top-left standing at Origin of the map (pixels).
void DrawCellGround(int x, int y, int Scale, QImage& Bitmap, QPoint Origin) {
  int Tile = 0;
  const TStream* Data = nullptr;
  if (GetCellTile(x, y, Tile, Data) && Data)
    DrawTile(CellBoxOrigin(x, y, Scale) - Origin, Tile, Scale, Bitmap, *Data);
}

namespace {

bool DrawCellOverlay(int x, int y, int Scale, QImage& Bitmap, QPoint Origin) {
  int Tile = 0;
  const TStream* Data = nullptr;
  if (!CellOverlay(x, y, Tile, Data)) return false;
  DrawTile(CellBoxOrigin(x, y, Scale) - Origin, Tile, Scale, Bitmap, *Data);
  return true;
}

void DrawOverlaysInto(QImage& Bitmap, int Scale, QPoint Origin, const QRect* Area) {
  TLazyPainter Painter(Bitmap);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      if (Area) {
        int Tile = 0;
        const TStream* Data = nullptr;
        if (!CellOverlay(x, y, Tile, Data) ||
            !TileDrawnRect(CellBoxOrigin(x, y, Scale), Tile, Scale, *Data).intersects(*Area))
          continue;
      }
      if (DrawCellOverlay(x, y, Scale, Bitmap, Origin) && ViewMode == 1) {
        const QPoint Box = CellBoxOrigin(x, y, Scale) - Origin;
        PaintDomainNumber(*Painter, Box.x(), Box.y(), MapCells.Domain[x][y], Scale, false);
      }
    }
}

QRect CellBox(int x, int y, int Scale) {
  return QRect(CellBoxOrigin(x, y, Scale), QSize(TileWidth * Scale, TileHeight * Scale));
}

// Blacksmith cell of county d from the statistics, or none.
TPoint CurrentBlacksmith(int d) {
  const Acounty& County = Counties[std::size_t(d)];
  if (!County.Used || !InMap(County.BlacksmithPos.x, County.BlacksmithPos.y)) return {};
  return County.BlacksmithPos;
}

using TMarkers = std::array<TPoint, CountyCount + 1>;

// Paints into Scratch what a full render (tiles, overlays, the given
// markers, the Domain view's numbers) puts into the map rectangle Area.
void RenderArea(QImage& Scratch, const QRect& Area, int Scale, const TMarkers& Markers) {
  const QPoint Origin = Area.topLeft();
  const TStream& Buildings = TileSets[TileSetIndexBuildings].Data;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const QRect Box = CellBox(x, y, Scale);
      // Tiles rise above their box, never below or beside it.
      if (Box.right() < Area.left() || Box.left() > Area.right() || Box.top() > Area.bottom())
        continue;
      int Tile = 0;
      const TStream* Data = nullptr;
      if (GetCellTile(x, y, Tile, Data) && Data &&
          TileDrawnRect(Box.topLeft(), Tile, Scale, *Data).intersects(Area))
        DrawTile(Box.topLeft() - Origin, Tile, Scale, Scratch, *Data);
    }
  DrawOverlaysInto(Scratch, Scale, Origin, &Area);
  for (int d = 1; d <= CountyCount; ++d) {
    const TPoint At = Markers[std::size_t(d)];
    if (At.x >= 0)
      DrawTile(CellBoxOrigin(At.x, At.y, Scale) - Origin, BuildingBlacksmith, Scale, Scratch,
               Buildings);
  }
  if (ViewMode != 1) return;
  TLazyPainter Painter(Scratch);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x)
      if (CellBox(x, y, Scale).intersects(Area) && MapCells.Domain[x][y] != 0) {
        const QPoint Box = CellBoxOrigin(x, y, Scale) - Origin;
        PaintCountyNumber(*Painter, Box.x(), Box.y(), MapCells.Domain[x][y], Scale);
      }
}

constexpr std::array<std::uint32_t, 256> MaskPalette = [] {
  std::array<std::uint32_t, 256> p{};
  p.fill(0xFFFFFFFF);
  return p;
}();

// The pixels a marker on Cell covers get what a full render with Markers
// shows there; every other pixel of MapBitmap stays as it is.
void RepaintMarkerPixels(TPoint Cell, int Scale, const TMarkers& Markers) {
  const TStream& Buildings = TileSets[TileSetIndexBuildings].Data;
  const QPoint Pt = CellBoxOrigin(Cell.x, Cell.y, Scale);
  const QRect Area = TileDrawnRect(Pt, BuildingBlacksmith, Scale, Buildings) & MapBitmap.rect();
  if (Area.isEmpty()) return;
  QImage Mask(Area.size(), QImage::Format_RGB32);
  Mask.fill(0u);  // RGB32 keeps an opaque alpha byte: test the colour bits only
  DrawTileWithPalette(Pt - Area.topLeft(), BuildingBlacksmith, Scale, Mask, Buildings, MaskPalette);
  QImage Scratch(Area.size(), QImage::Format_RGB32);
  Scratch.fill(Black);
  RenderArea(Scratch, Area, Scale, Markers);
  for (int y = 0; y < Area.height(); ++y) {
    const auto* m = reinterpret_cast<const std::uint32_t*>(Mask.constScanLine(y));
    const auto* s = reinterpret_cast<const std::uint32_t*>(Scratch.constScanLine(y));
    auto* d = reinterpret_cast<std::uint32_t*>(MapBitmap.scanLine(Area.top() + y)) + Area.left();
    for (int x = 0; x < Area.width(); ++x)
      if (m[x] & 0xFFFFFFu) d[x] = s[x];
  }
}

}  // namespace

namespace {

// ---- Banded full render ----

// Columns [Left, Right) of one pixel row.
struct TSpan {
  int Left, Right;
};

// For every pixel row of the map at scale 1, the columns of [0, MapPixelWidth)
// that no cell's diamond covers. Diamonds cover whatever tile they hold, so
// these (and the boxes of cells that draw nothing) are all a render must clear.
const std::vector<std::vector<TSpan>>& UncoveredSpans() {
  static const std::vector<std::vector<TSpan>> Spans = [] {
    std::vector<std::vector<TSpan>> Covered(MapPixelHeight);
    for (int y = 0; y < MapSize; ++y)
      for (int x = 0; x < MapSize; ++x) {
        const QPoint Pt = CellBoxOrigin(x, y, 1);
        for (int r = 0; r < TileDiamondRows; ++r) {
          const int Left = Pt.x() + TileRowLeft(r);
          Covered[std::size_t(Pt.y() + r)].push_back({Left, Left + TileRowWidth(r)});
        }
      }
    std::vector<std::vector<TSpan>> Free(MapPixelHeight);
    for (std::size_t Row = 0; Row < Covered.size(); ++Row) {
      std::vector<TSpan>& Spans = Covered[Row];
      std::sort(Spans.begin(), Spans.end(), [](TSpan a, TSpan b) { return a.Left < b.Left; });
      int At = 0;
      for (const TSpan& s : Spans) {
        if (s.Left > At) Free[Row].push_back({At, s.Left});
        At = std::max(At, s.Right);
      }
      if (At < MapPixelWidth) Free[Row].push_back({At, MapPixelWidth});
    }
    return Free;
  }();
  return Spans;
}

// One cell's ground tile as the bands draw it; Data is null for a cell that
// draws nothing (its box is cleared instead).
struct TCellTile {
  QPoint Pt;
  int Tile = 0;
  const TStream* Data = nullptr;
  int Top = 0, Bottom = 0;  // pixel rows the tile (or the cleared box) reaches
};

std::vector<TCellTile> CellTiles(int Scale) {
  std::vector<TCellTile> Cells;
  Cells.reserve(MapSize * MapSize);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      TCellTile c;
      c.Pt = CellBoxOrigin(x, y, Scale);
      QRect Drawn;
      if (GetCellTile(x, y, c.Tile, c.Data) && c.Data)
        Drawn = TileDrawnRect(c.Pt, c.Tile, Scale, *c.Data);
      if (Drawn.isEmpty()) {
        c.Data = nullptr;
        Drawn = CellBox(x, y, Scale);
      }
      c.Top = Drawn.top();
      c.Bottom = Drawn.bottom();
      Cells.push_back(c);
    }
  return Cells;
}

void FillRow(std::uint32_t* Row, int Left, int Right, int Width) {
  Left = std::max(Left, 0);
  Right = std::min(Right, Width);
  if (Left < Right) std::fill(Row + Left, Row + Right, Black);
}

// Rows [Top, Bottom) of Bitmap: with Clear black where no diamond lands, then
// the tiles of the cells reaching into the band in cell order. Every pixel ends
// as a pass over the whole bitmap leaves it, since only those cells touch it.
void DrawBand(QImage& Bitmap, std::uint8_t* Bits, int Top, int Bottom, int Scale, bool Clear,
              const std::vector<TCellTile>& Cells) {
  const qsizetype Stride = Bitmap.bytesPerLine();
  const int Width = Bitmap.width();
  // A view of the band's rows in place: no copy, and each band clips to itself.
  QImage Band(Bits + Top * Stride, Width, Bottom - Top, Stride, Bitmap.format());
  auto Row = [&](int y) { return reinterpret_cast<std::uint32_t*>(Bits + y * Stride); };
  if (Clear) {
    const auto& Free = UncoveredSpans();
    for (int y = Top; y < Bottom; ++y) {
      if (y >= MapPixelHeight * Scale) {
        FillRow(Row(y), 0, Width, Width);
        continue;
      }
      for (const TSpan& s : Free[std::size_t(y / Scale)])
        FillRow(Row(y), s.Left * Scale,
                s.Right == MapPixelWidth ? Width : s.Right * Scale, Width);
    }
    for (const TCellTile& c : Cells)
      if (!c.Data && c.Top < Bottom && c.Bottom >= Top)
        for (int y = std::max(c.Top, Top); y <= std::min(c.Bottom, Bottom - 1); ++y)
          FillRow(Row(y), c.Pt.x(), c.Pt.x() + TileWidth * Scale, Width);
  }
  const QPoint Origin(0, Top);
  for (const TCellTile& c : Cells)
    if (c.Data && c.Top < Bottom && c.Bottom >= Top)
      DrawTile(c.Pt - Origin, c.Tile, Scale, Band, *c.Data);
}

int AutoBands() {
  const unsigned Cores = std::thread::hardware_concurrency();
  // Several bands a core, so that a slow band does not hold the others up.
  return Cores > 1 ? int(Cores) * 4 : 1;
}

// Every cell's ground tile into MapBitmap in Bands horizontal bands, worked
// off by at most one thread a core (the calling thread among them); with
// Clear, first black wherever no tile's diamond lands.
void DrawCells(int Scale, int Bands, bool Clear) {
  if (Scale < 1 || MapBitmap.isNull() || MapBitmap.depth() != 32) return;
  const std::vector<TCellTile> Cells = CellTiles(Scale);
  if (Clear) UncoveredSpans();
  // bits() once here: a shared bitmap detaches on this thread, never in a band.
  std::uint8_t* Bits = MapBitmap.bits();
  const int Height = MapBitmap.height();
  Bands = std::clamp(Bands > 0 ? Bands : AutoBands(), 1, std::max(Height, 1));
  const int Rows = (Height + Bands - 1) / Bands;
  Bands = (Height + Rows - 1) / Rows;  // no empty band at the end
  std::atomic<int> Next{0};
  auto Work = [&] {
    for (int b = Next++; b < Bands; b = Next++)
      DrawBand(MapBitmap, Bits, b * Rows, std::min((b + 1) * Rows, Height), Scale, Clear, Cells);
  };
  const unsigned Cores = std::max(std::thread::hardware_concurrency(), 1u);
  const int Threads = std::min(Bands, int(Cores));
  std::vector<std::jthread> Helpers;
  for (int t = 1; t < Threads; ++t) {
    try {
      Helpers.emplace_back(Work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the bands
    }
  }
  Work();
}

}  // namespace

void DrawMap(int Scale, int Bands) {
  if (!GraphicsReady()) return;
  DrawCells(Scale, Bands, false);
  // Every marker is under a fresh tile now.
  ResetRenderState();
}

void ClearAndDrawMap(int Scale, int Bands) {
  if (!GraphicsReady()) {
    MapBitmap.fill(Black);
    return;
  }
  DrawCells(Scale, Bands, true);
  ResetRenderState();
}

void DrawOverlays(int Scale) {
  if (!GraphicsReady()) return;
  DrawOverlaysInto(MapBitmap, Scale, QPoint(), nullptr);
}

void DrawBlacksmiths(int Scale) {
  if (!GraphicsReady()) return;
  TMarkers Now;
  for (int d = 1; d <= CountyCount; ++d) Now[std::size_t(d)] = CurrentBlacksmith(d);
  // A marker's extra rows reach into the cells above it, so a stale one is
  // undone pixel by pixel rather than by redrawing its cell alone.
  for (int d = 1; d <= CountyCount; ++d) {
    const TPoint Old = BlacksmithMarkers[std::size_t(d)];
    if (Old.x >= 0 && Old != Now[std::size_t(d)]) RepaintMarkerPixels(Old, Scale, Now);
  }
  for (int d = 1; d <= CountyCount; ++d)
    if (Now[std::size_t(d)].x >= 0) RepaintMarkerPixels(Now[std::size_t(d)], Scale, Now);
  BlacksmithMarkers = Now;
}

void RedrawCell(int x, int y, int Scale, QImage& Bitmap) {
  if (!GraphicsReady() || !InMap(x, y)) return;
  DrawCellGround(x, y, Scale, Bitmap, QPoint());
  DrawCellOverlay(x, y, Scale, Bitmap, QPoint());
  if (ViewMode == 1 && MapCells.Domain[x][y] != 0) {
    QPainter Painter(&Bitmap);
    const QPoint Box = CellBoxOrigin(x, y, Scale);
    PaintCountyNumber(Painter, Box.x(), Box.y(), MapCells.Domain[x][y], Scale);
  }
}

void DrawDomainNumber(int X, int Y, int Number, int Scale, bool Filled, QImage& Bitmap) {
  if (Number == 0 || Bitmap.isNull()) return;
  QPainter Painter(&Bitmap);
  PaintDomainNumber(Painter, X, Y, Number, Scale, Filled);
}

void DrawTraderNumber(int x, int y, int Filter, QImage& Bitmap, int Scale) {
  if (!GraphicsReady() || !InMap(x, y) || !IsTownCell(x, y)) return;
  const int Trader = MapCells.Value[x][y];
  if (Trader == 0 || (Filter != 0 && Trader != Filter)) return;
  QPainter Painter(&Bitmap);
  const QPoint Box = CellBoxOrigin(x, y, Scale);
  PaintTraderNumber(Painter, Box.x(), Box.y(), Trader, Scale);
}

void FillTileDiamond(QPoint Pt, std::uint32_t Colour, QImage& Bitmap) {
  if (Bitmap.isNull() || Bitmap.depth() != 32) return;
  for (int r = 0; r < TileDiamondRows; ++r) {
    const int y = Pt.y() + r;
    if (y < 0 || y >= Bitmap.height()) continue;
    const int x0 = std::max(Pt.x() + TileRowLeft(r), 0);
    const int x1 = std::min(Pt.x() + TileRowLeft(r) + TileRowWidth(r), Bitmap.width());
    auto* Row = reinterpret_cast<std::uint32_t*>(Bitmap.scanLine(y));
    if (x0 < x1) std::fill(Row + x0, Row + x1, Colour);
  }
}

void DrawTerrainTest() {
  if (!GraphicsReady() || TestBitmap.isNull()) return;
  TestBitmap.fill(Black);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x)
      FillTileDiamond(CellBoxOrigin(x, y, 1), MapCells.Flags[x][y] == FlagSea ? PalQuads[4]
                                                                              : PalQuads[3],
                      TestBitmap);
}

void DrawDomainTest() {
  if (!GraphicsReady() || TestBitmap.isNull()) return;
  TestBitmap.fill(Black);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const int Domain = MapCells.Domain[x][y];
      if (Domain != DomainNone && Domain != DomainNoMansLand)
        FillTileDiamond(CellBoxOrigin(x, y, 1), PalQuads[std::size_t(Domain)], TestBitmap);
    }
}
