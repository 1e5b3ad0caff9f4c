#pragma once
// The importer's tests: a hand-built installation in a temporary game
// directory, the settings file in a temporary program directory, map files in
// a third, and the window started on them and driven by clicks.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "DialogsHook.h"
#include "U_import.h"
#include "U_maptypes.h"

// Bytes of the hand-built installation: record s and ext file N carry their
// own pattern, so a byte written to the wrong place shows.
TStream RecordOf(int Slot);
TStream ExtFileOf(int N);
std::string MapNameOf(int Slot);
std::string CountyNameOf(int Slot, int County);
TStringList MapNamesOf(int Slots);
TStringList CountyNamesOf(int Slots);
// A language entry as the file holds it: each name followed by NUL.
std::string EntryOf(const TStringList& Names);
// The language file of these names (entries 4, 99 and 100; every other entry its own text).
TStream LangFileOf(const TStringList& MapNames, const TStringList& CountyNames);
// A map block whose bytes differ from every record and ext block of the installation.
TStream ImportBlock(int Seed);
TStringList ImportCounties(const std::string& Stem);

TStream Bytes(const std::string& Path);
// Every file and folder below Dir, relative, sorted.
std::vector<std::string> Listing(const std::string& Dir);
// Every file below Dir with a hash of its bytes, to compare a directory before and after.
std::vector<std::pair<std::string, std::size_t>> Snapshot(const std::string& Dir);

class ImporterTest : public ::testing::Test {
public:
  std::string GameDir() const { return Game.path().toStdString(); }
  std::string GamePath(const std::string& Relative) const;

protected:
  void SetUp() override;
  void TearDown() override;

  // Settings naming GameDir (empty keys are left out).
  void WriteSettings(const std::string& Dir, const std::string& Pl8 = "",
                     const std::string& TextFile = "");
  // Slots records, the ext files listed (in Sub, "" for the game directory), the
  // language file "Zm.ENG"; "base01.pl8" in the game directory when Sub is empty.
  void WriteInstallation(int Slots, const std::vector<int>& ExtFiles, const std::string& Sub = "");
  // A single-map file in the map folder; returns its path.
  std::string WriteMapFile(const std::string& Name, const TStream& Block, const std::string& MapName,
                           const TStringList& Counties);
  std::string WriteRawMapFile(const std::string& Name, const TStream& File);

  // The window shown as at program start.
  std::unique_ptr<Tmainform> Start();
  // Clicks row Slot of the slot list as a user does.
  void ClickSlot(Tmainform& Form, int Slot);
  // Expects the question, the file dialog answered with File and the success
  // message, then clicks "Import Map".
  void ImportByClicks(Tmainform& Form, ScopedScriptedDialogs& Dialogs, int Slot,
                      const std::string& File);

  QTemporaryDir Program, Game, Maps;
};
