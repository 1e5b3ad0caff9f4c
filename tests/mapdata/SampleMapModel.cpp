/*
 * Puts the sample installation's first map into the global model, and searches that map for grass
 * cells in counties with one town and one castle, for tests to aim commands at.
 */
#include "SampleMapModel.h"

#include "SampleInstallation.h"
#include "U_df.h"

bool LoadSampleFirstMap(const SampleInstallation& Sample, int Scale) {
  MapsStream = Sample.Maps;
  ExtStreams = Sample.Ext;
  PaletteStream = Sample.Palette;
  ApplyPalette(3.0);
  PaletteLoaded = true;
  // Tile sets come from the installation's first group of tile-set images.
  for (int Set = 0; Set < TileSetFileCount; ++Set)
    TileSets[std::size_t(Set)] = {TileSetCount(Sample.TileSets[0][std::size_t(Set)]),
                                  Sample.TileSets[0][std::size_t(Set)]};
  TilesLoaded = true;
  CurrentMap = 0;
  // The bitmap is still sized and cleared when unpacking fails; the result is only returned at the
  // end.
  const bool Unpacked = UnpackMap(0);
  MapScale = Scale;
  ResizeMapBitmap(Scale);
  MapBitmap.fill(0u);
  return Unpacked;
}

bool FindTownCountyGrass(const std::function<bool(int County, TPoint Cell)>& Take) {
  for (int d = 1; d <= CountyCount; ++d) {
    const Acounty& c = Counties[std::size_t(d)];
    if (c.Towns != 1 || c.Castles != 1) continue;
    // The bounds keep x and y below MapSize - 3, so a cell plus three more to the right or below
    // stays on the map.
    for (int y = 0; y < MapSize - 3; ++y)
      for (int x = 0; x < MapSize - 3; ++x)
        if (MapCells.Domain[x][y] == d && MapCells.Flags[x][y] == 0 && MapCells.Tile[x][y] >= 6 &&
            Take(d, {x, y}))
          return true;
  }
  return false;
}
