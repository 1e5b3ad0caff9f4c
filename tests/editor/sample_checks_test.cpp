// The sample installation's full maps against the editor's own "Check Map for errors" and "Check
// Pathfinding", run through the Check menu on the editor started on the generated sample.
#include <QAction>

#include "CheckMaps.h"
#include "SampleLang.h"
#include "U_main.h"

namespace {
using SampleChecksTest = ChecksTest;

struct FullMap {
    int Slot;
    int Counties; // counties 1..Counties are used, without gaps
};

// Slots 0, 1 and 4 are the sample's full maps; 2 and 3 are all sea and empty, and 5 is an islet of
// two counties, too small for five start positions.
const FullMap FullMaps[] = {{0, 9}, {1, 16}, {4, 5}};

ReportText CountyOkLines(const FullMap& Map)
{
    const TStringList names = SampleCountyNames(Map.Slot);
    ReportText lines;
    for (int n = 1; n <= Map.Counties; ++n) {
        lines.push_back("Domain " + std::to_string(n) + " " + names[std::size_t(n)]);
        lines.push_back("Ok.");
    }
    return lines;
}

// The whole report, one line a row, for the failure message: the list print stops after 32 lines.
std::string Rows(const ReportText& Lines)
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\n";
    return text;
}
} // namespace

// A sample map that breaks the game's rules (a county short of villages or resources, land
// without a county, a start position missing) shows the map maker faults that are not theirs.
TEST_F(SampleChecksTest, FullMapsPassCheckMapForErrors)
{
    for (const FullMap& map : FullMaps) {
        SCOPED_TRACE("slot " + std::to_string(map.Slot));
        ASSERT_TRUE(mainform->ActivateMap(map.Slot));
        ReportText expected{"Domains:"};
        const ReportText counties = CountyOkLines(map);
        expected.insert(expected.end(), counties.begin(), counties.end());
        expected.push_back("General:");
        const ReportText report = NonModalReport(mainform->M_CheckMapforerrors);
        EXPECT_EQ(report, expected) << Rows(report);
    }
}

// Sample counties whose towns are not joined to every neighbour by one unbroken road, or a castle
// without a road in reach, would make every trader and path command work on a broken network.
TEST_F(SampleChecksTest, FullMapsPassCheckPathfinding)
{
    for (const FullMap& map : FullMaps) {
        SCOPED_TRACE("slot " + std::to_string(map.Slot));
        ASSERT_TRUE(mainform->ActivateMap(map.Slot));
        const ReportText report = NonModalReport(mainform->M_CheckPathfinding);
        EXPECT_EQ(report, CountyOkLines(map)) << Rows(report);
    }
}

// A village or mine with a field to its west or north in the sample makes the game's cows walk
// through it, and "Check Map for Clipping" would list it on maps meant to be clean.
TEST_F(SampleChecksTest, FullMapsHaveNothingThatClipsWithCows)
{
    for (const FullMap& map : FullMaps) {
        SCOPED_TRACE("slot " + std::to_string(map.Slot));
        ASSERT_TRUE(mainform->ActivateMap(map.Slot));
        const ReportText report = NonModalReport(mainform->M_CheckMapforClipping);
        EXPECT_EQ(report, (ReportText{"Building positions that might clip with cows: ", "None."})) << Rows(report);
    }
}
