/*
 * Rebuilds every cell-derived statistic in one row-by-row scan followed by post-passes.
 * RebuildMapStats keeps the old blacksmith cells in PrevBlacksmithPos and clears the tables and
 * StartDomain. The scan then sets both move costs, marks adjacency and counts each cell into its
 * county record. The post-passes depend on the scan and on their order: homes use the filled town
 * lists, roads use TownPos, and the blacksmith cost overwrites the move cost set in the scan.
 */
#include "U_df_stats.h"

#include "U_df_batch.h"
#include "U_df_model.h"
#include "U_df_path.h"

std::array<Acounty, CountyRecords> Counties;
std::array<TPoint, CountyCount + 1> PrevBlacksmithPos;
std::array<TTraderStops, TraderCount + 1> TraderStops;
std::array<TTraderTowns, TraderCount + 1> TraderTowns;
std::array<std::array<bool, CountyCount + 1>, CountyCount + 1> DomainAdjacency;

namespace {

constexpr int NoPos = -1;
constexpr int BlacksmithCost = 100;
// Town records and blacksmith neighbours compare the whole flags byte, so a cell with any extra
// flag fails there; Fields tests the FlagField bit alone.
constexpr std::uint8_t TownFlags = FlagTown, FieldFlags = FlagField;
constexpr int QuarryTile = 0, LumberTile = 20, MineTile = 30;

// Orthogonal neighbours in the order the adjacency and blacksmith scans use.
constexpr std::array<int, 4> NeighbourDx{0, 1, 0, -1};
constexpr std::array<int, 4> NeighbourDy{-1, 0, 1, 0};

bool IsMapCounty(int d) {
  return d >= 1 && d <= CountyCount;
}
bool IsTrader(int t) {
  return t >= 1 && t <= TraderCount;
}

bool IsTownRecordCell(int x, int y) {
  return MapCells.Flags[x][y] == TownFlags && MapCells.TileSet[x][y] == TileSetBuildings;
}

// A value that equals some trader's home; 0 always counts, since homes not yet chosen are 0.
bool IsTakenHome(int County) {
  if (County == 0)
    return true;
  for (int t = 1; t <= TraderCount; ++t)
    if (TraderTowns[t].Home == County)
      return true;
  return false;
}

void CountCell(int x, int y, int d) {
  Acounty& C = Counties[d];
  const std::uint8_t Flags = MapCells.Flags[x][y];
  const int Part = MapCells.Part[x][y];
  const int Marker = MapCells.Value[x][y];
  C.Used = 1;
  if (IsCastleCell(x, y)) {
    // Part 1 of a castle carries its start position number in Value; only part 0 increments
    // Castles, so each castle counts once.
    if (Part == 1 && Marker >= 1 && Marker <= StartPositionCount)
      StartDomain[Marker] = d;
    if (Part == 0) {
      ++C.Castles;  // byte counters wrap past 255, as the records hold them
      C.CastlePos = TPoint{x, y};
    }
  }
  if (Flags & FlagVillage)
    ++C.Villages;
  if (IsTownRecordCell(x, y)) {
    if (Part == 0) {
      ++C.Towns;
      C.TownPos = TPoint{x, y};
    }
    // Each marked town cell appends the county again, so one town can fill several town entries;
    // only parts 1..3 also become stops.
    if (IsTrader(Marker)) {
      AddTraderTown(Marker, d);
      if (Part >= 1 && Part <= 3) {
        AddTraderStop(Marker, d, Part);
        C.TownTrader[Part] = Marker;
      }
    }
  }
  if (IsResourceSiteCell(x, y)) {
    switch (MapCells.Tile[x][y]) {
      case QuarryTile:
        ++C.Quarries;
        break;
      case LumberTile:
        ++C.Lumbers;
        break;
      case MineTile:
        ++C.Mines;
        break;
      default:
        break;
    }
  }
  if (Flags & FlagField)
    ++C.Fields;
  if (Flags == 0 || Flags == FlagBorder)
    ++C.Greens;
}

// A candidate is an unflagged cell with an orthogonal neighbour of the same county whose flags are
// exactly the field flag.
bool IsBlacksmithCandidate(int x, int y, int d) {
  if (MapCells.Flags[x][y] != 0)
    return false;
  for (int k = 0; k < 4; ++k) {
    const int nx = x + NeighbourDx[k], ny = y + NeighbourDy[k];
    if (InMap(nx, ny) && MapCells.Domain[nx][ny] == d && MapCells.Flags[nx][ny] == FieldFlags)
      return true;
  }
  return false;
}

}  // namespace

void ResetCounty(Acounty& County) {
  // The name is moved out and back so that the value-initialised record clears only counts and
  // positions.
  std::string Name = std::move(County.Name);
  County = Acounty{};
  County.Name = std::move(Name);
}

void ResetCounties() {
  for (Acounty& C : Counties)
    ResetCounty(C);
}

void ResetAllTraderStops() {
  TraderStops.fill(TTraderStops{});
}

void ResetDomainAdjacency() {
  for (auto& Row : DomainAdjacency)
    Row.fill(false);
}

void ResetTraderTowns() {
  TraderTowns.fill(TTraderTowns{});
}

void ResetStatsState() {
  Counties.fill(Acounty{});
  PrevBlacksmithPos.fill(TPoint{NoPos, NoPos});
  ResetAllTraderStops();
  ResetDomainAdjacency();
  ResetTraderTowns();
}

void MarkDomainAdjacency(int x, int y) {
  if (!InMap(x, y))
    return;
  const int c = MapCells.Domain[x][y];
  if (!IsMapCounty(c))
    return;
  for (int k = 0; k < 4; ++k) {
    const int nx = x + NeighbourDx[k], ny = y + NeighbourDy[k];
    if (!InMap(nx, ny))
      continue;
    const int n = MapCells.Domain[nx][ny];
    // Only [c][n] is set here; [n][c] is set when the scan reaches the neighbour, so a full scan
    // leaves the table symmetric.
    if (IsMapCounty(n) && n != c)
      DomainAdjacency[c][n] = true;
  }
}

void AddTraderTown(int Trader, int County) {
  if (!IsTrader(Trader))
    return;
  for (std::int32_t& Town : TraderTowns[Trader].Towns)
    if (Town == 0) {
      Town = County;
      return;
    }
}

void AddTraderStop(int Trader, int County, int Part) {
  if (!IsTrader(Trader))
    return;
  TTraderStops& S = TraderStops[Trader];
  if (S.Count >= 0 && S.Count < int(S.Stops.size())) {
    S.Stops[S.Count] = TTraderStop{County, Part};
    ++S.Count;
  }
}

void ChooseTraderHomes() {
  for (int t = 1; t <= TraderCount; ++t) {
    TTraderTowns& T = TraderTowns[t];
    // Even entries first, then the odd ones from [3] once an empty entry
    // is met; after five tries the candidate stands even when taken.
    int i = 0, Slot = 0, Tries = 1;
    int Candidate = T.Towns[0];
    while (IsTakenHome(Candidate) && Tries <= 5) {
      i += 2;
      Candidate = T.Towns[i];
      Slot = i;
      if (Candidate <= 0)
        i = 1;
      ++Tries;
    }
    T.Home = Candidate;
    T.HomeIndex = Slot;
  }
}

void CountTraderTowns() {
  for (int t = 1; t <= TraderCount; ++t) {
    TTraderTowns& T = TraderTowns[t];
    T.Count = 0;
    while (T.Count < int(T.Towns.size()) && T.Towns[T.Count] != 0)
      ++T.Count;
  }
}

void FindTownRoads() {
  for (int d = 1; d <= CountyCount; ++d) {
    Acounty& C = Counties[d];
    C.TownRoadPos = TPoint{NoPos, NoPos};
    int RoadX = NoPos, RoadY = NoPos;
    // The found cell is kept only when FindRoadNear returns a positive result; otherwise the road
    // stays (-1, -1).
    if (C.Used && C.Towns > 0 && FindRoadNear(C.TownPos.x, C.TownPos.y, RoadX, RoadY) > 0)
      C.TownRoadPos = TPoint{RoadX, RoadY};
  }
}

void FindBlacksmiths() {
  std::array<int, CountyCount + 1> BestDistance;
  // MapSize is the starting bound, so only candidates nearer than that are chosen; strict < keeps
  // the first candidate in row-by-row order on ties.
  BestDistance.fill(MapSize);
  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      const int d = MapCells.Domain[x][y];
      if (!IsMapCounty(d) || !Counties[d].Used || !IsBlacksmithCandidate(x, y, d))
        continue;
      // A county without a town measures from (0, 0): its anchor is (-1, -1).
      const TPoint& Town = Counties[d].TownPos;
      const int Distance = ChebyshevDistance(x, y, Town.x + 1, Town.y + 1);
      if (Distance < BestDistance[d]) {
        BestDistance[d] = Distance;
        Counties[d].BlacksmithPos = TPoint{x, y};
      }
    }
}

void RecomputeMapStats() {
  if (DeferMapStats()) return;
  RebuildMapStats();
}

void RebuildMapStats() {
  for (int d = 1; d <= CountyCount; ++d)
    PrevBlacksmithPos[d] = Counties[d].BlacksmithPos;
  ResetCounties();
  ResetAllTraderStops();
  ResetDomainAdjacency();
  ResetTraderTowns();
  for (int k = 1; k <= StartPositionCount; ++k)
    StartDomain[k] = -1;

  for (int y = 0; y < MapSize; ++y)
    for (int x = 0; x < MapSize; ++x) {
      SetMoveCost(x, y);
      SetRoadMoveCost(x, y);
      MarkDomainAdjacency(x, y);
      const int d = MapCells.Domain[x][y];
      // Only DomainNone and numbers past the record array are left out of counting; the move costs
      // and adjacency above still cover every cell.
      if (d == DomainNone || d >= CountyRecords)  // no man's land 32 included
        continue;
      CountCell(x, y, d);
    }

  ChooseTraderHomes();
  CountTraderTowns();
  FindTownRoads();
  FindBlacksmiths();
  for (int d = 1; d <= CountyCount; ++d) {
    const TPoint& Smith = Counties[d].BlacksmithPos;
    // Set after the scan so that SetMoveCost cannot overwrite it; a county without a blacksmith
    // cell on the map leaves MoveMatrix alone.
    if (InMap(Smith.x, Smith.y))
      MoveMatrix[CellIndex(Smith.x, Smith.y)] = BlacksmithCost;
  }
}
