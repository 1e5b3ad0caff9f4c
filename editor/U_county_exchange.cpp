#include "U_county_exchange.h"

#include "U_df.h"

void ExchangeCountyCells(int A, int B)
{
    // SetCellDomain recomputes for every cell; the batch leaves that to one run at its end.
    TCellBatch batch;
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const int county = MapCells.Domain[x][y];
            if (county == A)
                SetCellDomain(x, y, B, CurrentMap, false);
            else if (county == B)
                SetCellDomain(x, y, A, CurrentMap, false);
        }
    RecomputeMapStats();
}
