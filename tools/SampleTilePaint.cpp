/*
 * Paints tile pictures as palette indices on a TileCanvas and cuts finished tiles out of it.
 * Ground painters fill one cell's diamond through ForDiamond, mapping each pixel to cell
 * coordinates with PixelToCell to choose bands such as shore, furrow or road. Mark painters draw
 * over a ground painted first. Object painters work on a canvas of a whole multi-cell box and lay
 * grass under every cell before rock or buildings, so each piece CutTile later takes has its
 * diamond fully covered. Texture choices come from SampleHash with a salt, so the same arguments
 * give the same pixels.
 */
#include "SampleTilePaint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SamplePalette.h"

// Rows are stored Margin rows lower than their y, so y -Margin..Height+Margin-1 maps to storage
// rows 0..Height+2*Margin-1; every pixel starts at 0, the unpainted index.
TileCanvas::TileCanvas(int Width, int Height)
    : W(Width), H(Height), Px(std::size_t(Width) * std::size_t(Height + 2 * Margin), 0) {}

std::uint8_t TileCanvas::Get(int x, int y) const {
  // Reads outside the stored area give 0, so cutting near a canvas edge yields unpainted pixels
  // instead of failing.
  if (x < 0 || x >= W || y < -Margin || y >= H + Margin) return 0;
  return Px[std::size_t(y + Margin) * W + x];
}

void TileCanvas::Set(int x, int y, std::uint8_t Index) {
  // Writes outside are dropped, which lets discs, towers and roofs run past the canvas without
  // bounds checks of their own.
  if (x < 0 || x >= W || y < -Margin || y >= H + Margin) return;
  Px[std::size_t(y + Margin) * W + x] = Index;
}

SampleTileImage CutTile(const TileCanvas& Canvas, QPoint At, int Dir) {
  SampleTileImage Tile;
  Tile.Dir = Dir;
  Tile.Bytes.assign(TileDiamondSize, 0);
  for (int r = 0; r < TileDiamondRows; ++r)
    for (int i = 0; i < TileRowWidth(r); ++i)
      Tile.Bytes[TileRowStart(r) + i] = Canvas.Get(At.x() + TileRowLeft(r) + i, At.y() + r);
  const int Length = ExtraRowLength(Dir);
  std::vector<std::uint8_t> Rows;
  // Ex ends at the last row holding a nonzero pixel. With paint in rows 0 and 2 only, Ex is 3 and
  // the blank row 1 is kept, so the stored rows stay contiguous. A Length of 0 skips the loop and
  // leaves Ex at 0.
  for (int k = 0; k < MaxExtraRows && Length > 0; ++k) {
    bool Painted = false;
    for (int i = 0; i < Length; ++i) {
      const QPoint p = At + ExtraPixelPos(Dir, k, i);
      Rows.push_back(Canvas.Get(p.x(), p.y()));
      Painted = Painted || Rows.back() != 0;
    }
    if (Painted) Tile.Ex = k + 1;
  }
  // Only the first Ex rows of Length bytes are appended; rows read past the last painted one are
  // dropped.
  Tile.Bytes.insert(Tile.Bytes.end(), Rows.begin(), Rows.begin() + Tile.Ex * Length);
  return Tile;
}

CellUV PixelToCell(QPoint Box, int x, int y) {
  // The diamond is 58 pixels across and 30 high, centred on box pixel (29, 15). dx and dy scale
  // the pixel's centre to -1..1 across it, and the sums rotate them into u and v. The right corner
  // (dx 1, dy 0) becomes u 0.5, v -0.5; the bottom corner (dx 0, dy 1) becomes u 0.5, v 0.5.
  const double dx = (x - Box.x() + 0.5 - 29.0) / 29.0;
  const double dy = (y - Box.y() + 0.5 - 15.0) / 15.0;
  return {(dx + dy) / 2.0, (dy - dx) / 2.0};
}

QPoint CellToPixel(QPoint Box, double u, double v) {
  // Inverse of PixelToCell, floored to a whole pixel: u = v = 0 gives box pixel (29, 15).
  return {Box.x() + int(std::floor(29.0 + 29.0 * (u - v))),
          Box.y() + int(std::floor(15.0 + 15.0 * (u + v)))};
}

namespace {

// Distance in cell units from (u, v) to the segment from the middle to (mu, mv).
double DistanceToSpoke(CellUV p, double mu, double mv) {
  // t projects p onto the spoke and is clamped, so points beyond either end measure to the middle
  // or to (mu, mv).
  const double t = std::clamp((p.u * mu + p.v * mv) / (mu * mu + mv * mv), 0.0, 1.0);
  return std::hypot(p.u - t * mu, p.v - t * mv);
}

void PaintDisc(TileCanvas& C, QPoint Centre, int Radius, std::uint8_t Dark, std::uint8_t Light) {
  for (int dy = -Radius; dy <= Radius; ++dy)
    for (int dx = -Radius; dx <= Radius; ++dx)
      if (dx * dx + dy * dy <= Radius * Radius + Radius)
        C.Set(Centre.x() + dx, Centre.y() + dy, dx + dy < -Radius / 2 ? Light : Dark);
}

// Object boxes: 58 x 30 per cell of the side, the object's diamond inside.
struct ObjectBox {
  int Size, W, H;
  explicit ObjectBox(int s) : Size(s), W(58 * s), H(30 * s) {}
  // Object cell coordinates (U, V from 0 to Size, top corner 0, 0) to pixels.
  QPoint At(double U, double V) const {
    // The top corner sits at (W / 2, 0); each cell step moves 29 pixels sideways and 15 down.
    return {int(std::floor(W / 2.0 + 29.0 * (U - V))), int(std::floor(15.0 * (U + V)))};
  }
  // Lower edges of the object's diamond at column x.
  double Bottom(double x) const { return H - (H / 2.0) * std::abs(x - W / 2.0) / (W / 2.0); }
};

// Grass under the whole object: every cell's diamond, so no pixel of a cut tile stays unpainted.
void PaintObjectGrass(TileCanvas& C, const ObjectBox& B, int Season) {
  // Cell (dx, dy) has its box at (29 (dx - dy + Size - 1), 15 (dx + dy)). For Size 2 these are
  // (29, 0), (0, 15), (58, 15) and (29, 30), the offsets the pieces are cut at.
  for (int dx = 0; dx < B.Size; ++dx)
    for (int dy = 0; dy < B.Size; ++dy)
      PaintGrass(C, {29 * (dx - dy + B.Size - 1), 15 * (dx + dy)}, Season, 77);
}

}  // namespace

void PaintTextured(TileCanvas& C, QPoint Box, const std::array<std::uint8_t, 3>& Shades, int Salt) {
  ForDiamond(Box, [&](int x, int y) {
    // Hashing box-relative coordinates gives the same speckle for a Salt wherever the box lies.
    // Values 0..71 pick the first shade, 72..91 the second and 92..99 the third, about 72, 20 and
    // 8 percent.
    const std::uint32_t h = SampleHash(x - Box.x(), y - Box.y(), Salt) % 100;
    C.Set(x, y, Shades[h < 72 ? 0 : h < 92 ? 1 : 2]);
  });
}

void PaintGrass(TileCanvas& C, QPoint Box, int Season, int Salt) {
  PaintTextured(C, Box, {GrassShade(Season, 0), GrassShade(Season, 1), GrassShade(Season, 2)},
                Salt);
}

void PaintSea(TileCanvas& C, QPoint Box, int Salt) {
  PaintTextured(C, Box, {PalSea, PalSeaDeep, PalSeaLight}, Salt);
  ForDiamond(Box, [&](int x, int y) {
    const int bx = x - Box.x(), by = y - Box.y();
    // Every sixth row, shifted by Salt, can carry waves; hashing bx / 5 makes them runs of five
    // pixels, about one run in three.
    if ((by + Salt) % 6 == 0 && SampleHash(bx / 5, by, Salt) % 3 == 0) C.Set(x, y, PalSeaWave);
  });
}

void PaintCoast(TileCanvas& C, QPoint Box, const std::array<std::uint8_t, 9>& Pattern, int Season,
                int Salt) {
  PaintSea(C, Box, Salt);
  ForDiamond(Box, [&](int x, int y) {
    const CellUV p = PixelToCell(Box, x, y);
    // w, n, e and s are the pixel's distances in cell units from the four edges, 0 on that edge
    // and 1 on the opposite one. An edge neighbour's reach is its edge distance; a corner
    // neighbour's is the larger of two, so shore bends round the corner.
    const double w = p.u + 0.5, n = p.v + 0.5, e = 0.5 - p.u, s = 0.5 - p.v;
    // Distance to the land of each of the eight neighbours, in the pattern's order.
    const double Reach[9] = {std::max(w, n), n, std::max(e, n), w, 9.0, e,
                             std::max(w, s), s, std::max(e, s)};
    // d starts beyond any band, so with no 1 in Pattern (the centre's reach is 9 anyway) the tile
    // stays plain sea.
    double d = 9.0;
    for (int i = 0; i < 9; ++i)
      if (Pattern[i] == 1) d = std::min(d, Reach[i]);
    // Bands outward from the land: grass below 0.22, sand to 0.32, foam to 0.36, sea beyond.
    if (d < 0.22)
      C.Set(x, y, GrassShade(Season, SampleHash(x, y, Salt) % 5 == 0 ? 1 : 0));
    else if (d < 0.32)
      C.Set(x, y, SampleHash(x, y, Salt) % 4 == 0 ? PalSand + 1 : PalSand);
    else if (d < 0.36)
      C.Set(x, y, PalSeaFoam);
  });
}

void PaintField(TileCanvas& C, QPoint Box, int Season, int Salt) {
  ForDiamond(Box, [&](int x, int y) {
    const CellUV p = PixelToCell(Box, x, y);
    // (u + 0.5) runs 0..1 across the cell, so Furrow counts eight stripes along u in alternating
    // shades; a speck, about one pixel in nine, flips the shade.
    const int Furrow = int(std::floor((p.u + 0.5) * 8.0));
    const bool Speck = SampleHash(x, y, Salt) % 9 == 0;
    C.Set(x, y, FieldShade(Season, (Furrow + (Speck ? 1 : 0)) % 2));
  });
}

void PaintRoad(TileCanvas& C, QPoint Box, int Sides) {
  // Side midpoints in cell coordinates, in the order of the side bits 1, 2, 4 and 8.
  static const double Mid[4][2] = {{-0.5, 0}, {0, -0.5}, {0.5, 0}, {0, 0.5}};
  ForDiamond(Box, [&](int x, int y) {
    const CellUV p = PixelToCell(Box, x, y);
    double d = 9.0;
    for (int s = 0; s < 4; ++s)
      if (Sides & (1 << s)) d = std::min(d, DistanceToSpoke(p, Mid[s][0], Mid[s][1]));
    // Road core is 0.10 either side of a spoke, its edge out to 0.135. Salting with Sides gives
    // tiles with the same sides the same speckle; Sides 0 paints nothing.
    if (d < 0.10)
      C.Set(x, y, SampleHash(x, y, Sides) % 7 == 0 ? PalRoad + 1 : PalRoad);
    else if (d < 0.135)
      C.Set(x, y, PalRoadEdge);
  });
}

void PaintBorder(TileCanvas& C, QPoint Box, int SidesCode) {
  ForDiamond(Box, [&](int x, int y) {
    const CellUV p = PixelToCell(Box, x, y);
    // North lines lie within 0.075 of the v = -0.5 edge (bit 1), west lines of the u = -0.5 edge
    // (bit 2); the x test dashes them, six pixels on and three off.
    const bool North = (SidesCode & 1) && p.v + 0.5 < 0.075;
    const bool West = (SidesCode & 2) && p.u + 0.5 < 0.075;
    if ((North || West) && (x - Box.x()) / 3 % 3 != 2) C.Set(x, y, PalBoundary);
  });
}

void PaintTree(TileCanvas& C, QPoint Foot, int Radius, int Season) {
  PaintBlock(C, Foot.x() - 1, Foot.y(), 2, 3, PalTrunk);
  // The crown's centre is Radius + 2 above Foot, so the disc meets the top of the 3-pixel trunk.
  PaintDisc(C, {Foot.x(), Foot.y() - 2 - Radius}, Radius, ForestShade(Season, 0),
            ForestShade(Season, 1));
}

void PaintTrees(TileCanvas& C, QPoint Box, int Season, int Salt) {
  PaintGrass(C, Box, Season, Salt);
  // Back to front, so nearer trees overlap farther ones.
  static const double Spots[5][2] = {{-0.22, -0.22}, {0.18, -0.2}, {-0.2, 0.16}, {0.02, 0.0},
                                     {0.2, 0.2}};
  for (int i = 0; i < 5; ++i) {
    // Each spot shifts by -3..3 steps of 0.02 cell on u and v, and radii run 4..6, all fixed by
    // Salt and the tree's index.
    const double ju = int(SampleHash(Salt, i, 1) % 7 - 3) * 0.02;
    const double jv = int(SampleHash(Salt, i, 2) % 7 - 3) * 0.02;
    const int Radius = 4 + int(SampleHash(Salt, i, 3) % 3);
    PaintTree(C, CellToPixel(Box, Spots[i][0] + ju, Spots[i][1] + jv), Radius, Season);
  }
}

void PaintBlock(TileCanvas& C, int x, int yBottom, int Width, int Height, std::uint8_t Index) {
  for (int dy = 0; dy < Height; ++dy)
    for (int dx = 0; dx < Width; ++dx) C.Set(x + dx, yBottom - dy, Index);
}

void PaintHouse(TileCanvas& C, QPoint Foot, int HalfWidth, int WallHeight, std::uint8_t Roof,
                std::uint8_t Wall) {
  PaintBlock(C, Foot.x() - HalfWidth, Foot.y(), 2 * HalfWidth, WallHeight, Wall);
  // The door is at most 3 rows tall so it fits a low wall.
  PaintBlock(C, Foot.x() - 1, Foot.y(), 2, std::min(3, WallHeight), PalDoor);
  const int Eaves = Foot.y() - WallHeight;
  // Roof row t lies t pixels above the eaves and spans one pixel beyond each wall less t per side:
  // for HalfWidth 5 the eaves row is 12 pixels, the top row 2. Only the eaves row takes the roof
  // shade.
  for (int t = 0; t <= HalfWidth; ++t)
    for (int x = Foot.x() - HalfWidth - 1 + t; x < Foot.x() + HalfWidth + 1 - t; ++x)
      C.Set(x, Eaves - t, t == 0 ? PalRoof + 1 : Roof);
}

void PaintMountain(TileCanvas& C, int Size, int Season, int Salt) {
  const ObjectBox B(Size);
  PaintObjectGrass(C, B, Season);
  // A main peak and a lower shoulder, the ridge between them a little jagged.
  const double ApexX = B.W / 2.0 + int(SampleHash(Salt, Size, 4) % 13) - 6.0;
  const double ApexY = -10.0 - Size;
  // The shoulder stands a quarter box width right for odd Salt, left for even, and 9 pixels lower.
  const double SideX = ApexX + (Salt % 2 ? 1 : -1) * B.W / 4.0, SideY = ApexY + 9.0;
  auto Slope = [&](double PeakX, double PeakY, int x) {
    const double f = x < PeakX ? (PeakX - x) / PeakX : (x - PeakX) / (B.W - PeakX);
    return PeakY + (B.H / 2.0 - PeakY) * f;
  };
  // Snow reaches 9 pixels below the apex, 22 in season 3, plus 3 per cell: Size 2 in season 0
  // gives -12 + 9 + 6 = 3.
  const double Snow = ApexY + (Season == 3 ? 22.0 : 9.0) + 3.0 * Size;
  for (int x = 0; x < B.W; ++x) {
    // The smaller y of the two slopes is the higher, so the ridge follows whichever peak stands
    // above the column, jagged by 0..2 pixels per 3-pixel run.
    const double Ridge = std::min(Slope(ApexX, ApexY, x), Slope(SideX, SideY, x)) +
                         int(SampleHash(x / 3, Salt, 6) % 3);
    // Rock stops 3 pixels above the diamond's lower edge so grass shows at the foot.
    for (int y = int(std::ceil(Ridge)); y < B.Bottom(x + 0.5) - 3.0; ++y) {
      const bool Lit = x < ApexX + (y - ApexY) * 0.3;
      const std::uint32_t h = SampleHash(x, y, Salt) % 100;
      std::uint8_t Index = Lit ? PalRock + 1 : PalRock;
      if (h < 10) Index = PalRock + 2;
      if (h < 3) Index = PalRock + 3;
      if (y < Snow + int(SampleHash(x / 3, Salt, 5) % 4)) Index = PalRock + 4;
      C.Set(x, y, Index);
    }
  }
}

void PaintTown(TileCanvas& C, int Season) {
  const ObjectBox B(2);
  PaintObjectGrass(C, B, Season);
  // Pixels whose diamond distance from the box centre (58, 30) is under 0.45 form the paved
  // square.
  for (int y = 0; y < B.H; ++y)
    for (int x = 0; x < B.W; ++x)
      if (std::abs(x + 0.5 - 58.0) / 58.0 + std::abs(y + 0.5 - 30.0) / 30.0 < 0.45)
        C.Set(x, y, SampleHash(x, y, 9) % 5 == 0 ? PalStoneLight + 1 : PalQuarryStone);
  const std::uint8_t Roof = Season == 3 ? PalSnowRoof : PalRoof;
  // A church tower at the back, then rows of houses from back to front.
  const QPoint Tower = B.At(0.45, 0.45);
  PaintBlock(C, Tower.x() - 3, Tower.y(), 6, 16, PalStoneLight);
  for (int t = 0; t < 6; ++t) PaintBlock(C, Tower.x() - 3 + t / 2, Tower.y() - 16 - t, 6 - t, 1, Roof);
  static const double Spots[] = {0.35, 0.85, 1.35, 1.75};
  // Rows group spots by rounded 2 (U + V), from 1 for (0.35, 0.35) to 7 for (1.75, 1.75), so
  // houses are drawn back to front and nearer ones overlap.
  for (int Row = 0; Row < 7; ++Row)
    for (double U : Spots)
      for (double V : Spots) {
        if (int(std::lround((U + V) * 2)) != Row + 1) continue;
        // Of the spots, only (0.85, 0.85) is skipped for the square and only (0.35, 0.35) for the
        // tower.
        if (std::abs(U - 1.0) < 0.3 && std::abs(V - 1.0) < 0.3) continue;  // the square
        if (U < 0.5 && V < 0.5) continue;                                   // the tower
        const bool Dark = SampleHash(int(U * 4), int(V * 4), 3) % 2 == 0;
        PaintHouse(C, B.At(U, V), 5, 5, Dark && Season != 3 ? PalRoof + 1 : Roof,
                   Dark ? PalRoof + 3 : PalRoof + 2);
      }
}

void PaintCastle(TileCanvas& C, int Season, std::uint8_t Flag) {
  const ObjectBox B(2);
  PaintObjectGrass(C, B, Season);
  const double In = 0.3, Out = 2.0 - In;
  const QPoint T = B.At(In, In), L = B.At(In, Out), R = B.At(Out, In), Bt = B.At(Out, Out);
  const int WallHeight = 7;
  // Courtyard and walls: the inner diamond's upper edges carry the back walls, its lower edges the front.
  for (int x = L.x(); x <= R.x(); ++x) {
    // f is 0 at the left and right corners and 1 at the top corner's column. L and R share a y, so
    // Upper runs from it to the top corner and Lower to the bottom corner.
    const double f = x <= T.x() ? double(x - L.x()) / (T.x() - L.x()) : double(R.x() - x) / (R.x() - T.x());
    const int Upper = int(std::lround(L.y() + (T.y() - L.y()) * f));
    const int Lower = int(std::lround(L.y() + (Bt.y() - L.y()) * f));
    // Alternate 3-pixel columns rise 2 pixels higher to form crenels.
    const int Crenel = (x / 3) % 2 == 0 ? 2 : 0;
    for (int y = Upper - WallHeight - Crenel; y <= Upper; ++y) C.Set(x, y, PalStoneLight + 2);
    for (int y = Upper + 1; y < Lower - WallHeight; ++y)
      C.Set(x, y, SampleHash(x, y, 12) % 6 == 0 ? PalStoneLight + 2 : PalStoneLight + 1);
    for (int y = Lower - WallHeight - Crenel; y <= Lower; ++y)
      C.Set(x, y, y == Lower - WallHeight - Crenel ? PalStoneLight + 1 : PalStoneLight);
  }
  const std::uint8_t Roof = Season == 3 ? PalSnowRoof : PalRoof;
  auto Tower = [&](QPoint Foot, int Height) {
    // The base sits 2 pixels below Foot, the left two columns are shaded, a door sits halfway up,
    // and the roof narrows from 12 pixels by 2 per row.
    PaintBlock(C, Foot.x() - 5, Foot.y() + 2, 10, Height, PalStoneLight);
    PaintBlock(C, Foot.x() - 5, Foot.y() + 2, 2, Height, PalStoneLight + 1);
    PaintBlock(C, Foot.x() - 1, Foot.y() - Height / 2, 2, 3, PalDoor);
    for (int t = 0; t < 5; ++t)
      PaintBlock(C, Foot.x() - 6 + t, Foot.y() + 2 - Height - t, 12 - 2 * t, 1, Roof);
  };
  // Back and side towers go before the keep and the front tower after it, so nearer parts overlap
  // farther ones.
  Tower(T, 16);
  Tower(L, 16);
  Tower(R, 16);
  // The keep with its flag, then the front tower.
  const QPoint Keep = B.At(1.05, 1.05);
  PaintBlock(C, Keep.x() - 11, Keep.y(), 22, 20, PalStoneLight);
  PaintBlock(C, Keep.x() + 5, Keep.y(), 6, 20, PalStoneLight + 1);
  for (int x = Keep.x() - 11; x < Keep.x() + 11; x += 4) PaintBlock(C, x, Keep.y() - 20, 2, 2, PalStoneLight);
  PaintBlock(C, Keep.x() - 2, Keep.y(), 4, 6, PalDoor);
  PaintBlock(C, Keep.x(), Keep.y() - 20, 1, 9, PalDoor);
  // The flag hangs right of the upper end of the 9-pixel pole rising from the keep's top.
  PaintBlock(C, Keep.x() + 1, Keep.y() - 24, 7, 4, Flag);
  Tower(Bt, 12);
}
