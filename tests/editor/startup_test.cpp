// Start-up on whole installations (both graphics layouts, any file-name case, the independent
// test installation) and on broken ones: the right message, no crash, nothing half loaded.
#include "EditorFixture.h"

#include <QListWidget>
#include <QTest>

#include "Controls.h"
#include "FileIO.h"
#include "Paths.h"
#include "SampleTiles.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_stat.h"
#include "U_tilesel.h"

namespace {
class StartupTest : public EditorTest {
protected:
    // The editor shows no map and offers none to switch to.
    void ExpectNoMapset()
    {
        EXPECT_FALSE(MapLoaded);
        EXPECT_FALSE(GraphicsReady());
        EXPECT_EQ(MapSlotCount(), 0);
        EXPECT_EQ(mainform->mapbox->count(), 0);
    }
    void ExpectStartupRefusal(const std::string& Fault)
    {
        Script.ExpectMessage().Caption("Zemmar2").TextContains(Fault);
        Script.ExpectMessage().Caption("Zemmar2").TextContains("No map is loaded");
    }
    // Reads the sample language file, lets Change edit it and writes it back.
    static void RewriteLangFile(const std::string& File, const std::function<void(TStream&)>& Change)
    {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ReadWholeFile(File, bytes, &error)) << error;
        Change(bytes);
        ASSERT_TRUE(WriteFileAtomic(File, bytes, &error)) << error;
    }
};

std::uint32_t ReadLe32(const TStream& s, std::size_t at)
{
    return std::uint32_t(s[at]) | std::uint32_t(s[at + 1]) << 8 | std::uint32_t(s[at + 2]) << 16
         | std::uint32_t(s[at + 3]) << 24;
}

void WriteLe32(TStream& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
} // namespace

// Both layouts with "pl8" left empty: the graphics directory is derived from "base01.pl8", the
// ext files follow it, and the first map is drawn from the spring tiles.
TEST_F(StartupTest, LoadsTheSampleInEitherLayoutAndDrawsTheFirstMap)
{
    struct Case {
        SampleGraphics graphics;
        SampleNameCase names;
        bool pl8Subdir;
    };
    const Case cases[] = {{SampleGraphics::InGameDir, SampleNameCase::AsGiven, false},
                          {SampleGraphics::InPl8Subdir, SampleNameCase::AsGiven, true},
                          {SampleGraphics::InPl8Subdir, SampleNameCase::Upper, true}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        if (round++ > 0) { // a fresh editor for each installation
            TearDown();
            SetUp();
        }
        SampleOptions options;
        options.Graphics = c.graphics;
        options.NameCase = c.names;
        const std::string game = MakeSample(options, "game" + std::to_string(round));
        WriteSettings(game);
        StartEditor();
        ASSERT_TRUE(MapLoaded);
        ASSERT_TRUE(GraphicsReady());
        EXPECT_EQ(Pl8Dir, c.pl8Subdir ? SampleGraphicsDir(game, options) : game);
        EXPECT_EQ(CurrentMap, 0);
        EXPECT_FALSE(LangDirty);
        EXPECT_EQ(mainform->mapbox->count(), 6);
        EXPECT_EQ(mainform->mapbox->currentRow(), 0);
        EXPECT_EQ(mainform->ctybox->Count(), 17);
        EXPECT_EQ(mainform->ctybox->ItemIndex(), 0);
        EXPECT_TRUE(minform->isVisible());
        EXPECT_TRUE(tileselectform->isVisible());
        EXPECT_EQ(MapBitmap.size(), QSize(3712 * MapScale, 1920 * MapScale));
        // The ext files were read from where the layout keeps them (not created empty).
        for (int n : {1, 2}) {
            const std::string file = ReadFileText(SampleExtPath(game, n, options));
            EXPECT_EQ(ExtStreams[std::size_t(n)], TStream(file.begin(), file.end())) << n;
        }
        // Cell (0, 0) shows its own spring tile.
        int season = -1, set = -1, tile = -1;
        ASSERT_TRUE(ReadSampleTileAt(MapBitmap, CellBoxOrigin(0, 0, MapScale), MapScale, season, set, tile));
        EXPECT_EQ(season, 0);
        EXPECT_EQ(tile, int(MapCells.Tile[0][0]));
    }
}

// Files written by another implementation load too.
TEST_F(StartupTest, LoadsTheIndependentTestInstallation)
{
    const std::string dir = JoinPath(ZM_TESTDATA_DIR, "installation");
    if (!DirectoryExists(dir))
        GTEST_SKIP() << "test installation not found at " << dir;
    WriteSettings(dir);
    StartEditor();
    EXPECT_TRUE(MapLoaded);
    EXPECT_TRUE(GraphicsReady());
    EXPECT_EQ(MapSlotCount(), 6);
    EXPECT_EQ(Pl8Dir, dir);
}

// A mapset that cannot be loaded must be named with its fault and leave the editor running
// with no map, not half a mapset.
TEST_F(StartupTest, BrokenInstallationsAreRefusedWithTheFaultyFile)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& game)> breakIt;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"missing palette", [](const std::string& game) { std::remove(ResolvePath(game, "Base01.256").c_str()); },
         "Base01.256"},
        {"maps file short of the first record",
         [](const std::string& game) {
             const std::string file = ResolvePath(game, "zm_maps.dat");
             std::string bytes = ReadFileText(file);
             WriteFileText(file, bytes.substr(0, MapRecordSize - 1));
         },
         "zm_maps.dat"},
        {"61 map names",
         [](const std::string& game) {
             RewriteLangFile(ResolvePath(game, "Zm.ENG"), [](TStream& lang) {
                 TStringList names;
                 ASSERT_TRUE(GetLangNameListOf(lang, LangEntryMapNames, names));
                 while (names.size() < 61)
                     names.push_back("Extra" + std::to_string(names.size()));
                 std::string error;
                 ASSERT_TRUE(SetLangNameListOf(lang, LangEntryMapNames, names, error)) << error;
             });
         },
         "Zm.ENG"},
        {"descending offsets",
         [](const std::string& game) {
             RewriteLangFile(ResolvePath(game, "Zm.ENG"), [](TStream& lang) {
                 const std::size_t at10 = LangHeaderSize + 10 * 4, at11 = at10 + 4;
                 const std::uint32_t o10 = ReadLe32(lang, at10), o11 = ReadLe32(lang, at11);
                 ASSERT_LT(o10, o11);
                 WriteLe32(lang, at10, o11);
                 WriteLe32(lang, at11, o10);
             });
         },
         "Zm.ENG"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (round++ > 0) {
            TearDown();
            SetUp();
        }
        const std::string game = MakeSample({}, "broken" + std::to_string(round));
        c.breakIt(game);
        WriteSettings(game);
        ExpectStartupRefusal(c.fault);
        StartEditor();
        ExpectNoMapset();
        EXPECT_TRUE(mapform->isVisible());
        // Commands that need a map refuse quietly or with a message; none crashes.
        Script.ExpectMessage().Caption("Map").TextContains("slot 0");
        EXPECT_FALSE(mainform->ActivateMap(0));
        ExpectNoMapset();
        Script.CheckQueueEmpty();
    }
}

// A refused language file must leave the loaded one and its name lists whole.
TEST_F(StartupTest, RefusedLanguageFileKeepsThePreviousOne)
{
    StartOnSample();
    const TStream lang = LangStream;
    const TStringList maps = MapNames, counties = AllCountyNames, traders = TraderNames;
    const std::string other = MakeSample({}, "mapset");
    RewriteLangFile(ResolvePath(other, "Zm.ENG"), [](TStream& bytes) { bytes.resize(LangMinSize - 1); });
    std::string error;
    EXPECT_FALSE(mainform->LoadLangFile(other, error));
    EXPECT_NE(error.find("Zm.ENG"), std::string::npos) << error;
    EXPECT_EQ(LangStream, lang);
    EXPECT_EQ(MapNames, maps);
    EXPECT_EQ(AllCountyNames, counties);
    EXPECT_EQ(TraderNames, traders);
    EXPECT_EQ(mainform->mapbox->count(), int(maps.size()));
    EXPECT_FALSE(LangDirty);
}

// A mapset directory's own language file marks the language data changed; without one the game
// directory's file is taken and nothing is marked.
TEST_F(StartupTest, LanguageFileOfAMapsetDirectoryMarksItChanged)
{
    StartOnSample();
    const std::string mapset = MakeSample({}, "mapset");
    std::string error;
    ASSERT_TRUE(mainform->LoadLangFile(mapset, error)) << error;
    EXPECT_TRUE(LangDirty);
    std::remove(ResolvePath(mapset, "Zm.ENG").c_str());
    ASSERT_TRUE(mainform->LoadLangFile(mapset, error)) << error;
    EXPECT_FALSE(LangDirty);
}

// A slot beyond what the files hold must be refused before anything is unpacked.
TEST_F(StartupTest, ActivateMapRefusesSlotsTheFilesDoNotCover)
{
    StartOnSample();
    ASSERT_TRUE(mainform->ActivateMap(1));
    const TMapCells cells = MapCells;
    for (int slot : {-1, 6, 60}) {
        Script.ExpectMessage().Caption("Map");
        EXPECT_FALSE(mainform->ActivateMap(slot)) << slot;
        EXPECT_EQ(CurrentMap, 1);
    }
    MapsStream.resize(MapRecordOffset(5) + 10); // slot 5 loses its record
    Script.ExpectMessage().Caption("Map").TextContains("slot 5");
    EXPECT_FALSE(mainform->ActivateMap(5));
    EXPECT_EQ(CurrentMap, 1);
    EXPECT_EQ(MapCells.Tile, cells.Tile);
}

// Activating the current slot again still drops the undo snapshot and closes the report window.
TEST_F(StartupTest, ReactivatingTheCurrentMapDropsUndoAndClosesTheReport)
{
    StartOnSample();
    UndoAvailable = true;
    statform->show();
    ASSERT_TRUE(mainform->ActivateMap(CurrentMap));
    EXPECT_FALSE(UndoAvailable);
    EXPECT_FALSE(statform->isVisible());
}

// A map list click switches the map and redraws it.
TEST_F(StartupTest, MapListClickActivatesTheSlot)
{
    StartOnSample();
    QListWidget* list = mainform->mapbox;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(CurrentMap, 1);
    EXPECT_EQ(mainform->ctybox->ItemIndex(), 1);
}

// The language file setting names a file in the game directory, never a path elsewhere.
TEST_F(StartupTest, LanguageFileSettingMustBeABareName)
{
    const std::string game = MakeSample();
    WriteSettingsText("[Path]\r\nzchrpath=" + game + "\r\n[LangFile]\r\ntextfile=../../etc/passwd\r\n");
    Script.ExpectMessage().Caption("Zemmar2").TextContains("not a plain file name");
    StartEditor();
    EXPECT_EQ(LangFileName, "Zm.ENG");
    EXPECT_TRUE(MapLoaded);
}
