#include "U_df_batch.h"

#include <array>
#include <cstdint>
#include <vector>

#include "U_df_model.h"
#include "U_df_stats.h"

bool CellBatchDefers = true;

namespace {

// A cell as it was before a write.
struct TOldCell {
  std::uint8_t x, y;
  std::array<std::uint8_t, 6> Planes;
};
using TWriteLog = std::vector<TOldCell>;

int Depth = 0;
int SkippingDepth = 0;  // open batches that a full render follows
int Pending = 0;       // requests since the last run
TWriteLog SinceLast;   // writes after the last request
TWriteLog BeforeLast;  // writes between the last two requests
TMapCells Current, AtLastRequest;

bool Deferring() { return Depth > 0 && CellBatchDefers; }

// Newest first, so a cell written twice gets its oldest picture back.
void Revert(const TWriteLog& Log) {
  for (auto w = Log.rbegin(); w != Log.rend(); ++w)
    for (int p = PlaneFlags; p <= PlaneDomain; ++p) MapCells.Plane(p)[w->x][w->y] = w->Planes[std::size_t(p)];
}

void SetPrevBlacksmithsToCurrent() {
  for (int d = 1; d <= CountyCount; ++d)
    PrevBlacksmithPos[std::size_t(d)] = Counties[std::size_t(d)].BlacksmithPos;
}

}  // namespace

TCellBatch::TCellBatch(TBatchDrawing Drawing)
    : SkipsDrawing(Drawing == TBatchDrawing::FullRenderFollows) {
  ++Depth;
  if (SkipsDrawing) ++SkippingDepth;
}

TCellBatch::~TCellBatch() { Close(); }

void TCellBatch::Close() {
  if (!Open) return;
  Open = false;
  if (SkipsDrawing) --SkippingDepth;
  if (Depth == 1) FlushMapStats();
  if (--Depth == 0) {
    SinceLast.clear();
    BeforeLast.clear();
  }
}

bool CellBatchOpen() { return Depth > 0; }

// Batches off, the writers draw as they would without any batch.
bool CellDrawingSkipped() { return SkippingDepth > 0 && Deferring(); }

void FlushMapStats() {
  if (Pending == 0) return;
  // The run sees the map of the last request; its PrevBlacksmithPos that of
  // the request before, as the run that request would have made left it.
  const bool Later = !SinceLast.empty();
  if (Later) {
    Current = MapCells;
    Revert(SinceLast);
  }
  if (Pending >= 2 && !BeforeLast.empty()) {
    AtLastRequest = MapCells;
    Revert(BeforeLast);
    RebuildMapStats();
    MapCells = AtLastRequest;
    RebuildMapStats();
  } else {
    RebuildMapStats();
    if (Pending >= 2) SetPrevBlacksmithsToCurrent();
  }
  if (Later) MapCells = Current;
  Pending = 0;
  BeforeLast.clear();  // SinceLast stays: those writes still follow the last request
}

bool DeferMapStats() {
  if (!Deferring()) return false;
  ++Pending;
  BeforeLast.swap(SinceLast);
  SinceLast.clear();
  return true;
}

void NoteCellWrite(int x, int y) {
  if (!Deferring() || !InMap(x, y)) return;
  TOldCell Old{std::uint8_t(x), std::uint8_t(y), {}};
  for (int p = PlaneFlags; p <= PlaneDomain; ++p) Old.Planes[std::size_t(p)] = MapCells.Plane(p)[x][y];
  SinceLast.push_back(Old);
}
