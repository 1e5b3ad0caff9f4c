#include "U_df_traders.h"

#include <algorithm>
#include <climits>

#include "U_df_model.h"
#include "U_df_path.h"
#include "U_df_stats.h"

namespace {

constexpr int SlotCount = 3;
constexpr int TownListSize = 16;        // entries of TTraderTowns.Towns
constexpr int RoadWayLimit = 150;       // points of a roads-only way before any land is tried
constexpr int AIScoreLimit = 128;       // only scores below this count
constexpr int AIStartPenalty = 40, AIOddBonus = 10;
constexpr int CountySetBits = 32;

bool IsTrader(int Trader) { return Trader >= 1 && Trader <= TraderCount; }
bool IsStartPosition(int Position) { return Position >= 1 && Position <= StartPositionCount; }
bool IsMapCounty(int Domain) { return Domain >= 1 && Domain <= CountyCount; }

// The record of a county number, or none outside the records.
Acounty* CountyRecord(int Domain) {
  return Domain >= 0 && Domain < CountyRecords ? &Counties[std::size_t(Domain)] : nullptr;
}

// Part k (0..3) of the 2x2 town whose part 0 is Anchor.
TPoint TownPart(TPoint Anchor, int Part) { return {Anchor.x + Part % 2, Anchor.y + Part / 2}; }

// Markers onto town parts 1, 2, 3 (Values[1..3]), then the recompute.
void WriteTownMarkers(TPoint Anchor, const std::array<std::int32_t, SlotCount + 1>& Values) {
  for (int k = 1; k <= SlotCount; ++k) {
    const TPoint Cell = TownPart(Anchor, k);
    SetCellValue(CurrentMap, IsTrader(Values[k]) ? Values[k] : 0, Cell.x, Cell.y);
  }
  RecomputeMapStats();
}

// The anchor of the county's one town, when the county is in use, has exactly
// one town and that town's part 0 still stands at TownPos.
bool OneTownAnchor(int Domain, TPoint& Anchor) {
  const Acounty* C = CountyRecord(Domain);
  if (!C || !C->Used || C->Towns != 1) return false;
  const TPoint P = C->TownPos;
  if (!InMap(P.x, P.y) || !IsTownCell(P.x, P.y) || MapCells.Part[P.x][P.y] != 0 ||
      MapCells.Domain[P.x][P.y] != Domain)
    return false;
  Anchor = P;
  return true;
}

// The first castle part-1 cell, x outer and y inner, that Match accepts.
template <class TMatch>
bool FindCastlePartOne(TMatch Match, int& X, int& Y) {
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y)
      if (IsCastleCell(x, y) && MapCells.Part[x][y] == 1 && Match(x, y)) {
        X = x;
        Y = y;
        return true;
      }
  return false;
}

TPoint TownRoadOf(int County) {
  const Acounty* C = CountyRecord(County);
  return C ? C->TownRoadPos : TPoint{};
}

// The way between two road cells, one line a point from the cell after From
// to To. Along roads first; a roads-only way of more than RoadWayLimit points
// gives way to the one over any land, whatever that gives.
void AddWay(TStringList& List, const std::string& Name, TPoint From, TPoint To) {
  int OffRoad = 0;
  int Points = PathBetween(From, To, OffRoad, true);
  if (Points > RoadWayLimit) Points = PathBetween(From, To, OffRoad, false);
  for (int i = Points - 1; i >= 0; --i) List.push_back(Name + "=" + FormatPoint(PathPoints[i]));
}

struct TClimateBand {
  int Last;  // highest county number of the band
  const char* Text;
  int SummerRow, WinterRow;
};
constexpr std::array<TClimateBand, 5> ClimateBands{{{3, "0..3", 0, 2},
                                                    {5, "4,5", 1, 3},
                                                    {9, "6..9", 6, 4},
                                                    {11, "10,11", 2, 5},
                                                    {INT_MAX, "12+", 8, 7}}};
constexpr int ClimateOtherSeasonRow = 2;

}  // namespace

TCountySet CountySet(std::initializer_list<int> Numbers) {
  TCountySet Set = 0;
  for (int n : Numbers)
    if (n >= 0 && n < CountySetBits) Set |= TCountySet(1) << n;
  return Set;
}

bool InCountySet(TCountySet Set, int Number) {
  return Number >= 0 && Number < CountySetBits && ((Set >> Number) & 1) != 0;
}

// ---- Trader slots ----

int FirstFreeTownTrader(int Domain) {
  const Acounty* C = CountyRecord(Domain);
  if (!C) return -1;
  for (int k = 1; k <= SlotCount; ++k)
    if (C->TownTrader[k] == 0) return k;
  return -1;
}

bool TownHasTrader(int Domain, int Trader) {
  const Acounty* C = CountyRecord(Domain);
  if (!C || !IsTrader(Trader)) return false;
  return std::find(C->TownTrader.begin() + 1, C->TownTrader.end(), Trader) != C->TownTrader.end();
}

int CountTownTraders(int Domain) {
  const Acounty* C = CountyRecord(Domain);
  if (!C) return 0;
  return int(std::count_if(C->TownTrader.begin() + 1, C->TownTrader.end(),
                           [](std::int32_t v) { return v > 0; }));
}

void WriteTownTraders(int Domain) {
  const Acounty* C = CountyRecord(Domain);
  if (!C || !InMap(C->TownPos.x, C->TownPos.y)) return;
  const std::array<std::int32_t, SlotCount + 1> Slots = C->TownTrader;  // the recompute rebuilds them
  WriteTownMarkers(C->TownPos, Slots);
}

void RemoveTownTrader(int Domain, int Trader) {
  Acounty* C = CountyRecord(Domain);
  if (!C || !IsTrader(Trader)) return;
  for (int k = 1; k <= SlotCount; ++k)
    if (C->TownTrader[k] == Trader) {
      C->TownTrader[k] = 0;
      WriteTownTraders(Domain);
      return;
    }
}

// ---- Town values ----

void SetTownValues(int V1, int V2, int V3, int Domain) {
  TPoint Anchor;
  if (OneTownAnchor(Domain, Anchor)) WriteTownMarkers(Anchor, {0, V1, V2, V3});
}

void GetTownValues(int& V1, int& V2, int& V3, int Domain) {
  std::array<int, SlotCount + 1> V{};
  TPoint Anchor;
  if (OneTownAnchor(Domain, Anchor))
    for (int k = 1; k <= SlotCount; ++k) {
      const TPoint Cell = TownPart(Anchor, k);
      if (InMap(Cell.x, Cell.y)) V[k] = MapCells.Value[Cell.x][Cell.y];
    }
  V1 = V[1];
  V2 = V[2];
  V3 = V[3];
}

// ---- Start positions ----

void ClearStartPosition(int Position) {
  if (!IsStartPosition(Position)) return;
  int x = 0, y = 0;
  if (!FindCastlePartOne([&](int cx, int cy) { return MapCells.Value[cx][cy] == Position; }, x, y))
    return;
  SetCellValue(CurrentMap, 0, x, y);
  RecomputeMapStats();
}

int SetStartPosition(int Position, int Domain) {
  if (!IsStartPosition(Position) || !CountyRecord(Domain)) return -1;
  int x = 0, y = 0;
  if (!FindCastlePartOne([&](int cx, int cy) { return MapCells.Domain[cx][cy] == Domain; }, x, y))
    return -1;
  SetCellValue(CurrentMap, Position, x, y);
  StartDomain[Position] = Domain;
  RecomputeMapStats();
  return 1;
}

bool HasStartCastle(int Domain) {
  if (!CountyRecord(Domain)) return false;
  int x = 0, y = 0;
  return FindCastlePartOne([&](int cx, int cy) { return MapCells.Domain[cx][cy] == Domain; }, x, y);
}

bool IsStartDomain(int Domain) {
  if (!CountyRecord(Domain)) return false;
  return std::find(StartDomain.begin() + 1, StartDomain.end(), Domain) != StartDomain.end();
}

// ---- Computer player ----

bool AdjacentToSet(int Domain, TCountySet Set) {
  if (!IsMapCounty(Domain)) return false;
  for (int i = 1; i <= CountyCount; ++i)
    if (InCountySet(Set, i) && DomainAdjacency[Domain][i]) return true;
  return false;
}

int AIPreferredDomain(int FromDomain, TCountySet Taken) {
  const Acounty* From = CountyRecord(FromDomain);
  if (!From || !From->Used) return 0;
  int Best = AIScoreLimit, Result = 0;
  for (int i = 1; i <= CountyCount; ++i) {
    const Acounty& C = Counties[i];
    if (!C.Used || InCountySet(Taken, i) || !AdjacentToSet(i, Taken)) continue;
    // A county without a town is measured from its anchor (-1, -1) all the same.
    const int Score = ChebyshevDistance(From->TownPos.x, From->TownPos.y, C.TownPos.x, C.TownPos.y) +
                      (IsStartDomain(i) ? AIStartPenalty : 0) - (i % 2 == 1 ? AIOddBonus : 0);
    if (Score < Best) {
      Best = Score;
      Result = i;
    }
  }
  return Result;
}

// ---- Route lists ----

void BuildTraderRouteList(int Trader) {
  if (!IsTrader(Trader)) return;
  TStringList& List = TraderRouteLists[Trader];
  List.clear();
  const TTraderTowns& T = TraderTowns[Trader];
  const int Count = std::clamp(T.Count, 0, TownListSize);
  if (Count == 0 || T.HomeIndex < 0 || T.HomeIndex >= TownListSize || T.Towns[T.HomeIndex] == 0)
    return;
  const auto Road = [&T](int Index) { return TownRoadOf(T.Towns[Index]); };
  const TPoint Home = Road(T.HomeIndex);
  if (T.HomeIndex != 0) {
    List.push_back("S=" + FormatPoint(Home));
    AddWay(List, "S", Home, Road(T.Towns[1] != 0 ? 1 : 0));
  }
  List.push_back("0=" + FormatPoint(Home));
  for (int k = 0; k < Count; ++k)
    AddWay(List, std::to_string(k), Road(k), Road(k + 1 < Count ? k + 1 : 0));
  TraderListDirty[Trader] = false;
}

// ---- Climate legend ----

int ClimateValue(int Row) {
  constexpr int LastRowValue = -12;
  return Row >= 0 && Row < ClimateRows - 1 ? 4 - 2 * Row : LastRowValue;
}

int ClimateClass(int Domain, int Season) {
  if (Season != ClimateSummer && Season != ClimateWinter) return ClimateOtherSeasonRow;
  for (const TClimateBand& Band : ClimateBands)
    if (Domain <= Band.Last) return Season == ClimateSummer ? Band.SummerRow : Band.WinterRow;
  return ClimateOtherSeasonRow;  // not reached: the last band takes every number
}

std::string ClimateRangeText(int Row, int Season) {
  if (Season != ClimateSummer && Season != ClimateWinter) return {};
  for (const TClimateBand& Band : ClimateBands)
    if ((Season == ClimateSummer ? Band.SummerRow : Band.WinterRow) == Row) return Band.Text;
  return {};
}

void MarkAllTraderRoutesDirty() {
  for (int t = 1; t <= TraderCount; ++t)
    TraderListDirty[std::size_t(t)] = true;
}
