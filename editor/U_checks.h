#pragma once
// The text reports of the Check menu as lines, built from the current map's statistics, cells,
// route lists and the path finder, and the report window they go to. The builders never change
// the map; the path reports leave their last way in the shared path buffers, the trader
// statistics rebuild the route lists marked for rebuilding. Callers recompute the statistics
// first where their command does.

#include "U_maptypes.h"

// ---- The report window (statform) ----
// Memo cleared; lines follow through ReportLines or the window's own formatters.
void BeginReport();
void ReportLines(const TStringList& Lines);
// Shows the window; Modal runs its modal loop until "OK" or the close box ends it.
void EndReport(bool Modal);
void ShowReport(const TStringList& Lines, bool Modal);

// Name of county record Domain (0..19); empty for any other number.
std::string ReportCountyName(int Domain);

// ---- Shared by the builders ----
// n in decimal, as every report writes numbers.
std::string Num(int n);
// County record n (0..19), unchecked.
const Acounty& County(int n);

// ---- Checks ----
TStringList MapErrorLines();
TStringList PathfindingLines();
TStringList ClippingLines();

// ---- Statistics ----
TStringList TownToTownLines();
TStringList TraderStatLines();

// ---- Lists ----
TStringList TownvalLines();
TStringList TownDistanceLines();
TStringList TraderouteLines();
TStringList AdjacentDomainLines();
TStringList RoadsideLines();
TStringList BlacksmithLines();
// The path-finding view "TownAdjroadpos": each town's road cell.
TStringList TownRoadCellLines();
