#include "ImportFixture.h"

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "FileIO.h"
#include "ImportSession.h"
#include "IniFile.h"
#include "MapModelFixture.h"
#include "Paths.h"
#include "SampleInstallation.h"
#include "U_df_lang.h"
#include "U_df_singlemap.h"

namespace fs = std::filesystem;

namespace {

bool BlockIn(const TStream& File, std::size_t Offset, const TStream& Block, std::size_t From,
             std::size_t Size) {
  return File.size() >= Offset + Size &&
         std::equal(Block.begin() + From, Block.begin() + From + Size, File.begin() + Offset);
}

bool RecordIs(const TStream& Maps, int Slot, const TStream& Block) {
  return BlockIn(Maps, std::size_t(Slot) * MapRecordSize, Block, 0, MapRecordSize);
}

bool ExtBlockIs(const TStream& Ext, int Slot, const TStream& Block) {
  return BlockIn(Ext, ExtHeaderSize + std::size_t(Slot % 4) * ExtBlockSize, Block, MapRecordSize,
                 ExtBlockSize);
}

}  // namespace

// Guards against saving over an installation of another letter case leaving a second maps,
// language or ext file (or folder) beside the one the game reads.
TEST_F(ImporterTest, InstallationOfAnyCaseIsUpdatedInPlace) {
  for (const SampleNameCase Case : {SampleNameCase::Lower, SampleNameCase::Upper}) {
    SCOPED_TRACE(int(Case));
    fs::remove_all(GameDir());
    const SampleOptions Options{SampleGraphics::InPl8Subdir, 12, Case};
    std::string Error;
    ASSERT_TRUE(WriteSampleInstallation(GameDir(), Options, Error)) << Error;
    // The ext file of slot 9 is missing: it is made inside the folder that is there.
    ASSERT_TRUE(fs::remove(SampleExtPath(GameDir(), 3, Options)));
    WriteSettings(GameDir(), "", "Zm.ENG");
    const std::vector<std::string> Before = Listing(GameDir());

    ScopedScriptedDialogs Dialogs;
    const auto Form = Start();
    const TStream Block = ImportBlock(6), Block2 = ImportBlock(7);
    ImportByClicks(*Form, Dialogs, 5, WriteMapFile("a.zmmap", Block, "Case", ImportCounties("C")));
    ImportByClicks(*Form, Dialogs, 9, WriteMapFile("b.zmmap", Block2, "Made", ImportCounties("M")));

    std::vector<std::string> After = Before;
    After.push_back(SampleName("pl8", Options) + "/map03.pl8");
    std::sort(After.begin(), After.end());
    EXPECT_EQ(Listing(GameDir()), After);
    const TStream Maps = Bytes(GamePath(SampleName("zm_maps.dat", Options)));
    EXPECT_TRUE(RecordIs(Maps, 5, Block));
    EXPECT_TRUE(RecordIs(Maps, 9, Block2));
    EXPECT_TRUE(ExtBlockIs(Bytes(SampleExtPath(GameDir(), 2, Options)), 5, Block));
    EXPECT_TRUE(ExtBlockIs(Bytes(GamePath(SampleName("pl8", Options) + "/map03.pl8")), 9, Block2));
    TStringList Names;
    ASSERT_TRUE(GetLangNameListOf(Bytes(GamePath(SampleName("Zm.ENG", Options))), LangEntryMapNames, Names));
    ASSERT_EQ(Names.size(), 12u);
    EXPECT_EQ(Names[5], "Case");
    EXPECT_EQ(Names[9], "Made");
  }
}

// Guards against an ext file read from one place and written to another when the graphics
// directory of the settings lies outside the game directory.
TEST_F(ImporterTest, ExtFileIsWrittenWhereItWasRead) {
  WriteInstallation(12, {1, 2}, "PL8");
  QTemporaryDir Graphics;
  ASSERT_TRUE(Graphics.isValid());
  const std::string Other = Graphics.path().toStdString();
  WriteTestFile(JoinPath(Other, "map01.pl8"), ExtFileOf(9));  // its header makes new ext files
  WriteSettings(GameDir(), Other);

  ScopedScriptedDialogs Dialogs;
  const auto Form = Start();
  const TStream Block = ImportBlock(8), Block2 = ImportBlock(9);
  ImportByClicks(*Form, Dialogs, 5, WriteMapFile("a.zmmap", Block, "Here", ImportCounties("H")));
  ImportByClicks(*Form, Dialogs, 9, WriteMapFile("b.zmmap", Block2, "New", ImportCounties("N")));

  EXPECT_TRUE(ExtBlockIs(Bytes(GamePath("PL8/map02.pl8")), 5, Block));
  const TStream Made = Bytes(GamePath("PL8/map03.pl8"));
  EXPECT_TRUE(ExtBlockIs(Made, 9, Block2));
  EXPECT_TRUE(std::equal(Made.begin(), Made.begin() + ExtHeaderSize, ExtFileOf(9).begin()));
  EXPECT_EQ(Listing(Other), std::vector<std::string>{"map01.pl8"});
  EXPECT_EQ(Bytes(JoinPath(Other, "map01.pl8")), ExtFileOf(9));
}

// Guards against the start-up question storing a wrong directory, dropping other settings, or
// going on after a cancel or a directory that is no game directory.
TEST_F(ImporterTest, AsksForTheGameDirectoryWhenTheSettingsHoldNone) {
  WriteInstallation(30, {1});
  const std::string Settings = JoinPath(Program.path().toStdString(), "ZmEdit.ini");
  QTemporaryDir NoGame;
  ASSERT_TRUE(NoGame.isValid());
  enum class Answer { Valid, Cancel, NoMapsFile };
  for (const Answer A : {Answer::Cancel, Answer::NoMapsFile, Answer::Valid}) {
    SCOPED_TRACE(int(A));
    WriteSettings(JoinPath(GameDir(), "gone"));
    ScopedScriptedDialogs Dialogs;
    Dialogs.ExpectMessage()
        .Caption("Zchrpath")
        .Text("No valid Zemmar2 directory found. Please select a directory.");
    Dialogs.Expect(DialogKind::SelectDirectory, A != Answer::Cancel,
                   A == Answer::Valid ? GameDir() : NoGame.path().toStdString());
    if (A == Answer::NoMapsFile)
      Dialogs.ExpectMessage().Caption("Zemmar2").Text("Not a valid Zemmar2 directory!");
    const auto Form = Start();
    Dialogs.CheckQueueEmpty();
    const TIniFile Ini(Settings);
    if (A != Answer::Valid) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !Form->isVisible(); }));
      EXPECT_EQ(Form->mapbox->count(), 0);
      EXPECT_EQ(Ini.ReadString("Path", "zchrpath", ""), JoinPath(GameDir(), "gone"));
      continue;
    }
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->mapbox->count(), 30);
    EXPECT_EQ(Form->mapbox->currentRow(), 24);
    EXPECT_EQ(Ini.ReadString("Path", "zchrpath", ""), GameDir());
    EXPECT_EQ(Ini.ReadString("Path", "pl8", ""), GameDir());  // it holds "base01.pl8"
    EXPECT_EQ(Ini.ReadString("LangFile", "textfile", ""), "Zm.ENG");
    EXPECT_EQ(Ini.ReadString("Other", "keep", ""), "this");
  }
}

// Guards against importing into an installation whose files are missing or broken, or a settings
// value leading the language file out of the game directory.
TEST_F(ImporterTest, BrokenGameFilesLeaveTheSlotListEmpty) {
  struct Case {
    const char* What;
    std::function<void(ImporterTest&)> Break;
    std::string TextFile;
    std::string Contains;
  };
  const Case Cases[] = {
      {"no language file", [](ImporterTest& T) { fs::remove(T.GamePath("Zm.ENG")); }, "", "Zm.ENG"},
      {"no maps file", [](ImporterTest& T) { fs::remove(T.GamePath("zm_maps.dat")); }, "", "zm_maps.dat"},
      {"language file cut",
       [](ImporterTest& T) { fs::resize_file(T.GamePath("Zm.ENG"), 1000); }, "", "Zm.ENG"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.What);
    fs::remove_all(GameDir());
    WriteInstallation(8, {1, 2});
    c.Break(*this);
    WriteSettings(GameDir(), "", c.TextFile);
    ScopedScriptedDialogs Dialogs;
    Dialogs.ExpectMessage().Caption("ZmMapImport").TextContains(c.Contains);
    const auto Form = Start();
    Dialogs.CheckQueueEmpty();
    EXPECT_EQ(Form->mapbox->count(), 0);
  }
  // A language file name that is a path is not followed out of the game directory.
  fs::remove_all(GameDir());
  WriteInstallation(8, {1, 2});
  WriteSettings(GameDir(), "", "../Zm.ENG");
  ScopedScriptedDialogs Dialogs;
  Dialogs.ExpectMessage().Caption("ZmMapImport").TextContains("is not a plain file name");
  const auto Form = Start();
  EXPECT_EQ(Form->mapbox->count(), 8);
  EXPECT_EQ(Form->LangFilePath(), GamePath("Zm.ENG"));
}

// Guards against import logic that works only through the window, or that takes a map into a
// slot the images do not hold.
TEST_F(ImporterTest, SessionImportsWithoutTheWindow) {
  WriteInstallation(8, {1, 2});
  TImportSession Session;
  Session.FGameDir = GameDir();
  Session.FPl8Dir = GameDir();
  Session.FLangFileName = "zm.eng";
  std::string Error;
  ASSERT_TRUE(Session.LoadMapsFile(Error)) << Error;
  ASSERT_TRUE(Session.LoadLangFile(Error)) << Error;
  const TStream Block = ImportBlock(10);
  const std::string File = WriteMapFile("s.zmmap", Block, "Session", ImportCounties("S"));

  // Nothing is taken without the slot's ext file, or into a slot beyond the list.
  EXPECT_FALSE(Session.ReadMapFile(File, 5, Error));
  EXPECT_FALSE(Session.LoadExtFiles(GameDir(), 60, Error));
  ASSERT_TRUE(Session.LoadExtFiles(GameDir(), 1, Error)) << Error;
  EXPECT_FALSE(Session.ReadMapFile(File, 5, Error)) << "ext file 1 does not hold slot 5";
  ASSERT_TRUE(Session.LoadExtFiles(GameDir(), 9, Error)) << Error;  // ext file 3, made new
  EXPECT_FALSE(Session.ReadMapFile(File, 9, Error)) << "slot 9 is not in the list of 8";
  EXPECT_EQ(Session.FMapsStream, Bytes(GamePath("zm_maps.dat")));

  ASSERT_TRUE(Session.LoadExtFiles(GameDir(), 5, Error)) << Error;
  EXPECT_EQ(Session.ExtFilePath(), GamePath("map02.pl8"));
  ASSERT_TRUE(Session.ReadMapFile(File, 5, Error)) << Error;
  ASSERT_TRUE(Session.SaveMapset(Error)) << Error;
  EXPECT_TRUE(RecordIs(Bytes(GamePath("zm_maps.dat")), 5, Block));
  EXPECT_TRUE(ExtBlockIs(Bytes(GamePath("map02.pl8")), 5, Block));
  EXPECT_EQ(Session.FMapNames[5], "Session");
  EXPECT_EQ(Session.FAllCountyNames[5 * 20 + 16], "S16");
  EXPECT_EQ(Session.FAllCountyNames[5 * 20 + 17], CountyNameOf(5, 17));
  EXPECT_EQ(Listing(GameDir()),
            (std::vector<std::string>{"Zm.ENG", "base01.pl8", "map01.pl8", "map02.pl8", "zm_maps.dat"}));
}

// Guards against misreading a map file or an installation written by another implementation.
TEST_F(ImporterTest, ImportsTheIndependentSampleIntoACopyOfItsInstallation) {
  const std::string Data = ZM_TESTDATA_DIR;
  const std::string MapFile = JoinPath(Data, "isle-arvend.zmmap");
  if (!FileExists(MapFile) || !DirectoryExists(JoinPath(Data, "installation")))
    GTEST_SKIP() << "The shared test data (" << Data << ") is not there.";
  fs::copy(JoinPath(Data, "installation"), GameDir(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  for (const auto& Entry : fs::directory_iterator(GameDir()))
    fs::permissions(Entry.path(), fs::perms::owner_write, fs::perm_options::add);
  WriteSettings(GameDir());
  const TStream Original = Bytes(GamePath("zm_maps.dat")), OriginalExt = Bytes(GamePath("map02.pl8"));
  TStringList OldMaps, OldCounties, Maps, Counties;
  ASSERT_TRUE(GetLangNameListOf(Bytes(GamePath("Zm.ENG")), LangEntryMapNames, OldMaps));
  ASSERT_TRUE(GetLangNameListOf(Bytes(GamePath("Zm.ENG")), LangEntryCountyNames, OldCounties));

  ScopedScriptedDialogs Dialogs;
  const auto Form = Start();
  ASSERT_EQ(Form->mapbox->count(), 6);
  ImportByClicks(*Form, Dialogs, 5, MapFile);

  const TStream File = Bytes(MapFile);
  const TStream Maps5 = Bytes(GamePath("zm_maps.dat"));
  EXPECT_TRUE(RecordIs(Maps5, 5, File));
  EXPECT_TRUE(std::equal(Original.begin(), Original.begin() + 5 * MapRecordSize, Maps5.begin()));
  const TStream Ext = Bytes(GamePath("map02.pl8"));
  EXPECT_TRUE(ExtBlockIs(Ext, 5, File));
  EXPECT_TRUE(std::equal(OriginalExt.begin(), OriginalExt.begin() + ExtHeaderSize + ExtBlockSize,
                         Ext.begin()));
  ASSERT_TRUE(GetLangNameListOf(Bytes(GamePath("Zm.ENG")), LangEntryMapNames, Maps));
  ASSERT_TRUE(GetLangNameListOf(Bytes(GamePath("Zm.ENG")), LangEntryCountyNames, Counties));
  OldMaps[5] = "Isle Arvend";
  EXPECT_EQ(Maps, OldMaps);
  for (int k = 0; k < 17; ++k) OldCounties[5 * 20 + k] = OldCounties[k];  // slot 0's names
  EXPECT_EQ(Counties, OldCounties);
  // A quoted name of another slot goes back as it stood, and does not stop the import.
  const TStream Lang = Bytes(GamePath("Zm.ENG"));
  const std::string Quoted = std::string(1, '\0') + "\"Mad \"\"Ox\"\" Vale\"" + '\0';
  EXPECT_NE(std::search(Lang.begin(), Lang.end(), Quoted.begin(), Quoted.end()), Lang.end());
}
