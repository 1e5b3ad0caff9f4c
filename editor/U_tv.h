#pragma once
// The "Town Values" dialog: the trader numbers of a county's three town parts. It has no code of
// its own; the county list's command drives it.

#include <QDialog>

class QPushButton;
class TUpDown;

class Ttvform : public QDialog {
public:
    explicit Ttvform(QWidget* parent = nullptr);

    TUpDown *UpDown1 = nullptr, *UpDown2 = nullptr, *UpDown3 = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel
};

extern Ttvform* tvform;
