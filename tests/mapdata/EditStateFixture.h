#pragma once
// Everything an editing command may change, statistics and the map picture
// included, and the proof that a command batched (one recompute) leaves all of
// it as the same command with one recompute per request does.

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <functional>
#include <string>

#include "MapModelFixture.h"
#include "U_df.h"

struct TEditState : TModelState {
  std::string Stats;  // every statistic as text
  std::array<TPoint, CountyCount + 1> Markers;
  TStream Undo;
  bool UndoReady = false;
};

// Every statistic of U_df_stats and both cost matrices, one line per item.
std::string StatsText();
TEditState CaptureEditState();
void RestoreEditState(const TEditState& State);
// Empty when equal; else one line per part that differs, with its first difference.
std::string EditStateDifferences(const TEditState& Want, const TEditState& Got);

// Command run from the state as it stands, once with batches recomputing at
// every request and once batched, the generator seeded alike, each followed by
// DrawBlacksmiths: success when both leave the same state and that state is
// not the one they started from. The batched state stays.
::testing::AssertionResult BatchedEqualsPerCell(const std::function<void()>& Command);

// The sample installation's first full map with its palette and spring tiles,
// unpacked and drawn at MapScale 1 with its blacksmith markers.
void LoadSampleMap();
