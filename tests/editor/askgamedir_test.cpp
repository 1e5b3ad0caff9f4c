// Asking for the game directory: a valid choice writes the three keys and keeps the rest of the
// settings file; a cancel or a directory without the maps data file closes the program and
// leaves the settings file as it was.
#include "EditorFixture.h"

#include <QTest>

#include <sys/stat.h>

#include "IniFile.h"
#include "Paths.h"
#include "U_df.h"
#include "U_main.h"

namespace {
const std::string OtherSection = "[Importer]\r\nlastmap=isle.zmmap\r\n";

class AskGameDirTest : public EditorTest {
protected:
    void ExpectAsked()
    {
        Script.ExpectMessage().Caption("Zemmar2").Text("No valid Zemmar2 directory found. Please select a directory.");
    }
};
} // namespace

// The chosen directory (maps data file in capitals) goes into the settings with the graphics
// directory derived from it and the default language file; other sections survive.
TEST_F(AskGameDirTest, ValidChoiceWritesTheThreeKeysAndKeepsOtherSections)
{
    WriteSettingsText(OtherSection);
    const std::string dir = NewGameDir("chosen");
    WriteFileText(JoinPath(dir, "ZM_MAPS.DAT"), std::string(10, '\0'));
    ExpectAsked();
    Script.Expect(DialogKind::SelectDirectory, true, dir);
    // The rest of the start-up then fails on the missing palette.
    Script.ExpectMessage().Caption("Zemmar2").TextContains("Base01.256");
    Script.ExpectMessage().Caption("Zemmar2").TextContains("No map is loaded");
    StartEditor();

    const TIniFile ini(SettingsPath());
    EXPECT_EQ(ini.ReadString("Path", "zchrpath", ""), dir);
    EXPECT_EQ(ini.ReadString("Path", "pl8", ""), JoinPath(dir, "pl8"));
    EXPECT_EQ(ini.ReadString("LangFile", "textfile", ""), "Zm.ENG");
    EXPECT_EQ(ini.ReadString("Importer", "lastmap", ""), "isle.zmmap");
    EXPECT_EQ(GameDir, dir);
    EXPECT_TRUE(mainform->isVisible());
}

// A directory holding "base01.pl8" is its own graphics directory.
TEST_F(AskGameDirTest, GraphicsInTheGameDirectoryAreFound)
{
    const std::string game = MakeSample();
    ExpectAsked();
    Script.Expect(DialogKind::SelectDirectory, true, game);
    StartEditor();
    EXPECT_TRUE(MapLoaded);
    EXPECT_EQ(TIniFile(SettingsPath()).ReadString("Path", "pl8", ""), game);
}

// Cancel and a wrong directory both end the program; the settings file keeps every byte.
TEST_F(AskGameDirTest, CancelOrWrongDirectoryClosesAndChangesNothing)
{
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "wrong directory");
        if (!cancel) {
            TearDown();
            SetUp();
        }
        const std::string before = OtherSection + "[Path]\r\nzchrpath=/no/such/dir\r\n";
        WriteSettingsText(before);
        ExpectAsked();
        if (cancel)
            Script.Expect(DialogKind::SelectDirectory, false);
        else {
            Script.Expect(DialogKind::SelectDirectory, true, NewGameDir("empty"));
            Script.ExpectMessage().Caption("Zemmar2").Text("Not a valid Zemmar2 directory!");
        }
        StartEditor();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !mainform->isVisible(); }));
        EXPECT_FALSE(MapLoaded);
        EXPECT_EQ(ReadSettingsText(), before);
    }
}

// No settings file at all: asked, and a file is created with the choice.
TEST_F(AskGameDirTest, MissingSettingsFileIsCreatedAfterAValidChoice)
{
    const std::string game = MakeSample();
    ExpectAsked();
    Script.Expect(DialogKind::SelectDirectory, true, game);
    StartEditor();
    EXPECT_EQ(TIniFile(SettingsPath()).ReadString("Path", "zchrpath", ""), game);
}

// Guards against a valid choice replacing a read-only settings file without a word.
TEST_F(AskGameDirTest, ReadOnlySettingsFileIsReportedAndKept)
{
    const std::string before = OtherSection + "[Path]\r\nzchrpath=/no/such/dir\r\n";
    WriteSettingsText(before);
    ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
    const std::string game = MakeSample();
    ExpectAsked();
    Script.Expect(DialogKind::SelectDirectory, true, game);
    Script.ExpectMessage().Caption("Zemmar2").TextContains("\"" + SettingsPath() + "\": it is read-only");
    StartEditor();
    EXPECT_TRUE(Script.QueueEmpty());
    EXPECT_EQ(ReadSettingsText(), before);
    // The chosen directory is used all the same.
    EXPECT_TRUE(MapLoaded);
}
