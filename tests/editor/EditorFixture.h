#pragma once
// The editor's windows on the offscreen platform, with a temporary program directory (so no real
// "ZmEdit.ini" is ever touched), scripted dialogs and a pointer position the test decides.

#include <QPoint>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DialogsHook.h"
#include "SampleInstallation.h"

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string ProgramDir() const;
    std::string SettingsPath() const;
    // A new empty folder for a game installation.
    std::string NewGameDir(const std::string& Name);
    // The sample installation written into a new folder.
    std::string MakeSample(const SampleOptions& Options = {}, const std::string& Name = "game");
    void WriteSettingsText(const std::string& Text);
    std::string ReadSettingsText() const;
    // "ZmEdit.ini" naming GameDir and Pl8 (empty: derived at start-up).
    void WriteSettings(const std::string& GameDir, const std::string& Pl8 = "");
    // The main window's first showing: start-up as the program runs it.
    void StartEditor();
    // A sample installation (default options) loaded by a normal start-up.
    void StartOnSample(const SampleOptions& Options = {});
    // The sample installation (six slots) with the records of the first Records slots only.
    std::string MakeShortSample(int Records);
    // Start-up on a sample installation whose maps data file is too short: no map is loaded.
    void StartWithoutAMap();

    ScopedScriptedDialogs Script;
    QPoint CursorScreen{-10000, -10000};

private:
    QTemporaryDir Program;
    QTemporaryDir Games;
};

class QWidget;

// The editor's seventeen windows in the order they are created, with their names.
std::vector<std::pair<QWidget*, const char*>> EditorWindows();

// Whole-file helpers for fixtures.
std::string ReadFileText(const std::string& Path);
void WriteFileText(const std::string& Path, const std::string& Text);
