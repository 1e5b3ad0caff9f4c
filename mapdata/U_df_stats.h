#pragma once
// Statistics derived from the current map's cells, rebuilt from scratch by
// RecomputeMapStats after every edit: the county records, the start counties
// (StartDomain, owned by the model), the traders' stops, towns and homes,
// which counties touch, both movement-cost matrices, each town's road cell
// and each county's blacksmith cell. Nothing else writes these (county names
// excepted).

#include <array>

#include "U_maptypes.h"

extern std::array<Acounty, CountyRecords> Counties;            // by county number 0..19
extern std::array<TPoint, CountyCount + 1> PrevBlacksmithPos;  // [1..16], before the last recompute
extern std::array<TTraderStops, TraderCount + 1> TraderStops;  // [1..6], in map scan order
extern std::array<TTraderTowns, TraderCount + 1> TraderTowns;  // [1..6]
// [c][n], 1..16 each: a cell of county c has an orthogonal neighbour of county n.
extern std::array<std::array<bool, CountyCount + 1>, CountyCount + 1> DomainAdjacency;

// Start values of this topic's state, names included (called by InitMapData).
void ResetStatsState();

// Inside a TCellBatch (U_df_batch) the request is left to the batch's end.
void RecomputeMapStats();
// The recompute itself, never left to a batch (for the batch).
void RebuildMapStats();

// Steps of RecomputeMapStats. Trader, county and part numbers outside their
// tables are ignored.
void ResetCounty(Acounty& County);  // counts and positions; the name stays
void ResetCounties();
void ResetAllTraderStops();
void ResetDomainAdjacency();
void ResetTraderTowns();
void MarkDomainAdjacency(int x, int y);
void AddTraderTown(int Trader, int County);
void AddTraderStop(int Trader, int County, int Part);
void ChooseTraderHomes();
void CountTraderTowns();
void FindTownRoads();
void FindBlacksmiths();
