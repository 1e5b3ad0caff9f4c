// A batch that a full render follows: its cell writers leave the map bitmap to that render,
// every other batch and the batches switched off keep drawing each cell.

#include <gtest/gtest.h>

#include <QImage>

#include "EditStateFixture.h"
#include "MapModelFixture.h"
#include "U_df.h"

namespace {

class BatchDrawingTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    LoadSampleMap();
    Before = MapBitmap.copy();
  }
  // How many of two writers drew: (x, y) given another picture, and a county label put on
  // (x + 1, y) in the Domain view. The bitmap is put back; each call takes cells of its own.
  int WritersDrawn(int x, int y) {
    const bool Sea = MapCells.Flags[x][y] == FlagSea;
    SetCell(CurrentMap, x, y, Sea ? 0 : FlagSea, TileSetBase, Sea ? 9 : 22, 0, 0, -1, Sea ? 2 : 4);
    int Drawn = MapBitmap != Before ? 1 : 0;
    const QImage AfterCell = MapBitmap.copy();
    ViewMode = 1;
    SetCellDomain(x + 1, y, 7, CurrentMap, true);
    ViewMode = 0;
    if (MapBitmap != AfterCell) ++Drawn;
    MapBitmap = Before.copy();
    return Drawn;
  }
  QImage Before;
};

}  // namespace

// Writers that drew inside a full-render batch, or stopped drawing outside one, cost a redraw or lose a cell.
TEST_F(BatchDrawingTest, OnlyAFullRenderBatchSkipsTheDrawing) {
  ASSERT_EQ(WritersDrawn(20, 20), 2) << "no batch: the writers draw";
  {
    TCellBatch Batch;
    EXPECT_EQ(WritersDrawn(20, 22), 2) << "a plain batch draws";
  }
  {
    TCellBatch Batch(TBatchDrawing::FullRenderFollows);
    EXPECT_EQ(WritersDrawn(20, 24), 0) << "a full render follows";
    {
      TCellBatch Inner;
      EXPECT_EQ(WritersDrawn(20, 26), 0) << "a batch inside one a full render follows";
    }
    EXPECT_EQ(WritersDrawn(20, 28), 0) << "after the inner batch";
  }
  EXPECT_EQ(WritersDrawn(20, 30), 2) << "after the batch";
}

// The reference switch off, a full-render batch must draw as the per-cell form it is measured against.
TEST_F(BatchDrawingTest, BatchesOffDrawEveryCell) {
  CellBatchDefers = false;
  {
    TCellBatch Batch(TBatchDrawing::FullRenderFollows);
    EXPECT_EQ(WritersDrawn(20, 24), 2);
  }
  CellBatchDefers = true;
}

// An early Close must end the skipping: the command's later writes are not covered by a render.
TEST_F(BatchDrawingTest, CloseEndsTheSkipping) {
  TCellBatch Batch(TBatchDrawing::FullRenderFollows);
  EXPECT_EQ(WritersDrawn(20, 24), 0);
  Batch.Close();
  EXPECT_EQ(WritersDrawn(20, 26), 2);
}
