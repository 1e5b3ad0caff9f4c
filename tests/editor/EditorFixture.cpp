#include "EditorFixture.h"

#include <QCoreApplication>
#include <QDir>

#include "FileIO.h"
#include "Paths.h"
#include "U_df.h"
#include "U_forms.h"
#include "U_main.h"
#include "U_map.h"

std::string ReadFileText(const std::string& Path)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(Path, bytes, &error))
        return {};
    return std::string(bytes.begin(), bytes.end());
}

void WriteFileText(const std::string& Path, const std::string& Text)
{
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(Path, Text, &error)) << error;
}

void EditorTest::SetUp()
{
    ASSERT_TRUE(Program.isValid());
    ASSERT_TRUE(Games.isValid());
    SetProgramDirectoryForTests(Program.path().toStdString());
    SetCursorPosFunction([this] { return CursorScreen; });
    CreateForms();
}

void EditorTest::TearDown()
{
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
    WriteSettingsText("[Path]\r\nzchrpath=" + GameDir + "\r\npl8=" + Pl8 + "\r\n[LangFile]\r\ntextfile=Zm.ENG\r\n");
}

void EditorTest::StartEditor()
{
    mainform->show();
    QCoreApplication::processEvents();
}

void EditorTest::StartOnSample(const SampleOptions& Options)
{
    WriteSettings(MakeSample(Options));
    StartEditor();
    ASSERT_TRUE(MapLoaded);
    ASSERT_TRUE(GraphicsReady());
}

void EditorTest::StartWithoutAMap()
{
    const std::string game = MakeSample();
    WriteFileText(ResolvePath(game, "zm_maps.dat"), "short");
    WriteSettings(game);
    Script.ExpectMessage().Caption("Zemmar2");
    Script.ExpectMessage().Caption("Zemmar2").TextContains("No map is loaded");
    StartEditor();
    ASSERT_FALSE(MapLoaded);
}
