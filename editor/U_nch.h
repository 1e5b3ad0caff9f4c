#pragma once
// The name dialog: asks for a new map or county name; for counties it offers names built from
// the parts in "names.txt" beside the program. It accepts only a name the language file's name
// lists can hold; its opener stores it.

#include <QDialog>

#include <string>

#include "U_maptypes.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Tnchform : public QDialog {
public:
    explicit Tnchform(QWidget* parent = nullptr);
    ~Tnchform() override;

    QLineEdit* ed_name = nullptr;
    QPushButton* bt_gen = nullptr;
    QWidget* genpanel = nullptr;
    QPushButton *bt_pre = nullptr, *bt_in = nullptr, *bt_suf = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel

    bool FGenAvailable = false;
    TStringList FPrefixes, FInfixes, FSuffixes;
    std::string FPrefix, FInfix, FSuffix;
    int FNameKind = 0; // 1 county name, 0 map name

    // Outer heights of the window with and without the generator's row.
    static constexpr int GenHeight = 158, PlainHeight = 125;
    static constexpr int MaxNameLength = 20; // of a generated name
    static constexpr int BuildTries = 25;    // of the length rule, and of the clash check

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void LoadNameParts();
    void RollAll();
    void RollPrefix();
    void RollInfix();
    void RollSuffix();
    // Part: 0 all, 1 prefix, 2 infix, 3 suffix (which parts a retry rolls again).
    void BuildName(int Part);
    void bt_genClick();
    void bt_preClick();
    void bt_inClick();
    void bt_sufClick();
    // Key is a virtual key code: Esc (27) cancels.
    void ed_nameKeyDown(int Key);
    // Enter (13) ends with OK; a ";" is dropped (Key becomes 0).
    void ed_nameKeyPress(char& Key);

    // The field's text as bytes when the language file's name lists can hold it (no ";", '"',
    // NUL or control character, nothing outside Latin-1, within the field's length); else false
    // with the reason.
    bool AcceptableName(std::string& Name, std::string& Error) const;
    // OK only with an acceptable name: otherwise the reason is shown and the dialog stays open.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // "Random" is offered: a county name, and "names.txt" gave prefixes and suffixes.
    bool GenOffered() const;
    // The outer height for the name kind (frame included), centred on the main window.
    void FitToNameKind();
    void RollParts(int Part);
    void ResolveClash(int Part);
};

extern Tnchform* nchform;
