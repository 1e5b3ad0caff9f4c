// Mapset reading and saving, the names of one slot, the map block of a slot and the statistics
// export, on small hand-built images.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <set>

#include "FileIO.h"
#include "MapModelFixture.h"
#include "Paths.h"
#include "U_df.h"

namespace {

// Two map slots: entry 100 names them, entry 99 holds 40 county names.
std::string MapNamesEntry() { return std::string("North\0South\0", 12); }
std::string CountyNamesEntry() {
  std::string Text;
  for (int i = 0; i < 2 * CountyNamesPerMap; ++i) Text += "C" + std::to_string(i) + '\0';
  return Text;
}
TStream TwoMapLang() {
  return BuildLangFile({{LangEntryMapNames, MapNamesEntry()},
                        {LangEntryCountyNames, CountyNamesEntry()},
                        {LangEntryTraderNames, std::string("T1\0T2\0", 6)}});
}

TStream Read(const std::string& Path) {
  TStream Data;
  std::string Error;
  EXPECT_TRUE(ReadWholeFile(Path, Data, &Error)) << Error;
  return Data;
}

std::set<std::string> Entries(const std::string& Dir) {
  const std::vector<std::string> Names = ListDirectory(Dir);
  return {Names.begin(), Names.end()};
}

class MapsetTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    ASSERT_TRUE(Temp.isValid());
    Root = Temp.path().toStdString();
    GameDir = Pl8Dir = Dir("game");
    LangFileName = "Zm.ENG";
    MakeEmptyMapset(2);
    for (std::size_t i = 0; i < MapsStream.size(); ++i) MapsStream[i] = std::uint8_t(i % 251);
    LangStream = TwoMapLang();
    std::string Error;
    ASSERT_TRUE(DecodeLangFile(LangStream, "Zm.ENG", Names, Error)) << Error;
    SetLangFile(LangStream, Names);
  }
  std::string Dir(const std::string& Name) {
    const std::string D = JoinPath(Root, Name);
    EXPECT_TRUE(CreateDirectoryPath(D));
    return D;
  }
  // The loaded images written as a mapset in D (graphics beside it or in its "PL8" folder).
  void WriteImages(const std::string& D, bool Subfolder) {
    WriteTestFile(JoinPath(D, "zm_maps.dat"), MapsStream);
    WriteTestFile(JoinPath(D, "Zm.ENG"), LangStream);
    for (int N = 1; N <= ExtFileCount; ++N)
      WriteTestFile(JoinPath(D, (Subfolder ? "PL8/" : "") + ExtFileName(N)), ExtStreams[N]);
  }

  QTemporaryDir Temp;
  std::string Root;
  TLangNames Names;
};

}  // namespace

// Guards against writing unchanged ext files, the language file without a change, or the ext
// files beside the maps file when the graphics layout keeps them in "PL8".
TEST_F(MapsetTest, SaveWritesTheMapsFileAndOnlyTheMarkedFilesInEitherLayout) {
  for (const bool Subfolder : {false, true}) {
    SCOPED_TRACE(Subfolder);
    Pl8Dir = Subfolder ? JoinPath(GameDir, "pl8") : GameDir;
    ExtDirty = {};
    ExtDirty[1] = ExtDirty[15] = true;
    for (const bool Lang : {false, true}) {
      LangDirty = Lang;
      const std::string Out = Dir(std::string("out") + (Subfolder ? "S" : "F") + (Lang ? "L" : "-"));
      std::string Error;
      ASSERT_TRUE(SaveMapset(Out, Error)) << Error;
      std::set<std::string> Expected{"ZM_MAPS.DAT"};
      if (Lang) Expected.insert("Zm.ENG");
      const std::string ExtDir = Subfolder ? JoinPath(Out, "PL8") : Out;
      const std::set<std::string> ExtNames{"map01.pl8", "map15.pl8"};
      if (Subfolder) {
        Expected.insert("PL8");
        EXPECT_EQ(Entries(ExtDir), ExtNames);
      } else {
        Expected.insert(ExtNames.begin(), ExtNames.end());
      }
      EXPECT_EQ(Entries(Out), Expected);
      EXPECT_EQ(Read(JoinPath(Out, "ZM_MAPS.DAT")), MapsStream);
      EXPECT_EQ(Read(JoinPath(ExtDir, "map15.pl8")), ExtStreams[15]);
      if (Lang) {
        EXPECT_EQ(Read(JoinPath(Out, "Zm.ENG")), LangStream);
      }
      // The marks stay for the next save.
      EXPECT_TRUE(ExtDirty[1] && ExtDirty[15]);
      EXPECT_EQ(LangDirty, Lang);
    }
  }
}

// Guards against a second maps file (or ext folder) beside an existing one in another letter
// case, which the game and the next load would read instead of the saved one.
TEST_F(MapsetTest, SaveKeepsTheNamesTheTargetAlreadyHas) {
  Pl8Dir = JoinPath(GameDir, "pl8");
  ExtDirty = {};
  ExtDirty[2] = true;
  LangDirty = true;
  LangFileName = "zm.eng";
  const std::string Out = Dir("install");
  WriteTestFile(JoinPath(Out, "Zm_Maps.Dat"), Filled(10, 1));
  WriteTestFile(JoinPath(Out, "ZM.ENG"), Filled(10, 2));
  WriteTestFile(JoinPath(Out, "pl8/MAP02.PL8"), Filled(10, 3));
  EXPECT_EQ(MapsFileTarget(Out), JoinPath(Out, "Zm_Maps.Dat"));
  std::string Error;
  ASSERT_TRUE(SaveMapset(Out, Error)) << Error;
  EXPECT_EQ(Entries(Out), (std::set<std::string>{"Zm_Maps.Dat", "ZM.ENG", "pl8"}));
  EXPECT_EQ(Entries(JoinPath(Out, "pl8")), (std::set<std::string>{"MAP02.PL8"}));
  EXPECT_EQ(Read(JoinPath(Out, "Zm_Maps.Dat")), MapsStream);
  EXPECT_EQ(Read(JoinPath(Out, "ZM.ENG")), LangStream);
  EXPECT_EQ(Read(JoinPath(Out, "pl8/MAP02.PL8")), ExtStreams[2]);
  // The exact name wins over a folded one, as it does for the reader.
  WriteTestFile(JoinPath(Out, "zm_maps.dat"), Filled(10, 4));
  EXPECT_EQ(MapsFileTarget(Out), JoinPath(Out, "zm_maps.dat"));
}

// Guards against a failed save shown as success, a half-written file, or a save that fails at a
// later file leaving the files before it new beside old ones (root ignores permissions, so the
// failures are made by the file system, the mode bits or a rename made to fail).
TEST_F(MapsetTest, FailedSaveReportsTheFileAndLeavesTheDirectoryAsItWas) {
  ExtDirty = {};
  ExtDirty[1] = true;
  LangDirty = true;
  const TStream OldMaps = Filled(10, 1), OldLang = Filled(10, 2), OldExt = Filled(10, 3);
  // An older mapset in D: maps file, language file and ext file 1 (in "PL8" when Subfolder).
  const auto OldMapset = [&](const std::string& D, bool Subfolder) {
    WriteTestFile(JoinPath(D, "ZM_MAPS.DAT"), OldMaps);
    WriteTestFile(JoinPath(D, "Zm.ENG"), OldLang);
    WriteTestFile(JoinPath(D, Subfolder ? "PL8/map01.pl8" : "map01.pl8"), OldExt);
    return D;
  };
  struct Case {
    const char* What;
    std::function<std::string()> Target;  // the chosen directory
    std::string Fault;                    // in the error
    std::set<std::string> Left;           // what the chosen directory holds afterwards
    bool Subfolder = false;
    bool Old = false;                     // it holds the older mapset, which stays whole
    std::function<void(std::size_t)> BeforeRename = {};
  };
  const std::vector<Case> Cases = {
      {"directory under a regular file",
       [this] {
         WriteTestFile(JoinPath(Root, "plain"), Filled(3, 0));
         return JoinPath(Root, "plain/dir");
       },
       "ZM_MAPS.DAT", {}},
      {"maps file name taken by a folder",
       [this] {
         const std::string D = Dir("taken");
         EXPECT_TRUE(CreateDirectoryPath(JoinPath(D, "ZM_MAPS.DAT")));
         return D;
       },
       "ZM_MAPS.DAT", {"ZM_MAPS.DAT"}},
      {"language file name taken by a folder",
       [this] {
         const std::string D = Dir("langtaken");
         EXPECT_TRUE(CreateDirectoryPath(JoinPath(D, "Zm.ENG")));
         return D;
       },
       "Zm.ENG", {"Zm.ENG"}},
      {"ext folder name taken by a file",
       [this] {
         const std::string D = Dir("pl8file");
         WriteTestFile(JoinPath(D, "PL8"), Filled(3, 0));
         return D;
       },
       "PL8", {"PL8"}, true},
      {"ext file read-only",
       [&, this] {
         const std::string D = OldMapset(Dir("readonly"), false);
         ::chmod(JoinPath(D, "map01.pl8").c_str(), 0444);
         return D;
       },
       "map01.pl8\": it is read-only", {"ZM_MAPS.DAT", "Zm.ENG", "map01.pl8"}, false, true},
      {"ext file's rename fails after the others were replaced",
       [&, this] { return OldMapset(Dir("renamefails"), true); },
       "map01.pl8", {"ZM_MAPS.DAT", "Zm.ENG", "PL8"}, true, true,
       [this](std::size_t File) {
         // The third file: a folder takes its place just before the rename.
         if (File != 2) return;
         const std::string Ext = JoinPath(Root, "renamefails/PL8/map01.pl8");
         std::remove(Ext.c_str());
         CreateDirectoryPath(Ext);
       }},
      {"new ext folder, ext file's rename fails",
       [this] { return Dir("newpl8"); },
       "map01.pl8", {}, true, false,
       [this](std::size_t File) {
         if (File == 2) CreateDirectoryPath(JoinPath(Root, "newpl8/PL8/map01.pl8"));
       }},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.What);
    Pl8Dir = c.Subfolder ? JoinPath(GameDir, "pl8") : GameDir;
    const std::string Target = c.Target();
    SetBeforeRenameHookForTests(c.BeforeRename);
    std::string Error;
    const bool Saved = SaveMapset(Target, Error);
    SetBeforeRenameHookForTests({});
    EXPECT_FALSE(Saved);
    EXPECT_NE(Error.find(c.Fault), std::string::npos) << Error;
    if (c.BeforeRename && c.Old) {
      EXPECT_NE(Error.find("were put back"), std::string::npos) << Error;
    }
    if (c.Subfolder && !c.Old && DirectoryExists(JoinPath(Target, "PL8"))) {
      // The new files are gone again; only the folder the test itself put there stays.
      EXPECT_EQ(Entries(Target), std::set<std::string>{"PL8"});
      EXPECT_EQ(Entries(JoinPath(Target, "PL8")), std::set<std::string>{"map01.pl8"});
      EXPECT_TRUE(DirectoryExists(JoinPath(Target, "PL8/map01.pl8")));
      continue;
    }
    EXPECT_EQ(Entries(Target), c.Left);  // no temporary, new or partial file beside them
    if (c.Old) {
      // Wholly the older mapset: no new maps file beside an old ext file.
      EXPECT_EQ(Read(JoinPath(Target, "ZM_MAPS.DAT")), OldMaps);
      EXPECT_EQ(Read(JoinPath(Target, "Zm.ENG")), OldLang);
      if (!c.BeforeRename) {
        EXPECT_EQ(Read(JoinPath(Target, c.Subfolder ? "PL8/map01.pl8" : "map01.pl8")), OldExt);
      }
      if (c.Subfolder) {
        EXPECT_EQ(Entries(JoinPath(Target, "PL8")), std::set<std::string>{"map01.pl8"});
      }
    }
  }
}

// Guards against a mapset load that replaces part of what is loaded before a later file fails.
TEST_F(MapsetTest, ReadMapsetChecksEverythingBeforeAnythingChanges) {
  const TStream Maps = MapsStream, Lang = LangStream;
  const auto Ext = ExtStreams;
  struct Case {
    const char* What;
    std::function<void(const std::string&)> Break;
    std::string Fault;
  };
  const std::vector<Case> Cases = {
      {"no maps file", [](const std::string& D) { std::remove(JoinPath(D, "zm_maps.dat").c_str()); },
       "zm_maps.dat"},
      {"maps file one byte short of the first record",
       [&](const std::string& D) {
         WriteTestFile(JoinPath(D, "zm_maps.dat"), TStream(Maps.begin(), Maps.begin() + MapRecordSize - 1));
       },
       "zm_maps.dat"},
      {"language file cut short",
       [](const std::string& D) { WriteTestFile(JoinPath(D, "Zm.ENG"), Filled(100, 0)); }, "Zm.ENG"},
  };
  int Round = 0;
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.What);
    const std::string D = Dir("broken" + std::to_string(Round++));
    WriteImages(D, false);
    c.Break(D);
    TMapsetImages Set;
    std::string Error;
    EXPECT_FALSE(ReadMapset(D, Set, Error));
    EXPECT_NE(Error.find(c.Fault), std::string::npos) << Error;
    EXPECT_EQ(MapsStream, Maps);
    EXPECT_EQ(LangStream, Lang);
    EXPECT_EQ(ExtStreams, Ext);
  }
}

// Guards against wrong change marks after a load: what came from a mapset directory is marked,
// what came from the game directory is not; and the maps file is found in any letter case.
TEST_F(MapsetTest, ReadMapsetMarksWhatCameFromTheDirectory) {
  WriteImages(GameDir, false);
  const std::string D = Dir("other");
  TStream Maps = MapsStream;
  Maps[7] = 99;
  WriteTestFile(JoinPath(D, "ZM_MAPS.DAT"), Maps);
  TStream Ext3 = ExtStreams[3];
  Ext3[400] = 77;
  WriteTestFile(JoinPath(D, "map03.pl8"), Ext3);
  TMapsetImages Set;
  std::string Error;
  ASSERT_TRUE(ReadMapset(D, Set, Error)) << Error;
  EXPECT_FALSE(Set.LangFromDir);  // D has no language file: the game directory's is taken
  SetMapset(std::move(Set));
  EXPECT_EQ(MapsStream, Maps);
  EXPECT_EQ(ExtStreams[3], Ext3);
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_EQ(ExtDirty[N], N == 3) << N;
  EXPECT_FALSE(LangDirty);
  EXPECT_EQ(MapNames, (TStringList{"North", "South"}));

  WriteTestFile(JoinPath(D, "zm.eng"), LangStream);
  ASSERT_TRUE(ReadMapset(D, Set, Error)) << Error;
  SetMapset(std::move(Set));
  EXPECT_TRUE(LangDirty);
  // The game directory itself marks nothing.
  ASSERT_TRUE(ReadMapset(GameDir, Set, Error)) << Error;
  SetMapset(std::move(Set));
  EXPECT_FALSE(LangDirty);
  for (int N = 1; N <= ExtFileCount; ++N) EXPECT_FALSE(ExtDirty[N]) << N;
}

// Guards against a refused name leaving one entry rewritten, or a rename that touches the names
// 17..19 of the slot or another slot's names.
TEST_F(MapsetTest, SetSlotNamesIsAllOrNothing) {
  TStringList Names17;
  for (int k = 0; k < 17; ++k) Names17.push_back("N" + std::to_string(k));
  const TStream Lang = LangStream;
  const TStringList All = AllCountyNames;
  std::string Error;
  TStringList Bad = Names17;
  Bad[16] = std::string("a\0b", 3);
  EXPECT_FALSE(SetSlotNames(1, {"North", "Renamed"}, Bad, Error));
  EXPECT_FALSE(SetSlotNames(1, {"North", std::string("Nul\0", 4)}, Names17, Error));
  EXPECT_FALSE(SetSlotNames(2, {"North", "South"}, Names17, Error));
  EXPECT_EQ(LangStream, Lang);
  EXPECT_EQ(AllCountyNames, All);
  EXPECT_FALSE(LangDirty);

  ASSERT_TRUE(SetSlotNames(1, {"North", "Renamed"}, Names17, Error)) << Error;
  EXPECT_TRUE(LangDirty);
  EXPECT_EQ(MapNames, (TStringList{"North", "Renamed"}));
  std::string Entry;
  ASSERT_TRUE(GetLangEntry(LangEntryMapNames, Entry));
  EXPECT_EQ(Entry, std::string("North\0Renamed", 13));
  TStringList Decoded;
  GetLangNameList(LangEntryCountyNames, Decoded);
  ASSERT_EQ(Decoded.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    const int Slot = i / 20, k = i % 20;
    const std::string Want = Slot == 1 && k < 17 ? "N" + std::to_string(k) : "C" + std::to_string(i);
    EXPECT_EQ(Decoded[i], Want) << i;
    EXPECT_EQ(AllCountyNames[i], Want) << i;
  }
  EXPECT_EQ(CountyNames, Names17);
  EXPECT_EQ(Counties[16].Name, "N16");
}

// Guards against a single-map file taking the wrong bytes: slot 5 is record 5 of the maps file
// and block 1 of ext file 2.
TEST_F(MapsetTest, MapBlockOfASlotComesFromItsRecordAndExtBlock) {
  MakeEmptyMapset(6);
  for (std::size_t i = 0; i < MapRecordSize; ++i) MapsStream[5 * MapRecordSize + i] = std::uint8_t(i % 13 + 1);
  for (std::size_t i = 0; i < ExtBlockSize; ++i) ExtStreams[2][328 + 49345 + i] = std::uint8_t(i % 7 + 100);
  TStream Block;
  std::string Error;
  ASSERT_TRUE(GetMapBlock(5, Block, Error)) << Error;
  ASSERT_EQ(Block.size(), std::size_t(MapBlockSize));
  EXPECT_EQ(Block[0], 1);
  EXPECT_EQ(Block[MapRecordSize - 1], std::uint8_t((MapRecordSize - 1) % 13 + 1));
  EXPECT_EQ(Block[MapRecordSize], 100);
  EXPECT_EQ(Block[MapBlockSize - 1], std::uint8_t((ExtBlockSize - 1) % 7 + 100));
  EXPECT_FALSE(GetMapBlock(6, Block, Error));
  EXPECT_FALSE(GetMapBlock(-1, Block, Error));
  EXPECT_FALSE(GetMapBlock(MaxMapSlots, Block, Error));
}

// Guards against wrong columns or order in the statistics export, a line for an unused county
// or a missing one for county 16.
TEST_F(MapsetTest, MapStatsLines) {
  Acounty& c3 = Counties[3];
  c3.Used = 1;
  c3.Name = "Norbeck";
  c3.TownTrader = {0, 1, 0, 4};
  c3.Quarries = 1;
  c3.Lumbers = 1;
  c3.Fields = 12;
  Counties[5].Name = "Unused";
  Counties[16].Used = 1;
  Counties[16].Name = "Last";
  Counties[16].Mines = 2;
  EXPECT_EQ(MapStatsText(), "Nr;Name;Route;QML;Fields\r\n"
                            "3;Norbeck;104;101;12\r\n"
                            "16;Last;000;020;0\r\n");
}
