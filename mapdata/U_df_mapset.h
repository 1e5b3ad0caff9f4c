#pragma once
// A mapset: the maps data file, the fifteen ext files and the language file of
// one directory. Reading goes into temporaries and is checked whole before it
// replaces the loaded mapset; saving writes each marked file whole (atomic
// writer) under the name it already has in the target directory. Also the
// names of one map slot as the single-map and reset commands replace them.

#include <string>

#include "U_df_files.h"
#include "U_df_lang.h"
#include "U_df_singlemap.h"
#include "U_maptypes.h"

constexpr const char* MapsFileName = "zm_maps.dat";       // looked up without regard to case
constexpr const char* NewMapsFileName = "ZM_MAPS.DAT";    // written when Dir holds none
constexpr const char* ExtSubfolderName = "PL8";

// The graphics directory of a game directory: itself when it holds
// "base01.pl8", else its "pl8" folder under whatever case it has on disk.
std::string DerivedPl8Dir(const std::string& GameDir);

// Everything a mapset load replaces, read and checked.
struct TMapsetImages {
  TStream Maps;
  TExtImages Ext;
  TStream Lang;
  TLangNames Names;
  bool LangFromDir = false;  // the language file is Dir's own and Dir is not the game directory
};

// The language file a mapset directory uses: Dir's own LangFileName when it is
// there, else the game directory's. OwnFile tells that Dir's own was found.
std::string MapsetLangFile(const std::string& Dir, bool& OwnFile);

// Reads the mapset of Dir: its maps data file (required), the ext files with
// their fallbacks (ReadExtFiles) and the language file (MapsetLangFile); checks
// the language file and that the maps data file holds the first map's record
// (CheckMapsFile). Nothing global changes; false with a sentence naming the file and
// the fault.
bool ReadMapset(const std::string& Dir, TMapsetImages& Set, std::string& Error);
// MapsStream, ExtStreams, ExtDirty, LangStream, the name lists and LangDirty
// := the read mapset.
void SetMapset(TMapsetImages Set);

// Where Save Mapset writes the maps data file in Dir: the entry that a load
// would read (any letter case), else NewMapsFileName.
std::string MapsFileTarget(const std::string& Dir);

// Writes the maps data file, the language file when LangDirty, and every ext
// file marked in ExtDirty (into Dir's "PL8" folder, created when missing, when
// Pl8Dir differs from GameDir), all together (WriteFilesTogether): after a
// failure Dir holds wholly the old files, and Error names the file that failed.
// The marks stay set.
bool SaveMapset(const std::string& Dir, std::string& Error);

// Replaces the names of slot Map: the map list (entry 100) by MapList and
// the slot's counties 0..16 (entry 99, AllCountyNames, Counties[k].Name,
// CountyNames) by SlotCounties; LangDirty := true. Both entries are rebuilt
// on a copy first: a name that fails its check, or a slot the lists do not
// hold, changes nothing.
bool SetSlotNames(int Map, const TStringList& MapList, const TStringList& SlotCounties,
                  std::string& Error);

// Slot's record and ext block out of MapsStream and its ext file image; false
// with nothing changed when the images do not hold the slot.
bool GetMapBlock(int Slot, TStream& Block, std::string& Error);
// Slot as a single-map file (EncodeSingleMap) named MapName with Counties.
bool BuildSingleMap(int Slot, const std::string& MapName, const TStringList& Counties,
                    TStream& File, std::string& Error);
