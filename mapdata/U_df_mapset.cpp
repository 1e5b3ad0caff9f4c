/*
 * Loads, saves and edits a mapset as one unit. ReadMapset fills a TMapsetImages from one directory
 * and fails before any global changes; SetMapset then moves it into MapsStream, ExtStreams,
 * LangStream and the name lists. SaveMapset writes the images back together through
 * WriteFilesTogether. SetSlotNames rebuilds copies of the language image and the lists and swaps
 * them in only when both entries succeed. GetMapBlock joins a slot's maps record and ext block
 * into one block, which BuildSingleMap encodes.
 */
#include "U_df_mapset.h"

#include <algorithm>
#include <filesystem>

#include "FileIO.h"
#include "Paths.h"
#include "U_df_model.h"
#include "U_df_stats.h"

namespace {

// Ext files go into the "PL8" folder when the graphics have a directory of their own.
bool ExtInSubfolder() { return GameDir != Pl8Dir; }

}  // namespace

std::string MapsetLangFile(const std::string& Dir, bool& OwnFile) {
  const std::string Own = ResolvePath(Dir, LangFileName);
  OwnFile = FileExists(Own);
  // Without a language file of its own, the directory uses the game directory's.
  return OwnFile ? Own : ResolvePath(GameDir, LangFileName);
}

bool ReadMapset(const std::string& Dir, TMapsetImages& Set, std::string& Error) {
  TMapsetImages Read;
  const std::string MapsFile = ResolvePath(Dir, MapsFileName);
  if (!FileExists(MapsFile)) {
    Error = "The directory \"" + Dir + "\" holds no maps data file \"" + MapsFileName + "\".";
    return false;
  }
  if (!ReadGameFile(MapsFile, Read.Maps, Error)) return false;
  if (!ReadExtFiles(Dir, Read.Ext, Error)) return false;
  bool OwnLang = false;
  const std::string LangFile = MapsetLangFile(Dir, OwnLang);
  if (!ReadLangFile(LangFile, Read.Lang, Read.Names, Error)) return false;
  // The maps data file is checked against the map count of the language file just read, so the
  // language file has to be read first.
  if (!CheckMapsFile(Read.Maps, int(Read.Names.MapNames.size()), MapsFile, Error)) return false;
  // SetMapset copies this into LangDirty, so a language file taken from the mapset's own directory
  // is written by the next SaveMapset.
  Read.LangFromDir = OwnLang && Dir != GameDir;
  Set = std::move(Read);
  return true;
}

void SetMapset(TMapsetImages Set) {
  MapsStream = std::move(Set.Maps);
  ExtStreams = std::move(Set.Ext.Streams);
  ExtDirty = Set.Ext.Dirty;
  SetLangFile(std::move(Set.Lang), std::move(Set.Names));
  LangDirty = Set.LangFromDir;
}

std::string MapsFileTarget(const std::string& Dir) {
  // Whatever holds the name (even a folder, which then fails the write) is
  // the target: a second maps file in another letter case would shadow it.
  const std::string Found = ResolvePath(Dir, MapsFileName);
  if (FileExists(Found) || DirectoryExists(Found)) return Found;
  return JoinPath(Dir, NewMapsFileName);
}

bool SaveMapset(const std::string& Dir, std::string& Error) {
  std::vector<TFileWrite> Files{{MapsFileTarget(Dir), &MapsStream}};
  // ResolvePath keeps the letter case of an existing language file, so no second copy under
  // another case is made.
  if (LangDirty) Files.push_back({ResolvePath(Dir, LangFileName), &LangStream});
  const bool InSubfolder = ExtInSubfolder();
  const std::string Sub = ResolvePath(Dir, ExtSubfolderName);
  // MadeSub records that the folder is new, so a failed save can remove it again.
  const bool MadeSub = InSubfolder && !DirectoryExists(Sub);
  if (MadeSub && !CreateDirectoryPath(Sub)) {
    Error = "Cannot create the folder \"" + Sub + "\" for the ext files. No file was changed.";
    return false;
  }
  // Ext files are numbered from 1, and ExtDirty and ExtStreams are indexed by that number.
  for (int N = 1; N <= ExtFileCount; ++N)
    if (ExtDirty[N]) Files.push_back({ExtFilePath(Dir, N, InSubfolder), &ExtStreams[N]});
  std::string Fault;
  if (WriteFilesTogether(Files, &Fault)) return true;
  // The directory is left as it was: the folder made for this save goes again (it is empty).
  std::error_code Ignored;
  if (MadeSub) std::filesystem::remove(Sub, Ignored);
  Error = Fault;
  return false;
}

bool SetSlotNames(int Map, const TStringList& MapList, const TStringList& SlotCounties,
                  std::string& Error) {
  // Counties 17 to 19 of the slot keep their names; only the first Shown are replaced.
  constexpr int Shown = 17;  // counties 0..16
  const std::size_t First = std::size_t(Map) * CountyNamesPerMap;
  if (Map < 0 || std::size_t(Map) >= MapList.size() || SlotCounties.size() != std::size_t(Shown) ||
      AllCountyNames.size() < First + CountyNamesPerMap) {
    Error = "The name lists hold no names for map slot " + std::to_string(Map) + ".";
    return false;
  }
  TStringList All = AllCountyNames;
  std::copy(SlotCounties.begin(), SlotCounties.end(), All.begin() + std::ptrdiff_t(First));
  // Both entries are rebuilt on this copy; if the second fails, LangStream is untouched even
  // though the first succeeded.
  TStream Lang = LangStream;
  if (!SetLangNameListOf(Lang, LangEntryMapNames, MapList, Error) ||
      !SetLangNameListOf(Lang, LangEntryCountyNames, All, Error))
    return false;
  LangStream.swap(Lang);
  MapNames = MapList;
  AllCountyNames.swap(All);
  CountyNames = SlotCounties;
  for (int k = 0; k < Shown; ++k) Counties[std::size_t(k)].Name = SlotCounties[std::size_t(k)];
  LangDirty = true;
  return true;
}

bool GetMapBlock(int Slot, TStream& Block, std::string& Error) {
  // The block holds the MapRecordSize bytes of the slot's record, followed at MapRecordSize by its
  // ExtBlockSize bytes from the ext file.
  const std::size_t Record = MapRecordOffset(Slot), InFile = ExtBlockOffset(Slot);
  if (Slot < 0 || Slot >= MaxMapSlots || MapsStream.size() < Record + MapRecordSize ||
      ExtStreams[ExtFileOfMap(Slot)].size() < InFile + ExtBlockSize) {
    Error = "The loaded files hold no whole map block for map slot " + std::to_string(Slot) + ".";
    return false;
  }
  const TStream& Ext = ExtStreams[ExtFileOfMap(Slot)];
  TStream Read(MapBlockSize);
  std::copy_n(MapsStream.begin() + std::ptrdiff_t(Record), MapRecordSize, Read.begin());
  std::copy_n(Ext.begin() + std::ptrdiff_t(InFile), ExtBlockSize, Read.begin() + MapRecordSize);
  Block.swap(Read);
  return true;
}

bool BuildSingleMap(int Slot, const std::string& MapName, const TStringList& Counties,
                    TStream& File, std::string& Error) {
  TStream Block;
  return GetMapBlock(Slot, Block, Error) && EncodeSingleMap(Block, MapName, Counties, File, Error);
}

std::string DerivedPl8Dir(const std::string& GameDir) {
  // A base01.pl8 in the game directory means its graphics are there; otherwise its pl8 folder is
  // used.
  if (FileExists(ResolvePath(GameDir, "base01.pl8"))) return GameDir;
  return ResolvePath(GameDir, "pl8");
}
