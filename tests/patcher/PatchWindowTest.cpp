#include "PatchFixtures.h"
#include "U_patch.h"

#include "CaptionsFit.h"
#include "DialogsHook.h"
#include "Paths.h"
#include "TestScreen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {
const std::string NotFoundText = "Zemmar2.exe not found. Please select the Zemmar2.exe you wish to modify.";
const std::string SizeText = "Unknown Zemmar2.exe (size difference)";

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// A user's click on a visible check box or button (on its indicator, left of any text).
void Click(QAbstractButton* button)
{
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Picks a grain item by keyboard, as a user steps through the drop-down list.
void ChooseGrain(Tmainform& form, int index)
{
    ASSERT_TRUE(form.cmb_grain->isVisible());
    while (form.cmb_grain->currentIndex() < index)
        QTest::keyClick(form.cmb_grain, Qt::Key_Down);
    ASSERT_EQ(form.cmb_grain->currentIndex(), index);
}

class PatchWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ProgramDir.isValid() && GameDir.isValid());
        SetProgramDirectoryForTests(ProgramDir.path().toStdString());
    }
    void TearDown() override { SetProgramDirectoryForTests(""); }

    std::string GamePath(const std::string& name) const { return JoinPath(GameDir.path().toStdString(), name); }

    void WriteSettings(const std::string& gameDir)
    {
        const std::string text = "[Path]\r\nzchrpath=" + gameDir + "\r\n";
        WriteBytes(JoinPath(ProgramDir.path().toStdString(), "ZmEdit.ini"), std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    // The game directory holding exe as "Zemmar2.exe" (the name the game ships it with), named in the settings.
    std::string Install(const std::vector<std::uint8_t>& exe)
    {
        const std::string path = GamePath("Zemmar2.exe");
        WriteBytes(path, exe);
        WriteSettings(GameDir.path().toStdString());
        return path;
    }

    // The window shown as at program start; the first showing loads the executable.
    std::unique_ptr<Tmainform> Start()
    {
        auto form = std::make_unique<Tmainform>();
        form->show();
        return form;
    }

    // Every caption of the window, before and after both patches are ticked.
    void CheckEveryCaption()
    {
        Install(KnownBuild());
        ScopedScriptedDialogs dialogs;
        const auto form = Start();
        std::vector<std::string> faults;
        CheckCaptions(form.get(), "patcher", faults);
        Click(form->cb_grain);
        Click(form->cb_starts);
        CheckCaptions(form.get(), "patcher, both patches ticked", faults);
        EXPECT_TRUE(faults.empty()) << FaultLines(faults);
    }

    QTemporaryDir ProgramDir;
    QTemporaryDir GameDir;
};

// Guards against a settings file's game directory not finding the executable (case, trailing separator).
TEST_F(PatchWindow, StartsFromTheSettingsWithoutAQuestion)
{
    for (const std::string suffix : {"", "/"}) {
        const std::string path = GamePath("Zemmar2.exe");
        WriteBytes(path, KnownBuild(100, 0xE9, 481));
        WriteSettings(GameDir.path().toStdString() + suffix);

        ScopedScriptedDialogs dialogs;
        const auto form = Start();
        EXPECT_TRUE(dialogs.Calls.empty());
        EXPECT_EQ(form->windowTitle().toStdString(), "ZmPatcher - " + path);
        EXPECT_EQ(form->ExePath(), path);
        EXPECT_TRUE(form->pn_patch->isVisible());
        EXPECT_EQ(Text(form->ed_grain), "100 grain");
        EXPECT_EQ(Text(form->ed_starts), "Not Randomized");
        EXPECT_FALSE(form->pn_grain->isVisible());
        EXPECT_FALSE(form->pn_starts->isVisible());
        EXPECT_FALSE(form->bt_apply->isVisible());
        EXPECT_FALSE(form->cb_grain->isChecked());
        EXPECT_FALSE(form->cb_starts->isChecked());
        EXPECT_TRUE(form->cb_rand->isChecked());
        EXPECT_EQ(form->cmb_grain->currentText().toStdString(), "0");
        EXPECT_EQ(form->cmb_grain->count(), 4);
        EXPECT_EQ(form->grp_all->size(), QSize(514, 212));
        EXPECT_EQ(form->minimumSize(), form->maximumSize());
    }
}

// Guards against the start-up choice reading another file than the one chosen.
TEST_F(PatchWindow, AsksForTheExecutableWhenTheSettingsDoNotFindIt)
{
    const struct {
        const char* name;
        bool settings;
        std::string gameDir;
    } cases[] = {
        {"no settings file", false, ""},
        {"empty game directory", true, ""},
        {"no executable in it", true, ProgramDir.path().toStdString()},
    };
    const std::string chosen = GamePath("Zemmar2 copy.EXE");
    WriteBytes(chosen, KnownBuild(50, 0xE9, 6));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(JoinPath(ProgramDir.path().toStdString(), "ZmEdit.ini").c_str());
        if (c.settings)
            WriteSettings(c.gameDir);

        ScopedScriptedDialogs dialogs;
        dialogs.ExpectMessage().Caption("Zemmar2").Text(NotFoundText);
        dialogs.Expect(DialogKind::OpenFile, true, chosen);
        const auto form = Start();
        ASSERT_EQ(dialogs.Calls.size(), 2u);
        EXPECT_EQ(dialogs.Calls[1].fileDialog.fileName, "zemmar2.exe");
        EXPECT_EQ(dialogs.Calls[1].fileDialog.filter, "Exe|*.exe");
        EXPECT_EQ(form->windowTitle().toStdString(), "ZmPatcher - " + chosen);
        EXPECT_EQ(form->ExePath(), chosen);
        EXPECT_EQ(Text(form->ed_grain), "50 grain");
        EXPECT_EQ(Text(form->ed_starts), "Randomized");
        EXPECT_TRUE(form->isVisible());
    }
}

// Guards against the program staying open, or loading something, when the start-up choice fails.
TEST_F(PatchWindow, CancelledOrMissingChoiceClosesTheProgram)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "missing file");
        ScopedScriptedDialogs dialogs;
        dialogs.ExpectMessage().Caption("Zemmar2").Text(NotFoundText);
        dialogs.Expect(DialogKind::OpenFile, !cancel, GamePath("gone.exe"));
        if (!cancel)
            dialogs.ExpectMessage().Caption("Zemmar2").Text("File does not exist!");
        const auto form = Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
        EXPECT_EQ(form->windowTitle().toStdString(), "ZmPatcher");
        EXPECT_TRUE(form->ExePath().empty());
        EXPECT_TRUE(form->ExeImage().empty());
        EXPECT_FALSE(form->pn_patch->isVisibleTo(form.get()));
    }
}

// Guards against patching a file of another build, one byte too short or too long.
TEST_F(PatchWindow, RefusesAnotherSizeAtStart)
{
    for (const long delta : {-1L, 1L}) {
        std::vector<std::uint8_t> exe = KnownBuild();
        exe.resize(std::size_t(long(exe.size()) + delta));
        const std::string path = Install(exe);

        ScopedScriptedDialogs dialogs;
        dialogs.ExpectMessage().Caption("Zm").Text(SizeText);
        const auto form = Start();
        EXPECT_FALSE(form->pn_patch->isVisible());
        EXPECT_TRUE(form->Label1->isVisible());
        EXPECT_EQ(form->Label1->text().toStdString(), "No Zemmar2.exe loaded.");
        EXPECT_EQ(form->windowTitle().toStdString(), "ZmPatcher - " + path);
        EXPECT_TRUE(Text(form->ed_grain).empty());
        EXPECT_TRUE(Text(form->ed_starts).empty());
    }
}

// Guards against the option panels or "Apply Changes" showing out of step with the ticked boxes.
TEST_F(PatchWindow, CheckBoxesShowTheirPanels)
{
    Install(KnownBuild());
    ScopedScriptedDialogs dialogs;
    const auto form = Start();
    EXPECT_EQ(form->cb_grain->text().toStdString(), "Grain for Medium County Status");
    EXPECT_EQ(form->cb_starts->text().toStdString(), "Starting position randomization");
    EXPECT_EQ(form->bt_apply->text().toStdString(), "Apply Changes");

    const struct {
        QCheckBox* box;
        bool grainPanel, startsPanel, apply;
    } steps[] = {
        {form->cb_grain, true, false, true},
        {form->cb_starts, true, true, true},
        {form->cb_grain, false, true, true},
        {form->cb_starts, false, false, false},
        {form->cb_starts, false, true, true},
        {form->cb_starts, false, false, false},
    };
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(i++);
        Click(s.box);
        EXPECT_EQ(form->pn_grain->isVisible(), s.grainPanel);
        EXPECT_EQ(form->pn_starts->isVisible(), s.startsPanel);
        EXPECT_EQ(form->bt_apply->isVisible(), s.apply);
    }
}

// Guards against "Apply Changes" writing wrong bytes, bytes outside the sites, or a stale state.
TEST_F(PatchWindow, ApplyWritesTheChosenValues)
{
    const struct {
        int grainIndex; // -1: grain box not ticked
        int starts;     // 0: not ticked, 1: randomize, 2: randomize unticked
        std::uint32_t grain;
        std::vector<std::uint8_t> startsBytes;
        const char* grainText;
        const char* startsText;
    } cases[] = {
        {-1, 2, 0xDEADBEEF, {0xE1, 0x01}, "3735928559 grain", "Not Randomized"},
        {-1, 1, 0xDEADBEEF, {0x06, 0x00}, "3735928559 grain", "Randomized"},
        {3, 0, 150, {0x34, 0x12}, "150 grain", "Unknown"},
        {0, 0, 0, {0x34, 0x12}, "0 grain", "Unknown"},
        {1, 1, 50, {0x06, 0x00}, "50 grain", "Randomized"},
        {2, 2, 100, {0xE1, 0x01}, "100 grain", "Not Randomized"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.grainIndex) + " " + std::to_string(c.starts));
        const std::vector<std::uint8_t> original = KnownBuild(0xDEADBEEF, 0xE9, 0x1234);
        const std::string path = Install(original);
        ScopedScriptedDialogs dialogs;
        const auto form = Start();
        EXPECT_EQ(Text(form->ed_starts), "Unknown");
        if (c.grainIndex >= 0) {
            Click(form->cb_grain);
            ChooseGrain(*form, c.grainIndex);
        }
        if (c.starts > 0)
            Click(form->cb_starts);
        if (c.starts == 2)
            Click(form->cb_rand);

        const std::vector<std::uint8_t> expected = WithBytes(
            WithBytes(original, GrainOffset,
                      {std::uint8_t(c.grain), std::uint8_t(c.grain >> 8), std::uint8_t(c.grain >> 16), std::uint8_t(c.grain >> 24)}),
            StartsOffset, c.startsBytes);
        // A second apply writes the same bytes and shows the same state.
        for (int round = 0; round < 2; ++round) {
            Click(form->bt_apply);
            EXPECT_TRUE(FileBytes(path) == expected) << "round " << round;
            EXPECT_EQ(Text(form->ed_grain), c.grainText);
            EXPECT_EQ(Text(form->ed_starts), c.startsText);
        }
    }
}

// Guards against writing into a file of the accepted size that is not the known build (no near
// jump before the start-position site), such as a file of zeros getting a grain value.
TEST_F(PatchWindow, UnknownBuildIsNeverWritten)
{
    const struct {
        const char* what;
        std::vector<std::uint8_t> image;
        bool grain, starts;
    } cases[] = {
        {"zeros, grain", std::vector<std::uint8_t>(GameExeSize, 0), true, false},
        {"no jump, grain", KnownBuild(100, 0x90, 481), true, false},
        {"no jump, starts", KnownBuild(100, 0x90, 481), false, true},
        {"no jump, both", KnownBuild(100, 0x90, 481), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Install(c.image);
        ScopedScriptedDialogs dialogs;
        const auto form = Start();
        EXPECT_EQ(Text(form->ed_starts), "?");
        const std::string grainShown = Text(form->ed_grain);

        if (c.grain) {
            Click(form->cb_grain);
            ChooseGrain(*form, 1);
        }
        if (c.starts)
            Click(form->cb_starts);
        dialogs.ExpectMessage().Caption("Zemmar2").Text("Unknown zemmar2.exe");
        Click(form->bt_apply);
        EXPECT_TRUE(dialogs.QueueEmpty());
        EXPECT_TRUE(FileBytes(path) == c.image);
        EXPECT_TRUE(form->ExeImage() == c.image);
        EXPECT_EQ(Text(form->ed_grain), grainShown);
        EXPECT_EQ(Text(form->ed_starts), "?");
        EXPECT_EQ(ListDirectory(GameDir.path().toStdString()), std::vector<std::string>{"Zemmar2.exe"});
    }
}

// Guards against "Apply Changes" writing the file loaded at start after the menu loaded another.
TEST_F(PatchWindow, MenuLoadedFileIsTheOneWritten)
{
    const std::vector<std::uint8_t> first = KnownBuild(100, 0xE9, 481);
    const std::string firstPath = Install(first);
    const std::vector<std::uint8_t> second = KnownBuild(0, 0xE9, 6);
    const std::string secondPath = GamePath("other/ZEMMAR2.EXE");
    ASSERT_TRUE(CreateDirectoryPath(GamePath("other")));
    WriteBytes(secondPath, second);

    ScopedScriptedDialogs dialogs;
    const auto form = Start();
    EXPECT_EQ(form->File1->title().toStdString(), "File");
    EXPECT_EQ(form->LoadZemmar2exe1->text().toStdString(), "Load Zemmar2.exe");
    dialogs.Expect(DialogKind::OpenFile, true, secondPath);
    form->LoadZemmar2exe1->trigger();
    EXPECT_EQ(Text(form->ed_grain), "0 grain");
    EXPECT_EQ(Text(form->ed_starts), "Randomized");
    EXPECT_EQ(form->windowTitle().toStdString(), "ZmPatcher - " + firstPath);

    Click(form->cb_starts);
    Click(form->cb_rand);
    Click(form->bt_apply);
    EXPECT_TRUE(FileBytes(secondPath) == WithBytes(second, StartsOffset, {0xE1, 0x01}));
    EXPECT_TRUE(FileBytes(firstPath) == first);
    EXPECT_EQ(Text(form->ed_starts), "Not Randomized");
}

// Guards against a menu load of another build leaving the patch panel usable.
TEST_F(PatchWindow, MenuLoadOfAnotherSizeHidesThePatchPanel)
{
    Install(KnownBuild(100, 0xE9, 481));
    std::vector<std::uint8_t> longer = KnownBuild(50, 0xE9, 6);
    longer.push_back(0);
    const std::string longerPath = GamePath("longer.exe");
    WriteBytes(longerPath, longer);

    ScopedScriptedDialogs dialogs;
    const auto form = Start();
    Click(form->cb_grain);
    dialogs.Expect(DialogKind::OpenFile, true, longerPath);
    dialogs.ExpectMessage().Caption("Zm").Text(SizeText);
    form->LoadZemmar2exe1->trigger();
    EXPECT_FALSE(form->pn_patch->isVisible());
    EXPECT_FALSE(form->bt_apply->isVisible());
    EXPECT_EQ(Text(form->ed_grain), "100 grain");
    EXPECT_EQ(Text(form->ed_starts), "Not Randomized");
}

// Guards against a failed menu load leaving the old image aimed at the new path.
TEST_F(PatchWindow, UnreadableMenuChoiceKeepsTheLoadedFile)
{
    const std::vector<std::uint8_t> original = KnownBuild(100, 0xE9, 481);
    const std::string path = Install(original);
    ScopedScriptedDialogs dialogs;
    const auto form = Start();

    const std::string missing = GamePath("missing.exe");
    dialogs.Expect(DialogKind::OpenFile, true, missing);
    dialogs.ExpectMessage().Caption("Zemmar2").TextContains("Cannot read file \"" + missing + "\"");
    form->LoadZemmar2exe1->trigger();
    EXPECT_EQ(form->ExePath(), path);
    EXPECT_TRUE(form->pn_patch->isVisible());

    Click(form->cb_grain);
    ChooseGrain(*form, 3);
    Click(form->bt_apply);
    EXPECT_TRUE(FileBytes(path) == WithBytes(original, GrainOffset, {150, 0, 0, 0}));
    EXPECT_FALSE(FileExists(missing));
}

// Guards against a failed save being silent, or leaving a changed or cut-off executable behind.
// Both failures hold for root too: the read-only check reads the mode bits, not access(), and a
// file size limit stops every writer.
TEST_F(PatchWindow, FailedApplyReportsAndChangesNothing)
{
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only executable" : "write fails");
        const std::vector<std::uint8_t> original = KnownBuild(100, 0xE9, 481);
        const std::string path = Install(original);
        ::chmod(path.c_str(), readOnly ? 0444 : 0644);
        ScopedScriptedDialogs dialogs;
        const auto form = Start();
        Click(form->cb_grain);
        ChooseGrain(*form, 3);
        Click(form->cb_starts);

        auto& failure = dialogs.ExpectMessage().Caption("Zemmar2");
        if (readOnly) {
            failure.Text("Cannot write file \"" + path + "\": it is read-only. The executable was not changed.");
            Click(form->bt_apply);
        } else {
            failure.TextContains("The executable was not changed.");
            const TFileSizeLimit limit(4096);
            Click(form->bt_apply);
        }
        EXPECT_TRUE(dialogs.QueueEmpty());
        EXPECT_NE(dialogs.Calls.back().text.find("Cannot write file \"" + path + "\""), std::string::npos);
        EXPECT_TRUE(FileBytes(path) == original);
        EXPECT_TRUE(form->ExeImage() == original);
        EXPECT_EQ(Text(form->ed_grain), "100 grain");
        EXPECT_EQ(Text(form->ed_starts), "Not Randomized");
        EXPECT_EQ(ListDirectory(GameDir.path().toStdString()), std::vector<std::string>{"Zemmar2.exe"});
        ::chmod(path.c_str(), 0644);
    }
}
} // namespace

namespace {
// Guards against captions cut or run into each other at the window's font, and against the
// window standing past the screen's available area.
TEST_F(PatchWindow, EveryCaptionShowsWhole)
{
    CheckEveryCaption();
}

// The same on a small screen: the whole window can be seen there.
TEST_F(PatchWindow, EveryCaptionShowsWholeOnA1280x800Screen)
{
    SKIP_UNLESS_ON_SMALL_TEST_SCREEN();
    CheckEveryCaption();
}
} // namespace
