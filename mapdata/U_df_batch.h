#pragma once
// One recompute per command: a command that writes many cells opens a
// TCellBatch around its writes. While one is open, RecomputeMapStats (also
// the one SetCellDomain, RemoveObjectAt and the tools run) only notes the
// request, and the end of the outermost batch runs it once. The statistics
// afterwards, PrevBlacksmithPos included, are what one recompute per request
// would have left: writes after the last request are not counted, as they
// would not have been. The cell writers still draw their cell at once, unless
// the command renders the whole map bitmap after the batch (see TBatchDrawing).
// Inside a batch, cells change only through the cell writers (they note the
// cell for the batch); state lives in this unit, on the GUI thread.

// FullRenderFollows: the command renders the whole map bitmap after the batch,
// and that render repaints every pixel, so the cell writers inside the batch
// (and inside batches it holds) leave their cell's drawing to it.
enum class TBatchDrawing { PerCell, FullRenderFollows };

class TCellBatch {
 public:
  explicit TCellBatch(TBatchDrawing Drawing = TBatchDrawing::PerCell);
  ~TCellBatch();
  TCellBatch(const TCellBatch&) = delete;
  TCellBatch& operator=(const TCellBatch&) = delete;
  // Ends this batch early (once; the destructor then does nothing), for a
  // command that draws from the statistics after its writes.
  void Close();

 private:
  bool Open = true;
  bool SkipsDrawing = false;
};

bool CellBatchOpen();
// Runs a pending recompute now, for a step inside a batch that reads the
// statistics between writes; nothing when none is pending.
void FlushMapStats();

// Off, batches recompute at every request as if they were not there: the
// reference that batched commands are measured against. On at start.
extern bool CellBatchDefers;

// ---- For the statistics and the cell writers ----
// True when RecomputeMapStats is to be left to the batch: the request is noted.
bool DeferMapStats();
// Called by a cell writer before it changes cell (x, y) of MapCells.
void NoteCellWrite(int x, int y);
// True when a cell writer is to leave its drawing to the full render that
// follows an open batch.
bool CellDrawingSkipped();
