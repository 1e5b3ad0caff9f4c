#pragma once
// Synthetic maps for the path finder's tests and benchmarks, written straight
// into the current map's planes (MapCells): no file image, no redraw, no
// statistics; the caller rebuilds what it needs.

// Grass of county 1 on every cell.
void PaintOpenLandMap();

// A road spine down column 0 feeds 32 walled corridors (rows 1, 3, .. 63)
// into grass. A lower corridor is reached later but costs less, so each one
// sends a new wave of improvements over the grass while the earlier waves
// still run: a distance fill from (0, 0) that queues a cell again on every
// improvement holds well over a thousand cells at once.
void PaintFillFloodMap();
