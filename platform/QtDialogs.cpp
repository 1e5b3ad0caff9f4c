/*
 * Implements the dialog interface with Qt's standard dialogs. Each one runs modally inside a
 * ModalDialogScope and is parented to DialogOwner(). Captions and texts are converted from byte
 * strings, and paths through the path converters of Text.h. OpenFile and SaveFile share
 * RunFileDialog, which takes the pipe-separated filter form and converts it with
 * QtFilterFromPipes. Every method that returns bool gives false when the user cancels, leaving its
 * in/out argument unchanged.
 */
#include "QtDialogs.h"

#include "DialogOwner.h"
#include "Text.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// A dialog belongs to a window, so that the window manager keeps it above that window.
QWidget* DialogParent()
{
    return DialogOwner();
}

// Runs a file dialog set up from fileDialog; path receives the chosen file.
bool RunFileDialog(const FileDialogSpec& fileDialog, std::string& path, QFileDialog::AcceptMode mode)
{
    ModalDialogScope scope;
    QFileDialog dlg(DialogParent(), BytesToQString(fileDialog.caption), PathToQString(fileDialog.initialDir), QtFilterFromPipes(fileDialog.filter));
    dlg.setAcceptMode(mode);
    // Open requires an existing file; save accepts any name, including a new one.
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!fileDialog.defaultExt.empty()) {
        std::string ext = fileDialog.defaultExt;
        // Both "pl8" and ".pl8" are accepted, since setDefaultSuffix takes the suffix without a
        // dot.
        if (ext.front() == '.')
            ext.erase(0, 1);
        dlg.setDefaultSuffix(BytesToQString(ext));
    }
    if (!fileDialog.fileName.empty())
        dlg.selectFile(PathToQString(fileDialog.fileName));
    // Accepted with no selection is treated like a cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    path = QStringToPath(dlg.selectedFiles().front());
    return true;
}
} // namespace

QString QtFilterFromPipes(const std::string& filter)
{
    const QStringList parts = BytesToQString(filter).split(QChar('|'));
    QStringList filters;
    // Parts are taken in description/pattern pairs, and a trailing description without patterns is
    // dropped. "Maps|*.pl8;*.PL8" becomes "Maps (*.pl8 *.PL8)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts).join(QChar(' '));
        // Qt takes the patterns from the last parentheses of each entry.
        const QString tail = "(" + patterns + ")";
        // A description already ending in exactly "(patterns)" is kept as is, so "Text
        // (*.txt)|*.txt" stays "Text (*.txt)".
        filters << (description.endsWith(tail) ? description : description + " " + tail);
    }
    return filters.join(";;");
}

void TQtDialogs::Message(const std::string& caption, const std::string& text)
{
    ModalDialogScope scope;
    QMessageBox box(QMessageBox::NoIcon, BytesToQString(caption), ShownText(text), QMessageBox::Ok, DialogParent());
    box.exec();
}

bool TQtDialogs::Question(const std::string& caption, const std::string& text)
{
    ModalDialogScope scope;
    QMessageBox box(QMessageBox::NoIcon, BytesToQString(caption), ShownText(text), QMessageBox::Yes | QMessageBox::No,
                    DialogParent());
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool TQtDialogs::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    ModalDialogScope scope;
    bool ok = false;
    const QString answer =
        QInputDialog::getText(DialogParent(), BytesToQString(caption), ShownText(prompt), QLineEdit::Normal, BytesToQString(value), &ok);
    if (!ok)
        return false;
    value = QStringToBytes(answer);
    return true;
}

bool TQtDialogs::OpenFile(const FileDialogSpec& fileDialog, std::string& path)
{
    return RunFileDialog(fileDialog, path, QFileDialog::AcceptOpen);
}

bool TQtDialogs::SaveFile(const FileDialogSpec& fileDialog, std::string& path)
{
    return RunFileDialog(fileDialog, path, QFileDialog::AcceptSave);
}

bool TQtDialogs::SelectDirectory(const std::string& caption, std::string& dir)
{
    ModalDialogScope scope;
    const QString chosen = QFileDialog::getExistingDirectory(DialogParent(), BytesToQString(caption), PathToQString(dir));
    // An empty result is how getExistingDirectory reports a cancel.
    if (chosen.isEmpty())
        return false;
    dir = QStringToPath(chosen);
    return true;
}
