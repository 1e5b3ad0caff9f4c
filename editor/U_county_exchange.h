#pragma once
// Exchanging two county numbers on the whole current map.

// Every cell of county A gets B and every cell of county B gets A, each cell once, through
// SetCellDomain on CurrentMap without overwriting sea (sea cells keep their number); the
// statistics are recomputed once at the end, leaving what one recompute per cell would.
void ExchangeCountyCells(int A, int B);
