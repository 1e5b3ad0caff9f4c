#include "SampleMapPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>

#include "SampleHash.h"
#include "U_df_tilecatalog.h"

namespace {

// A roundish piece of land (or a lake) whose radius wobbles with the angle.
struct Blob {
  double cx, cy, r;
  double a1 = 0, f1 = 0, p1 = 0, a2 = 0, f2 = 0, p2 = 0;
  int County = -1;  // an islet's own county; -1: counties come from the seeds
  bool Holds(int x, int y) const {
    const double dx = x - cx, dy = y - cy, t = std::atan2(dy, dx);
    return std::hypot(dx, dy) < r + a1 * std::sin(f1 * t + p1) + a2 * std::sin(f2 * t + p2);
  }
};

struct Seed {
  int x, y, County;
};

struct Design {
  const char* Name;
  std::vector<Blob> Land, Lakes;
  std::vector<Seed> Seeds;
  int Mountains3, Mountains2, Forests;
  // The county whose castle stands on its county border on purpose: the ground there shows
  // the border, and the map check finds a castle to place again. 0: none, as the game wants.
  int BorderCastleCounty = 0;
};

const Design KorrinVale{"Korrin Vale",
                        {{31.5, 31.5, 24, 3, 3, 0.5, 2, 5, 1.3}, {7, 57, 2.6}},
                        {{40, 23, 2.6}},
                        {{20, 14, 1}, {33, 11, 2}, {45, 16, 3}, {14, 27, 4}, {27, 24, 5},
                         {40, 29, 6}, {52, 32, 7}, {19, 42, 8}, {33, 40, 9}, {46, 46, DomainNoMansLand}},
                        2, 4, 10};

const Design Duskmarch{"Duskmarch",
                       {{20, 27, 17, 2, 4, 0.2, 1.5, 7, 2.0}, {45, 38, 15, 2, 3, 1.0, 1.5, 6, 0.4}},
                       {{50, 42, 2.4}},
                       {{10, 18, 1}, {20, 13, 2}, {30, 16, 3}, {8, 28, 4}, {18, 24, 5},
                        {28, 26, 6}, {12, 38, 7}, {22, 36, 8}, {32, 34, 9}, {40, 27, 10},
                        {51, 27, 11}, {57, 36, 12}, {42, 38, 13}, {52, 44, 14}, {38, 48, 15},
                        {47, 50, 16}, {33, 45, DomainNoMansLand}},
                       2, 5, 14};

const Design Thornfell{"Thornfell",
                       {{32, 30, 14, 1.5, 3, 0.7, 1, 5, 2.2}},
                       {},
                       {{24, 21, 1}, {38, 20, 2}, {21, 34, 3}, {33, 40, 4}, {30, 29, 5},
                        {43, 32, DomainNoMansLand}},
                       1, 2, 5};

const Design Saltisle{"Saltisle", {{30, 34, 7.5, 1, 3, 0.3}}, {}, {{27, 31, 1}, {33, 37, 2}}, 0, 0, 2, 2};

enum class Use : std::uint8_t { Sea, Grass, Town, Castle, Road, Mountain, Forest, Field, Village, Site };

constexpr int Dx[4] = {-1, 0, 1, 0}, Dy[4] = {0, -1, 0, 1};

bool OnMap(int x, int y) { return x >= 0 && x < MapSize && y >= 0 && y < MapSize; }

int Chebyshev(int ax, int ay, int bx, int by) { return std::max(std::abs(ax - bx), std::abs(ay - by)); }

class Planner {
 public:
  Planner(const Design& D, SamplePlan& P) : D(D), P(P) {}

  void Run() {
    Shape();
    Counties();
    for (const Seed& s : D.Seeds)
      if (s.County >= 1 && s.County <= CountyCount) PlaceTownAndCastle(s);
    LayRoads();
    PlaceMountains();
    PlaceForests();
    PlaceFields();
    PlaceVillagesAndSites();
  }

 private:
  const Design& D;
  SamplePlan& P;
  std::array<std::array<Use, MapSize>, MapSize> U{};
  std::array<std::array<bool, MapSize>, MapSize> Reserved{};
  std::vector<TPoint> Doors;  // by town: the one road cell every road to the town starts from

  bool Land(int x, int y) const { return OnMap(x, y) && U[x][y] != Use::Sea; }
  bool Free(int x, int y) const { return OnMap(x, y) && U[x][y] == Use::Grass && !Reserved[x][y]; }

  int LandNeighbours(int x, int y) const {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += Land(x + Dx[d], y + Dy[d]);
    return n;
  }

  // Land from the blobs, kept two cells off the map's edge, then smoothed:
  // spits of land and notches of sea give coasts no piece fits.
  void Shape() {
    for (int x = 2; x < MapSize - 2; ++x)
      for (int y = 2; y < MapSize - 2; ++y) {
        bool L = std::any_of(D.Land.begin(), D.Land.end(), [&](const Blob& b) { return b.Holds(x, y); });
        L = L && std::none_of(D.Lakes.begin(), D.Lakes.end(), [&](const Blob& b) { return b.Holds(x, y); });
        U[x][y] = L ? Use::Grass : Use::Sea;
      }
    for (int Pass = 0; Pass < 3; ++Pass)
      for (int x = 2; x < MapSize - 2; ++x)
        for (int y = 2; y < MapSize - 2; ++y) {
          const int n = LandNeighbours(x, y);
          if (U[x][y] == Use::Grass && n < 2) U[x][y] = Use::Sea;
          else if (U[x][y] == Use::Sea && n >= 3) U[x][y] = Use::Grass;
        }
  }

  void Counties() {
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y) {
        int& c = P.County[x][y];
        c = SampleSea;
        if (!Land(x, y)) continue;
        for (const Blob& b : D.Land)
          if (b.County >= 0 && b.Holds(x, y)) c = b.County;
        if (c != SampleSea) continue;
        int Best = 1 << 30;
        for (const Seed& s : D.Seeds) {
          const int d = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
          if (d < Best) Best = d, c = s.County;
        }
      }
  }

  // A 2x2 block of one county, free, with free land all round it for roads;
  // with SharedRing that land may also lie round another object.
  bool BlockFits(int x, int y, int County, bool SharedRing = false) const {
    for (int cx = x - 1; cx <= x + 2; ++cx)
      for (int cy = y - 1; cy <= y + 2; ++cy) {
        const bool Inner = cx >= x && cx <= x + 1 && cy >= y && cy <= y + 1;
        if (!Free(cx, cy) && (Inner || !SharedRing || !OnMap(cx, cy) || U[cx][cy] != Use::Grass)) return false;
        if (Inner && P.County[cx][cy] != County) return false;
      }
    return true;
  }

  void Occupy(int x, int y, int Size, Use What) {
    for (int cx = x - 1; cx <= x + Size; ++cx)
      for (int cy = y - 1; cy <= y + Size; ++cy) {
        if (!OnMap(cx, cy)) continue;
        if (cx >= x && cx < x + Size && cy >= y && cy < y + Size) U[cx][cy] = What;
        Reserved[cx][cy] = true;
      }
  }

  // Block origins of the county, nearest the seed first.
  std::vector<TPoint> BlocksOf(const Seed& s, bool SharedRing = false) const {
    std::vector<TPoint> Blocks;
    for (int x = 1; x < MapSize - 2; ++x)
      for (int y = 1; y < MapSize - 2; ++y)
        if (BlockFits(x, y, s.County, SharedRing)) Blocks.push_back({x, y});
    std::stable_sort(Blocks.begin(), Blocks.end(), [&](const TPoint& a, const TPoint& b) {
      return std::hypot(a.x + 0.5 - s.x, a.y + 0.5 - s.y) < std::hypot(b.x + 0.5 - s.x, b.y + 0.5 - s.y);
    });
    return Blocks;
  }

  // Town next to the seed; castle a few cells away (in a crowded county closer,
  // the two sharing land for roads); traders and start positions on their parts.
  void PlaceTownAndCastle(const Seed& s) {
    const std::vector<TPoint> Blocks = BlocksOf(s);
    if (Blocks.empty()) return;
    SampleObject Town{Blocks.front().x, Blocks.front().y, s.County, {}};
    const int c = s.County;
    Town.Marker[1] = (c - 1) % TraderCount + 1;
    if (c % 3 == 0) Town.Marker[2] = (c + 3) % TraderCount + 1;
    if (c % 2 == 0) Town.Marker[3] = (c + 2) % TraderCount + 1;
    Occupy(Town.x, Town.y, 2, Use::Town);
    P.Towns.push_back(Town);
    Doors.push_back(DoorOf(Town));
    for (const bool Shared : {false, true})
      for (const TPoint& b : BlocksOf(s, Shared)) {
        if (Chebyshev(b.x, b.y, Town.x, Town.y) < (Shared ? 3 : 4) || OnCountyEdge(b) != (c == D.BorderCastleCounty))
          continue;
        SampleObject Castle{b.x, b.y, c, {}};
        if (c <= StartPositionCount) Castle.Marker[1] = c;
        Occupy(Castle.x, Castle.y, 2, Use::Castle);
        P.Castles.push_back(Castle);
        return;
      }
  }

  static std::vector<TPoint> Beside(const SampleObject& o) {
    return {{o.x - 1, o.y}, {o.x - 1, o.y + 1}, {o.x, o.y - 1}, {o.x + 1, o.y - 1},
            {o.x + 2, o.y}, {o.x + 2, o.y + 1}, {o.x, o.y + 2}, {o.x + 1, o.y + 2}};
  }

  // Units cannot cross no man's land, so no road may run there.
  bool RoadMayPass(int x, int y) const {
    return Land(x, y) && P.County[x][y] <= CountyCount && (U[x][y] == Use::Grass || U[x][y] == Use::Road);
  }

  // East or south of the town, where the editor looks for the town's road first; in the
  // town's own county where it can be.
  TPoint DoorOf(const SampleObject& t) const {
    const std::vector<TPoint> Cells = Beside(t);
    static constexpr int EastAndSouthFirst[8] = {4, 5, 6, 7, 0, 1, 2, 3};
    for (const bool OwnCounty : {true, false})
      for (const int i : EastAndSouthFirst) {
        const TPoint& c = Cells[i];
        if (RoadMayPass(c.x, c.y) && (!OwnCounty || P.County[c.x][c.y] == t.County)) return c;
      }
    return Cells[4];
  }

  // A castle's ground on a county border would get a border tile, which no castle may stand on.
  bool OnCountyEdge(const TPoint& b) const {
    for (int p = 0; p < 4; ++p)
      if (AtCountyEdge(b.x + p % 2, b.y + p / 2)) return true;
    return false;
  }

  // Cheapest way over land from one of the cells Starts to one of Goals, preferring
  // roads already laid and keeping off the shore; nothing when there is none.
  void Connect(const std::vector<TPoint>& Starts, const std::vector<TPoint>& Goals) {
    std::array<std::array<int, MapSize>, MapSize> Cost, From;
    for (auto& col : Cost) col.fill(1 << 30);
    for (auto& col : From) col.fill(-1);
    using Item = std::pair<int, int>;  // cost, cell
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> Open;
    for (const TPoint& p : Starts)
      if (RoadMayPass(p.x, p.y)) Cost[p.x][p.y] = 0, Open.push({0, p.x * MapSize + p.y});
    std::array<std::array<bool, MapSize>, MapSize> Goal{};
    for (const TPoint& p : Goals)
      if (OnMap(p.x, p.y)) Goal[p.x][p.y] = true;
    int End = -1;
    while (!Open.empty()) {
      const auto [c, cell] = Open.top();
      Open.pop();
      const int x = cell / MapSize, y = cell % MapSize;
      if (c > Cost[x][y]) continue;
      if (Goal[x][y]) { End = cell; break; }
      for (int d = 0; d < 4; ++d) {
        const int nx = x + Dx[d], ny = y + Dy[d];
        if (!RoadMayPass(nx, ny)) continue;
        const int Step = U[nx][ny] == Use::Road ? 1 : 3 + (LandNeighbours(nx, ny) < 4 ? 3 : 0);
        if (c + Step < Cost[nx][ny]) {
          Cost[nx][ny] = c + Step;
          From[nx][ny] = cell;
          Open.push({c + Step, nx * MapSize + ny});
        }
      }
    }
    for (int cell = End; cell >= 0; cell = From[cell / MapSize][cell % MapSize]) {
      const int x = cell / MapSize, y = cell % MapSize;
      if (U[x][y] != Use::Road) P.Roads.push_back({x, y});
      U[x][y] = Use::Road;
    }
  }

  bool Adjacent(int a, int b) const {
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y)
        if (P.County[x][y] == a)
          for (int d = 0; d < 4; ++d) {
            const int nx = x + Dx[d], ny = y + Dy[d];
            if (OnMap(nx, ny) && P.County[nx][ny] == b) return true;
          }
    return false;
  }

  // Each town's door to its castle, then the doors of the towns of every two
  // touching counties (nearest pairs first): one road network, on which the
  // editor finds an unbroken road between any two neighbours.
  void LayRoads() {
    for (int t = 0; t < int(P.Towns.size()); ++t)
      for (const SampleObject& c : P.Castles)
        if (c.County == P.Towns[t].County) Connect({Doors[t]}, Beside(c));
    struct Edge { int d, a, b; };
    std::vector<Edge> Edges;
    for (int a = 0; a < int(P.Towns.size()); ++a)
      for (int b = a + 1; b < int(P.Towns.size()); ++b)
        if (Adjacent(P.Towns[a].County, P.Towns[b].County))
          Edges.push_back({Chebyshev(P.Towns[a].x, P.Towns[a].y, P.Towns[b].x, P.Towns[b].y), a, b});
    std::stable_sort(Edges.begin(), Edges.end(), [](const Edge& l, const Edge& r) { return l.d < r.d; });
    for (const Edge& e : Edges) Connect({Doors[e.a]}, {Doors[e.b]});
  }

  // Free cells in an order that scatters them over the map.
  std::vector<TPoint> Scattered(int Salt) const {
    std::vector<TPoint> Cells;
    for (int x = 0; x < MapSize; ++x)
      for (int y = 0; y < MapSize; ++y)
        if (Free(x, y)) Cells.push_back({x, y});
    std::stable_sort(Cells.begin(), Cells.end(), [Salt](const TPoint& a, const TPoint& b) {
      return SampleHash(a.x, a.y, Salt) < SampleHash(b.x, b.y, Salt);
    });
    return Cells;
  }

  bool SquareFree(int x, int y, int Size) const {
    for (int cx = x - 1; cx <= x + Size; ++cx)
      for (int cy = y - 1; cy <= y + Size; ++cy) {
        const bool Inner = cx >= x && cx < x + Size && cy >= y && cy < y + Size;
        if (Inner ? !Free(cx, cy) : (OnMap(cx, cy) && U[cx][cy] != Use::Grass && U[cx][cy] != Use::Sea &&
                                     U[cx][cy] != Use::Road))
          return false;
      }
    return true;
  }

  void PlaceMountains() {
    int Placed3 = 0, Placed2 = 0;
    for (const TPoint& p : Scattered(101)) {
      const int Size = Placed3 < D.Mountains3 ? 3 : 2;
      if (Placed3 >= D.Mountains3 && Placed2 >= D.Mountains2) break;
      if (!SquareFree(p.x, p.y, Size)) continue;
      P.Mountains.push_back({p.x, p.y, Size, Size == 2 ? Placed2 % 4 : 0});
      Occupy(p.x, p.y, Size, Use::Mountain);
      (Size == 3 ? Placed3 : Placed2)++;
    }
  }

  void PlaceForests() {
    const std::vector<TPoint> Centres = Scattered(202);
    for (int f = 0; f < D.Forests && f < int(Centres.size()); ++f) {
      const TPoint c = Centres[f];
      const double Radius = 1.2 + (SampleHash(c.x, c.y, 3) % 15) / 10.0;
      for (int x = c.x - 3; x <= c.x + 3; ++x)
        for (int y = c.y - 3; y <= c.y + 3; ++y)
          if (Free(x, y) && std::hypot(x - c.x, y - c.y) <= Radius) {
            U[x][y] = Use::Forest;
            P.Forests.push_back({x, y});
          }
    }
  }

  // A Width x Height field of the town's county, nearest rings first; false when none fits.
  bool PlaceField(const SampleObject& t, int Width, int Height, int MaxReach) {
    for (int Reach = 2; Reach <= MaxReach; ++Reach)
      for (int x = t.x - Reach; x <= t.x + Reach; ++x)
        for (int y = t.y - Reach; y <= t.y + Reach; ++y) {
          bool Fits = true;
          for (int dx = 0; dx < Width; ++dx)
            for (int dy = 0; dy < Height; ++dy)
              Fits = Fits && Free(x + dx, y + dy) && P.County[x + dx][y + dy] == t.County;
          if (!Fits) continue;
          for (int dx = 0; dx < Width; ++dx)
            for (int dy = 0; dy < Height; ++dy) {
              U[x + dx][y + dy] = Use::Field;
              P.Fields.push_back({x + dx, y + dy});
            }
          return true;
        }
    return false;
  }

  // A 3 x 2 field near each town; the game wants fields in every county, so a
  // crowded one takes a smaller patch farther off.
  void PlaceFields() {
    for (const SampleObject& t : P.Towns)
      if (!PlaceField(t, 3, 2, 6) && !PlaceField(t, 2, 2, MapSize)) PlaceField(t, 1, 1, MapSize);
  }

  bool AtCountyEdge(int x, int y) const {
    return (x > 0 && Land(x - 1, y) && P.County[x - 1][y] != P.County[x][y]) ||
           (y > 0 && Land(x, y - 1) && P.County[x][y - 1] != P.County[x][y]);
  }

  // Cows in a field west or north of a village or mine walk through it in the game.
  bool BesideFieldWestOrNorth(int x, int y) const {
    return (x > 0 && U[x - 1][y] == Use::Field) || (y > 0 && U[x][y - 1] == Use::Field);
  }

  // The four villages and the two resource sites the game wants in a county
  // (one village at its edge where it can): a lumber camp, and a quarry or a
  // mine in turn.
  void PlaceVillagesAndSites() {
    constexpr int VillagesPerCounty = 4;
    const std::vector<TPoint> Cells = Scattered(303);
    for (const SampleObject& t : P.Towns) {
      const int SiteTiles[2] = {BuildingLumberCamp, t.County % 2 ? BuildingQuarry : BuildingMine};
      int Villages = 0, Sites = 0;
      bool Edge = false;
      for (int Round = 0; Round < 2; ++Round)
        for (const TPoint& p : Cells) {
          if (!Free(p.x, p.y) || P.County[p.x][p.y] != t.County) continue;
          const bool Clips = BesideFieldWestOrNorth(p.x, p.y);
          if (Sites < 2 && !(Clips && SiteTiles[Sites] == BuildingMine)) {
            P.Sites.push_back({p.x, p.y, SiteTiles[Sites++]});
            U[p.x][p.y] = Use::Site;
          } else if (Villages < VillagesPerCounty && !Clips && (Edge || Round == 1 || AtCountyEdge(p.x, p.y))) {
            Edge = Edge || AtCountyEdge(p.x, p.y);
            P.Villages.push_back({p.x, p.y});
            U[p.x][p.y] = Use::Village;
            ++Villages;
          }
        }
    }
  }
};

}  // namespace

SamplePlan PlanSampleSlot(int Slot) {
  static const Design* const Lands[6] = {&KorrinVale, &Duskmarch, nullptr, nullptr, &Thornfell, &Saltisle};
  SamplePlan P;
  for (auto& col : P.County) col.fill(SampleSea);
  const Design* D = Slot >= 0 && Slot < 6 ? Lands[Slot] : nullptr;
  if (D) {
    P.Name = D->Name;
    P.Kind = SampleSlotKind::Land;
    Planner(*D, P).Run();
  } else if (Slot == 2 || (Slot >= 6 && Slot % 2 == 0)) {
    P.Name = Slot == 2 ? "Open Sea" : "Sea " + std::to_string(Slot);
    P.Kind = SampleSlotKind::AllSea;
  } else {
    P.Name = Slot == 3 ? "Empty" : "Empty " + std::to_string(Slot);
    P.Kind = SampleSlotKind::Empty;
    for (auto& col : P.County) col.fill(0);
  }
  return P;
}
