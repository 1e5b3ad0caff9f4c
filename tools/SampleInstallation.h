#pragma once
// A synthetic, consistent installation of the game: the maps data file, the
// fifteen ext files, the language file, the palette, the twenty seasonal tile
// sets, the executable, and the settings file the programs read. Tests and
// benchmarks use the images in memory; zm_make_sample writes them to disk.
//
// Map slots (SampleMapPlan.h): 0 and 1 full maps, 2 all sea, 3 empty, 4 and 5
// smaller islands, later slots all sea or empty in turn. Tiles carry a
// signature a test can read back from a rendered pixel (SampleTiles.h).

#include <array>
#include <string>
#include <vector>

#include "SampleMapPlan.h"
#include "U_maptypes.h"

enum class SampleGraphics {
  InGameDir,    // tile sets, palette and ext files beside the maps data file, with "base01.pl8"
  InPl8Subdir,  // tile sets, palette, "base01.pl8" and ext files in the subfolder "pl8"
};

enum class SampleNameCase {
  AsGiven,  // "zm_maps.dat", "map01.pl8", "Zm.ENG", "Base01.256", "base1a.pl8", "Zemmar2.exe", "pl8"
  Upper,    // every file and folder name in capitals
  Lower,    // every file and folder name in small letters
};

struct SampleOptions {
  SampleGraphics Graphics = SampleGraphics::InGameDir;
  int SlotCount = 6;  // 1..MaxMapSlots; six put slots into two ext files
  SampleNameCase NameCase = SampleNameCase::AsGiven;
};

// Every file of the installation as bytes.
struct SampleInstallation {
  std::vector<SamplePlan> Plans;  // what each slot holds, by slot
  TStream Maps;                   // "zm_maps.dat"
  std::array<TStream, 16> Ext;    // [1..15] "map01.pl8" .. "map15.pl8"
  TStream Lang;                   // "Zm.ENG"
  TStream Palette;                // "Base01.256"
  std::array<std::array<TStream, 5>, 4> TileSets;  // [season 0..3 = a..d][set, TileSets order]
  TStream Marker;                 // "base01.pl8"
  TStream Exe;                    // "Zemmar2.exe"
};

// The images without writing anything; false with a sentence in Error for
// options out of range.
bool BuildSampleInstallation(const SampleOptions& Options, SampleInstallation& Out,
                             std::string& Error);

// A file or folder name of the installation in the options' case ("Zm.ENG" -> "ZM.ENG").
std::string SampleName(const std::string& Given, const SampleOptions& Options);
// The graphics directory of an installation in GameDir: GameDir itself or its "pl8" folder.
std::string SampleGraphicsDir(const std::string& GameDir, const SampleOptions& Options);
// Where ext file N (1..15) lies in an installation in GameDir.
std::string SampleExtPath(const std::string& GameDir, int N, const SampleOptions& Options);

// Builds the installation and writes it into Dir (created when missing). Files
// are written whole and atomically; an existing file keeps its own name. False
// with a sentence naming the file and the fault when a file cannot be written.
bool WriteSampleInstallation(const std::string& Dir, const SampleOptions& Options,
                             std::string& Error);

// Writes "ZmEdit.ini" in ProgramDir for an installation in GameDir: "Path" keys
// "zchrpath" and "pl8", "LangFile" key "textfile"; other keys of an existing
// file are kept.
bool WriteSampleSettings(const std::string& ProgramDir, const std::string& GameDir,
                         const SampleOptions& Options, std::string& Error);
