// The File menu driven through its real menu items: single maps, snapshots, mapsets, reset,
// bitmap and statistics export, palette; dialogs and questions answered by script.
#include "EditorFixture.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include <sys/stat.h>

#include "Controls.h"
#include "FileIO.h"
#include "Paths.h"
#include "Text.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"

namespace {

constexpr const char* OverwriteText =
    "This will overwrite the currently selected map! \n\rDo you want to continue?";

TStream ReadBytes(const std::string& Path)
{
    TStream data;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(Path, data, &error)) << error;
    return data;
}

void WriteBytes(const std::string& Path, const TStream& Data)
{
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(Path, Data, &error)) << error;
}

std::set<std::string> Entries(const std::string& Dir)
{
    const std::vector<std::string> names = ListDirectory(Dir);
    return {names.begin(), names.end()};
}

void SetLastWrite(const std::string& Path, const QDateTime& When)
{
    QFile file(PathToQString(Path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(When, QFileDevice::FileModificationTime));
}

// A single-map file by hand: Block, then the trailer bytes as given.
TStream FileOf(const TStream& Block, const std::string& Trailer)
{
    TStream file = Block;
    file.insert(file.end(), Trailer.begin(), Trailer.end());
    return file;
}

std::string TrailerOf(const std::string& MapName, const TStringList& Counties)
{
    std::string text = MapName + '\0';
    for (const std::string& name : Counties)
        text += name + '\0';
    return text;
}

// A map block no sample slot holds.
TStream PatternBlock(int Seed)
{
    TStream block(MapBlockSize);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = std::uint8_t((i * 5 + std::size_t(Seed)) % 23);
    return block;
}

TStringList CountyList(const std::string& Stem)
{
    TStringList names;
    for (int k = 0; k < 17; ++k)
        names.push_back(Stem + std::to_string(k));
    return names;
}

// Everything a file command may change, to prove a refused one changed nothing.
struct TModelState {
    TStream Maps, Lang;
    std::array<TStream, 16> Ext;
    std::array<bool, 16> ExtDirty{};
    bool LangDirty = false;
    TStringList MapNames, AllCountyNames, CountyNames;
    QStringList MapList;
    int CurrentMap = -1;

    static TModelState Now()
    {
        TModelState s{MapsStream, LangStream, ExtStreams, ::ExtDirty, ::LangDirty, ::MapNames,
                      ::AllCountyNames, ::CountyNames, {}, ::CurrentMap};
        for (int row = 0; row < mainform->mapbox->count(); ++row)
            s.MapList << mainform->mapbox->item(row)->text();
        return s;
    }
    void ExpectSame(const TModelState& Now) const
    {
        EXPECT_EQ(Now.Maps, Maps);
        EXPECT_EQ(Now.Lang, Lang);
        EXPECT_EQ(Now.Ext, Ext);
        EXPECT_EQ(Now.ExtDirty, ExtDirty);
        EXPECT_EQ(Now.LangDirty, LangDirty);
        EXPECT_EQ(Now.MapNames, MapNames);
        EXPECT_EQ(Now.AllCountyNames, AllCountyNames);
        EXPECT_EQ(Now.CountyNames, CountyNames);
        EXPECT_EQ(Now.MapList, MapList);
        EXPECT_EQ(Now.CurrentMap, CurrentMap);
    }
};

class FileCmdsTest : public EditorTest {
protected:
    std::string TempPath(const std::string& Name) { return JoinPath(NewGameDir("files"), Name); }
    std::string SnapshotDir() const { return JoinPath(ProgramDir(), "snapshots"); }

    // The current slot's block and its 18 names (map name, counties 0..16) as the model holds them.
    TStream SlotBlock(int Slot)
    {
        TStream block;
        std::string error;
        EXPECT_TRUE(GetMapBlock(Slot, block, error)) << error;
        return block;
    }
    TStringList SlotNames(int Slot)
    {
        TStringList names{MapNames[std::size_t(Slot)]};
        for (int k = 0; k < 17; ++k)
            names.push_back(AllCountyNames[std::size_t(Slot * CountyNamesPerMap + k)]);
        return names;
    }
    void SaveSingleMap(const std::string& Path)
    {
        Script.Expect(DialogKind::SaveFile, true, Path);
        mainform->M_SaveSingleMap->trigger();
        ASSERT_TRUE(Script.QueueEmpty());
        EXPECT_EQ(Script.Calls.back().fileDialog.defaultExt, "zmmap");
        EXPECT_EQ(Script.Calls.back().fileDialog.filter, "ZmEdit Mapfile|*.zmmap");
    }
    // Refusal, when not empty, is a part of the message the load is expected to end with.
    void LoadSingleMap(const std::string& Path, const std::string& Refusal = "")
    {
        Script.ExpectQuestion(true).Caption("Load Single Map").Text(OverwriteText);
        Script.Expect(DialogKind::OpenFile, true, Path);
        if (!Refusal.empty())
            Script.ExpectMessage().Caption("Load Single Map").TextContains(Refusal);
        mainform->M_LoadSingleMap->trigger();
        ASSERT_TRUE(Script.QueueEmpty());
        const DialogCall& open = Script.Calls[Script.Calls.size() - (Refusal.empty() ? 1 : 2)];
        EXPECT_EQ(open.fileDialog.defaultExt, "zmmap");
        EXPECT_EQ(open.fileDialog.filter, "ZmEdit Mapfile|*.zmmap");
    }
    void SelectMap(int Slot)
    {
        mainform->mapbox->setCurrentRow(Slot);
        ASSERT_TRUE(mainform->ActivateMap(Slot));
    }
    // Refusal, when not empty, is a part of the message the save is expected to end with.
    void SaveMapset(const std::string& Dir, const std::string& Refusal = "")
    {
        Script.Expect(DialogKind::SelectDirectory, true, Dir);
        if (!Refusal.empty())
            Script.ExpectMessage().Caption("Save Mapset").TextContains(Refusal);
        mainform->M_SaveMapset->trigger();
        ASSERT_TRUE(Script.QueueEmpty());
        EXPECT_EQ(Script.Calls[Script.Calls.size() - (Refusal.empty() ? 1 : 2)].value, ""); // no preset directory
    }
};

} // namespace

// Guards against a single-map save or load that alters a byte of the block or one of the 18 names,
// or that loads into another slot than the current one.
TEST_F(FileCmdsTest, SingleMapRoundTripIsByteExact)
{
    StartOnSample();
    const std::string file = TempPath("map0.zmmap");
    const TStream block = SlotBlock(0);
    const TStringList names = SlotNames(0);
    SaveSingleMap(file);
    TStringList counties(names.begin() + 1, names.end());
    EXPECT_EQ(ReadBytes(file), FileOf(block, TrailerOf(names[0], counties)));

    // Change the map and its names, then load the file back over it.
    std::string error;
    SetCellValue(0, 99, 3, 4);
    PutRecordByte(200, 5, 6, 0, PlaneTile);
    ASSERT_TRUE(SetCountyName(0, 3, "Changed", error)) << error;
    ASSERT_NE(SlotBlock(0), block);
    LangDirty = false;
    ExtDirty = {};
    LoadSingleMap(file);
    EXPECT_EQ(SlotBlock(0), block);
    EXPECT_EQ(SlotNames(0), names);
    EXPECT_TRUE(ExtDirty[1]);
    EXPECT_TRUE(LangDirty);
    EXPECT_EQ(int(MapCells.Tile[5][6]), int(block[std::size_t(PlaneTile * PlaneBytes + 6 * 64 + 5)]));

    // Into another slot: slot 1 takes map 0's block and names, slot 0 stays.
    SelectMap(1);
    const TStream block2 = SlotBlock(2);
    LoadSingleMap(file);
    EXPECT_EQ(CurrentMap, 1);
    EXPECT_EQ(SlotBlock(1), block);
    EXPECT_EQ(SlotNames(1), names);
    EXPECT_EQ(SlotBlock(2), block2);
    EXPECT_EQ(mainform->mapbox->item(1)->text(), BytesToQString(names[0]));
    EXPECT_EQ(mainform->ctybox->Items().at(3), BytesToQString(names[4]));
    EXPECT_EQ(Counties[3].Name, names[4]);
    EXPECT_FALSE(UndoAvailable);
}

// Guards against names holding ";" or a double quote, past the name dialog's limits, with a comma,
// a control character or empty being refused, cut or moved on their way from a file in the quoted
// form into the slot, and against a save writing them back in another form.
TEST_F(FileCmdsTest, NamesFromAFileComeBackWhole)
{
    StartOnSample();
    struct Case {
        const char* what;
        std::string mapName;
        std::string county5;
        std::string written; // county 5 as the file holds it
    };
    const std::string long24 = "A name of 24 characters.";
    const Case cases[] = {
        {"semicolon", "Isle", "Nor;beck", std::string("\"Nor\0beck\"", 10)},
        {"double quote", "Isle", "Nor\"beck", "\"Nor\"\"beck\""},
        {"both", "Isle", "\"Nor;beck\"", std::string("\"\"\"Nor\0beck\"\"\"", 14)},
        {"county name of 24 characters", "Isle", long24, long24},
        {"map name of 24 characters", long24, "Norbeck", "Norbeck"},
        {"map name with ; and a quote", "Isle;\"North\"", "Norbeck", "Norbeck"},
        {"control character", "Isle", "Nor\tbeck", "Nor\tbeck"},
        {"comma", "Isle", "Nor,beck", "Nor,beck"},
        {"empty name", "Isle", "", ""},
        {"empty map name", "", "Norbeck", "Norbeck"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStringList counties = CountyList("K");
        std::string trailer = c.mapName + '\0';
        for (int k = 0; k < 17; ++k)
            trailer += (k == 5 ? c.written : counties[std::size_t(k)]) + '\0';
        counties[5] = c.county5;
        const std::string file = TempPath("names" + std::to_string(round) + ".zmmap");
        const TStream block = PatternBlock(round++);
        WriteBytes(file, FileOf(block, trailer));
        LoadSingleMap(file);
        EXPECT_EQ(SlotBlock(0), block);
        TStringList want{c.mapName};
        want.insert(want.end(), counties.begin(), counties.end());
        EXPECT_EQ(SlotNames(0), want);
        EXPECT_EQ(mainform->mapbox->item(0)->text(), BytesToQString(c.mapName));
        EXPECT_EQ(mainform->ctybox->Items().at(5), BytesToQString(c.county5));
        // Saved again, the file comes back byte for byte.
        const std::string again = TempPath("again.zmmap");
        SaveSingleMap(again);
        EXPECT_EQ(ReadBytes(again), ReadBytes(file));
    }
}

// Guards against a county named in the language file with ";" losing its name through "Save Single
// Map.." and "Load Single Map...", or being written into the file or entry 99 unquoted.
TEST_F(FileCmdsTest, CountyNamedHillTopSavesAndLoadsWhole)
{
    const std::string game = MakeSample();
    const std::string langPath = ResolvePath(game, "Zm.ENG");
    TStream lang = ReadBytes(langPath);
    TStringList all;
    std::string error;
    ASSERT_TRUE(GetLangNameListOf(lang, LangEntryCountyNames, all));
    all[3] = "Hill;Top";
    ASSERT_TRUE(SetLangNameListOf(lang, LangEntryCountyNames, all, error)) << error;
    WriteBytes(langPath, lang);
    WriteSettings(game);
    StartEditor();
    ASSERT_TRUE(MapLoaded);
    ASSERT_EQ(mainform->ctybox->Items().at(3), "Hill;Top");

    const TStringList names = SlotNames(0);
    const std::string file = TempPath("hill.zmmap");
    SaveSingleMap(file);
    std::string trailer = names[0] + '\0';
    for (int k = 1; k <= 17; ++k)
        trailer += (k == 4 ? std::string("\"Hill\0Top\"", 10) : names[std::size_t(k)]) + '\0';
    EXPECT_EQ(ReadBytes(file), FileOf(SlotBlock(0), trailer));

    ASSERT_TRUE(SetCountyName(0, 3, "Other", error)) << error;
    LoadSingleMap(file);
    EXPECT_EQ(SlotNames(0), names);
    EXPECT_EQ(Counties[3].Name, "Hill;Top");
    EXPECT_EQ(CountyNames[3], "Hill;Top");
    EXPECT_EQ(mainform->ctybox->Items().at(3), "Hill;Top");
    std::string entry;
    ASSERT_TRUE(GetLangEntry(LangEntryCountyNames, entry));
    const std::string quoted = std::string(1, '\0') + "\"Hill" + '\0' + "Top\"" + '\0';
    EXPECT_NE(entry.find(quoted), std::string::npos);
}

// Guards against a snapshot of a map whose name holds ";" or a double quote, or runs past the name
// dialog's limit, leaving its folder, being missed by "Load Last Snapshot" or losing its names.
TEST_F(FileCmdsTest, SnapshotKeepsQuotedAndLongNames)
{
    StartOnSample();
    const std::string mapName = "Hill;Top \"Keep\" past eleven";
    TStringList counties = CountyList("K");
    counties[1] = "Hill;Top";
    TStream made;
    std::string error;
    ASSERT_TRUE(EncodeSingleMap(PatternBlock(9), mapName, counties, made, error)) << error;
    const std::string file = TempPath("quoted.zmmap");
    WriteBytes(file, made);
    LoadSingleMap(file);
    mainform->M_SaveSnapshot->trigger();
    const std::set<std::string> snaps = Entries(SnapshotDir());
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps.begin()->rfind(SnapshotPrefix(mapName), 0), 0u) << *snaps.begin();
    EXPECT_EQ(ReadBytes(JoinPath(SnapshotDir(), *snaps.begin())), made);

    ASSERT_TRUE(SetCountyName(0, 1, "Other", error)) << error;
    SetCellValue(0, 99, 3, 4);
    Script.ExpectQuestion(true).Caption("Load Single Map").TextContains("Loading snapshot with timestamp ");
    mainform->M_LoadLastSnapshot->trigger();
    ASSERT_TRUE(Script.QueueEmpty());
    EXPECT_EQ(SlotBlock(0), PatternBlock(9));
    TStringList want{mapName};
    want.insert(want.end(), counties.begin(), counties.end());
    EXPECT_EQ(SlotNames(0), want);

    // A name too long for a file name: the save says why and writes nothing.
    const std::string tooLong(300, 'n');
    WriteBytes(file, FileOf(PatternBlock(9), TrailerOf(tooLong, CountyList("K"))));
    LoadSingleMap(file);
    Script.ExpectMessage().Caption("Snapshot");
    mainform->M_SaveSnapshot->trigger();
    ASSERT_TRUE(Script.QueueEmpty());
    EXPECT_FALSE(Script.Calls.back().text.empty());
    EXPECT_EQ(Entries(SnapshotDir()), snaps);
}

// Guards against a short or name-poor file replacing part of the slot before it is found broken.
TEST_F(FileCmdsTest, BrokenSingleMapFilesAreRefusedWithNothingChanged)
{
    StartOnSample();
    const TStream good = FileOf(PatternBlock(1), TrailerOf("Isle", CountyList("K")));
    // Fifteen names each ended by NUL: the last NUL adds an empty sixteenth, one short.
    TStringList fifteen = CountyList("K");
    fifteen.resize(15);
    struct Case {
        const char* what;
        TStream bytes;
        std::string fault;
    };
    const Case cases[] = {
        {"82305 bytes", TStream(good.begin(), good.begin() + MapBlockSize - 1), "82305 bytes"},
        {"40000 bytes", TStream(good.begin(), good.begin() + 40000), "40000 bytes"},
        {"15 county names", FileOf(PatternBlock(1), TrailerOf("Isle", fifteen)), "16 counties"},
        {"no trailer", TStream(good.begin(), good.begin() + MapBlockSize), "0 counties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = TempPath("broken.zmmap");
        WriteBytes(file, c.bytes);
        const TModelState before = TModelState::Now();
        const TMapCells cells = MapCells;
        LoadSingleMap(file, c.fault);
        before.ExpectSame(TModelState::Now());
        EXPECT_EQ(MapCells.Tile, cells.Tile);
    }
    // A missing file is named too.
    LoadSingleMap(TempPath("nothere.zmmap"), "nothere.zmmap");
}

// Guards against the load going on after "No" or a cancelled dialog.
TEST_F(FileCmdsTest, LoadSingleMapStopsOnNoAndOnCancel)
{
    StartOnSample();
    const TModelState before = TModelState::Now();
    Script.ExpectQuestion(false).Caption("Load Single Map").Text(OverwriteText);
    mainform->M_LoadSingleMap->trigger();
    Script.ExpectQuestion(true);
    Script.Expect(DialogKind::OpenFile, false);
    mainform->M_LoadSingleMap->trigger();
    Script.Expect(DialogKind::SaveFile, false);
    mainform->M_SaveSingleMap->trigger();
    before.ExpectSame(TModelState::Now());
}

// The independent single-map file loads into a slot of the sample.
TEST_F(FileCmdsTest, LoadsTheIndependentSingleMapFile)
{
    const std::string file = JoinPath(ZM_TESTDATA_DIR, "isle-arvend.zmmap");
    if (!FileExists(file))
        GTEST_SKIP() << "test single-map file not found at " << file;
    StartOnSample();
    SelectMap(1);
    LoadSingleMap(file);
    const TStream bytes = ReadBytes(file);
    EXPECT_EQ(SlotBlock(1), TStream(bytes.begin(), bytes.begin() + MapBlockSize));
    EXPECT_EQ(SlotNames(1)[0], "Isle Arvend");
    EXPECT_EQ(SlotNames(1)[1], "Wildlands");
}

// Guards against unchanged ext files or an unchanged language file being written, ext files in the
// wrong folder for the layout, and a second save into another directory writing less.
TEST_F(FileCmdsTest, SaveMapsetWritesTheChangedFilesInEitherLayout)
{
    int round = 0;
    for (const SampleGraphics graphics : {SampleGraphics::InGameDir, SampleGraphics::InPl8Subdir}) {
        SCOPED_TRACE(round);
        if (round++ > 0) {
            TearDown();
            SetUp();
        }
        SampleOptions options;
        options.Graphics = graphics;
        WriteSettings(MakeSample(options, "game" + std::to_string(round)));
        StartEditor();
        ASSERT_TRUE(GraphicsReady());
        const bool sub = graphics == SampleGraphics::InPl8Subdir;
        const auto extDir = [sub](const std::string& Dir) { return sub ? JoinPath(Dir, "PL8") : Dir; };

        // A cell change in map 4 (ext file 2) only.
        SelectMap(4);
        SetCellValue(4, 7, 10, 10);
        const std::string first = NewGameDir("save1-" + std::to_string(round));
        SaveMapset(first);
        std::set<std::string> want{"ZM_MAPS.DAT"};
        want.insert(sub ? "PL8" : "map02.pl8");
        EXPECT_EQ(Entries(first), want);
        EXPECT_EQ(Entries(extDir(first)).count("map02.pl8"), 1u);
        EXPECT_EQ(Entries(extDir(first)).size(), sub ? 1u : want.size());
        EXPECT_EQ(ReadBytes(JoinPath(first, "ZM_MAPS.DAT")), MapsStream);
        EXPECT_EQ(ReadBytes(JoinPath(extDir(first), "map02.pl8")), ExtStreams[2]);

        // A name change adds the language file; both saves afterwards write the same set.
        SelectMap(0);
        Script.ExpectQuestion(true).Caption("Reset Map");
        mainform->M_ResetCurrentMapNew->trigger();
        const std::string second = NewGameDir("save2-" + std::to_string(round));
        const std::string third = NewGameDir("save3-" + std::to_string(round));
        SaveMapset(second);
        SaveMapset(third);
        want.insert("Zm.ENG");
        if (!sub)
            want.insert("map01.pl8");
        for (const std::string& dir : {second, third}) {
            EXPECT_EQ(Entries(dir), want);
            EXPECT_EQ(Entries(extDir(dir)).count("map01.pl8"), 1u);
            EXPECT_EQ(ReadBytes(JoinPath(dir, "Zm.ENG")), LangStream);
            EXPECT_EQ(ReadBytes(JoinPath(extDir(dir), "map01.pl8")), ExtStreams[1]);
            EXPECT_EQ(ReadBytes(JoinPath(extDir(dir), "map02.pl8")), ExtStreams[2]);
        }
    }
}

// Guards against a second maps file beside the installation's own when it is named in other
// letters, so that the game would go on reading the old one.
TEST_F(FileCmdsTest, SaveMapsetOverTheInstallationKeepsItsFileNames)
{
    SampleOptions options;
    options.NameCase = SampleNameCase::Lower;
    StartOnSample(options);
    const std::set<std::string> before = Entries(GameDir);
    SetCellValue(0, 7, 10, 10);
    Script.ExpectQuestion(true).Caption("Reset Map");
    mainform->M_ResetCurrentMapNew->trigger();
    SaveMapset(GameDir);
    EXPECT_EQ(Entries(GameDir), before);
    EXPECT_EQ(ReadBytes(JoinPath(GameDir, "zm_maps.dat")), MapsStream);
    EXPECT_EQ(ReadBytes(JoinPath(GameDir, "zm.eng")), LangStream);
    EXPECT_EQ(ReadBytes(JoinPath(GameDir, "map01.pl8")), ExtStreams[1]);
}

// Guards against a failed save shown as success or leaving a part of a file (root ignores
// permissions, so the failures are made by the file system itself).
TEST_F(FileCmdsTest, SaveMapsetFailureIsReportedAndLeavesNoPartialFile)
{
    StartOnSample();
    SetCellValue(0, 7, 10, 10);
    const std::string root = NewGameDir("targets");
    WriteFileText(JoinPath(root, "plain"), "x");
    SaveMapset(JoinPath(root, "plain/dir"), "ZM_MAPS.DAT");

    // A later file that fails leaves the maps file before it old: no new maps file beside old
    // ext files.
    const std::string blocked = JoinPath(root, "blocked");
    ASSERT_TRUE(CreateDirectoryPath(JoinPath(blocked, "map01.pl8")));
    WriteFileText(JoinPath(blocked, "ZM_MAPS.DAT"), "old maps");
    SaveMapset(blocked, "map01.pl8");
    EXPECT_EQ(Entries(blocked), (std::set<std::string>{"ZM_MAPS.DAT", "map01.pl8"}));
    EXPECT_EQ(ReadFileText(JoinPath(blocked, "ZM_MAPS.DAT")), "old maps");
    EXPECT_TRUE(Entries(JoinPath(blocked, "map01.pl8")).empty());
}

// Guards against a save or export replacing a file the user made read-only without a word (the
// atomic writer's rename ignored the file's own mode, and root ignores it too).
TEST_F(FileCmdsTest, ReadOnlyTargetsAreRefusedAndKept)
{
    StartOnSample();
    SetCellValue(0, 7, 10, 10);
    const std::string dir = NewGameDir("protected");
    const struct {
        const char* caption;
        const char* file;
        QAction* item;
        DialogKind dialog;
    } cases[] = {
        {"Save Single Map", "isle.zmmap", mainform->M_SaveSingleMap, DialogKind::SaveFile},
        {"Save BMP", "map.bmp", mainform->M_SaveBMP, DialogKind::SaveFile},
        {"Export Mapstats", "stats.txt", mainform->M_ExportMapstats, DialogKind::SaveFile},
        {"Save Mapset", "ZM_MAPS.DAT", mainform->M_SaveMapset, DialogKind::SelectDirectory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::string path = JoinPath(dir, c.file);
        WriteFileText(path, "protected");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        const std::set<std::string> before = Entries(dir);
        Script.Expect(c.dialog, true, c.dialog == DialogKind::SelectDirectory ? dir : path);
        Script.ExpectMessage().Caption(c.caption).TextContains("\"" + path + "\": it is read-only");
        c.item->trigger();
        EXPECT_TRUE(Script.QueueEmpty());
        EXPECT_EQ(ReadFileText(path), "protected");
        EXPECT_EQ(Entries(dir), before);
    }
}

// Guards against two maps whose names differ only in "_" and ":" sharing snapshots, so that
// "Load Last Snapshot" on one offered to copy the other's over it.
TEST_F(FileCmdsTest, EachMapFindsOnlyItsOwnSnapshots)
{
    StartOnSample();
    const std::string colon = TempPath("colon.zmmap"), underscore = TempPath("underscore.zmmap");
    WriteBytes(colon, FileOf(PatternBlock(1), TrailerOf("Isle:West", CountyList("C"))));
    WriteBytes(underscore, FileOf(PatternBlock(2), TrailerOf("Isle_West", CountyList("U"))));
    LoadSingleMap(colon);
    mainform->M_SaveSnapshot->trigger();
    LoadSingleMap(underscore);
    Script.ExpectMessage().Caption("Snapshot").Text("No Snapshot for this map found.");
    mainform->M_LoadLastSnapshot->trigger();
    mainform->M_SaveSnapshot->trigger();
    EXPECT_EQ(Entries(SnapshotDir()).size(), 2u);

    // Each finds its own: Isle:West's snapshot loaded over Isle_West's map brings back Isle:West.
    LoadSingleMap(colon);
    SetCellValue(0, 7, 10, 10);
    Script.ExpectQuestion(true).Caption("Load Single Map").TextContains("Loading snapshot with timestamp ");
    mainform->M_LoadLastSnapshot->trigger();
    EXPECT_TRUE(Script.QueueEmpty());
    EXPECT_EQ(SlotBlock(0), PatternBlock(1));
    EXPECT_EQ(MapNames[0], "Isle:West");
}

// Guards against a mapset load that keeps part of the old mapset, selects another map than 0, or
// marks the wrong files changed.
TEST_F(FileCmdsTest, LoadMapsetReplacesEverythingAndSelectsMapZero)
{
    StartOnSample();
    SelectMap(2);
    SampleOptions options;
    options.SlotCount = 9;
    const std::string other = MakeSample(options, "other");
    Script.Expect(DialogKind::SelectDirectory, true, other);
    mainform->M_LoadMapset->trigger();
    EXPECT_EQ(Script.Calls.back().value, "");
    EXPECT_EQ(CurrentMap, 0);
    EXPECT_EQ(mainform->mapbox->count(), 9);
    EXPECT_EQ(mainform->mapbox->currentRow(), 0);
    EXPECT_EQ(mainform->ctybox->ItemIndex(), 0);
    EXPECT_EQ(MapsStream, ReadBytes(ResolvePath(other, "zm_maps.dat")));
    EXPECT_TRUE(LangDirty);
    for (int n = 1; n <= ExtFileCount; ++n)
        EXPECT_TRUE(ExtDirty[std::size_t(n)]) << n; // the sample holds all fifteen
    EXPECT_TRUE(mapform->isVisible());

    // Save Single Map now saves map 0 under map 0's name.
    const std::string file = TempPath("first.zmmap");
    SaveSingleMap(file);
    const TStream bytes = ReadBytes(file);
    EXPECT_EQ(std::string(bytes.begin() + MapBlockSize, bytes.begin() + MapBlockSize + MapNames[0].size()),
              MapNames[0]);
}

// Guards against a broken mapset directory replacing the loaded mapset in part.
TEST_F(FileCmdsTest, LoadMapsetRefusesABrokenDirectoryAndKeepsTheLoadedOne)
{
    StartOnSample();
    SelectMap(1);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> breakIt;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"no maps file", [](const std::string& d) { std::remove(ResolvePath(d, "zm_maps.dat").c_str()); },
         "zm_maps.dat"},
        {"maps file short of the first record",
         [](const std::string& d) {
             const std::string f = ResolvePath(d, "zm_maps.dat");
             WriteFileText(f, ReadFileText(f).substr(0, MapRecordSize - 1));
         },
         "zm_maps.dat"},
        {"language file cut short",
         [](const std::string& d) { WriteFileText(ResolvePath(d, "Zm.ENG"), std::string(600, 'x')); }, "Zm.ENG"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeSample({}, "broken" + std::to_string(round++));
        c.breakIt(dir);
        const TModelState before = TModelState::Now();
        Script.Expect(DialogKind::SelectDirectory, true, dir);
        Script.ExpectMessage().Caption("Load Mapset").TextContains(c.fault);
        mainform->M_LoadMapset->trigger();
        before.ExpectSame(TModelState::Now());
        EXPECT_EQ(mainform->mapbox->currentRow(), 1);
    }
    // A cancelled dialog changes nothing but still shows the map window.
    mapform->hide();
    Script.Expect(DialogKind::SelectDirectory, false);
    mainform->M_LoadMapset->trigger();
    EXPECT_TRUE(mapform->isVisible());
}

// Guards against a reset that leaves map bytes, names 0..16 other than the empty ones, or touches
// names 17..19 and the other slots.
TEST_F(FileCmdsTest, ResetCurrentMap)
{
    StartOnSample();
    SelectMap(5);
    const TModelState before = TModelState::Now();
    Script.ExpectQuestion(false).Caption("Reset Map").Text(
        "This will reset the entire map and all its submaps. Do you wish to continue?");
    mainform->M_ResetCurrentMapNew->trigger();
    before.ExpectSame(TModelState::Now());

    const TStream other = SlotBlock(4);
    const TStringList otherNames = SlotNames(4);
    const std::string name17 = AllCountyNames[5 * 20 + 17];
    ExtDirty = {};
    LangDirty = false;
    Script.ExpectQuestion(true).Caption("Reset Map");
    mainform->M_ResetCurrentMapNew->trigger();
    EXPECT_EQ(SlotBlock(5), TStream(MapBlockSize, 0));
    TStringList want{"Empty Map", "Empty Lands"};
    for (int n = 1; n <= 16; ++n)
        want.push_back("CTY" + std::to_string(n));
    EXPECT_EQ(SlotNames(5), want);
    EXPECT_EQ(AllCountyNames[5 * 20 + 17], name17);
    EXPECT_EQ(SlotBlock(4), other);
    EXPECT_EQ(SlotNames(4), otherNames);
    EXPECT_TRUE(ExtDirty[2]);
    EXPECT_TRUE(LangDirty);
    EXPECT_EQ(mainform->mapbox->item(5)->text(), "Empty Map");
    EXPECT_EQ(MapCells.Flags, TCellPlane{});
    TStringList entry;
    GetLangNameList(LangEntryMapNames, entry);
    EXPECT_EQ(entry[5], "Empty Map");
}

// Guards against an export with the wrong lines or line ends, a missing preset name, or a file
// written after a cancel.
TEST_F(FileCmdsTest, ExportMapstatsWritesTheCountyLines)
{
    StartOnSample();
    EXPECT_FALSE(mainform->M_ExportMapstats->isVisible());
    const std::string file = TempPath("stats.txt");
    Script.Expect(DialogKind::SaveFile, false);
    mainform->M_ExportMapstats->trigger();
    EXPECT_FALSE(FileExists(file));
    Script.Expect(DialogKind::SaveFile, true, file);
    mainform->M_ExportMapstats->trigger();
    const FileDialogSpec& fileDialog = Script.Calls.back().fileDialog;
    EXPECT_EQ(fileDialog.defaultExt, "txt");
    EXPECT_EQ(fileDialog.filter, "Stats|*.txt");
    EXPECT_EQ(fileDialog.fileName, MapNames[0]);
    const std::string text = ReadFileText(file);
    ASSERT_EQ(text.rfind("Nr;Name;Route;QML;Fields\r\n", 0), 0u) << text;
    int used = 0;
    for (int n = 1; n <= 16; ++n)
        if (Counties[std::size_t(n)].Used) {
            ++used;
            const std::string start = "\r\n" + std::to_string(n) + ";" + Counties[std::size_t(n)].Name + ";";
            EXPECT_NE(text.find(start), std::string::npos) << n;
        }
    ASSERT_GT(used, 0);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), used + 1);
    EXPECT_EQ(text, MapStatsText());
}

// Guards against a bitmap written at another depth or size than the map bitmap, or with its
// pixels moved.
TEST_F(FileCmdsTest, SaveBmpWritesTheMapBitmapAt32Bits)
{
    StartOnSample();
    const std::string file = TempPath("map.bmp");
    Script.Expect(DialogKind::SaveFile, true, file);
    mainform->M_SaveBMP->trigger();
    EXPECT_EQ(Script.Calls.back().fileDialog.defaultExt, "bmp");
    EXPECT_EQ(Script.Calls.back().fileDialog.filter, "Bitmap|*.bmp");
    const TStream bytes = ReadBytes(file);
    const auto le32 = [&bytes](std::size_t at) {
        return std::int32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    const int w = 3712 * MapScale, h = 1920 * MapScale;
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(le32(18), w);
    EXPECT_EQ(le32(22), h);
    EXPECT_EQ(bytes[28] | bytes[29] << 8, 32);
    ASSERT_EQ(bytes.size(), std::size_t(le32(10)) + std::size_t(w) * std::size_t(h) * 4);
    // A drawn pixel of the middle row, bottom-up rows of B, G, R, 0.
    QPoint at(0, h / 2);
    while (at.x() < w - 1 && (MapBitmap.pixel(at) & 0xFFFFFF) == 0)
        at.rx()++;
    const QRgb want = MapBitmap.pixel(at);
    ASSERT_NE(want & 0xFFFFFF, 0u);
    const std::size_t p = std::size_t(le32(10)) + (std::size_t(h - 1 - at.y()) * std::size_t(w) + std::size_t(at.x())) * 4;
    EXPECT_EQ(bytes[p], qBlue(want));
    EXPECT_EQ(bytes[p + 1], qGreen(want));
    EXPECT_EQ(bytes[p + 2], qRed(want));
    EXPECT_EQ(bytes[p + 3], 0); // the file's byte, whatever the opaque pixel in memory holds
}

// Guards against a map name leading a snapshot out of its folder, and against a snapshot that is
// not the single-map file of the map.
TEST_F(FileCmdsTest, SnapshotOfAMapNamedWithPathPartsStaysInTheFolder)
{
    StartOnSample();
    for (const std::string& name : {std::string("../../x"), std::string("a/b\\c"), std::string("..")}) {
        SCOPED_TRACE(name);
        const std::string file = TempPath("named.zmmap");
        WriteBytes(file, FileOf(PatternBlock(3), TrailerOf(name, CountyList("K"))));
        LoadSingleMap(file);
        ASSERT_EQ(MapNames[0], name);
        const std::set<std::string> programBefore = Entries(ProgramDir());
        mainform->M_SaveSnapshot->trigger();
        ASSERT_TRUE(DirectoryExists(SnapshotDir()));
        const std::set<std::string> snaps = Entries(SnapshotDir());
        ASSERT_EQ(snaps.size(), 1u);
        const std::string snap = *snaps.begin();
        EXPECT_EQ(snap.rfind(SnapshotPrefix(name), 0), 0u) << snap;
        EXPECT_EQ(snap.find('/'), std::string::npos);
        EXPECT_NE(snap.find(".zmmap"), std::string::npos);
        std::set<std::string> programAfter = programBefore;
        programAfter.insert("snapshots");
        EXPECT_EQ(Entries(ProgramDir()), programAfter);
        EXPECT_EQ(ReadBytes(JoinPath(SnapshotDir(), snap)), ReadBytes(file));
        // It is the one Load Last Snapshot finds.
        Script.ExpectQuestion(false).Caption("Load Single Map").TextContains("Loading snapshot with timestamp ");
        mainform->M_LoadLastSnapshot->trigger();
        for (const std::string& s : snaps)
            std::remove(JoinPath(SnapshotDir(), s).c_str());
    }
}

// Guards against choosing a snapshot by listing order, by the low 32 bits of its stamp, one of
// another map whose name begins alike, a folder, or a name that only matches as a pattern.
TEST_F(FileCmdsTest, LoadLastSnapshotPicksTheLatestOfThisMap)
{
    StartOnSample();
    const std::string map = MapNames[0];
    ASSERT_TRUE(CreateDirectoryPath(SnapshotDir()));
    const auto snapshot = [this, &map](const std::string& Stamp, int Seed, const std::string& Of = "") {
        const std::string path = JoinPath(SnapshotDir(), "Snap_" + (Of.empty() ? map : Of) + "_" + Stamp + ".zmmap");
        WriteBytes(path, FileOf(PatternBlock(Seed), TrailerOf(map, CountyList("S" + std::to_string(Seed)))));
        return path;
    };
    snapshot("4294967297", 1);     // above 2^32
    const std::string latest = snapshot("8589934593", 2); // the latest: its low 32 bits (1) are the smallest
    snapshot("6442450945", 3);
    snapshot("B_9999999999", 4);   // a map named map + "_B"
    snapshot("0", 5);
    snapshot("-12", 6);
    snapshot("12x", 7);
    ASSERT_TRUE(CreateDirectoryPath(JoinPath(SnapshotDir(), "Snap_" + map + "_9999999998.zmmap")));
    // The question names the file's last-write time; a time of exactly midnight is left out.
    const QDate day(2024, 3, 5);
    const std::string date = QStringToBytes(QLocale::system().toString(day, QLocale::ShortFormat));
    SetLastWrite(latest, QDateTime(day, QTime(0, 0)));
    Script.ExpectQuestion(false).Caption("Load Single Map").Text(
        "Loading snapshot with timestamp " + date + "\n\r" + OverwriteText);
    mainform->M_LoadLastSnapshot->trigger();
    SetLastWrite(latest, QDateTime(day, QTime(12, 34, 56)));
    Script.ExpectQuestion(true).Caption("Load Single Map").TextContains(
        "Loading snapshot with timestamp " + date + " 12:34:56\n\r" + OverwriteText);
    mainform->M_LoadLastSnapshot->trigger();
    EXPECT_EQ(SlotBlock(0), PatternBlock(2));
    EXPECT_EQ(SlotNames(0)[1], "S20");

    // A map whose name is a pattern matches nothing but its own snapshots.
    const std::string file = TempPath("star.zmmap");
    WriteBytes(file, FileOf(PatternBlock(8), TrailerOf("*", CountyList("K"))));
    LoadSingleMap(file);
    Script.ExpectMessage().Caption("Snapshot").Text("No Snapshot for this map found.");
    mainform->M_LoadLastSnapshot->trigger();
}

// Guards against a missing or uncreatable snapshot folder going unreported.
TEST_F(FileCmdsTest, SnapshotFolderFaultsAreShown)
{
    StartOnSample();
    Script.ExpectMessage().Caption("Snapshot").Text("No Snapshot directory found");
    mainform->M_LoadLastSnapshot->trigger();
    WriteFileText(SnapshotDir(), "a file where the folder belongs");
    Script.ExpectMessage().Caption("Snapshot").Text("Could not create directory.");
    mainform->M_SaveSnapshot->trigger();
}

// Guards against commands writing or asking while no mapset is loaded (start-up refused it).
TEST_F(FileCmdsTest, MapCommandsDoNothingWithoutAMap)
{
    const std::string game = MakeSample();
    std::remove(ResolvePath(game, "Base01.256").c_str());
    WriteSettings(game);
    Script.ExpectMessage().Caption("Zemmar2").TextContains("Base01.256");
    Script.ExpectMessage().Caption("Zemmar2").TextContains("No map is loaded");
    StartEditor();
    ASSERT_FALSE(MapLoaded);
    for (QAction* item : {mainform->M_LoadSingleMap, mainform->M_SaveSingleMap, mainform->M_SaveSnapshot,
                          mainform->M_LoadLastSnapshot, mainform->M_SaveMapset, mainform->M_ResetCurrentMapNew,
                          mainform->M_SaveBMP, mainform->M_ExportMapstats})
        item->trigger(); // any dialog would fail the test
    EXPECT_FALSE(DirectoryExists(SnapshotDir()));
}

// Guards against a palette load that is not applied at the bright factor, or a refused palette
// changing the colours.
TEST_F(FileCmdsTest, LoadPaletteAppliesTheFileOrRefusesIt)
{
    StartOnSample();
    EXPECT_FALSE(mainform->M_LoadPalette->isVisible());
    TStream palette(768, 0);
    palette[3] = 21;
    palette[4] = 42;
    palette[5] = 63;
    const std::string file = TempPath("other.256");
    WriteBytes(file, palette);
    Script.Expect(DialogKind::OpenFile, true, file);
    mainform->M_LoadPalette->trigger();
    EXPECT_EQ(Script.Calls.back().fileDialog.defaultExt, "256");
    EXPECT_EQ(Script.Calls.back().fileDialog.filter, "Palette|*.256");
    EXPECT_EQ(PalColors[1], 63u + 126u * 256u + 189u * 65536u);
    const auto quads = PalQuads;
    WriteBytes(file, TStream(767, 1));
    Script.Expect(DialogKind::OpenFile, true, file);
    Script.ExpectMessage().Caption("Load Palette").TextContains("other.256");
    mainform->M_LoadPalette->trigger();
    EXPECT_EQ(PalQuads, quads);
}
