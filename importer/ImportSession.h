#pragma once
// The game files one run of the importer works on, held as images of its own,
// and the settings that locate them. The window holds one as its fields;
// everything here works without the window. A routine that fails returns
// false with one sentence in Error and leaves the images as they were.

#include <optional>
#include <string>

#include "U_df_mapset.h"
#include "U_df_settings.h"
#include "U_maptypes.h"

class TIniFile;

class TImportSession {
public:
  TStream FMapsStream;  // the whole maps data file; slot s's record at s * MapRecordSize
  TStream FExtStream;   // the ext file holding the slot of the last LoadExtFiles
  TStream FLangStream;  // the whole language file
  std::string FGameDir, FLangFileName, FPl8Dir;
  TStringList FMapNames;        // language entry 100: the slot list, one name per slot
  TStringList FAllCountyNames;  // language entry 99: county c of slot s at s * 20 + c
  TStringList FImportNames;     // the county names of the last imported file

  // The settings FGameDir, FLangFileName (default "Zm.ENG") and FPl8Dir. A
  // language file name that is not a plain file name becomes "Zm.ENG" and
  // Warning says so; else Warning is empty.
  void ReadSettings(const TIniFile& Ini, std::string& Warning);
  bool GameDirExists() const;
  // Dir becomes the game directory when it holds the maps data file: FGameDir,
  // FPl8Dir derived anew, both and FLangFileName stored in Ini and written.
  // False with Ini unchanged for another directory; Error is set only when the
  // settings file could not be written (the directory is taken all the same).
  bool AcceptGameDirectory(const std::string& Dir, TIniFile& Ini, std::string& Error);

  // FMapsStream := the maps data file of FGameDir, whatever the case of its name.
  bool LoadMapsFile(std::string& Error);
  // FLangStream, FMapNames and FAllCountyNames from the language file of
  // FGameDir, checked (CheckLangFile). The maps data file may hold fewer
  // records than the list names slots: an import past its end grows it.
  bool LoadLangFile(std::string& Error);

  // FExtStream := the ext file holding Slot, read from GameDir (its "PL8"
  // folder when the graphics directory differs); a new one when it is missing.
  // It is written back to the same path. FExtStream is empty after a failure.
  bool LoadExtFiles(const std::string& GameDir, int Slot, std::string& Error);
  // FExtStream := the header of "map01.pl8" of the graphics directory, then
  // four empty blocks; refused when that file is missing.
  bool CreateEmptyExtFile(std::string& Error);

  // Copies the single-map file FileName into Slot of the images: record, ext
  // block (of the ext file LoadExtFiles read for the slot), map name and
  // county names 0..16. A slot past the end of the maps data image grows it:
  // the records up to the slot become zero bytes (empty maps). File, slot and
  // images are checked first; nothing changes on failure.
  bool ReadMapFile(const std::string& FileName, int Slot, std::string& Error);
  // Writes the maps data file and the language file into the game directory
  // and the ext file where it was read, together (WriteFilesTogether). When a
  // write fails, what the last ReadMapFile changed is taken back, so a later
  // import does not write it.
  bool SaveMapset(std::string& Error);

  // Where the files are read and written, found without regard to case: the
  // existing maps data file under its own name, else "ZM_MAPS.DAT".
  std::string MapsFilePath() const;
  std::string LangFilePath() const;
  std::string ExtFilePath() const { return FExtPath; }

private:
  struct TImages {
    TStream Maps, Ext, Lang;
    TStringList MapNames, AllCountyNames, ImportNames;
  };
  TImages Images() const;
  void SetImages(TImages Images);
  // Slot is one of the slot list, and the ext file and county names hold it.
  bool CheckSlot(int Slot, std::string& Error) const;

  std::string FExtPath;
  int FExtFile = 0;  // number of the file in FExtStream; 0 for none
  std::optional<TImages> FBeforeImport;  // the images before the last ReadMapFile
};
