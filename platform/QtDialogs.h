#pragma once

#include "Dialogs.h"

#include <QString>

// Dialogs shown with QMessageBox, QInputDialog and QFileDialog; the programs' implementation.
class TQtDialogs : public IDialogs {
public:
    void Message(const std::string& caption, const std::string& text) override;
    bool Question(const std::string& caption, const std::string& text) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFile(const FileDialogSpec& fileDialog, std::string& path) override;
    bool SaveFile(const FileDialogSpec& fileDialog, std::string& path) override;
    bool SelectDirectory(const std::string& caption, std::string& dir) override;
};

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> "Text (*.txt);;All (*.*)" as QFileDialog wants it.
// A description without its own pattern in parentheses gets the pattern appended.
QString QtFilterFromPipes(const std::string& filter);
