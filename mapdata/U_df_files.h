#pragma once
// In-memory images of the game's files (maps data file, ext files, palette,
// tile sets), their loaders, the unpacking of one map slot into the model and
// the byte writers. Loaders read into temporaries, check, and replace what is
// in memory only on success; a failure returns false with one sentence naming
// the file and the fault. The language file is in U_df_lang.h.

#include <cstddef>
#include <cstdint>
#include <string>

#include "U_df_lang.h"
#include "U_maptypes.h"

extern TStream PaletteStream, MapsStream;
extern std::array<TStream, 16> ExtStreams;  // [1..15]
extern std::array<TTileSet, 5> TileSets;    // base, roads, mountains, buildings, castle
extern std::array<std::uint32_t, 256> PalColors;  // R + G*256 + B*65536
// Pixels in memory order B, G, R, 0xFF: opaque QRgb values, as a shown RGB32 bitmap must hold.
extern std::array<std::uint32_t, 256> PalQuads;

extern TOutlineImage OutlineMap, OutsideMap;
extern TMinimapImage MinimapMask, EdgeMap;

extern std::array<bool, 16> ExtDirty;  // [1..15]
extern bool MapLoaded, TilesLoaded, PaletteLoaded;

// ---- Layouts ----
int ExtFileOfMap(int Slot);      // Slot div 4 + 1
std::string ExtFileName(int N);  // "map01.pl8" .. "map15.pl8"
// Byte offset of a slot's record in the maps data file.
constexpr std::size_t MapRecordOffset(int Slot) { return std::size_t(Slot) * MapRecordSize; }
// Byte offset of a slot's block in its ext file.
constexpr std::size_t ExtBlockOffset(int Slot) {
  return ExtHeaderSize + std::size_t(Slot % 4) * ExtBlockSize;
}

// The one read of a game file: FileName's last component is matched without
// regard to case in its directory.
bool ReadGameFile(const std::string& FileName, TStream& Data, std::string& Error);

// ---- Palette ----
// Refuses a file shorter than PaletteFileSize; else PaletteStream := the file,
// ApplyPalette(3.0), PaletteLoaded := true.
bool LoadPalette(const std::string& FileName, std::string& Error);
// Beyond this a brightness factor only wraps the channels round more often; a
// far larger one would overflow the products.
constexpr double MaxPaletteFactor = 256.0;
// PalColors and PalQuads from PaletteStream times Factor (halves to even, low 8
// bits kept). Nothing changes without a loaded palette or for a Factor that is
// not finite or lies outside 0..MaxPaletteFactor.
void ApplyPalette(double Factor);
bool GraphicsReady();

// ---- Maps data file ----
// The file whole into MapsStream; the check against the slot count is
// CheckMapsFile's.
bool LoadMapsFile(const std::string& FileName, std::string& Error);
// Slots is at most MaxMapSlots and Data holds slot 0's whole record; the records of later
// slots may be missing (their slots stay in the map list).
bool CheckMapsFile(const TStream& Data, int Slots, const std::string& FileName,
                   std::string& Error);

// ---- Ext files ----
// Name of ext file N below Dir ("PL8/" in front when InSubfolder), looked up
// without regard to case.
std::string ExtFilePath(const std::string& Dir, int N, bool InSubfolder);
// Reads one ext file. Found is false (and true returned) when the file is
// missing or empty; a shorter file is padded with zeros to ExtFileSize.
bool ReadExtFile(const std::string& FileName, TStream& Image, bool& Found, std::string& Error);
// A new ext file: the header of HeaderSource (zeros where it is shorter), then
// four empty blocks.
TStream EmptyExtFile(const TStream& HeaderSource);

// The fifteen ext files of a mapset directory, read before any replaces ExtStreams.
struct TExtImages {
  std::array<TStream, 16> Streams;  // [1..15]
  std::array<bool, 16> Dirty{};     // [1..15]: taken from Dir, not the game directory
};
// Each file from Dir (or its "PL8" folder when GameDir and Pl8Dir differ), else
// from GameDir, else a new empty one; fails only when a file that is there
// cannot be read.
bool ReadExtFiles(const std::string& Dir, TExtImages& Images, std::string& Error);
// ReadExtFiles, then ExtStreams and ExtDirty replaced; nothing changes on failure.
bool LoadExtFiles(const std::string& Dir, std::string& Error);
// ExtStreams[N] := a new empty ext file with the header of ExtStreams[1] as it
// stood; ExtDirty is the caller's. N outside 1..15 does nothing.
void CreateEmptyExtFile(int N);

// ---- Map slots ----
// The slot's record and ext block into the memory copies (the five ext copies
// become zeros where the slot has no ext block), MapLoaded := true, then
// RecomputeMapStats. False, with nothing changed, when MapsStream holds no
// record for the slot.
bool UnpackMap(int Slot);
// Copies a map block from the start of Source over Slot's record in Maps and
// its block in ExtFile (a whole ext file image). Refuses, changing nothing, a
// Source shorter than MapBlockSize or images that do not hold the slot.
bool PutMapBlock(const TStream& Source, int Slot, TStream& Maps, TStream& ExtFile,
                 std::string& Error);

// ---- Tile sets ----
// The five files of a season letter "a".."d" from Pl8Dir into TileSets and
// TilesLoaded := true; all five or none. A file shorter than its tile directory
// is refused.
bool LoadTileSets(const std::string& Season, std::string& Error);

// ---- Byte writers (cells off the map, pixels off the image and slots that
// the images do not hold are ignored) ----
void PutRecordByte(int Value, int x, int y, int Map, int Plane);
void PutExtByte(int Value, int x, int y, int Map, int Plane);
void PutOutlineByte(int Value, int X, int Y, int Map);
void PutOutsideByte(int Value, int X, int Y, int Map);
void SetOutsideValue(int Value, int X, int Y, int Map);
void ClearMapBlock(int Map);
// ExtDirty of the slot's ext file := true (slots 0..59).
void MarkExtDirty(int Map);
