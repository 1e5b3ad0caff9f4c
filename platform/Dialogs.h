#pragma once

#include <string>

// What an open or save dialog shows. Filter is "Text (*.txt)|*.txt|All (*.*)|*.*":
// pairs of description and pattern, separated by '|'. Paths are UTF-8.
struct FileDialogSpec {
    std::string caption;
    std::string initialDir;
    std::string fileName;
    std::string filter;
    std::string defaultExt;
};

// The one way every message box, question, input query and file dialog is shown.
// Captions and texts are bytes shown as Latin-1; paths are UTF-8.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // OK box.
    virtual void Message(const std::string& caption, const std::string& text) = 0;
    // Yes/No without icon; true only on Yes.
    virtual bool Question(const std::string& caption, const std::string& text) = 0;
    // value holds the default on entry and the answer on return; false on cancel (value unchanged).
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // path holds the chosen file on true; unchanged on cancel.
    virtual bool OpenFile(const FileDialogSpec& fileDialog, std::string& path) = 0;
    virtual bool SaveFile(const FileDialogSpec& fileDialog, std::string& path) = 0;
    // dir holds the start directory on entry and the chosen one on true.
    virtual bool SelectDirectory(const std::string& caption, std::string& dir) = 0;
};

// The current implementation: Qt dialogs unless a test replaced them.
IDialogs& Dialogs();
// nullptr restores the Qt implementation. The caller keeps ownership.
void SetDialogs(IDialogs* d);
// > 0 while any dialog of the interface is open.
int ModalDialogDepth();

// Kept by implementations around each dialog so ModalDialogDepth() is right even when one throws.
class ModalDialogScope {
public:
    ModalDialogScope();
    ~ModalDialogScope();
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};
