// "Check Map for errors" and "Check Map for Clipping": the game's rules for a county, the county
// numbering and the cells, as the lines the map maker reads.
#include "U_checks.h"

#include <cstdio>

#include "U_df_model.h"
#include "U_df_path.h"
#include "U_df_stats.h"
#include "U_df_traders.h"

namespace {
// The game's own message formats take the count where "%d" stands.
std::string CountLine(const char* Format, int Count)
{
    char line[64];
    // Format must hold a single %d, the only argument given; snprintf cuts anything past 63
    // characters.
    std::snprintf(line, sizeof line, Format, Count);
    return line;
}

constexpr int LandTileLast = 21; // base tiles 0..21 are land a castle may stand on

void AddCastleRules(const Acounty& County, TStringList& Lines)
{
    // Any count other than one, zero included, gives one line and skips the placement rules, which
    // need a single castle position.
    if (County.Castles != 1) {
        Lines.push_back(CountLine("Domain has %d castles.", County.Castles));
        return;
    }
    const int x = County.CastlePos.x, y = County.CastlePos.y;
    if (CountBlockDomains(x, y) > 1)
        Lines.push_back("Castle extends over multiple domains.");
    if (CountRoadsAroundBlock(x, y) == 0)
        Lines.push_back("Castle has no connecting road.");
    for (int p = 0; p < 4; ++p) {
        // p from 0 to 3 gives the offsets (0,0), (1,0), (0,1) and (1,1), the castle's 2 x 2 block
        // from its anchor.
        const int cx = x + p % 2, cy = y + p / 2;
        // An anchor on the last row or column has parts off the map: nothing to read there.
        if (InMap(cx, cy) && MapCells.Tile[std::size_t(cx)][std::size_t(cy)] > LandTileLast)
            Lines.push_back("Castle has invalid base tile at " + Num(cx) + "," + Num(cy) +
                            ". Please place castle again to fix this.");
    }
}

void AddTownRules(const Acounty& County, TStringList& Lines)
{
    // Town placement is checked only when there is exactly one town; otherwise only the count is
    // reported.
    if (County.Towns != 1)
        Lines.push_back(CountLine("Domain has %d towns.", County.Towns));
    else if (CountRoadsAroundBlock(County.TownPos.x, County.TownPos.y) == 0)
        Lines.push_back("Town has no connecting road.");
}

void AddLandRules(int Domain, const Acounty& c, TStringList& Lines)
{
    if (c.Villages != 4)
        Lines.push_back("Domain has " + Num(c.Villages) + " village(s) (needs 4).");
    if (c.Mines > 0 && c.Quarries > 0)
        Lines.push_back("Domain should only have either Mine or Quarry.");
    // Any two resources pass, even two woodcutters, which the check below then reports; a county
    // with none also gets "only one resource".
    if (c.Mines + c.Lumbers + c.Quarries < 2)
        Lines.push_back("Domain has only one resource.");
    if (c.Mines > 1)
        Lines.push_back("Domain has more than 1 Mine.");
    if (c.Lumbers > 1)
        Lines.push_back("Domain has more than 1 Woodcutter.");
    if (c.Quarries > 1)
        Lines.push_back("Domain has more than 1 Quarry.");
    if (c.Fields == 0)
        Lines.push_back("Domain has no fields.");
    if (c.Fields > 20)
        Lines.push_back("Domain has more than 20 fields.");
    // The players know this line with its typo.
    if (c.Greens == 0)
        Lines.push_back("Domain needs at least one emtpy grassland (for blacksmith)");
    if (CountTownTraders(Domain) == 0)
        Lines.push_back("No Trader set for Town");
}

void AddGeneralLines(TStringList& Lines)
{
    // A used county after an unused one is a gap; for example, county 1 unused and county 2 used.
    // One line is enough, so the scan stops there.
    for (int n = 2; n <= CountyCount; ++n)
        if (Counties[std::size_t(n)].Used && !Counties[std::size_t(n - 1)].Used) {
            Lines.push_back("There are gaps in the Domain numbering. (Keep empty domains at the end of the list.)");
            break;
        }
    int black = 0;
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const int flags = MapCells.Flags[std::size_t(x)][std::size_t(y)];
            // Cells with no flags and base tile 0..5 count as black; they are summed into a single
            // line at the end.
            if (flags == 0 && MapCells.Tile[std::size_t(x)][std::size_t(y)] <= 5)
                ++black;
            // Each non-sea cell without a county gets its own line, in row order.
            if (flags != FlagSea && MapCells.Domain[std::size_t(x)][std::size_t(y)] == DomainNone)
                Lines.push_back("Missing Domain definition at (" + Num(x) + "," + Num(y) + ")");
        }
    if (black > 0)
        Lines.push_back("Black tiles left: " + Num(black));
}
} // namespace

TStringList MapErrorLines()
{
    TStringList lines;
    // A StartDomain value below 1 means start position k has no county.
    for (int k = 1; k <= StartPositionCount; ++k)
        if (StartDomain[std::size_t(k)] < 1)
            lines.push_back("No Starting Position for " + Num(k));
    lines.push_back("Domains:");
    for (int n = 1; n <= CountyCount; ++n) {
        const Acounty& county = Counties[std::size_t(n)];
        if (!county.Used)
            continue;
        lines.push_back("Domain " + Num(n) + " " + ReportCountyName(n));
        // rulesStart marks where this county's rule lines begin; if none of the three rule sets
        // added a line, the county gets "Ok.".
        const std::size_t rulesStart = lines.size();
        AddCastleRules(county, lines);
        AddTownRules(county, lines);
        AddLandRules(n, county, lines);
        if (lines.size() == rulesStart)
            lines.push_back("Ok.");
    }
    lines.push_back("General:");
    AddGeneralLines(lines);
    return lines;
}

TStringList ClippingLines()
{
    TStringList lines{"Building positions that might clip with cows: "};
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            if (HasClipping(x, y))
                lines.push_back(FormatPoint(TPoint{x, y}));
    if (lines.size() == 1)
        lines.push_back("None.");
    return lines;
}
