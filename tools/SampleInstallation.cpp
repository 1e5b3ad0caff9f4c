/*
 * Builds every file of a sample installation in memory and can write it, with its settings file,
 * to disk. BuildSampleInstallation plans each slot, paints the maps and ext images from those
 * plans, then adds the language file, palette, seasonal tile sets, marker and executable.
 * SampleName applies the requested letter case to each name, and SampleGraphicsDir picks either
 * the game folder or its pl8 subfolder. WriteSampleInstallation, SampleExtPath and
 * WriteSampleSettings all go through these two helpers, so the files on disk, the paths the tests
 * look up and the settings agree for every layout and case.
 */
#include "SampleInstallation.h"

#include <algorithm>
#include <cctype>

#include "FileIO.h"
#include "IniFile.h"
#include "Paths.h"
#include "SampleExe.h"
#include "SampleLang.h"
#include "SampleMapPaint.h"
#include "SamplePalette.h"
#include "SampleTiles.h"
#include "U_df_files.h"
#include "U_df_tiles.h"

namespace {

const std::string MapsName = "zm_maps.dat", LangName = "Zm.ENG", PaletteName = "Base01.256",
                  MarkerName = "base01.pl8", ExeName = "Zemmar2.exe", Pl8Folder = "pl8",
                  SettingsName = "ZmEdit.ini";

// Indexed by season 0..3 to give the letter that TileSetFileName puts into each tile set's name.
constexpr char Seasons[] = "abcd";

bool WriteOne(const std::string& Dir, const std::string& Name, const TStream& Data, std::string& Error) {
  return WriteFileAtomic(ResolvePath(Dir, Name), Data, &Error);
}

}  // namespace

bool BuildSampleInstallation(const SampleOptions& Options, SampleInstallation& Out,
                             std::string& Error) {
  // Rejected before anything is built, so a bad count costs no work and leaves Out as it was.
  if (Options.SlotCount < 1 || Options.SlotCount > MaxMapSlots) {
    Error = "A sample installation holds 1 to " + std::to_string(MaxMapSlots) + " map slots, not " +
            std::to_string(Options.SlotCount) + ".";
    return false;
  }
  // Built into a local first and moved into Out only at the end, so a failure in the language step
  // leaves the caller's Out unchanged.
  SampleInstallation I;
  for (int Slot = 0; Slot < Options.SlotCount; ++Slot) I.Plans.push_back(PlanSampleSlot(Slot));
  SampleMapImages Maps = PaintSampleMaps(I.Plans);
  I.Maps.swap(Maps.Maps);
  I.Ext.swap(Maps.Ext);
  if (!BuildSampleLangFile(I.Plans, I.Lang, Error)) return false;
  I.Palette = BuildSamplePalette();
  for (int Season = 0; Season < 4; ++Season)
    for (int Set = 0; Set < TileSetFileCount; ++Set) I.TileSets[Season][Set] = BuildSampleTileSet(Set, Season);
  I.Marker = BuildSampleMarkerTileSet();
  I.Exe = MakeSampleExecutable();
  Out = std::move(I);
  return true;
}

// The characters go through unsigned char because toupper and tolower are undefined for negative
// char values.
std::string SampleName(const std::string& Given, const SampleOptions& Options) {
  std::string Name = Given;
  if (Options.NameCase == SampleNameCase::Upper)
    std::transform(Name.begin(), Name.end(), Name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  else if (Options.NameCase == SampleNameCase::Lower)
    std::transform(Name.begin(), Name.end(), Name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return Name;
}

std::string SampleGraphicsDir(const std::string& GameDir, const SampleOptions& Options) {
  return Options.Graphics == SampleGraphics::InGameDir ? GameDir
                                                       : ResolvePath(GameDir, SampleName(Pl8Folder, Options));
}

std::string SampleExtPath(const std::string& GameDir, int N, const SampleOptions& Options) {
  return ResolvePath(SampleGraphicsDir(GameDir, Options), SampleName(ExtFileName(N), Options));
}

bool WriteSampleInstallation(const std::string& Dir, const SampleOptions& Options,
                             std::string& Error) {
  SampleInstallation I;
  if (!BuildSampleInstallation(Options, I, Error)) return false;
  const std::string Graphics = SampleGraphicsDir(Dir, Options);
  // With InGameDir the graphics folder is Dir itself, so this call also creates the installation
  // folder when it is missing.
  if (!CreateDirectoryPath(Graphics)) {
    Error = "The folder \"" + Graphics + "\" cannot be created.";
    return false;
  }
  auto Name = [&](const std::string& Given) { return SampleName(Given, Options); };
  // The chain stops at the first failing write, and Error names that file; files written before it
  // stay on disk.
  if (!WriteOne(Dir, Name(MapsName), I.Maps, Error) || !WriteOne(Dir, Name(LangName), I.Lang, Error) ||
      !WriteOne(Dir, Name(ExeName), I.Exe, Error) ||
      !WriteOne(Graphics, Name(PaletteName), I.Palette, Error) ||
      !WriteOne(Graphics, Name(MarkerName), I.Marker, Error))
    return false;
  for (int N = 1; N <= ExtFileCount; ++N)
    if (!WriteOne(Graphics, Name(ExtFileName(N)), I.Ext[N], Error)) return false;
  for (int Season = 0; Season < 4; ++Season)
    for (int Set = 0; Set < TileSetFileCount; ++Set)
      if (!WriteOne(Graphics, Name(TileSetFileName(Set, Seasons[Season])), I.TileSets[Season][Set], Error))
        return false;
  return true;
}

bool WriteSampleSettings(const std::string& ProgramDir, const std::string& GameDir,
                         const SampleOptions& Options, std::string& Error) {
  TIniFile Ini(ResolvePath(ProgramDir, SettingsName));
  Ini.WriteString("Path", "zchrpath", GameDir);
  // Always written as a full folder, so for InGameDir it equals zchrpath.
  Ini.WriteString("Path", "pl8", SampleGraphicsDir(GameDir, Options));
  // Only the cased file name is stored, not a path; readers join it with zchrpath.
  Ini.WriteString("LangFile", "textfile", SampleName(LangName, Options));
  return Ini.UpdateFile(&Error);
}
