/*
 * Fixture plumbing for editor tests. Each test gets a fresh temporary program directory, where the
 * settings file lives, and a temporary games directory for sample installations. SetUp points the
 * program at the first directory, installs a cursor-position function that reads CursorScreen, and
 * creates all forms; TearDown frees the forms and then undoes both hooks. The start-up helpers
 * write a settings file naming a game folder, then show the main window, whose first showing runs
 * the editor's start-up.
 */
#include "EditorFixture.h"

#include <QCoreApplication>
#include <QDir>

#include <filesystem>

#include "FileIO.h"
#include "Paths.h"
#include "U_about.h"
#include "U_bre.h"
#include "U_df.h"
#include "U_dselect.h"
#include "U_forms.h"
#include "U_main.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_nch.h"
#include "U_pal.h"
#include "U_stat.h"
#include "U_tile.h"
#include "U_tilesel.h"
#include "U_trade.h"
#include "U_trsel.h"
#include "U_tv.h"
#include "U_vert.h"
#include "U_view.h"
#include "U_vpaint.h"

std::vector<std::pair<QWidget*, const char*>> EditorWindows()
{
    return {{mainform, "mainform"},         {tileform, "tileform"},     {minform, "minform"},
            {mapform, "mapform"},           {tileselectform, "tileselectform"},
            {palform, "palform"},           {statform, "statform"},     {vertform, "vertform"},
            {vpaintform, "vpaintform"},     {nchform, "nchform"},       {viewform, "viewform"},
            {tvform, "tvform"},             {breditform, "breditform"}, {traderform, "traderform"},
            {domselectform, "domselectform"}, {trselform, "trselform"}, {aboutform, "aboutform"}};
}

std::string ReadFileText(const std::string& Path)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Any read error is dropped and yields an empty string, so a missing file reads the same as an
    // empty one.
    if (!ReadWholeFile(Path, bytes, &error))
        return {};
    return std::string(bytes.begin(), bytes.end());
}

void WriteFileText(const std::string& Path, const std::string& Text)
{
    std::string error;
    // A fatal failure here only returns from this helper, not from the calling test.
    ASSERT_TRUE(WriteFileAtomic(Path, Text, &error)) << error;
}

void EditorTest::SetUp()
{
    // Both temporary directories must exist before the program is pointed at one of them.
    ASSERT_TRUE(Program.isValid());
    ASSERT_TRUE(Games.isValid());
    SetProgramDirectoryForTests(Program.path().toStdString());
    // The editor reads the pointer through this function, which returns CursorScreen; that value
    // stays far off screen until a test sets it.
    SetCursorPosFunction([this] { return CursorScreen; });
    CreateForms();
}

void EditorTest::TearDown()
{
    // The reverse of SetUp: forms are freed before the hooks are reset.
    FreeForms();
    SetCursorPosFunction({});
    SetProgramDirectoryForTests("");
}

std::string EditorTest::ProgramDir() const
{
    return Program.path().toStdString();
}

std::string EditorTest::SettingsPath() const
{
    return JoinPath(ProgramDir(), "ZmEdit.ini");
}

std::string EditorTest::NewGameDir(const std::string& Name)
{
    const std::string dir = JoinPath(Games.path().toStdString(), Name);
    EXPECT_TRUE(CreateDirectoryPath(dir));
    return dir;
}

std::string EditorTest::MakeSample(const SampleOptions& Options, const std::string& Name)
{
    const std::string dir = JoinPath(Games.path().toStdString(), Name);
    std::string error;
    EXPECT_TRUE(WriteSampleInstallation(dir, Options, error)) << error;
    return dir;
}

void EditorTest::WriteSettingsText(const std::string& Text)
{
    WriteFileText(SettingsPath(), Text);
}

std::string EditorTest::ReadSettingsText() const
{
    return ReadFileText(SettingsPath());
}

void EditorTest::WriteSettings(const std::string& GameDir, const std::string& Pl8)
{
    // Uses CRLF line endings, and an empty Pl8 leaves its value blank. Example: GameDir "/g"
    // writes "[Path]", "zchrpath=/g", "pl8=", "[LangFile]", "textfile=Zm.ENG".
    WriteSettingsText("[Path]\r\nzchrpath=" + GameDir + "\r\npl8=" + Pl8 + "\r\n[LangFile]\r\ntextfile=Zm.ENG\r\n");
}

void EditorTest::StartEditor()
{
    mainform->show();
    // Processing events lets the start-up that the first showing triggers run before the test goes
    // on.
    QCoreApplication::processEvents();
}

void EditorTest::StartOnSample(const SampleOptions& Options)
{
    WriteSettings(MakeSample(Options));
    StartEditor();
    ASSERT_TRUE(MapLoaded);
    ASSERT_TRUE(GraphicsReady());
}

std::string EditorTest::MakeShortSample(int Records)
{
    const std::string game = MakeSample();
    // Truncates the maps file to whole records: Records 2 keeps 2 * MapRecordSize bytes.
    std::filesystem::resize_file(ResolvePath(game, "zm_maps.dat"), std::size_t(Records) * MapRecordSize);
    return game;
}

void EditorTest::StartWithoutAMap()
{
    const std::string game = MakeSample();
    // A five-byte maps file, too short for a map to load.
    WriteFileText(ResolvePath(game, "zm_maps.dat"), "short");
    WriteSettings(game);
    // Both message boxes are scripted before StartEditor, because start-up is what shows them.
    Script.ExpectMessage().Caption("Zemmar2");
    Script.ExpectMessage().Caption("Zemmar2").TextContains("No map is loaded");
    StartEditor();
    ASSERT_FALSE(MapLoaded);
}
