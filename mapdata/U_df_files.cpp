/*
 * Keeps the game files as byte images in memory and moves data between them and the editing model.
 * Loaders read a whole file into a local stream, check its size, and swap it into the global only
 * on success. UnpackMap copies one slot's record from MapsStream and its block from the ext file
 * chosen by ExtFileOfMap into MapCells and the ext images, then requests the statistics. The byte
 * writers patch single bytes at offsets built from slot, plane and row-major position, drop
 * anything out of range, and mark the ext file dirty when they touch one.
 */
#include "U_df_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Colour.h"
#include "FileIO.h"
#include "Paths.h"
#include "U_df_model.h"
#include "U_df_stats.h"
#include "U_df_tiles.h"

TStream PaletteStream, MapsStream;
// Filled and read at 1..15 by the loaders here; entry 0 is not used.
std::array<TStream, 16> ExtStreams;
std::array<TTileSet, 5> TileSets;
// Red in the low byte, as ApplyPalette builds them; PalQuads holds the same colours converted by
// ColorFromBgr.
std::array<std::uint32_t, 256> PalColors{};
std::array<std::uint32_t, 256> PalQuads{};
TOutlineImage OutlineMap{}, OutsideMap{};
TMinimapImage MinimapMask{}, EdgeMap{};
// Set by the ext byte writers and ClearMapBlock, and taken from ReadExtFiles on load.
std::array<bool, 16> ExtDirty{};
// GraphicsReady needs all three flags.
bool MapLoaded = false, TilesLoaded = false, PaletteLoaded = false;

namespace {

// Rows of each ext plane by plane number, used by ExtPlaneOffsetOf to bound Y.
constexpr std::array<int, 5> ExtPlaneHeight{128, 128, 64, 64, 129};

bool ValidSlot(int Map) { return Map >= 0 && Map < MaxMapSlots; }

// The ext file image of a slot; nullptr for a slot beyond the fifteen files.
TStream* ExtStreamOfMap(int Map) {
  // Example: slot 9 lies in ext file 9 / 4 + 1 = 3.
  return ValidSlot(Map) ? &ExtStreams[ExtFileOfMap(Map)] : nullptr;
}

void PutByte(TStream& Stream, std::size_t Offset, int Value) {
  // A write past the end is dropped, so a short image is never grown.
  if (Offset < Stream.size()) Stream[Offset] = static_cast<std::uint8_t>(Value);
}

// Offset of pixel (X, Y) of ext plane Plane inside a slot's block; false off the plane.
bool ExtPlaneOffsetOf(int Plane, int X, int Y, std::size_t& Offset) {
  if (Plane < 0 || Plane > ExtPlaneOutsideMap) return false;
  if (X < 0 || X >= ExtPlaneWidth[Plane] || Y < 0 || Y >= ExtPlaneHeight[Plane]) return false;
  // Row-major within the plane. For a plane 64 wide, pixel (3, 2) sits at the plane offset + 2*64
  // + 3 = offset + 131 of the slot's block.
  Offset = std::size_t(ExtPlaneOffset[Plane]) + std::size_t(Y) * ExtPlaneWidth[Plane] + X;
  return true;
}

bool InOutline(int X, int Y) { return X >= 0 && X < OutlineWidth && Y >= 0 && Y < OutlineHeight; }

// Row-major file bytes into an image indexed [X][Y].
template <typename Image>
void UnpackImage(const std::uint8_t* Src, int Width, int Height, Image& Dst) {
  // Byte Y*Width + X becomes Dst[X][Y]. Src must hold Width*Height bytes, and the callers check
  // the record or block size before calling.
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) Dst[X][Y] = Src[Y * Width + X];
}

void UnpackExtBlock(int Slot) {
  // All five ext images are zeroed before the size check, so the early return below leaves zeros.
  MinimapMask = TMinimapImage{};
  EdgeMap = TMinimapImage{};
  ExtDomainMap = TCellPlane{};
  ExtCellValues = TCellPlane{};
  OutsideMap = TOutlineImage{};
  const TStream* Ext = ExtStreamOfMap(Slot);
  const std::size_t Block = ExtBlockOffset(Slot);
  // A slot without a block keeps the zeros: never the previous map's images.
  if (!Ext || Ext->size() < Block + ExtBlockSize) return;
  const std::uint8_t* b = Ext->data() + Block;
  UnpackImage(b + ExtPlaneOffset[ExtPlaneMinimapMask], MinimapSide, MinimapSide, MinimapMask);
  UnpackImage(b + ExtPlaneOffset[ExtPlaneEdgeMap], MinimapSide, MinimapSide, EdgeMap);
  UnpackImage(b + ExtPlaneOffset[ExtPlaneDomainMap], MapSize, MapSize, ExtDomainMap);
  UnpackImage(b + ExtPlaneOffset[ExtPlaneCellValues], MapSize, MapSize, ExtCellValues);
  UnpackImage(b + ExtPlaneOffset[ExtPlaneOutsideMap], OutlineWidth, OutlineHeight, OutsideMap);
}

}  // namespace

// ---- Layouts ----

int ExtFileOfMap(int Slot) { return Slot / 4 + 1; }

std::string ExtFileName(int N) {
  char Name[16];
  std::snprintf(Name, sizeof Name, "map%02d.pl8", N);
  return Name;
}

bool ReadGameFile(const std::string& FileName, TStream& Data, std::string& Error) {
  const std::size_t Slash = FileName.find_last_of('/');
  // Splitting at the last '/' lets ResolvePath look the name up inside its directory. For "/x.pal"
  // the slash is at 0, and max(Slash, 1) keeps "/" as the directory rather than an empty string.
  const std::string Path =
      Slash == std::string::npos
          ? ResolvePath("", FileName)
          : ResolvePath(FileName.substr(0, std::max<std::size_t>(Slash, 1)), FileName.substr(Slash + 1));
  return ReadWholeFile(Path, Data, &Error);
}

// ---- Palette ----

bool LoadPalette(const std::string& FileName, std::string& Error) {
  TStream Data;
  if (!ReadGameFile(FileName, Data, Error)) return false;
  // The check runs before any global changes, so a short file keeps the previous palette and its
  // colours.
  if (Data.size() < PaletteFileSize) {
    Error = "The palette file \"" + FileName + "\" holds " + std::to_string(Data.size()) +
            " bytes; 256 colours need " + std::to_string(PaletteFileSize) + ".";
    return false;
  }
  // After the swap, Data holds the old image and frees it on return.
  PaletteStream.swap(Data);
  // A new palette is scaled by 3, so a channel byte of 63 becomes 189.
  ApplyPalette(3.0);
  PaletteLoaded = true;
  return true;
}

void ApplyPalette(double Factor) {
  if (PaletteStream.size() < PaletteFileSize || !std::isfinite(Factor) || Factor < 0 ||
      Factor > MaxPaletteFactor)
    return;
  const auto Scale = [Factor](std::uint8_t c) -> std::uint32_t {
    // Low 8 bits of the rounded product, also for a product beyond 255.
    const double r = std::fmod(std::nearbyint(c * Factor), 256.0);
    return static_cast<std::uint32_t>(r < 0 ? r + 256.0 : r);
  };
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t R = Scale(PaletteStream[3 * i]), G = Scale(PaletteStream[3 * i + 1]),
                        B = Scale(PaletteStream[3 * i + 2]);
    // R = 1, G = 2, B = 3 gives 0x030201.
    PalColors[i] = R | (G << 8) | (B << 16);
    PalQuads[i] = ColorFromBgr(PalColors[i]);
  }
}

bool GraphicsReady() { return MapLoaded && PaletteLoaded && TilesLoaded; }

// ---- Maps data file ----

bool LoadMapsFile(const std::string& FileName, std::string& Error) {
  TStream Data;
  if (!ReadGameFile(FileName, Data, Error)) return false;
  MapsStream.swap(Data);
  return true;
}

bool CheckMapsFile(const TStream& Data, int Slots, const std::string& FileName,
                   std::string& Error) {
  if (Slots < 0 || Slots > MaxMapSlots) {
    Error = "The mapset of \"" + FileName + "\" names " + std::to_string(Slots) +
            " maps; at most " + std::to_string(MaxMapSlots) + " fit the ext files.";
    return false;
  }
  // The game's own files hold fewer records than the map list names (its empty slots): only the
  // map that a load activates must be there; a slot past the end is refused when it is chosen.
  const std::size_t Needed = MapRecordOffset(1);
  // MapRecordOffset(1) equals one record's size, which is exactly the bytes slot 0 needs.
  if (Data.size() < Needed) {
    Error = "The maps data file \"" + FileName + "\" holds " + std::to_string(Data.size()) +
            " bytes; the first map needs " + std::to_string(Needed) + ".";
    return false;
  }
  return true;
}

// ---- Ext files ----

std::string ExtFilePath(const std::string& Dir, int N, bool InSubfolder) {
  // Example: N = 7 in a subfolder gives "PL8/map07.pl8" below Dir.
  return ResolvePath(Dir, (InSubfolder ? "PL8/" : "") + ExtFileName(N));
}

bool ReadExtFile(const std::string& FileName, TStream& Image, bool& Found, std::string& Error) {
  Found = false;
  // A missing file counts as success with Found false, so the caller falls back to another source.
  if (!FileExists(FileName)) return true;
  TStream Data;
  if (!ReadWholeFile(FileName, Data, &Error)) return false;
  // An empty file is what a failed copy leaves behind: treated as missing.
  if (Data.empty()) return true;
  // Padding gives every found image at least ExtFileSize bytes, so each block offset the writers
  // use lies inside it.
  if (Data.size() < ExtFileSize) Data.resize(ExtFileSize, 0);
  Image.swap(Data);
  Found = true;
  return true;
}

TStream EmptyExtFile(const TStream& HeaderSource) {
  TStream File(ExtFileSize, 0);
  // At most ExtHeaderSize bytes are copied; a shorter source leaves the rest of the header zero.
  std::copy_n(HeaderSource.begin(), std::min<std::size_t>(HeaderSource.size(), ExtHeaderSize),
              File.begin());
  return File;
}

bool ReadExtFiles(const std::string& Dir, TExtImages& Images, std::string& Error) {
  const bool InSubfolder = GameDir != Pl8Dir;
  TExtImages Read;
  for (int N = 1; N <= ExtFileCount; ++N) {
    bool Found = false;
    // When Dir is the game directory, the game directory is read only once, by the fallback below.
    if (Dir != GameDir) {
      if (!ReadExtFile(ExtFilePath(Dir, N, InSubfolder), Read.Streams[N], Found, Error))
        return false;
      // Dirty is true only for a file found in Dir, never for one from GameDir or one newly made.
      Read.Dirty[N] = Found;
    }
    if (!Found &&
        !ReadExtFile(ExtFilePath(GameDir, N, InSubfolder), Read.Streams[N], Found, Error))
      return false;
    // File 1 is read before any other is made, so its header is the template.
    if (!Found) Read.Streams[N] = EmptyExtFile(N == 1 ? ExtStreams[1] : Read.Streams[1]);
  }
  // Images is replaced only after all fifteen reads succeed, so a failure midway leaves the
  // caller's copy as it was.
  Images = std::move(Read);
  return true;
}

bool LoadExtFiles(const std::string& Dir, std::string& Error) {
  TExtImages Images;
  if (!ReadExtFiles(Dir, Images, Error)) return false;
  // The move takes place only after ReadExtFiles succeeded, so ExtStreams and ExtDirty change
  // together or not at all.
  ExtStreams = std::move(Images.Streams);
  ExtDirty = Images.Dirty;
  return true;
}

void CreateEmptyExtFile(int N) {
  if (N < 1 || N > ExtFileCount) return;
  ExtStreams[N] = EmptyExtFile(ExtStreams[1]);
}

// ---- Map slots ----

bool UnpackMap(int Slot) {
  const std::size_t Record = MapRecordOffset(Slot);
  // A slot whose record is not wholly in MapsStream returns before any image is touched.
  if (Slot < 0 || MapsStream.size() < Record + MapRecordSize) return false;
  const std::uint8_t* r = MapsStream.data() + Record;
  // The planes PlaneFlags..PlaneDomain follow one another, each PlaneBytes long and row-major.
  for (int p = PlaneFlags; p <= PlaneDomain; ++p)
    UnpackImage(r + p * PlaneBytes, MapSize, MapSize, MapCells.Plane(p));
  UnpackImage(r + RecordOutlineOffset, OutlineWidth, OutlineHeight, OutlineMap);
  UnpackExtBlock(Slot);
  MapLoaded = true;
  // This runs last, after every image of the slot is in place; inside an open batch it is only
  // noted.
  RecomputeMapStats();
  return true;
}

bool PutMapBlock(const TStream& Source, int Slot, TStream& Maps, TStream& ExtFile,
                 std::string& Error) {
  if (Source.size() < MapBlockSize) {
    Error = "The map block holds " + std::to_string(Source.size()) + " bytes; it needs " +
            std::to_string(MapBlockSize) + ".";
    return false;
  }
  const std::size_t Record = MapRecordOffset(Slot), Block = ExtBlockOffset(Slot);
  if (Slot < 0 || Maps.size() < Record + MapRecordSize) {
    Error = "The maps data image holds no record for map slot " + std::to_string(Slot) + ".";
    return false;
  }
  if (ExtFile.size() < Block + ExtBlockSize) {
    Error = "The ext file image holds no block for map slot " + std::to_string(Slot) + ".";
    return false;
  }
  // Source holds the record first and then the ext block. Both are copied only after all three
  // checks pass, so a refusal writes neither.
  std::copy_n(Source.begin(), MapRecordSize, Maps.begin() + Record);
  std::copy_n(Source.begin() + MapRecordSize, ExtBlockSize, ExtFile.begin() + Block);
  return true;
}

// ---- Tile sets ----

bool LoadTileSets(const std::string& Season, std::string& Error) {
  static const char* const Stems[5] = {"base1", "roads1", "mtns1", "town1", "castle1"};
  if (Season.size() != 1 || Season[0] < 'a' || Season[0] > 'd') {
    Error = "\"" + Season + "\" is no season letter a to d.";
    return false;
  }
  std::array<TTileSet, 5> Sets;
  for (int k = 0; k < 5; ++k) {
    // Example: season "b" gives "base1b.pl8" for the first set.
    const std::string Name = Stems[k] + Season + ".pl8";
    const std::string Path = ResolvePath(Pl8Dir, Name);
    TTileSet& Set = Sets[k];
    // The first failure returns with TileSets untouched, and Error is filled by whichever call
    // failed.
    if (!ReadWholeFile(Path, Set.Data, &Error) || !CheckTileSet(Set.Data, Path, Error)) return false;
    Set.Count = TileSetCount(Set.Data);
  }
  TileSets = std::move(Sets);
  TilesLoaded = true;
  return true;
}

// ---- Byte writers ----

void MarkExtDirty(int Map) {
  if (ValidSlot(Map)) ExtDirty[ExtFileOfMap(Map)] = true;
}

void PutRecordByte(int Value, int x, int y, int Map, int Plane) {
  if (Map < 0 || Plane < PlaneFlags || Plane > PlaneDomain || !InMap(x, y)) return;
  // The offset is the record start, plus Plane times PlaneBytes, plus y*MapSize + x.
  PutByte(MapsStream, MapRecordOffset(Map) + std::size_t(Plane) * PlaneBytes + y * MapSize + x,
          Value);
}

void PutExtByte(int Value, int x, int y, int Map, int Plane) {
  TStream* Ext = ExtStreamOfMap(Map);
  std::size_t Offset = 0;
  if (!Ext || !ExtPlaneOffsetOf(Plane, x, y, Offset)) return;
  MarkExtDirty(Map);
  PutByte(*Ext, ExtBlockOffset(Map) + Offset, Value);
}

void PutOutlineByte(int Value, int X, int Y, int Map) {
  if (Map < 0 || !InOutline(X, Y)) return;
  PutByte(MapsStream, MapRecordOffset(Map) + RecordOutlineOffset + Y * OutlineWidth + X, Value);
}

void PutOutsideByte(int Value, int X, int Y, int Map) {
  PutExtByte(Value, X, Y, Map, ExtPlaneOutsideMap);
}

void SetOutsideValue(int Value, int X, int Y, int Map) {
  if (!InOutline(X, Y)) return;
  MarkExtDirty(Map);
  OutsideMap[X][Y] = static_cast<std::uint8_t>(Value);
  PutOutsideByte(Value, X, Y, Map);
  // Value 4 gives outline 22, and value 3 or below gives 6. OutsideMap and OutlineMap are set in
  // the model and in the file images alike.
  const int Outline = Value > 3 ? 22 : 6;
  OutlineMap[X][Y] = static_cast<std::uint8_t>(Outline);
  PutOutlineByte(Outline, X, Y, Map);
}

// Both the record and the ext block are zeroed only where the images hold them, and the ext file
// is marked dirty either way.
void ClearMapBlock(int Map) {
  if (Map < 0) return;
  const std::size_t Record = MapRecordOffset(Map);
  if (MapsStream.size() >= Record + MapRecordSize)
    std::fill_n(MapsStream.begin() + Record, MapRecordSize, 0);
  TStream* Ext = ExtStreamOfMap(Map);
  const std::size_t Block = ExtBlockOffset(Map);
  if (Ext && Ext->size() >= Block + ExtBlockSize) std::fill_n(Ext->begin() + Block, ExtBlockSize, 0);
  MarkExtDirty(Map);
}
