#pragma once
// The county picker: the caller fills it with the county rows, shows it modally and reads the
// selected row after OK.

#include <QDialog>

class QPainter;
class QPushButton;
class TOwnerDrawListBox;

class Tdomselectform : public QDialog {
public:
    explicit Tdomselectform(QWidget* parent = nullptr);

    TOwnerDrawListBox* dombox = nullptr;
    QPushButton* bt_ok = nullptr;
    QPushButton* bt_cancel = nullptr;

    // OK only with a row selected.
    void bt_okClick();
    void domboxDblClick();
    void domboxDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected);
};

extern Tdomselectform* domselectform;
