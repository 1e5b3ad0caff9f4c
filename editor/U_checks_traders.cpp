// The trader reports: each trader's home and towns ("Traderoute") and the lengths of its route
// (trader statistics).
#include "U_checks.h"

#include <algorithm>

#include "U_df_lang.h"
#include "U_df_model.h"
#include "U_df_stats.h"
#include "U_df_tradernames.h"
#include "U_df_traders.h"

namespace {
constexpr int TownSlots = 16;

// The name of a route-list line: the text before "=".
std::string LineName(const std::string& Line)
{
    return Line.substr(0, Line.find('='));
}

struct TRouteLengths {
    int Full = 0;
    int Shortest = 1000; // starting values the players know from an empty route
    int Longest = 0;
};

// Runs are maximal sequences of consecutive lines with one name.
TRouteLengths RouteLengths(const TStringList& Route)
{
    TRouteLengths r;
    r.Full = int(Route.size());
    std::size_t i = 0;
    while (i < Route.size()) {
        const std::string name = LineName(Route[i]);
        std::size_t end = i + 1;
        while (end < Route.size() && LineName(Route[end]) == name)
            ++end;
        const int run = int(end - i);
        r.Shortest = std::min(r.Shortest, run);
        r.Longest = std::max(r.Longest, run);
        i = end;
    }
    return r;
}
} // namespace

TStringList TraderouteLines()
{
    TStringList lines;
    for (int t = 1; t <= TraderCount; ++t) {
        const TTraderTowns& towns = TraderTowns[std::size_t(t)];
        const std::string home = Num(towns.Home), index = " (index: " + Num(towns.HomeIndex) + ")";
        lines.push_back(TraderDisplayName(t));
        // A trader without a name in the language file gets no county name either.
        const bool named = TraderNames.size() >= std::size_t(t);
        lines.push_back("Start: " + home + (named ? "-" + ReportCountyName(towns.Home) : std::string()) + index);
        lines.push_back("Route");
        for (int k = 0; k < TownSlots && towns.Towns[std::size_t(k)] != 0; ++k) {
            const int county = towns.Towns[std::size_t(k)];
            lines.push_back("[" + Num(k) + "]  " + Num(county) + "-" + ReportCountyName(county));
        }
    }
    return lines;
}

TStringList TraderStatLines()
{
    for (int t = 1; t <= TraderCount; ++t)
        if (TraderListDirty[std::size_t(t)])
            BuildTraderRouteList(t);
    TStringList lines;
    for (int t = 1; t <= TraderCount; ++t) {
        const TRouteLengths r = RouteLengths(TraderRouteLists[std::size_t(t)]);
        lines.push_back(TraderDisplayName(t));
        lines.push_back("  Nr of stops: " + Num(TraderTowns[std::size_t(t)].Count));
        lines.push_back("  Full Route: " + Num(r.Full));
        lines.push_back("  Shortest Route: " + Num(r.Shortest));
        lines.push_back("  Longest Route: " + Num(r.Longest));
    }
    return lines;
}
