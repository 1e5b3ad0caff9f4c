#include "ImportFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "CaptionsFit.h"
#include "FileIO.h"
#include "Paths.h"
#include "TestScreen.h"
#include "U_df_singlemap.h"

namespace fs = std::filesystem;

namespace {

const std::string OverwriteQuestion =
    "This will overwrite the currently selected map! \n\rDo you want to continue?";

// The expected bytes of an installation of Slots slots after the imports.
struct TExpected {
  explicit TExpected(int Slots) : MapNames(MapNamesOf(Slots)), Counties(CountyNamesOf(Slots)) {
    for (int s = 0; s < Slots; ++s) {
      const TStream Record = RecordOf(s);
      Maps.insert(Maps.end(), Record.begin(), Record.end());
    }
  }
  void Import(int Slot, const TStream& Block, const std::string& MapName, const TStringList& Names) {
    std::copy_n(Block.begin(), MapRecordSize, Maps.begin() + std::size_t(Slot) * MapRecordSize);
    MapNames[Slot] = MapName;
    for (int k = 0; k < 17; ++k) Counties[std::size_t(Slot) * 20 + k] = Names[k];
  }
  TStream Lang() const { return LangFileOf(MapNames, Counties); }
  TStream Maps;
  TStringList MapNames, Counties;
};

// Ext file N with Block in place of block Slot mod 4.
TStream ExtWith(TStream File, int Slot, const TStream& Block) {
  std::copy(Block.begin() + MapRecordSize, Block.end(),
            File.begin() + ExtHeaderSize + (Slot % 4) * ExtBlockSize);
  return File;
}


}  // namespace

// Guards against a start that asks when the settings are good, or selects another first slot.
TEST_F(ImporterTest, StartsFromTheSettingsAtSlot25) {
  for (const int Slots : {30, 6}) {
    SCOPED_TRACE(Slots);
    WriteInstallation(Slots, {1, 2});
    WriteSettings(GameDir());
    ScopedScriptedDialogs Dialogs;
    const auto Form = Start();
    EXPECT_TRUE(Dialogs.Calls.empty());
    EXPECT_EQ(Form->windowTitle().toStdString(), "Zemmar2 Map Importer");
    EXPECT_EQ(Form->size(), QSize(348, 268));
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_EQ(Form->Button1->text().toStdString(), "Import Map");
    EXPECT_EQ(Form->Label1->text().toStdString(), "Select the Mapslot you wish to import the Map into:");
    EXPECT_EQ(Form->Label2->text().toStdString(), "Map slots 25-40 are empty in the normal game.");
    EXPECT_TRUE(Form->Label3->wordWrap());
    ASSERT_EQ(Form->mapbox->count(), Slots);
    EXPECT_EQ(Form->mapbox->item(3)->text().toStdString(), "Map 3");
    if (Slots > 24) {
      EXPECT_EQ(Form->mapbox->currentRow(), 24);
      EXPECT_TRUE(Form->mapbox->item(24)->isSelected());
    } else {
      EXPECT_TRUE(Form->mapbox->selectedItems().isEmpty());
      // No selection: the button does nothing, asks nothing.
      QTest::mouseClick(Form->Button1, Qt::LeftButton);
      EXPECT_TRUE(Dialogs.Calls.empty());
    }
  }
}

// Guards against bytes of an import landing in the wrong record, block, entry or file.
TEST_F(ImporterTest, ImportWritesTheRecordTheBlockAndBothEntries) {
  WriteInstallation(8, {1, 2});
  WriteSettings(GameDir());
  const TStream Block = ImportBlock(1);
  TStringList Counties = ImportCounties("Vale ");
  Counties[3] = "North, East";  // a comma stays inside its name
  Counties[4] = "";
  const std::string File = WriteMapFile("valley.zmmap", Block, "Valley", Counties);
  const TStream Map01 = ExtFileOf(1);

  ScopedScriptedDialogs Dialogs;
  const auto Form = Start();
  ImportByClicks(*Form, Dialogs, 5, File);
  Dialogs.CheckQueueEmpty();
  ASSERT_EQ(Dialogs.Calls.size(), 3u);
  EXPECT_EQ(Dialogs.Calls[1].fileDialog.defaultExt, "zmmap");
  EXPECT_EQ(Dialogs.Calls[1].fileDialog.filter, "ZmEdit Mapfile|*.zmmap");

  TExpected Expected(8);
  Expected.Import(5, Block, "Valley", Counties);
  EXPECT_EQ(Bytes(GamePath("zm_maps.dat")), Expected.Maps);
  EXPECT_EQ(Bytes(GamePath("map02.pl8")), ExtWith(ExtFileOf(2), 5, Block));
  EXPECT_EQ(Bytes(GamePath("map01.pl8")), Map01);
  EXPECT_EQ(Bytes(GamePath("Zm.ENG")), Expected.Lang());
  EXPECT_EQ(Form->mapbox->item(5)->text().toStdString(), "Valley");
  EXPECT_EQ(Form->FImportNames, Counties);
  EXPECT_EQ(Listing(GameDir()),
            (std::vector<std::string>{"Zm.ENG", "base01.pl8", "map01.pl8", "map02.pl8", "zm_maps.dat"}));

  // A second import in the same run writes the first one again with its own.
  const TStream Second = ImportBlock(2);
  const std::string File2 = WriteMapFile("second.zmmap", Second, "Second", ImportCounties("Two "));
  ImportByClicks(*Form, Dialogs, 1, File2);
  Expected.Import(1, Second, "Second", ImportCounties("Two "));
  EXPECT_EQ(Bytes(GamePath("zm_maps.dat")), Expected.Maps);
  EXPECT_EQ(Bytes(GamePath("Zm.ENG")), Expected.Lang());
  EXPECT_EQ(Bytes(GamePath("map01.pl8")), ExtWith(ExtFileOf(1), 1, Second));
  EXPECT_EQ(Bytes(GamePath("map02.pl8")), ExtWith(ExtFileOf(2), 5, Block));
}

// Guards against a start that refuses a maps data file shorter than the slot list, and against an
// import past its end that leaves stray bytes between, drops a record or writes another size.
TEST_F(ImporterTest, ImportPastTheEndOfTheMapsDataGrowsIt) {
  WriteInstallation(6, {1, 2});
  fs::resize_file(GamePath("zm_maps.dat"), 3 * MapRecordSize);
  WriteSettings(GameDir());
  const TStream Block = ImportBlock(11);
  const std::string File = WriteMapFile("far.zmmap", Block, "Far", ImportCounties("F"));

  ScopedScriptedDialogs Dialogs;
  const auto Form = Start();
  EXPECT_TRUE(Dialogs.Calls.empty());  // nothing refused at start
  ASSERT_EQ(Form->mapbox->count(), 6);
  ImportByClicks(*Form, Dialogs, 5, File);  // slot 6: the question, then "... to slot 6"
  Dialogs.CheckQueueEmpty();
  ASSERT_EQ(Dialogs.Calls.size(), 3u);

  const TStream Maps = Bytes(GamePath("zm_maps.dat"));
  ASSERT_EQ(Maps.size(), std::size_t(6 * MapRecordSize));
  for (int s = 0; s < 3; ++s)
    EXPECT_TRUE(std::equal(Maps.begin() + s * MapRecordSize, Maps.begin() + (s + 1) * MapRecordSize,
                           RecordOf(s).begin()))
        << "record " << s << " untouched";
  EXPECT_TRUE(std::all_of(Maps.begin() + 3 * MapRecordSize, Maps.begin() + 5 * MapRecordSize,
                          [](std::uint8_t b) { return b == 0; }))
      << "records 3 and 4 empty";
  EXPECT_TRUE(
      std::equal(Block.begin(), Block.begin() + MapRecordSize, Maps.begin() + 5 * MapRecordSize));
  TExpected Expected(6);
  Expected.Import(5, Block, "Far", ImportCounties("F"));
  EXPECT_EQ(Bytes(GamePath("Zm.ENG")), Expected.Lang());
  EXPECT_EQ(Bytes(GamePath("map02.pl8")), ExtWith(ExtFileOf(2), 5, Block));

  // Into an empty record the growth made: the file keeps its size and the import before.
  const TStream Near = ImportBlock(12);
  ImportByClicks(*Form, Dialogs, 3, WriteMapFile("near.zmmap", Near, "Near", ImportCounties("N")));
  const TStream Again = Bytes(GamePath("zm_maps.dat"));
  ASSERT_EQ(Again.size(), std::size_t(6 * MapRecordSize));
  EXPECT_TRUE(
      std::equal(Near.begin(), Near.begin() + MapRecordSize, Again.begin() + 3 * MapRecordSize));
  EXPECT_TRUE(
      std::equal(Maps.begin() + 4 * MapRecordSize, Maps.end(), Again.begin() + 4 * MapRecordSize));
}

// Guards against names holding ";" or a double quote, or past the name dialog's limits, being
// refused, cut or written unquoted on their way from a map file into entries 99 and 100.
TEST_F(ImporterTest, QuotedAndLongNamesReachBothEntriesWhole) {
  WriteInstallation(8, {1, 2});
  WriteSettings(GameDir());
  const std::string MapName = "Hill;Top \"Keep\" past eleven";
  TStringList Counties = ImportCounties("Q");
  Counties[1] = "Hill;Top";
  Counties[2] = "Say \"hi\"";
  Counties[3] = "A name of 24 characters.";
  Counties[4] = "North, East";
  // The map file in the trailer's quoted form, by hand.
  std::string Trailer = MapName + '\0' + "Q0" + '\0' + "\"Hill" + '\0' + "Top\"" + '\0' +
                        "\"Say \"\"hi\"\"\"" + '\0' + "A name of 24 characters." + '\0' +
                        "North, East" + '\0';
  for (int k = 5; k < 17; ++k) Trailer += Counties[k] + '\0';
  TStream MapFile = ImportBlock(13);
  MapFile.insert(MapFile.end(), Trailer.begin(), Trailer.end());
  const std::string File = WriteRawMapFile("quoted.zmmap", MapFile);

  ScopedScriptedDialogs Dialogs;
  const auto Form = Start();
  ImportByClicks(*Form, Dialogs, 5, File);
  Dialogs.CheckQueueEmpty();

  // Both entries byte for byte: the other names as they were, the new ones quoted where needed.
  const TStream Lang = Bytes(GamePath("Zm.ENG"));
  const TStringList Maps = MapNamesOf(8), All = CountyNamesOf(8);
  const std::string Entry100 = EntryOf(TStringList(Maps.begin(), Maps.begin() + 5)) + "\"Hill" +
                               '\0' + "Top \"\"Keep\"\" past eleven\"" + '\0' +
                               EntryOf({Maps[6], Maps[7]});
  std::string Text;
  ASSERT_TRUE(GetLangEntryOf(Lang, LangEntryMapNames, Text));
  EXPECT_EQ(Text + '\0', Entry100);
  const std::string Entry99 = EntryOf(TStringList(All.begin(), All.begin() + 100)) + "Q0" + '\0' +
                              "\"Hill" + '\0' + "Top\"" + '\0' + "\"Say \"\"hi\"\"\"" + '\0' +
                              "A name of 24 characters." + '\0' + "North, East" + '\0' +
                              EntryOf(TStringList(Counties.begin() + 5, Counties.end())) +
                              EntryOf(TStringList(All.begin() + 117, All.end()));
  ASSERT_TRUE(GetLangEntryOf(Lang, LangEntryCountyNames, Text));
  EXPECT_EQ(Text + '\0', Entry99);

  // A second session reads them back whole.
  const auto Second = Start();
  ASSERT_EQ(Second->mapbox->count(), 8);
  EXPECT_EQ(Second->mapbox->item(5)->text().toStdString(), MapName);
  EXPECT_EQ(Second->FMapNames[5], MapName);
  for (int k = 0; k < 17; ++k)
    EXPECT_EQ(Second->FAllCountyNames[std::size_t(100 + k)], Counties[k]) << k;
  EXPECT_EQ(Second->FAllCountyNames[117], CountyNameOf(5, 17));
}

// Guards against a new ext file built from another header, or with stray bytes in its other blocks.
TEST_F(ImporterTest, MissingExtFileIsMadeFromTheHeaderOfMap01) {
  for (const std::string Sub : {"", "PL8"}) {
    SCOPED_TRACE(Sub);
    fs::remove_all(GameDir());
    WriteInstallation(8, {1}, Sub);
    WriteSettings(GameDir());
    const TStream Block = ImportBlock(3);
    const std::string File = WriteMapFile("new.zmmap", Block, "New", ImportCounties("N"));
    ScopedScriptedDialogs Dialogs;
    const auto Form = Start();
    ImportByClicks(*Form, Dialogs, 6, File);

    TStream Expected(ExtFileSize, 0);
    std::copy_n(ExtFileOf(1).begin(), ExtHeaderSize, Expected.begin());
    EXPECT_EQ(Bytes(JoinPath(JoinPath(GameDir(), Sub), "map02.pl8")), ExtWith(Expected, 6, Block));
  }
}

// Guards against a half-done import when no header for a new ext file can be found.
TEST_F(ImporterTest, MissingMap01StopsTheImportBeforeTheFileChoice) {
  WriteInstallation(8, {});
  WriteSettings(GameDir());
  const auto Before = Snapshot(GameDir());
  ScopedScriptedDialogs Dialogs;
  const auto Form = Start();
  ClickSlot(*Form, 5);
  Dialogs.ExpectQuestion(true).Text(OverwriteQuestion);
  Dialogs.ExpectMessage().Caption("ZmMapImport").TextContains("map01.pl8");
  QTest::mouseClick(Form->Button1, Qt::LeftButton);
  Dialogs.CheckQueueEmpty();
  EXPECT_EQ(Snapshot(GameDir()), Before);
}

// Guards against a failed or abandoned import being written later by a good one, or leaving
// part of itself on disk.
TEST_F(ImporterTest, FailedImportLeavesNothingForTheNextOne) {
  enum class Fault { AnswerNo, CancelFile, SixteenNames, ShortFile, UnwritableExtFile };
  for (const Fault F : {Fault::AnswerNo, Fault::CancelFile, Fault::SixteenNames,
                        Fault::ShortFile, Fault::UnwritableExtFile}) {
    SCOPED_TRACE(int(F));
    fs::remove_all(GameDir());
    WriteInstallation(12, {1, 3});
    // A folder where map02.pl8 would go: the last of the three writes fails.
    if (F == Fault::UnwritableExtFile) fs::create_directories(GamePath("map02.pl8"));
    WriteSettings(GameDir());
    const auto Before = Snapshot(GameDir());

    TStream Bad;
    std::string Error;
    ASSERT_TRUE(EncodeSingleMap(ImportBlock(4), "Bad", ImportCounties("Bad "), Bad, Error));
    // Names 15 and 16 cut: the final NUL of name 14 adds an empty sixteenth, no more.
    if (F == Fault::SixteenNames) Bad.resize(Bad.size() - 2 * (std::string("Bad 16").size() + 1));
    if (F == Fault::ShortFile) Bad.resize(MapBlockSize - 1);
    const std::string BadFile = WriteRawMapFile("bad.zmmap", Bad);

    ScopedScriptedDialogs Dialogs;
    const auto Form = Start();
    ClickSlot(*Form, 5);
    Dialogs.ExpectQuestion(F != Fault::AnswerNo).Text(OverwriteQuestion);
    if (F != Fault::AnswerNo) Dialogs.Expect(DialogKind::OpenFile, F != Fault::CancelFile, BadFile);
    if (F == Fault::SixteenNames || F == Fault::ShortFile || F == Fault::UnwritableExtFile)
      Dialogs.ExpectMessage().Caption("ZmMapImport").TextContains("The map was not imported.");
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    Dialogs.CheckQueueEmpty();
    EXPECT_EQ(Snapshot(GameDir()), Before);
    EXPECT_EQ(Form->mapbox->item(5)->text().toStdString(), "Map 5");

    const TStream Good = ImportBlock(5);
    const std::string GoodFile = WriteMapFile("good.zmmap", Good, "Good", ImportCounties("G"));
    ImportByClicks(*Form, Dialogs, 9, GoodFile);  // ext file 3
    TExpected Expected(12);
    Expected.Import(9, Good, "Good", ImportCounties("G"));
    EXPECT_EQ(Bytes(GamePath("zm_maps.dat")), Expected.Maps);
    EXPECT_EQ(Bytes(GamePath("Zm.ENG")), Expected.Lang());
    EXPECT_EQ(Bytes(GamePath("map03.pl8")), ExtWith(ExtFileOf(3), 9, Good));
    EXPECT_EQ(Bytes(GamePath("map01.pl8")), ExtFileOf(1));
    // The ext file the failed import would have made was never written.
    EXPECT_FALSE(FileExists(GamePath("map02.pl8")));
    EXPECT_EQ(Listing(GameDir()).size(), Before.size() + (F == Fault::UnwritableExtFile ? 1 : 0));
  }
}

// Guards against an import replacing a game file the user made read-only (the atomic writer's
// rename ignored the file's own mode, and root ignores it too), or writing the other two beside it.
TEST_F(ImporterTest, ReadOnlyGameFileStopsTheImportAndChangesNothing) {
  for (const char* Protected : {"zm_maps.dat", "Zm.ENG", "map03.pl8"}) {
    SCOPED_TRACE(Protected);
    fs::remove_all(GameDir());
    WriteInstallation(12, {1, 3});
    WriteSettings(GameDir());
    const std::string Path = GamePath(Protected);
    ASSERT_EQ(::chmod(Path.c_str(), 0444), 0);
    const auto Before = Snapshot(GameDir());
    const std::string File = WriteMapFile("good.zmmap", ImportBlock(5), "Good", ImportCounties("G"));

    ScopedScriptedDialogs Dialogs;
    const auto Form = Start();
    ClickSlot(*Form, 9);  // ext file 3
    Dialogs.ExpectQuestion(true).Text(OverwriteQuestion);
    Dialogs.Expect(DialogKind::OpenFile, true, File);
    Dialogs.ExpectMessage()
        .Caption("ZmMapImport")
        .TextContains("\"" + Path + "\": it is read-only");
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    Dialogs.CheckQueueEmpty();
    EXPECT_NE(Dialogs.Calls.back().text.find("The map was not imported."), std::string::npos);
    EXPECT_EQ(Snapshot(GameDir()), Before);
    ::chmod(Path.c_str(), 0644);
  }
}

// Guards against the start-up question replacing a read-only settings file without a word.
TEST_F(ImporterTest, ReadOnlySettingsFileIsReportedAndKept) {
  WriteInstallation(30, {1});
  WriteSettings(JoinPath(GameDir(), "gone"));
  const std::string Settings = JoinPath(Program.path().toStdString(), "ZmEdit.ini");
  const TStream Before = Bytes(Settings);
  ASSERT_EQ(::chmod(Settings.c_str(), 0444), 0);
  ScopedScriptedDialogs Dialogs;
  Dialogs.ExpectMessage().Caption("Zchrpath");
  Dialogs.Expect(DialogKind::SelectDirectory, true, GameDir());
  Dialogs.ExpectMessage().Caption("ZmMapImport").TextContains("\"" + Settings + "\": it is read-only");
  const auto Form = Start();
  Dialogs.CheckQueueEmpty();
  EXPECT_EQ(Bytes(Settings), Before);
  // The chosen directory is used all the same.
  EXPECT_EQ(Form->mapbox->count(), 30);
}

namespace {
// The window's captions as the user sees them at start, in an installation of 30 slots.
void CheckEveryCaption(const std::function<std::unique_ptr<Tmainform>()>& Start) {
  ScopedScriptedDialogs Dialogs;
  const auto Form = Start();
  std::vector<std::string> Faults;
  CheckCaptions(Form.get(), "importer", Faults);
  EXPECT_TRUE(Faults.empty()) << FaultLines(Faults);
}
}  // namespace

// Guards against captions cut or run into each other at the window's font, and against the
// window standing past the screen's available area.
TEST_F(ImporterTest, EveryCaptionShowsWhole) {
  WriteInstallation(30, {1});
  WriteSettings(GameDir());
  CheckEveryCaption([this] { return Start(); });
}

// The same on a small screen: the whole window can be seen there.
TEST_F(ImporterTest, EveryCaptionShowsWholeOnA1280x800Screen) {
  SKIP_UNLESS_ON_SMALL_TEST_SCREEN();
  WriteInstallation(30, {1});
  WriteSettings(GameDir());
  CheckEveryCaption([this] { return Start(); });
}
