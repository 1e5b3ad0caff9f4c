#pragma once

#include "Dialogs.h"

#include <QMainWindow>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The patcher's one window: holds the loaded executable's image and path, shows the two patch
// sites and writes the ticked patches back. The program owns the one instance (mainform).
class Tmainform : public QMainWindow {
public:
    explicit Tmainform(QWidget* parent = nullptr);

    QMenu* File1 = nullptr;
    QAction* LoadZemmar2exe1 = nullptr;
    QGroupBox* grp_all = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* ed_grain = nullptr;
    QLineEdit* ed_starts = nullptr;
    QFrame* pn_patch = nullptr;
    QCheckBox* cb_grain = nullptr;
    QFrame* pn_grain = nullptr;
    QComboBox* cmb_grain = nullptr;
    QCheckBox* cb_starts = nullptr;
    QFrame* pn_starts = nullptr;
    QCheckBox* cb_rand = nullptr;
    QPushButton* bt_apply = nullptr;
    FileDialogSpec OpenDialog1;

    void FormCreate();
    void FormShow();
    void FormClose();
    void LoadZemmar2exe1Click();
    void cb_grainClick();
    void cb_startsClick();
    void bt_applyClick();

    // The start-up load; false when the program is to close with nothing loaded.
    bool LoadExeFromSettings();
    // The start-up file choice: path receives the chosen file; false when the program is to close.
    bool SelectExe(std::string& path);
    void ShowPatchState();
    void ApplyPatches();

    const std::vector<std::uint8_t>& ExeImage() const { return FExeImage; }
    const std::string& ExePath() const { return FExePath; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateComponents();
    // Reads path whole; image and path change only when the whole file was read.
    bool ReadExe(const std::string& path);
    // Shows the patch panel for an executable of the known size, refuses any other.
    void CheckExeSize();
    // "Apply Changes" shows while at least one patch is ticked.
    void UpdateApplyButton();

    std::vector<std::uint8_t> FExeImage;
    std::size_t FGrainOffset = 0;
    std::size_t FStartsOffset = 0;
    std::string FExePath;
    int Tag = 0; // 1 once the first showing has run
};

extern Tmainform* mainform;
