// The path reports: "Check Pathfinding", the town-to-town distances of adjacent counties and the
// town road cells. Every way runs between the counties' town road cells, first over roads only.
#include "U_checks.h"

#include "U_df_path.h"
#include "U_df_stats.h"

namespace {
constexpr int LongRoadSteps = 150;

bool HasRoadCell(int n)
{
    return County(n).TownRoadPos.x != -1;
}

// Used counties other than n that touch n.
bool Neighbours(int n, int m)
{
    return m != n && County(m).Used && DomainAdjacency[std::size_t(n)][std::size_t(m)];
}

bool HasNeighbour(int n)
{
    for (int m = 1; m <= CountyCount; ++m)
        if (Neighbours(n, m))
            return true;
    return false;
}

struct TTownWay {
    int Length = 0;
    int OffRoad = 0;
    bool TooLong = false;
    bool Unreachable = false;
};

// The way from n's road cell to m's. A failed roads-only way (and with RetryLong one above 150
// steps) is searched again off the roads. The tracer gives 0 both for one shared road cell and
// for a cell the fill never got to; only the first is a way.
TTownWay TownWay(int n, int m, bool RetryLong)
{
    const TPoint from = County(n).TownRoadPos, to = County(m).TownRoadPos;
    TTownWay way;
    way.Length = PathBetween(from, to, way.OffRoad, true);
    way.TooLong = RetryLong && way.Length > LongRoadSteps;
    if (way.Length == -1 || way.TooLong)
        way.Length = PathBetween(from, to, way.OffRoad, false);
    way.Unreachable = way.Length == -1 || (way.Length == 0 && from != to);
    return way;
}

std::string NoPathLine(int m)
{
    return "No path to adjacent domain " + Num(m) + " " + ReportCountyName(m);
}

std::string OffRoadText(int OffRoad)
{
    return " (Offroad: " + Num(OffRoad) + ").";
}

// Lines for n's ways to its neighbours; false when one of them withholds the county's "Ok.".
bool AddNeighbourWays(int n, TStringList& Lines)
{
    bool fine = true;
    for (int m = 1; m <= CountyCount; ++m) {
        if (!Neighbours(n, m) || !HasRoadCell(m))
            continue;
        const TTownWay way = TownWay(n, m, true);
        if (way.Unreachable) {
            Lines.push_back(NoPathLine(m));
            fine = false;
            continue;
        }
        std::string line;
        if (way.TooLong) {
            line = Num(m) + ":  Road distance>150 steps";
            fine = false;
        }
        if (way.OffRoad > 0) {
            if (!way.TooLong)
                line = "No continuous road to domain " + Num(m);
            line += OffRoadText(way.OffRoad);
        }
        if (!line.empty())
            Lines.push_back(line);
    }
    return fine;
}

// A castle without a road cell within the three rings a town's road is looked for in.
bool CastleReachesRoad(const Acounty& c)
{
    if (c.Castles == 0)
        return true;
    int roadX = -1, roadY = -1;
    return FindRoadNear(c.CastlePos.x, c.CastlePos.y, roadX, roadY) > 0;
}
} // namespace

TStringList PathfindingLines()
{
    TStringList lines;
    for (int n = 1; n <= CountyCount; ++n) {
        if (!County(n).Used)
            continue;
        lines.push_back("Domain " + Num(n) + " " + ReportCountyName(n));
        bool fine = true;
        const bool neighbours = HasNeighbour(n);
        if (!neighbours) {
            lines.push_back("No adjacent domains.");
            fine = false;
        }
        if (!HasRoadCell(n) || !neighbours) {
            lines.push_back("Town has no access to road.");
            fine = false;
        } else if (!AddNeighbourWays(n, lines)) {
            fine = false;
        }
        if (!CastleReachesRoad(County(n))) {
            lines.push_back("Castle has no access to road.");
            fine = false;
        }
        if (fine)
            lines.push_back("Ok.");
    }
    return lines;
}

TStringList TownToTownLines()
{
    TStringList lines;
    for (int n = 1; n <= CountyCount; ++n) {
        if (!County(n).Used)
            continue;
        lines.push_back("Domain " + Num(n) + " " + ReportCountyName(n));
        if (!HasNeighbour(n))
            lines.push_back("No adjacent domains.");
        if (!HasRoadCell(n)) {
            lines.push_back("Town has no access to road.");
            continue;
        }
        for (int m = 1; m <= CountyCount; ++m) {
            if (!Neighbours(n, m) || !HasRoadCell(m))
                continue;
            const TTownWay way = TownWay(n, m, false);
            if (way.Unreachable)
                lines.push_back(NoPathLine(m));
            else
                lines.push_back(Num(m) + ": " + Num(way.Length) + (way.OffRoad > 0 ? OffRoadText(way.OffRoad) : ""));
        }
    }
    return lines;
}

TStringList TownRoadCellLines()
{
    TStringList lines;
    for (int n = 1; n <= CountyCount; ++n) {
        const Acounty& c = County(n);
        int roadX = -1, roadY = -1;
        if (c.Used && FindRoadNear(c.TownPos.x, c.TownPos.y, roadX, roadY) > 0)
            lines.push_back(Num(n) + " " + ReportCountyName(n) + " - X: " + Num(roadX) + " Y: " + Num(roadY));
    }
    return lines;
}
