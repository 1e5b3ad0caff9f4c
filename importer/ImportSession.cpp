/*
 * Holds the importer's game files as in-memory images and edits them. The settings locate the game
 * directory. The Load routines fill the maps, language and ext images, ReadMapFile copies one
 * single-map file into a slot, and SaveMapset writes the images back together. Calls must come in
 * order: LoadMapsFile and LoadLangFile fill the slot lists, and LoadExtFiles loads the ext file
 * for the slot; only after that does CheckSlot let ReadMapFile go ahead. ReadMapFile keeps the
 * previous images in FBeforeImport so that a failed save can restore them.
 */
#include "ImportSession.h"

#include "FileIO.h"
#include "IniFile.h"
#include "Paths.h"
#include "U_df_files.h"
#include "U_df_lang.h"
#include "U_df_singlemap.h"

// ---- Settings ----

void TImportSession::ReadSettings(const TIniFile& Ini, std::string& Warning) {
  const TGameSettings Settings = ReadGameSettings(Ini, Warning);
  FGameDir = Settings.GameDir;
  FLangFileName = Settings.LangFileName;
  FPl8Dir = Settings.Pl8Dir;
}

bool TImportSession::GameDirExists() const { return !FGameDir.empty() && DirectoryExists(FGameDir); }

bool TImportSession::AcceptGameDirectory(const std::string& Dir, TIniFile& Ini, std::string& Error) {
  Error.clear();
  // The directory is judged only by whether the maps data file resolves inside it. Otherwise
  // nothing is changed.
  if (!FileExists(ResolvePath(Dir, MapsFileName))) return false;
  FGameDir = Dir;
  FPl8Dir = DerivedPl8Dir(FGameDir);
  WriteGameSettings(Ini, TGameSettings{FGameDir, FLangFileName, FPl8Dir});
  Ini.UpdateFile(&Error);
  return true;
}

// ---- Game files ----

std::string TImportSession::MapsFilePath() const {
  return ResolvePath(FGameDir, NewMapsFileName);
}

std::string TImportSession::LangFilePath() const { return ResolvePath(FGameDir, FLangFileName); }

bool TImportSession::LoadMapsFile(std::string& Error) {
  TStream Data;
  // The file is read into a local first and swapped in, so a failed read keeps the old image.
  if (!ReadGameFile(ResolvePath(FGameDir, MapsFileName), Data, Error)) return false;
  FMapsStream.swap(Data);
  return true;
}

bool TImportSession::LoadLangFile(std::string& Error) {
  TStream Data;
  TLangNames Names;
  if (!ReadLangFile(LangFilePath(), Data, Names, Error)) return false;
  FLangStream.swap(Data);
  FMapNames = std::move(Names.MapNames);
  FAllCountyNames = std::move(Names.AllCountyNames);
  return true;
}

// ---- Ext file ----

bool TImportSession::LoadExtFiles(const std::string& GameDir, int Slot, std::string& Error) {
  // Cleared up front, so after any failure no ext file is held and CheckSlot refuses every slot.
  FExtStream.clear();
  FExtFile = 0;
  FExtPath.clear();
  if (Slot < 0 || Slot >= MaxMapSlots) {
    Error = "Map slot " + std::to_string(Slot + 1) + " lies beyond the " +
            std::to_string(MaxMapSlots) + " slots of the ext files.";
    return false;
  }
  const int N = ExtFileOfMap(Slot);
  // Looked up and later written at this one resolved path.
  const std::string Path = ::ExtFilePath(GameDir, N, FGameDir != FPl8Dir);
  TStream Image;
  bool Found = false;
  if (!ReadExtFile(Path, Image, Found, Error)) return false;
  if (Found) {
    FExtStream.swap(Image);
  } else if (!CreateEmptyExtFile(Error)) {
    return false;
  }
  // Set only on success. CheckSlot compares FExtFile with ExtFileOfMap(Slot) to know that the
  // right ext file is loaded.
  FExtFile = N;
  FExtPath = Path;
  return true;
}

bool TImportSession::CreateEmptyExtFile(std::string& Error) {
  const std::string TemplatePath = ResolvePath(FPl8Dir, ExtFileName(1));
  TStream Template;
  bool Found = false;
  if (!ReadExtFile(TemplatePath, Template, Found, Error)) return false;
  if (!Found) {
    Error = "The ext file \"" + TemplatePath +
            "\", whose header a new ext file takes, is missing or empty.";
    return false;
  }
  FExtStream = EmptyExtFile(Template);
  return true;
}

// ---- Import ----

bool TImportSession::CheckSlot(int Slot, std::string& Error) const {
  // Slot is zero-based and must lie within both the language file's slot list and the ext files'
  // slot count; messages show Slot + 1.
  if (Slot < 0 || Slot >= int(FMapNames.size()) || Slot >= MaxMapSlots) {
    Error = "Map slot " + std::to_string(Slot + 1) + " is not one of the " +
            std::to_string(FMapNames.size()) + " map slots of the language file.";
    return false;
  }
  if (FExtFile != ExtFileOfMap(Slot) || FExtStream.size() < std::size_t(ExtFileSize)) {
    Error = "The ext file of map slot " + std::to_string(Slot + 1) + " is not loaded.";
    return false;
  }
  // Slot s needs (s + 1) * CountyNamesPerMap names, because its county names start at s *
  // CountyNamesPerMap.
  if (FAllCountyNames.size() < std::size_t(Slot + 1) * CountyNamesPerMap) {
    Error = "The language file holds no county names for map slot " + std::to_string(Slot + 1) + ".";
    return false;
  }
  return true;
}

TImportSession::TImages TImportSession::Images() const {
  return {FMapsStream, FExtStream, FLangStream, FMapNames, FAllCountyNames, FImportNames};
}

void TImportSession::SetImages(TImages Images) {
  FMapsStream = std::move(Images.Maps);
  FExtStream = std::move(Images.Ext);
  FLangStream = std::move(Images.Lang);
  FMapNames = std::move(Images.MapNames);
  FAllCountyNames = std::move(Images.AllCountyNames);
  FImportNames = std::move(Images.ImportNames);
}

bool TImportSession::ReadMapFile(const std::string& FileName, int Slot, std::string& Error) {
  TStream File;
  TSingleMap Map;
  // Reading, decoding and the slot check all run before any copy of the images is made.
  if (!ReadWholeFile(FileName, File, &Error) || !DecodeSingleMap(File, FileName, Map, Error) ||
      !CheckSlot(Slot, Error))
    return false;
  // Built in copies, so that a refusal at any step changes nothing.
  TImages New = Images();
  // A slot past the end: the records between the old end and the slot are empty maps.
  if (New.Maps.size() < MapRecordOffset(Slot + 1)) New.Maps.resize(MapRecordOffset(Slot + 1), 0);
  if (!PutMapBlock(Map.Block, Slot, New.Maps, New.Ext, Error)) return false;
  New.MapNames[Slot] = Map.MapName;
  if (!SetLangNameListOf(New.Lang, LangEntryMapNames, New.MapNames, Error)) return false;
  // Only as many county names as the file holds are overwritten; the slot's other entries keep
  // their old names.
  for (int k = 0; k < int(Map.CountyNames.size()); ++k)
    New.AllCountyNames[std::size_t(Slot) * CountyNamesPerMap + k] = Map.CountyNames[k];
  if (!SetLangNameListOf(New.Lang, LangEntryCountyNames, New.AllCountyNames, Error)) return false;
  New.ImportNames = std::move(Map.CountyNames);
  // The current images become the undo copy only here, once every step has succeeded.
  FBeforeImport = Images();
  SetImages(std::move(New));
  return true;
}

bool TImportSession::SaveMapset(std::string& Error) {
  if (FMapNames.empty()) {
    Error = "No game files are loaded; nothing was written.";
    return false;
  }
  // Written over the files that were read, under their own names: never beside them.
  std::vector<TFileWrite> Files{{MapsFilePath(), &FMapsStream}, {LangFilePath(), &FLangStream}};
  // FExtFile 0 means no ext file is held, so none is written.
  if (FExtFile != 0) Files.push_back({FExtPath, &FExtStream});
  if (!WriteFilesTogether(Files, &Error)) {
    // The images go back to their state before the last import, so a later save does not write
    // that import's changes. Without an earlier import nothing is restored.
    if (FBeforeImport) SetImages(std::move(*FBeforeImport));
    FBeforeImport.reset();
    return false;
  }
  // Cleared after a successful save, so a later failure cannot roll back an import that is already
  // on disk.
  FBeforeImport.reset();
  return true;
}
