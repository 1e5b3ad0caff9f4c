/*
 * Builds and runs the patcher window. CreateComponents lays out widgets at fixed positions. On the
 * first showing, LoadExeFromSettings finds the executable through the Path/zchrpath entry of
 * ZmEdit.ini or through a file dialog. ReadExe keeps the image and path, CheckExeSize shows the
 * patch panel only for the known size, and ShowPatchState fills the two read-only state fields
 * from the image. The check boxes toggle their sub-panels and the Apply button; ApplyPatches
 * patches a copy, writes it atomically and only then swaps it in, with the start-up, load and
 * apply paths all run through RunGuarded.
 */
#include "U_patch.h"

#include "PatchLogic.h"

#include "FileIO.h"
#include "Guarded.h"
#include "IniFile.h"
#include "Paths.h"
#include "Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

// main sets this for the lifetime of its window and resets it to null after the event loop.
Tmainform* mainform = nullptr;

namespace {
// MessageCaption titles most message boxes, SizeCaption only the unknown-size refusal, and
// GuardCaption is what RunGuarded receives.
const std::string MessageCaption = "Zemmar2";
const std::string SizeCaption = "Zm";
const std::string GuardCaption = "ZmPatcher";

// Qt's parent ownership frees the frame together with its parent.
QFrame* NewPanel(QWidget* parent, int x, int y, int w, int h)
{
    auto* panel = new QFrame(parent);
    panel->setGeometry(x, y, w, h);
    return panel;
}
} // namespace

Tmainform::Tmainform(QWidget* parent) : QMainWindow(parent)
{
    CreateComponents();
    FormCreate();
}

void Tmainform::CreateComponents()
{
    setWindowTitle("ZmPatcher");

    File1 = menuBar()->addMenu("File");
    LoadZemmar2exe1 = File1->addAction("Load Zemmar2.exe");
    // The lambda keeps the slot a plain member call and drops the action's checked argument.
    connect(LoadZemmar2exe1, &QAction::triggered, this, [this] { LoadZemmar2exe1Click(); });

    grp_all = new QGroupBox(this);
    grp_all->setFixedSize(514, 212);
    setCentralWidget(grp_all);
    // Fixed single border: the window keeps the size of its client area and menu.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Label3 = new QLabel("Which patch do you want to apply?", grp_all);
    Label3->setGeometry(16, 16, 300, 17);
    Label1 = new QLabel("No Zemmar2.exe loaded.", grp_all);
    Label1->setGeometry(16, 48, 300, 17);
    Label4 = new QLabel("Current State", grp_all);
    Label4->setGeometry(344, 16, 150, 17);
    ed_grain = new QLineEdit(grp_all);
    ed_grain->setGeometry(344, 44, 150, 21);
    ed_grain->setReadOnly(true);
    ed_starts = new QLineEdit(grp_all);
    ed_starts->setGeometry(344, 84, 150, 21);
    ed_starts->setReadOnly(true);

    // Created after Label1 so that it lies over it once shown.
    pn_patch = NewPanel(grp_all, 8, 40, 320, 164);
    // A filled background keeps Label1's "No Zemmar2.exe loaded." from showing through once the
    // panel is visible.
    pn_patch->setAutoFillBackground(true);
    // Stays hidden until CheckExeSize accepts a loaded file.
    pn_patch->hide();
    cb_grain = new QCheckBox("Grain for Medium County Status", pn_patch);
    cb_grain->setGeometry(8, 4, 300, 20);
    pn_grain = NewPanel(pn_patch, 24, 26, 200, 28);
    pn_grain->hide();
    cmb_grain = new QComboBox(pn_grain);
    cmb_grain->setGeometry(0, 2, 100, 22);
    for (const std::string& item : GrainChoices)
        cmb_grain->addItem(BytesToQString(item));
    // Item 0 is "0", so an untouched drop-down applies grain 0.
    cmb_grain->setCurrentIndex(0);
    cb_starts = new QCheckBox("Starting position randomization", pn_patch);
    cb_starts->setGeometry(8, 60, 300, 20);
    pn_starts = NewPanel(pn_patch, 24, 82, 200, 28);
    pn_starts->hide();
    cb_rand = new QCheckBox("Randomize", pn_starts);
    cb_rand->setGeometry(0, 4, 180, 20);
    // Ticked from the start, as in TPatchChoice's randomize default.
    cb_rand->setChecked(true);
    bt_apply = new QPushButton("Apply Changes", pn_patch);
    bt_apply->setGeometry(8, 124, 120, 25);
    bt_apply->hide();

    // toggled fires on every change of the check state, so the sub-panels and the button stay in
    // step.
    connect(cb_grain, &QCheckBox::toggled, this, [this] { cb_grainClick(); });
    connect(cb_starts, &QCheckBox::toggled, this, [this] { cb_startsClick(); });
    connect(bt_apply, &QPushButton::clicked, this, [this] { bt_applyClick(); });

    // Proposes the game's executable name, and the filter limits the dialog to .exe files.
    OpenDialog1.fileName = GameExeName;
    OpenDialog1.filter = "Exe|*.exe";
}

void Tmainform::FormCreate()
{
    FExeImage.clear();
    // Both sites are taken from PatchLogic's constants into members, so every read and write in
    // this window uses the same pair.
    FGrainOffset = GrainOffset;
    FStartsOffset = StartsOffset;
    FExePath.clear();
}

void Tmainform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent can fire again on later showings, and Tag lets FormShow run only on the first one.
    if (Tag == 0) {
        Tag = 1;
        FormShow();
    }
}

void Tmainform::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void Tmainform::FormShow()
{
    bool keepOpen = true;
    // If the guarded call does not return normally, keepOpen keeps its start value true and the
    // window stays open.
    RunGuarded(GuardCaption, [&] { keepOpen = LoadExeFromSettings(); });
    // Queued, so that the window has finished showing before it closes and the program ends.
    if (!keepOpen)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Tmainform::FormClose()
{
    // Swapping with an empty vector releases the image's memory, which clear() alone would keep as
    // capacity.
    std::vector<std::uint8_t>().swap(FExeImage);
}

bool Tmainform::LoadExeFromSettings()
{
    const TIniFile ini(ResolvePath(ProgramDirectory(), "ZmEdit.ini"));
    const std::string gameDir = ini.ReadString("Path", "zchrpath", "");
    // Short-circuiting means an empty directory entry goes straight to the dialog without
    // FileExists being called.
    std::string exePath = gameDir.empty() ? std::string() : ResolvePath(gameDir, GameExeName);
    if (gameDir.empty() || !FileExists(exePath)) {
        Dialogs().Message(MessageCaption,
                          "Zemmar2.exe not found. Please select the Zemmar2.exe you wish to modify.");
        // A cancelled dialog or a chosen file that no longer exists returns false, and FormShow
        // then closes the program.
        if (!SelectExe(exePath))
            return false;
    }
    if (!ReadExe(exePath))
        return true; // the error is shown; the menu can still load another file
    // Only the start-up load puts the path in the title.
    setWindowTitle("ZmPatcher - " + PathToQString(exePath));
    CheckExeSize();
    return true;
}

bool Tmainform::SelectExe(std::string& path)
{
    std::string chosen;
    // This is the same dialog spec as the File menu's, so the name and filter set in
    // CreateComponents apply to both.
    if (!Dialogs().OpenFile(OpenDialog1, chosen))
        return false;
    if (!FileExists(chosen)) {
        Dialogs().Message(MessageCaption, "File does not exist!");
        return false;
    }
    // The chosen file itself, whatever its name, is the one read and patched.
    path = chosen;
    return true;
}

void Tmainform::LoadZemmar2exe1Click()
{
    RunGuarded(GuardCaption, [this] {
        std::string chosen;
        if (!Dialogs().OpenFile(OpenDialog1, chosen))
            return;
        // There is no FileExists check here: a missing file fails in ReadWholeFile, and ReadExe
        // shows its error.
        if (ReadExe(chosen))
            CheckExeSize();
    });
}

bool Tmainform::ReadExe(const std::string& path)
{
    std::vector<std::uint8_t> image;
    std::string error;
    if (!ReadWholeFile(path, image, &error)) {
        Dialogs().Message(MessageCaption, error);
        return false;
    }
    // The swap hands over the buffer without copying it.
    FExeImage.swap(image);
    FExePath = path;
    return true;
}

void Tmainform::CheckExeSize()
{
    // The check is on size only: a file of this size with other code still gets the panel, and
    // ApplyPatchChoice refuses it at apply time.
    if (IsKnownExeSize(FExeImage.size())) {
        pn_patch->show();
        ShowPatchState();
    } else {
        // Hidden again, so that nothing can be applied to a file of another build.
        pn_patch->hide();
        Dialogs().Message(SizeCaption, "Unknown Zemmar2.exe (size difference)");
    }
}

void Tmainform::ShowPatchState()
{
    // A nullopt leaves the field's earlier text; with the known size, both sites lie inside the
    // image.
    if (const auto grain = GrainStateText(FExeImage, FGrainOffset))
        ed_grain->setText(BytesToQString(*grain));
    if (const auto starts = StartsStateText(FExeImage, FStartsOffset))
        ed_starts->setText(BytesToQString(*starts));
}

void Tmainform::UpdateApplyButton()
{
    bt_apply->setVisible(cb_grain->isChecked() || cb_starts->isChecked());
}

void Tmainform::cb_grainClick()
{
    pn_grain->setVisible(cb_grain->isChecked());
    UpdateApplyButton();
}

void Tmainform::cb_startsClick()
{
    pn_starts->setVisible(cb_starts->isChecked());
    UpdateApplyButton();
}

void Tmainform::bt_applyClick()
{
    RunGuarded(GuardCaption, [this] { ApplyPatches(); });
}

void Tmainform::ApplyPatches()
{
    TPatchChoice choice;
    choice.grain = cb_grain->isChecked();
    // Read even when grain is unticked, in which case ApplyPatchChoice ignores it.
    choice.grainValue = GrainFromText(QStringToBytes(cmb_grain->currentText()));
    choice.starts = cb_starts->isChecked();
    choice.randomize = cb_rand->isChecked();

    // Patched in a copy, so that a failed write leaves image and state as they were on disk.
    std::vector<std::uint8_t> patched = FExeImage;
    // Returns false only when IsKnownBuild fails; the untouched copy is then discarded.
    if (!ApplyPatchChoice(patched, FGrainOffset, FStartsOffset, choice)) {
        // Not the known build: nothing of it is written.
        Dialogs().Message(MessageCaption, "Unknown zemmar2.exe");
        return;
    }
    // Written also when nothing changed.
    std::string error;
    // On failure FExeImage still matches the file, so the state fields need no refresh.
    if (!WriteExecutable(FExePath, patched, &error)) {
        Dialogs().Message(MessageCaption, error + " The executable was not changed.");
        return;
    }
    // The image becomes the patched one only after the write succeeds, and ShowPatchState then
    // reads the new values back from it.
    FExeImage.swap(patched);
    ShowPatchState();
}
