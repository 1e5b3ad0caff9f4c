// The "Lists" reports: town values, town distances, adjacent counties, town road cells and
// blacksmiths, one block per county in use.
#include "U_checks.h"

#include "U_df_model.h"
#include "U_df_path.h"
#include "U_df_stats.h"

namespace {
// The marker of (x, y) as a digit string; nothing for a cell off the map.
std::string ValueText(int x, int y)
{
    return InMap(x, y) ? Num(MapCells.Value[std::size_t(x)][std::size_t(y)]) : std::string();
}
} // namespace

TStringList TownvalLines()
{
    TStringList lines;
    // Columns are the outer loop, so town lines follow their anchors' x, then y.
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            // Only a town block's anchor cell (Part 0) makes a line, so each town is listed once.
            if (MapCells.Flags[std::size_t(x)][std::size_t(y)] != FlagTown || MapCells.Part[std::size_t(x)][std::size_t(y)] != 0)
                continue;
            // A county number from the cells names a county only inside 1..16.
            const int d = MapCells.Domain[std::size_t(x)][std::size_t(y)];
            const std::string name = d >= 1 && d <= CountyCount ? ReportCountyName(d) : std::string();
            // For a town at (10,4) in county 3, the line is "3:" plus the name plus ": ", then the
            // markers at (11,4), (10,5) and (11,5) with no separator; off-map cells add nothing.
            lines.push_back(Num(d) + ":" + name + ": " + ValueText(x + 1, y) + ValueText(x, y + 1) + ValueText(x + 1, y + 1));
        }
    return lines;
}

TStringList TownDistanceLines()
{
    TStringList lines;
    // Each used county gets a header and then the Chebyshev distance to every other used county's
    // town, so every pair is listed twice, once from each side.
    for (int n = 1; n <= CountyCount; ++n) {
        if (!County(n).Used)
            continue;
        lines.push_back("Domain " + Num(n) + "-" + ReportCountyName(n));
        const TPoint a = County(n).TownPos;
        for (int m = 1; m <= CountyCount; ++m) {
            if (m == n || !County(m).Used)
                continue;
            const TPoint b = County(m).TownPos;
            lines.push_back("-- " + Num(m) + "-" + ReportCountyName(m) + ": " + Num(ChebyshevDistance(a.x, a.y, b.x, b.y)));
        }
    }
    return lines;
}

TStringList AdjacentDomainLines()
{
    TStringList lines;
    for (int n = 1; n <= CountyCount; ++n) {
        if (!County(n).Used)
            continue;
        lines.push_back(Num(n) + " - " + ReportCountyName(n));
        // DomainAdjacency is read as it stands, so any county marked adjacent is listed, used or
        // not, one number per line.
        for (int m = 1; m <= CountyCount; ++m)
            if (DomainAdjacency[std::size_t(n)][std::size_t(m)])
                lines.push_back(Num(m));
    }
    return lines;
}

TStringList RoadsideLines()
{
    TStringList lines;
    for (int n = 1; n <= CountyCount; ++n)
        if (County(n).Used)
            lines.push_back(Num(n) + " - " + ReportCountyName(n) + ": " + FormatPoint(County(n).TownRoadPos));
    return lines;
}

TStringList BlacksmithLines()
{
    TStringList lines;
    for (int n = 1; n <= CountyCount; ++n) {
        const TPoint smith = County(n).BlacksmithPos;
        // An x of -1 means the county has no blacksmith, and it is left out.
        if (County(n).Used && smith.x != -1)
            lines.push_back(Num(n) + " " + ReportCountyName(n) + "- X: " + Num(smith.x) + " Y: " + Num(smith.y));
    }
    return lines;
}
