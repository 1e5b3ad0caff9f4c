#pragma once
// The brush editor: a 5 x 5 grid of 30-pixel cells in which the user draws the mask of the
// brush edit type; "Set as Brush" hands it to the main window.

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
    TPaintBox* PaintBox1 = nullptr; // fills the client below Panel1
    std::array<int, 25> FBrushCells{}; // column c, row r at c*5 + r; 1 = set

    void PaintBox1Paint(QPainter& Canvas);
    // Left sets, right clears the clicked grid cell; a click off the 5 x 5 grid does nothing.
    void PaintBox1MouseDown(QMouseEvent* Event);
    void bt_setClick();
    void bt_clrClick();
    // Arrow keys go to the map window; Handled tells whether the key was taken.
    void FormShortCut(int Key, bool& Handled);
};

extern Tbreditform* breditform;
