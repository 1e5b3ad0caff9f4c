// The Check menu's "Lists" and "Statistics" reports.
#include "U_main.h"

#include "U_checks.h"
#include "U_df_files.h"
#include "U_df_stats.h"
#include "U_stat.h"

// ---- Statistics

void Tmainform::M_StatTradersClick()
{
    // Like every list and statistics handler, this does nothing while no map is loaded.
    if (!MapLoaded)
        return;
    ShowReport(TraderStatLines(), true);
}

void Tmainform::M_StatTowntoTownClick()
{
    if (!MapLoaded)
        return;
    ShowReport(TownToTownLines(), false);
}

// ---- Lists

void Tmainform::Counties1Click()
{
    if (!MapLoaded)
        return;
    // The counties, trader stops and trade routes are read only after this recompute, so the
    // reports show the map as it is now.
    RecomputeMapStats();
    // BeginReport and EndReport bracket lines added directly through statform, rather than a
    // prepared list handed to ShowReport.
    BeginReport();
    // County 0 too, used or not: the list shows every record the county list has.
    for (int n = 0; n <= CountyCount; ++n)
        statform->AddCountyInfo(n, Counties[std::size_t(n)]);
    EndReport(true);
}

void Tmainform::ownvals1Click()
{
    if (!MapLoaded)
        return;
    ShowReport(TownvalLines(), true);
}

void Tmainform::raders2Click()
{
    if (!MapLoaded)
        return;
    RecomputeMapStats();
    BeginReport();
    // Traders are numbered from 1 to TraderCount inclusive, so TraderStops[0] is never listed; the
    // county loop above starts at 0.
    for (int t = 1; t <= TraderCount; ++t)
        statform->AddTraderInfo(t, TraderStops[std::size_t(t)]);
    EndReport(true);
}

void Tmainform::owndistances1Click()
{
    if (!MapLoaded)
        return;
    ShowReport(TownDistanceLines(), false);
}

void Tmainform::raderoute1Click()
{
    if (!MapLoaded)
        return;
    RecomputeMapStats();
    ShowReport(TraderouteLines(), true);
}

void Tmainform::AdjDoms1Click()
{
    if (!MapLoaded)
        return;
    ShowReport(AdjacentDomainLines(), false);
}

void Tmainform::Roadside1Click()
{
    if (!MapLoaded)
        return;
    ShowReport(RoadsideLines(), false);
}

void Tmainform::Blacksmiths1Click()
{
    if (!MapLoaded)
        return;
    ShowReport(BlacksmithLines(), false);
}
