#pragma once
// The brush editor: a 5 x 5 grid in which the user draws the mask of the brush edit type.

#include <QWidget>

#include <array>

class QMouseEvent;
class QPainter;
class QPushButton;
class TPaintBox;

class Tbreditform : public QWidget {
public:
    explicit Tbreditform(QWidget* parent = nullptr);

    QWidget* Panel1 = nullptr;
    QPushButton* bt_set = nullptr;
    QPushButton* bt_clr = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    std::array<int, 25> FBrushCells{}; // column c, row r at c*5 + r; 1 = set

    void PaintBox1Paint(QPainter& Canvas);
    void PaintBox1MouseDown(QMouseEvent* Event);
    void bt_setClick();
    void bt_clrClick();
    // Arrow keys go to the map window; Handled tells whether the key was taken.
    void FormShortCut(int Key, bool& Handled);
};

extern Tbreditform* breditform;
