#pragma once
// The markers of the current map's Value plane and what is derived from them:
// the three trader slots of a town, the town values, the start positions and
// each trader's route as text lines (TraderRouteLists, owned by the model);
// besides, the county the computer player is likely to take next and the
// climate legend of county numbers. Markers are written with SetCellValue on
// CurrentMap, and every write ends with RecomputeMapStats. Trader numbers
// outside 1..6, positions outside 1..5 and counties outside the records 0..19
// are never used as indexes: they change nothing and count as none.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

// A set of county numbers 0..31, one bit a number.
using TCountySet = std::uint32_t;
// The set of Numbers; a number outside 0..31 is left out.
TCountySet CountySet(std::initializer_list<int> Numbers);
bool InCountySet(TCountySet Set, int Number);

// ---- Trader slots: Counties[Domain].TownTrader[1..3], slot k on town part k ----
// First slot holding 0, or -1 when all three are taken (or no county record).
int FirstFreeTownTrader(int Domain);
bool TownHasTrader(int Domain, int Trader);
// Slots holding a value above 0.
int CountTownTraders(int Domain);
// The three slots as they stand onto town parts 1, 2, 3 (a slot that holds no
// trader number 1..6 writes 0), then the recompute; nothing for a county
// without a town anchor on the map.
void WriteTownTraders(int Domain);
// The first slot holding Trader := 0, then WriteTownTraders; nothing when none does.
void RemoveTownTrader(int Domain, int Trader);

// ---- Town values: the markers of parts 1, 2, 3, for a county with exactly one town ----
// A value that is no trader number 1..6 is written as 0.
void SetTownValues(int V1, int V2, int V3, int Domain);
// The markers as they stand; 0, 0, 0 when the county does not qualify.
void GetTownValues(int& V1, int& V2, int& V3, int Domain);

// ---- Start positions: marker 1..5 on a castle's part 1 (cells scanned x outer, y inner) ----
void ClearStartPosition(int Position);
// Marks the county's first castle: 1, or -1 with nothing changed when the
// county has no castle or Position is no start position.
int SetStartPosition(int Position, int Domain);
// The county has a castle that SetStartPosition would mark.
bool HasStartCastle(int Domain);
bool IsStartDomain(int Domain);

// ---- Computer player ----
// Some county 1..16 of Set borders Domain; false for a Domain outside 1..16.
bool AdjacentToSet(int Domain, TCountySet Set);
// The county (1..16) expected to be taken next from FromDomain's town, or 0.
int AIPreferredDomain(int FromDomain, TCountySet Taken);

// ---- Route lists ----
// Rebuilds TraderRouteLists[Trader] from TraderTowns and clears its
// TraderListDirty flag; a trader without a home town keeps an empty list and
// its flag. Replaces the shared path buffers (they hold the last leg).
void BuildTraderRouteList(int Trader);
// Marks the route lists of traders 1..6 for rebuilding: after any change that may move towns or
// trader markers.
void MarkAllTraderRoutesDirty();

// ---- Climate legend ----
constexpr int ClimateSummer = 2, ClimateWinter = 4;
constexpr int ClimateRows = 9;
// One colour a legend row, blue-green-red with red in the low byte.
constexpr std::array<std::uint32_t, ClimateRows> ClimateColors{
    0x00D7FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFBF00, 0xFF901E, 0xFF0000, 0xCD0000, 0x8B0000};
int ClimateValue(int Row);
// Legend row 0..8 of a county number (numbers below 0 count with 0..3); row 2
// for a season other than summer and winter.
int ClimateClass(int Domain, int Season);
// The county numbers of a legend row ("0..3", "4,5", ...); empty for a row the season does not use.
std::string ClimateRangeText(int Row, int Season);
