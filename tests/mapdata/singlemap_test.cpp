#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <random>

#include "FileIO.h"
#include "Paths.h"
#include "U_df_singlemap.h"

namespace {

TStream PatternBlock() {
  TStream Block(MapBlockSize);
  for (std::size_t i = 0; i < Block.size(); ++i) Block[i] = std::uint8_t((i * 7 + i / 251) & 255);
  return Block;
}

TStringList CountyList() {
  TStringList Names;
  for (int k = 0; k < SingleMapCountyNames; ++k) Names.push_back("County " + std::to_string(k));
  return Names;
}

// A file as a hand-built byte sequence: the block, then the trailer text as given.
TStream FileWith(const TStream& Block, const std::string& Trailer) {
  TStream File = Block;
  File.insert(File.end(), Trailer.begin(), Trailer.end());
  return File;
}

std::string TrailerOf(const std::string& MapName, const TStringList& Counties) {
  std::string Text = MapName + '\0';
  for (const std::string& Name : Counties) Text += Name + '\0';
  return Text;
}

}  // namespace

// Guards against a save and load that moves, drops or alters a byte of the block or the trailer.
TEST(SingleMapFile, RoundTripIsByteExact) {
  const TStream Block = PatternBlock();
  const TStringList Counties = CountyList();
  TStream File;
  std::string Error;
  ASSERT_TRUE(EncodeSingleMap(Block, "Isle Arvend", Counties, File, Error)) << Error;
  EXPECT_EQ(File, FileWith(Block, TrailerOf("Isle Arvend", Counties)));

  TSingleMap Map;
  ASSERT_TRUE(DecodeSingleMap(File, "a.zmmap", Map, Error)) << Error;
  EXPECT_EQ(Map.Block, Block);
  EXPECT_EQ(Map.MapName, "Isle Arvend");
  EXPECT_EQ(Map.CountyNames, Counties);

  TStream Again;
  ASSERT_TRUE(EncodeSingleMap(Map.Block, Map.MapName, Map.CountyNames, Again, Error)) << Error;
  EXPECT_EQ(Again, File);
}

// Guards against a trailer that refuses, cuts or misplaces a name holding ";" or a double quote, a
// long name or a comma, or that writes it in another form than the quoted name list.
TEST(SingleMapFile, TrailerNamesAreWrittenAndReadBackWhole) {
  struct Case {
    std::string Name;
    std::string Written;  // county 5 as the trailer holds it, without its NUL
  };
  const Case Cases[] = {
      {"Hill;Top", std::string("\"Hill\0Top\"", 10)},
      {"Say \"hi\"", "\"Say \"\"hi\"\"\""},
      {"A;\"B\"", std::string("\"A\0\"\"B\"\"\"", 9)},
      {"", ""},
      {"A name of 24 characters.", "A name of 24 characters."},
      {"North, East", "North, East"},
      {"\"", "\"\"\"\""},
      {" Lead;", std::string("\" Lead\0\"", 8)},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    TStringList Counties = CountyList();
    Counties[5] = c.Name;
    std::string Trailer = std::string("Isle\0", 5);
    for (int k = 0; k < SingleMapCountyNames; ++k)
      Trailer += (k == 5 ? c.Written : Counties[k]) + '\0';
    TStream File;
    std::string Error;
    ASSERT_TRUE(EncodeSingleMap(PatternBlock(), "Isle", Counties, File, Error)) << Error;
    EXPECT_EQ(File, FileWith(PatternBlock(), Trailer));
    TSingleMap Map;
    ASSERT_TRUE(DecodeSingleMap(File, "a.zmmap", Map, Error)) << Error;
    EXPECT_EQ(Map.CountyNames, Counties);
    EXPECT_EQ(Map.MapName, "Isle");
  }
  // The map name stands before the first NUL as it is, never quoted.
  for (const std::string MapName : {"Map;name \"quoted\"", "A map name far past eleven", ""}) {
    SCOPED_TRACE(MapName);
    TStream File;
    std::string Error;
    ASSERT_TRUE(EncodeSingleMap(PatternBlock(), MapName, CountyList(), File, Error)) << Error;
    EXPECT_EQ(File, FileWith(PatternBlock(), TrailerOf(MapName, CountyList())));
    TSingleMap Map;
    ASSERT_TRUE(DecodeSingleMap(File, "a.zmmap", Map, Error)) << Error;
    EXPECT_EQ(Map.MapName, MapName);
    EXPECT_EQ(Map.CountyNames, CountyList());
  }
}

// Guards against misreading a trailer in the quoted form as another writer builds it: NUL inside
// quotes, doubled quotes, a raw ";" separating, a comma kept, and an odd number of quotes running
// to the end.
TEST(SingleMapFile, ReadsAHandBuiltQuotedTrailer) {
  static const char Raw[] =
      "Vale of \"Ox\"\0"         // map name: taken as it stands
      "Wild\0"                   // 0
      "\"Hill\0Top\"\0"          // 1: Hill;Top
      "\"Mad \"\"Ox\"\" Vale\"\0"  // 2: Mad "Ox" Vale
      "\"\"\0"                   // 3: empty
      "Raw;Split\0"              // 4 and 5: a raw ";" separates too
      "Over, the Hills\0"        // 6: a comma stays
      "\"\"\"Top\"\" dog\"\0"      // 7: "Top" dog
      "A\0B\0C\0D\0E\0F\0G\0H\0"  // 8..15
      "\"Last;\0";               // 16: no closing quote, runs to the end
  const std::string Trailer(Raw, sizeof Raw - 1);
  TSingleMap Map;
  std::string Error;
  ASSERT_TRUE(DecodeSingleMap(FileWith(PatternBlock(), Trailer), "hand.zmmap", Map, Error))
      << Error;
  EXPECT_EQ(Map.MapName, "Vale of \"Ox\"");
  const TStringList Want = {"Wild", "Hill;Top",        "Mad \"Ox\" Vale", "", "Raw", "Split",
                            "Over, the Hills", "\"Top\" dog", "A", "B", "C", "D", "E", "F", "G",
                            "H",    "Last;;"};
  EXPECT_EQ(Map.CountyNames, Want);
  EXPECT_EQ(Map.Block, PatternBlock());
}

// Guards against the writer putting a NUL into a name, where it would end the name in the file.
TEST(SingleMapFile, EncoderRefusesANameHoldingNul) {
  TStringList Counties = CountyList();
  Counties[9] = std::string("Nul\0in", 6);
  TStream File{1, 2, 3};
  std::string Error;
  EXPECT_FALSE(EncodeSingleMap(PatternBlock(), "Isle", Counties, File, Error));
  EXPECT_NE(Error.find("NUL"), std::string::npos) << Error;
  EXPECT_FALSE(
      EncodeSingleMap(PatternBlock(), std::string("Is\0le", 5), CountyList(), File, Error));
  EXPECT_EQ(File, (TStream{1, 2, 3}));
}

// Guards against a short or broken map file being taken in part.
TEST(SingleMapFile, BrokenFilesAreRefusedWhole) {
  const TStringList Counties = CountyList();
  const TStringList Sixteen(Counties.begin(), Counties.end() - 1);
  const TStringList Fifteen(Counties.begin(), Counties.end() - 2);
  std::string NoFinalNul = TrailerOf("Isle", Counties);
  NoFinalNul.pop_back();
  std::string SixteenNoFinalNul = TrailerOf("Isle", Sixteen);
  SixteenNoFinalNul.pop_back();
  const TStream Block = PatternBlock();
  TStringList Eighteen = Counties;
  Eighteen.push_back("Extra;ignored");
  struct Case {
    const char* What;
    TStream File;
    bool Accepted;
  };
  const Case Cases[] = {
      {"82305 bytes", TStream(Block.begin(), Block.end() - 1), false},
      {"40000 bytes", TStream(40000, 9), false},
      {"empty", TStream(), false},
      {"block only", PatternBlock(), false},
      {"15 names and a final NUL", FileWith(PatternBlock(), TrailerOf("Isle", Fifteen)), false},
      {"16 county names, no final NUL", FileWith(PatternBlock(), SixteenNoFinalNul), false},
      {"no NUL at all", FileWith(PatternBlock(), "Isle"), false},
      {"17 names, no final NUL", FileWith(PatternBlock(), NoFinalNul), true},
      {"18 names, the last ignored", FileWith(PatternBlock(), TrailerOf("Isle", Eighteen)), true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.What);
    TSingleMap Map;
    Map.MapName = "untouched";
    std::string Error;
    ASSERT_EQ(DecodeSingleMap(c.File, "x.zmmap", Map, Error), c.Accepted) << Error;
    if (c.Accepted) {
      EXPECT_EQ(Map.CountyNames, Counties);
      EXPECT_EQ(Map.Block, PatternBlock());
    } else {
      EXPECT_EQ(Map.MapName, "untouched");
      EXPECT_TRUE(Map.Block.empty());
      EXPECT_NE(Error.find("x.zmmap"), std::string::npos) << Error;
    }
  }
  // Sixteen names each ended by NUL: the final NUL adds the seventeenth, empty, name.
  TSingleMap Map;
  std::string Error;
  ASSERT_TRUE(DecodeSingleMap(FileWith(Block, TrailerOf("Isle", Sixteen)), "x.zmmap", Map, Error))
      << Error;
  TStringList Want = Sixteen;
  Want.emplace_back();
  EXPECT_EQ(Map.CountyNames, Want);
}

// Guards against an encoder that writes a file no reader would take.
TEST(SingleMapFile, EncoderRefusesWrongShapes) {
  TStream File{1, 2, 3};
  std::string Error;
  EXPECT_FALSE(EncodeSingleMap(TStream(MapBlockSize - 1), "Isle", CountyList(), File, Error));
  TStringList Sixteen = CountyList();
  Sixteen.pop_back();
  EXPECT_FALSE(EncodeSingleMap(PatternBlock(), "Isle", Sixteen, File, Error));
  EXPECT_EQ(File, (TStream{1, 2, 3}));
}

// Guards against a wrong epoch, unit or rounding in the snapshot stamp.
TEST(SnapshotName, StampOfAFixedClock) {
  struct Case {
    QDateTime Local;
    std::int64_t Stamp;
  };
  const Case Cases[] = {
      {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 4529200000},
      {QDateTime(QDate(2024, 1, 1), QTime(12, 0)), 4529250000},
      {QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 432)), 4529200000},  // half a unit: to even
      {QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 433)), 4529200001},
      {QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1, 296)), 4529200002},  // one and a half: to even
      {QDateTime(QDate(2024, 5, 1), QTime(13, 45, 30)), 4541357326},
      {QDateTime(QDate(1927, 5, 18), QTime(0, 0)), 1000000000},
      {QDateTime(QDate(2173, 10, 14), QTime(23, 59, 59)), 10000099999},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Local.toString(Qt::ISODateWithMs).toStdString());
    EXPECT_EQ(SnapshotStamp(c.Local), c.Stamp);
  }
  EXPECT_EQ(SnapshotFileName("Isle Arvend", 4529200000), "Snap_Isle Arvend_4529200000.zmmap");
}

// Guards against a map name turning a snapshot name into a path out of the snapshot folder.
TEST(SnapshotName, MapNameNeverLeavesTheFolder) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::filesystem::path Folder(Dir.path().toStdString());
  for (const std::string Name : {"../up", "..", "a/b", "/abs", "\\..\\win", "C:drive", "x\ty"}) {
    SCOPED_TRACE(Name);
    const std::string File = SnapshotFileName(Name, 4529200000);
    EXPECT_TRUE(IsBareFileName(File)) << File;
    EXPECT_EQ(File.rfind(SnapshotPrefix(Name), 0), 0u);
    const std::filesystem::path Full =
        std::filesystem::weakly_canonical(Folder / File);
    EXPECT_EQ(Full.parent_path(), std::filesystem::weakly_canonical(Folder)) << Full;
  }
}

// Guards against two maps sharing snapshots because their names differ only in "_" and a
// character a file name cannot hold ("Isle:West" and "Isle_West" both gave "Isle_West").
TEST(SnapshotName, EachMapNameHasItsOwnSnapshotName) {
  const struct {
    const char* Name;
    const char* File;
  } Cases[] = {
      {"Isle West", "Snap_Isle West_5.zmmap"},  // nothing to escape: as before
      {"Isle_West", "Snap_Isle_5FWest_5.zmmap"},
      {"Isle:West", "Snap_Isle_3AWest_5.zmmap"},
      {"Isle/West", "Snap_Isle_2FWest_5.zmmap"},
      {"Isle\\West", "Snap_Isle_5CWest_5.zmmap"},
      {"Isle_3AWest", "Snap_Isle_5F3AWest_5.zmmap"},
      {"Isle\tWest", "Snap_Isle_09West_5.zmmap"},
      {"Isle\x7F", "Snap_Isle_7F_5.zmmap"},
      {"_", "Snap__5F_5.zmmap"},
      {"Isle", "Snap_Isle_5.zmmap"},
  };
  TStringList Files;
  for (const auto& c : Cases) {
    EXPECT_EQ(SnapshotFileName(c.Name, 5), c.File) << c.Name;
    Files.push_back(SnapshotFileName(c.Name, 5));
  }
  // Each map finds its own snapshot among all of them, and no other.
  for (const auto& c : Cases) EXPECT_EQ(ChooseLatestSnapshot(Files, c.Name), c.File) << c.Name;
  EXPECT_EQ(ChooseLatestSnapshot({"Snap_Isle_5FWest_5.zmmap"}, "Isle:West"), std::nullopt);
  EXPECT_EQ(ChooseLatestSnapshot({"Snap_Isle_3AWest_5.zmmap"}, "Isle_West"), std::nullopt);
}

// Guards against choosing by listing order, by 32-bit stamps, or by a pattern that takes other
// maps' snapshots and odd names.
TEST(SnapshotName, LatestIsChosenWhateverTheOrder) {
  TStringList Names = {
      "Snap_A_4529200000.zmmap",
      "Snap_A_5000000000.zmmap",      // the latest (beyond 2^32)
      "Snap_A_4999999999.zmmap",
      "Snap_A_5FB_6000000000.zmmap",  // map "A_B": "5FB_6000000000" is no number
      "Snap_A_0.zmmap",
      "Snap_A_-7000000000.zmmap",
      "Snap_A_x.zmmap",
      "Snap_A_.zmmap",
      "Snap_A_ 7000000000.zmmap",
      "Snap_A_99999999999999999999.zmmap",  // beyond 64 bits
      "Snap_A_7000000000.zmmap.bak",
      "Snap_A_7000000000.txt",
      "snap_A_7000000000.zmmap",      // another prefix, letter for letter
      "Snap_AB_7000000000.zmmap",
      "notes.txt",
  };
  std::mt19937 Generator(7);
  for (int Round = 0; Round < 25; ++Round) {
    std::shuffle(Names.begin(), Names.end(), Generator);
    EXPECT_EQ(ChooseLatestSnapshot(Names, "A"), "Snap_A_5000000000.zmmap");
  }
  EXPECT_EQ(ChooseLatestSnapshot(Names, "A_B"), "Snap_A_5FB_6000000000.zmmap");
  EXPECT_EQ(ChooseLatestSnapshot(Names, "Nobody"), std::nullopt);
  // A map name is matched as it stands, never as a pattern.
  EXPECT_EQ(ChooseLatestSnapshot({"Snap_AB_7000000000.zmmap", "Snap_A*_5.zmmap"}, "A*"),
            "Snap_A*_5.zmmap");
  EXPECT_EQ(ChooseLatestSnapshot({"Snap_AB_7000000000.zmmap"}, "A?"), std::nullopt);
  // On equal stamps the first listed stays the choice.
  EXPECT_EQ(ChooseLatestSnapshot({"Snap_A_05.zmmap", "Snap_A_5.zmmap"}, "A"), "Snap_A_05.zmmap");
  EXPECT_EQ(ChooseLatestSnapshot({"Snap_A_5.zmmap", "Snap_A_05.zmmap"}, "A"), "Snap_A_5.zmmap");
}

// Guards against a folder named like a snapshot being chosen from a directory.
TEST(SnapshotName, DirectorySearchSkipsFolders) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string Folder = Dir.path().toStdString();
  std::string Error;
  for (const char* Name : {"Snap_A_4529200000.zmmap", "Snap_A_4529200001.zmmap"})
    ASSERT_TRUE(WriteFileAtomic(JoinPath(Folder, Name), std::string("x"), &Error)) << Error;
  ASSERT_TRUE(CreateDirectoryPath(JoinPath(Folder, "Snap_A_9999999999.zmmap")));
  EXPECT_EQ(FindLatestSnapshot(Folder, "A"), JoinPath(Folder, "Snap_A_4529200001.zmmap"));
  EXPECT_EQ(FindLatestSnapshot(Folder, "B"), std::nullopt);
  EXPECT_EQ(FindLatestSnapshot(JoinPath(Folder, "missing"), "A"), std::nullopt);
}

// Guards against misreading a single-map file written by another implementation.
TEST(SingleMapFile, ReadsTheIndependentSample) {
  const std::string Dir = ZM_TESTDATA_DIR;
  if (!FileExists(JoinPath(Dir, "isle-arvend.zmmap")))
    GTEST_SKIP() << "The shared test data (" << Dir << ") is not there.";
  TStream File, Maps, Ext;
  std::string Error;
  ASSERT_TRUE(ReadWholeFile(JoinPath(Dir, "isle-arvend.zmmap"), File, &Error)) << Error;
  ASSERT_TRUE(ReadWholeFile(JoinPath(Dir, "installation/zm_maps.dat"), Maps, &Error)) << Error;
  ASSERT_TRUE(ReadWholeFile(JoinPath(Dir, "installation/map01.pl8"), Ext, &Error)) << Error;
  TSingleMap Map;
  ASSERT_TRUE(DecodeSingleMap(File, "isle-arvend.zmmap", Map, Error)) << Error;
  EXPECT_EQ(Map.MapName, "Isle Arvend");
  const TStringList Counties = {"Wildlands", "Aldhaven",  "Brackhaven", "Corhaven",  "Dunhaven",
                                "Easthaven", "Fenhaven",  "Greyhaven",  "Harhaven",  "Ironhaven",
                                "Keshaven",  "Lowhaven",  "Mirehaven",  "Northhaven", "Oakhaven",
                                "Pellhaven", "Ravenhaven"};
  EXPECT_EQ(Map.CountyNames, Counties);
  ASSERT_GE(Maps.size(), std::size_t(MapRecordSize));
  ASSERT_GE(Ext.size(), std::size_t(ExtHeaderSize + ExtBlockSize));
  EXPECT_TRUE(std::equal(Maps.begin(), Maps.begin() + MapRecordSize, Map.Block.begin()));
  EXPECT_TRUE(std::equal(Ext.begin() + ExtHeaderSize, Ext.begin() + ExtHeaderSize + ExtBlockSize,
                         Map.Block.begin() + MapRecordSize));
  TStream Again;
  ASSERT_TRUE(EncodeSingleMap(Map.Block, Map.MapName, Map.CountyNames, Again, Error)) << Error;
  EXPECT_EQ(Again, File);
}
