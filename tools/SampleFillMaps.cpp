#include "SampleFillMaps.h"

#include "U_df_model.h"

namespace {

constexpr int FloodCorridorEnd = 14;  // corridors run over columns 1..14

void PutCountyCell(int x, int y, std::uint8_t Flags) {
  MapCells.Flags[x][y] = Flags;
  MapCells.TileSet[x][y] = Flags == FlagImpassable ? TileSetRoads : TileSetBase;
  MapCells.Tile[x][y] = 0;
  MapCells.Part[x][y] = 0;
  MapCells.Value[x][y] = 0;
  MapCells.Domain[x][y] = 1;
}

}  // namespace

void PaintOpenLandMap() {
  for (int x = 0; x < MapSize; ++x)
    for (int y = 0; y < MapSize; ++y) PutCountyCell(x, y, 0);
}

void PaintFillFloodMap() {
  PaintOpenLandMap();
  for (int y = 0; y < MapSize; ++y) {
    PutCountyCell(0, y, FlagRoad);
    for (int x = 1; x <= FloodCorridorEnd; ++x) PutCountyCell(x, y, FlagImpassable);
  }
  for (int i = 0; i < 32; ++i) {
    // Cost units fall from 31 to 0 down the corridors: four units make a
    // village, every other unit two fields; the rest of a corridor is road.
    const int Units = 31 - i;
    const int Villages = Units / 4, Fields = 2 * (Units % 4);
    for (int x = 1; x <= FloodCorridorEnd; ++x) {
      const int k = x - 1;
      PutCountyCell(x, 2 * i + 1, k < Villages ? FlagVillage : k < Villages + Fields ? FlagField : FlagRoad);
    }
  }
}
