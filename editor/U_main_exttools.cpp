// The ext-file tools of the hidden Test menu: raw ext-block views and in-memory
// rebuilds of the current map's ext file.
#include "U_main.h"

#include <algorithm>

#include "Dialogs.h"
#include "U_df.h"
#include "U_view.h"

namespace {

// The game's value of a cell for the ext block's cell-value plane; -1 leaves the byte as it is.
int RefilledCellValue(int x, int y)
{
    const int Flags = MapCells.Flags[x][y], Set = MapCells.TileSet[x][y],
              Tile = MapCells.Tile[x][y], Value = MapCells.Value[x][y];
    if (MapCells.Domain[x][y] == DomainNoMansLand)
        return 3;
    switch (Flags) {
    case 0: case 2: return 3;
    case 1: case 3: return 63;
    case 4: return 4;
    case 8: case 10:
        if (Set == TileSetRoads) return 10;
        // Mountains are told apart by tile number alone, so tiles 16..19 count as 3 x 3.
        return Tile < 16 ? 40 : 32;
    case 16: case 18: return 9;
    case 32: case 34: return 13;
    case 64: return Value == 0 ? 5 : Value + 25;
    case 128: case 130:
        if (Set == TileSetBuildings) {
            if (Tile == 0) return 21;
            if (Tile == 20) return 8;
            if (Tile == 30) return 14;
            return -1;
        }
        return Value == 0 ? 15 : Value + 25;
    default: return -1;
    }
}

// The ext file holding the current map; 0 when no map is loaded or its slot lies past the files.
int CurrentExtFile()
{
    if (!MapLoaded)
        return 0;
    const int File = ExtFileOfMap(CurrentMap);
    return File >= 1 && File <= ExtFileCount ? File : 0;
}

} // namespace

void Tmainform::ViewDommap1Click()
{
    viewform->ShowImage128(MinimapMask);
    viewform->ShowModal();
}

void Tmainform::viewEdgemap1Click()
{
    viewform->ShowImage128(EdgeMap);
    viewform->ShowModal();
}

void Tmainform::ViewDom641Click()
{
    viewform->ShowImage64(ExtDomainMap);
    viewform->ShowModal();
}

void Tmainform::Recreate1Click()
{
    const int File = CurrentExtFile();
    if (File == 0)
        return;
    // The file holds three other maps, which lose their images too.
    if (!Dialogs().Question("Recreate Extstream",
                            "This will empty the ext file of this map and the data of the other maps "
                            "stored in it! \n\rDo you want to continue?"))
        return;
    ExtDirty[File] = true;
    CreateEmptyExtFile(File);
}

void Tmainform::RefillExtstream64fromMap1Click()
{
    if (!MapLoaded)
        return;
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            ExtDomainMap[x][y] = MapCells.Domain[x][y];
            PutExtByte(MapCells.Domain[x][y], x, y, CurrentMap, ExtPlaneDomainMap);
            const int Value = RefilledCellValue(x, y);
            if (Value >= 0)
                PutExtByte(Value, x, y, CurrentMap, ExtPlaneCellValues);
        }
}

void Tmainform::SetHeader1Click()
{
    const int File = CurrentExtFile();
    if (File == 0)
        return;
    TStream& Target = ExtStreams[File];
    const TStream& Source = ExtStreams[1];
    const std::size_t Bytes = std::min({std::size_t(ExtHeaderSize), Source.size(), Target.size()});
    std::copy_n(Source.begin(), Bytes, Target.begin());
    ExtDirty[File] = true;
}
