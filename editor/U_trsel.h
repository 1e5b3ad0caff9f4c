#pragma once
// The trade-route picker: the caller fills it with a town's three trader numbers, shows it
// modally and reads the selected row after OK.

#include <QDialog>

class QListWidget;
class QPushButton;

class Ttrselform : public QDialog {
public:
    explicit Ttrselform(QWidget* parent = nullptr);

    QListWidget* trbox = nullptr;
    QPushButton* bt_ok = nullptr;
    QPushButton* bt_cancel = nullptr;

    // OK only with a row selected.
    void bt_okClick();
    void trboxDblClick();
};

extern Ttrselform* trselform;
