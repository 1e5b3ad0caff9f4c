#pragma once
// The name dialog: asks for a new map or county name; for counties it offers names built from
// the parts in "names.txt" beside the program.

#include <QDialog>

#include <string>

#include "U_maptypes.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Tnchform : public QDialog {
public:
    explicit Tnchform(QWidget* parent = nullptr);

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

    void FormCreate();
    void FormShow();
    void LoadNameParts();
    void RollAll();
    void RollPrefix();
    void RollInfix();
    void RollSuffix();
    void BuildName(int Part);
    void bt_genClick();
    void bt_preClick();
    void bt_inClick();
    void bt_sufClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tnchform* nchform;
