#include "U_df_render.h"

#include <QPainter>

#include <algorithm>
#include <optional>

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

constexpr std::uint32_t Black = 0;  // the fill of a fresh map bitmap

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

void DrawMap(int Scale) {
  if (!GraphicsReady()) return;
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) DrawCellGround(x, y, Scale, MapBitmap, QPoint());
  // Every marker is under a fresh tile now.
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
