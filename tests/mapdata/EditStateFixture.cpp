/*
 * Captures everything an editing command may change (planes, file images, change marks, statistics
 * as text, blacksmith markers, map bitmap, undo snapshot), restores such a capture, and reports
 * part by part where two captures differ. BatchedEqualsPerCell ties these together. It normalises
 * the live state with a restore, captures it as the start, and runs the command twice from that
 * start, first with CellBatchDefers off and then on, reseeding the generator alike each time. It
 * then compares the two results with each other and with the start. The sample installation is
 * built on first use and shared by every later call in the process.
 */
#include "EditStateFixture.h"

#include <cstdlib>
#include <sstream>

#include "Random.h"
#include "SampleInstallation.h"
#include "SampleMapModel.h"

namespace {

std::string Point(const TPoint& p) { return FormatPoint(p); }

template <typename Bytes>
std::string FirstDifference(const std::string& Name, const Bytes& Want, const Bytes& Got) {
  // A size mismatch is reported with both sizes, the wanted one first, e.g. "maps data file: 10
  // bytes, not 12", and no byte is compared.
  if (Want.size() != Got.size())
    return Name + ": " + std::to_string(Want.size()) + " bytes, not " + std::to_string(Got.size()) + "\n";
  // Only the first differing byte is named, so each part of the report stays one line.
  for (std::size_t i = 0; i < Want.size(); ++i)
    if (Want[i] != Got[i]) return Name + ": first difference at byte " + std::to_string(i) + "\n";
  return {};
}

std::string PlaneDifference(const std::string& Name, const TCellPlane& Want, const TCellPlane& Got) {
  // x is the outer loop, so the cell reported is the first difference in column order, not row
  // order.
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y)
      if (Want[x][y] != Got[x][y])
        return Name + ": cell " + std::to_string(x) + "," + std::to_string(y) + " is " +
               std::to_string(Got[x][y]) + ", not " + std::to_string(Want[x][y]) + "\n";
  return {};
}

std::string LineDifference(const std::string& Want, const std::string& Got) {
  std::istringstream w(Want), g(Got);
  std::string a, b;
  while (true) {
    // Both streams are read on every pass so that line n of one is always compared with line n of
    // the other.
    const bool MoreW = bool(std::getline(w, a)), MoreG = bool(std::getline(g, b));
    if (!MoreW && !MoreG) return {};
    // When one text has more lines, MoreW differs from MoreG and a report is made even if the two
    // strings happen to match.
    if (a != b || MoreW != MoreG) return "statistics: \"" + b + "\", not \"" + a + "\"\n";
  }
}

std::string PixelDifference(const QImage& Want, const QImage& Got) {
  // Images of different sizes are reported without looking at any pixel.
  if (Want.size() != Got.size()) return "map bitmap: another size\n";
  for (int y = 0; y < Want.height(); ++y) {
    // Each scanline is read as 32-bit words and all 32 bits are compared, alpha included, so both
    // images must use a 32-bit pixel format.
    const auto* a = reinterpret_cast<const std::uint32_t*>(Want.constScanLine(y));
    const auto* b = reinterpret_cast<const std::uint32_t*>(Got.constScanLine(y));
    for (int x = 0; x < Want.width(); ++x)
      if (a[x] != b[x])
        return "map bitmap: first difference at pixel " + std::to_string(x) + "," + std::to_string(y) + "\n";
  }
  return {};
}

// Built once: every test of the batch starts from the same installation.
const SampleInstallation& Sample() {
  // Function-local statics make the build run on the first call only; every later call returns the
  // same object.
  static SampleInstallation Installation;
  static bool Built = false;
  if (!Built) {
    std::string Error;
    // On failure the test failure is recorded and the whole run aborts, so no test ever gets a
    // half-built installation; Built is set only after success.
    if (!BuildSampleInstallation(SampleOptions{}, Installation, Error)) {
      ADD_FAILURE() << "sample installation: " << Error;
      std::abort();
    }
    Built = true;
  }
  return Installation;
}

}  // namespace

// Writes one line per county record (0..CountyRecords-1), then blocks indexed from 1, so that
// LineDifference can point at the first statistic that differs.
std::string StatsText() {
  std::ostringstream s;
  for (int d = 0; d < CountyRecords; ++d) {
    const Acounty& c = Counties[std::size_t(d)];
    s << "county " << d << ": " << int(c.Castles) << " " << int(c.Towns) << " " << int(c.Quarries) << " "
      << int(c.Mines) << " " << int(c.Lumbers) << " " << int(c.Villages) << " " << int(c.Fields) << " "
      << int(c.Greens) << " used " << int(c.Used) << " town " << Point(c.TownPos) << " castle "
      << Point(c.CastlePos) << " road " << Point(c.TownRoadPos) << " smith " << Point(c.BlacksmithPos)
      << " traders " << c.TownTrader[1] << c.TownTrader[2] << c.TownTrader[3] << " " << c.Name << "\n";
  }
  for (int d = 1; d <= CountyCount; ++d)
    s << "previous smith " << d << ": " << Point(PrevBlacksmithPos[std::size_t(d)]) << "\n";
  for (int k = 1; k <= StartPositionCount; ++k)
    s << "start " << k << ": " << StartDomain[std::size_t(k)] << "\n";
  for (int t = 1; t <= TraderCount; ++t) {
    const TTraderStops& st = TraderStops[std::size_t(t)];
    s << "stops " << t << ": " << st.Count;
    for (const TTraderStop& p : st.Stops) s << " " << p.Domain << "/" << p.Part;
    const TTraderTowns& tw = TraderTowns[std::size_t(t)];
    s << "\ntowns " << t << ": home " << tw.Home << " at " << tw.HomeIndex << " count " << tw.Count;
    for (int c : tw.Towns) s << " " << c;
    s << "\n";
  }
  for (int c = 1; c <= CountyCount; ++c) {
    s << "adjacent " << c << ":";
    // The adjacency row is one '0' or '1' per county, e.g. "adjacent 2:0101…" for county 2.
    for (int n = 1; n <= CountyCount; ++n) s << (DomainAdjacency[std::size_t(c)][std::size_t(n)] ? "1" : "0");
    s << "\n";
  }
  // One line per map row y; each entry is "move/road" for cell (x, y).
  for (int y = 0; y < MapSize; ++y) {
    s << "costs " << y << ":";
    for (int x = 0; x < MapSize; ++x)
      s << " " << int(MoveMatrix[std::size_t(CellIndex(x, y))]) << "/"
        << int(RoadMoveMatrix[std::size_t(CellIndex(x, y))]);
    s << "\n";
  }
  return s.str();
}

TEditState CaptureEditState() {
  // Statistics are kept as text, so comparing two captures compares every statistic through one
  // string.
  TEditState State{ModelState(), StatsText(), BlacksmithMarkers, UndoStream, UndoAvailable};
  State.Bitmap = MapBitmap.copy();  // a picture of its own, not shared with the map bitmap
  return State;
}

// Planes and file images go back first, then the statistics are rebuilt from them. Markers, bitmap
// and undo are written after the rebuild, so they hold the captured values. Stats is never copied
// back; it follows from the rebuild.
void RestoreEditState(const TEditState& State) {
  MapCells = State.Cells;
  ExtCellValues = State.Values;
  ExtDomainMap = State.Domains;
  MapsStream = State.Maps;
  ExtStreams = State.Ext;
  ExtDirty = State.Dirty;
  TraderListDirty = State.TraderDirty;
  RebuildMapStats();
  RebuildMapStats();  // PrevBlacksmithPos as the captured state had it, when that was settled
  BlacksmithMarkers = State.Markers;
  // A deep copy, so drawing on MapBitmap later cannot change the capture's picture.
  MapBitmap = State.Bitmap.copy();
  UndoStream = State.Undo;
  UndoAvailable = State.UndoReady;
}

std::string EditStateDifferences(const TEditState& Want, const TEditState& Got) {
  std::string d;
  // Names are indexed by plane number, so the planes from PlaneFlags to PlaneDomain must be
  // numbered 0..5.
  static const char* const Planes[6] = {"flags", "tile set", "tile", "part", "value", "county"};
  for (int p = PlaneFlags; p <= PlaneDomain; ++p)
    d += PlaneDifference(std::string("plane ") + Planes[p], Want.Cells.Plane(p), Got.Cells.Plane(p));
  d += PlaneDifference("cell values", Want.Values, Got.Values);
  d += PlaneDifference("county copy", Want.Domains, Got.Domains);
  d += FirstDifference("maps data file", Want.Maps, Got.Maps);
  // Ext files and their marks are indexed from 1; index 0 is not compared by this loop.
  for (int n = 1; n <= ExtFileCount; ++n)
    d += FirstDifference("ext file " + std::to_string(n), Want.Ext[std::size_t(n)], Got.Ext[std::size_t(n)]);
  // Only whether any mark differs is reported, not which one.
  if (Want.Dirty != Got.Dirty) d += "ext file marks\n";
  if (Want.TraderDirty != Got.TraderDirty) d += "trader marks\n";
  d += LineDifference(Want.Stats, Got.Stats);
  // Markers are indexed by county from 1; entry 0 is not compared.
  for (int c = 1; c <= CountyCount; ++c)
    if (Want.Markers[std::size_t(c)] != Got.Markers[std::size_t(c)])
      d += "blacksmith marker " + std::to_string(c) + ": " + Point(Got.Markers[std::size_t(c)]) + ", not " +
           Point(Want.Markers[std::size_t(c)]) + "\n";
  d += PixelDifference(Want.Bitmap, Got.Bitmap);
  d += FirstDifference("undo snapshot", Want.Undo, Got.Undo);
  if (Want.UndoReady != Got.UndoReady) d += "undo mark\n";
  return d;
}

::testing::AssertionResult BatchedEqualsPerCell(const std::function<void()>& Command) {
  RestoreEditState(CaptureEditState());  // as each run will start
  // Taken after the restore, so any difference caused by the restore and rebuild alone is already
  // in Start and not blamed on the command.
  const TEditState Start = CaptureEditState();
  // Each run starts from Start with the generator seeded 777, so both runs draw the same random
  // numbers. Batching is left on after either run.
  auto Run = [&](bool Defers) {
    RestoreEditState(Start);
    CellBatchDefers = Defers;
    RandSeed(777);
    Command();
    DrawBlacksmiths(MapScale);
    CellBatchDefers = true;
    return CaptureEditState();
  };
  // Per-cell runs first, so the batched run's state is the one left in the model.
  const TEditState PerCell = Run(false);
  const TEditState Batched = Run(true);
  // A command that changes nothing would pass the comparison trivially, so that case counts as a
  // failure.
  if (EditStateDifferences(Start, PerCell).empty())
    return ::testing::AssertionFailure() << "the command changed nothing";
  const std::string Differences = EditStateDifferences(PerCell, Batched);
  if (!Differences.empty())
    return ::testing::AssertionFailure() << "batched, not as per cell:\n" << Differences;
  return ::testing::AssertionSuccess();
}

// ASSERT_TRUE returns from this function on failure, so nothing is drawn for a map that did not
// load.
void LoadSampleMap() {
  ASSERT_TRUE(LoadSampleFirstMap(Sample(), 1));
  DrawMap(1);
  DrawOverlays(1);
  DrawBlacksmiths(1);
}
