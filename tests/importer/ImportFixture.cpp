/*
 * Builds the bytes, names and files of a small game installation for the importer tests, and
 * drives the window by mouse clicks. Records, ext files and import blocks are byte patterns
 * computed from a slot, file number or seed. The name helpers feed LangFileOf, which
 * WriteInstallation writes as "Zm.ENG" beside "zm_maps.dat" and the ext files. SetUp first points
 * the program directory at Program, so WriteSettings and Start must run inside a test.
 * ImportByClicks queues the question, the file choice and the success message, then clicks the
 * button.
 */
#include "ImportFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string_view>

#include "FileIO.h"
#include "MapModelFixture.h"
#include "Paths.h"
#include "U_df_singlemap.h"

namespace fs = std::filesystem;

TStream RecordOf(int Slot) {
  TStream Record(MapRecordSize);
  // Byte i of record Slot is (3i + 41·Slot + 1) mod 256, so slot 1 starts 42, 45, 48 and slot 0
  // starts 1, 4, 7.
  for (std::size_t i = 0; i < Record.size(); ++i) Record[i] = std::uint8_t((i * 3 + Slot * 41 + 1) & 255);
  return Record;
}

TStream ExtFileOf(int N) {
  TStream File(ExtFileSize);
  for (std::size_t i = 0; i < File.size(); ++i)
    File[i] = std::uint8_t(i < std::size_t(ExtHeaderSize) ? N * 16 + i : (i * 5 + N * 23 + 2) & 255);
  return File;
}

std::string MapNameOf(int Slot) { return "Map " + std::to_string(Slot); }

std::string CountyNameOf(int Slot, int County) {
  return "S" + std::to_string(Slot) + " C" + std::to_string(County);
}

TStringList MapNamesOf(int Slots) {
  TStringList Names;
  for (int s = 0; s < Slots; ++s) Names.push_back(MapNameOf(s));
  return Names;
}

TStringList CountyNamesOf(int Slots) {
  TStringList Names;
  for (int s = 0; s < Slots; ++s)
    for (int c = 0; c < CountyNamesPerMap; ++c) Names.push_back(CountyNameOf(s, c));
  return Names;
}

std::string EntryOf(const TStringList& Names) {
  std::string Text;
  // The last name also gets its NUL: {"A","B"} gives "A\0B\0", and an empty list gives an empty
  // string.
  for (const std::string& Name : Names) Text += Name + '\0';
  return Text;
}

TStream LangFileOf(const TStringList& MapNames, const TStringList& CountyNames) {
  return BuildLangFile({{LangEntryTraderNames, EntryOf({"Trader One", "Trader Two"})},
                        {LangEntryCountyNames, EntryOf(CountyNames)},
                        {LangEntryMapNames, EntryOf(MapNames)}});
}

TStream ImportBlock(int Seed) {
  TStream Block(MapBlockSize);
  // Seed 1 gives 213, 224, 235 at the first bytes. The i/97 term shifts the pattern as i grows.
  for (std::size_t i = 0; i < Block.size(); ++i) Block[i] = std::uint8_t((i * 11 + i / 97 + Seed * 13 + 200) & 255);
  return Block;
}

TStringList ImportCounties(const std::string& Stem) {
  TStringList Names;
  // Seventeen names, Stem0 to Stem16, which is the count the tests compare per slot.
  for (int c = 0; c < 17; ++c) Names.push_back(Stem + std::to_string(c));
  return Names;
}

TStream Bytes(const std::string& Path) {
  TStream Data;
  std::string Error;
  // EXPECT instead of ASSERT: a failed read is recorded, and the caller goes on with an empty
  // stream.
  EXPECT_TRUE(ReadWholeFile(Path, Data, &Error)) << Error;
  return Data;
}

std::vector<std::string> Listing(const std::string& Dir) {
  std::vector<std::string> Names;
  for (const auto& Entry : fs::recursive_directory_iterator(Dir))
    Names.push_back(fs::relative(Entry.path(), Dir).generic_string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::vector<std::pair<std::string, std::size_t>> Snapshot(const std::string& Dir) {
  std::vector<std::pair<std::string, std::size_t>> Files;
  for (const std::string& Name : Listing(Dir)) {
    const std::string Path = JoinPath(Dir, Name);
    if (!FileExists(Path)) continue;
    const TStream Data = Bytes(Path);
    // Only the name and the hash of the contents are kept, so two snapshots are equal when the
    // same paths hold the same bytes.
    Files.emplace_back(Name, std::hash<std::string_view>()(
                                 std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size())));
  }
  return Files;
}

void ImporterTest::SetUp() {
  ASSERT_TRUE(Program.isValid() && Game.isValid() && Maps.isValid());
  // Points the window at Program for finding ZmEdit.ini. TearDown clears this again.
  SetProgramDirectoryForTests(Program.path().toStdString());
}

void ImporterTest::TearDown() { SetProgramDirectoryForTests(""); }

std::string ImporterTest::GamePath(const std::string& Relative) const {
  return JoinPath(GameDir(), Relative);
}

void ImporterTest::WriteSettings(const std::string& Dir, const std::string& Pl8,
                                 const std::string& TextFile) {
  // Lines end in CRLF. The [Other] key lets tests check that rewriting the settings keeps
  // unrelated keys.
  std::string Text = "[Path]\r\nzchrpath=" + Dir + "\r\n";
  if (!Pl8.empty()) Text += "pl8=" + Pl8 + "\r\n";
  Text += "[Other]\r\nkeep=this\r\n";
  if (!TextFile.empty()) Text += "[LangFile]\r\ntextfile=" + TextFile + "\r\n";
  WriteTestFile(JoinPath(Program.path().toStdString(), "ZmEdit.ini"), TStream(Text.begin(), Text.end()));
}

void ImporterTest::WriteInstallation(int Slots, const std::vector<int>& ExtFiles,
                                     const std::string& Sub) {
  TStream MapsFile;
  for (int s = 0; s < Slots; ++s) {
    const TStream Record = RecordOf(s);
    MapsFile.insert(MapsFile.end(), Record.begin(), Record.end());
  }
  WriteTestFile(GamePath("zm_maps.dat"), MapsFile);
  WriteTestFile(GamePath("Zm.ENG"), LangFileOf(MapNamesOf(Slots), CountyNamesOf(Slots)));
  // With no Sub, the ext files go beside the maps file together with "base01.pl8". With a Sub, no
  // base01.pl8 is written.
  const std::string ExtDir = Sub.empty() ? GameDir() : GamePath(Sub);
  if (Sub.empty()) WriteTestFile(GamePath("base01.pl8"), TStream(16, 1));
  fs::create_directories(ExtDir);
  for (int N : ExtFiles) {
    char Name[16];
    // N = 3 gives "map03.pl8". The 16-byte buffer holds any two-digit N.
    std::snprintf(Name, sizeof Name, "map%02d.pl8", N);
    WriteTestFile(JoinPath(ExtDir, Name), ExtFileOf(N));
  }
}

std::string ImporterTest::WriteMapFile(const std::string& Name, const TStream& Block,
                                       const std::string& MapName, const TStringList& Counties) {
  TStream File;
  std::string Error;
  EXPECT_TRUE(EncodeSingleMap(Block, MapName, Counties, File, Error)) << Error;
  return WriteRawMapFile(Name, File);
}

std::string ImporterTest::WriteRawMapFile(const std::string& Name, const TStream& File) {
  const std::string Path = JoinPath(Maps.path().toStdString(), Name);
  WriteTestFile(Path, File);
  return Path;
}

std::unique_ptr<Tmainform> ImporterTest::Start() {
  auto Form = std::make_unique<Tmainform>();
  Form->show();
  return Form;
}

void ImporterTest::ClickSlot(Tmainform& Form, int Slot) {
  QListWidgetItem* Item = Form.mapbox->item(Slot);
  ASSERT_NE(Item, nullptr);
  Form.mapbox->scrollToItem(Item);
  QTest::mouseClick(Form.mapbox->viewport(), Qt::LeftButton, {},
                    Form.mapbox->visualItemRect(Item).center());
  // The click must have selected the row, or the import that follows would target another slot.
  ASSERT_EQ(Form.mapbox->currentRow(), Slot);
}

void ImporterTest::ImportByClicks(Tmainform& Form, ScopedScriptedDialogs& Dialogs, int Slot,
                                  const std::string& File) {
  ClickSlot(Form, Slot);
  Dialogs.ExpectQuestion(true)
      .Caption("Load Single Map")
      .Text("This will overwrite the currently selected map! \n\rDo you want to continue?");
  Dialogs.Expect(DialogKind::OpenFile, true, File);
  Dialogs.ExpectMessage()
      .Caption("Import Map")
      .Text(fs::path(File).filename().string() + " has been imported to slot " +
            std::to_string(Slot + 1));
  QTest::mouseClick(Form.Button1, Qt::LeftButton);
}
