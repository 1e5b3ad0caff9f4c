#pragma once
// The minimap: the current map's counties as a 256 x 256 picture, four pixels a cell; a click
// scrolls the map window to the clicked cell, hovering shows the cell's six plane values.

#include <QWidget>

class QMouseEvent;
class QPainter;
class TPaintBox;
class TStatusBar;

class Tminform : public QWidget {
public:
    explicit Tminform(QWidget* parent = nullptr);

    TPaintBox* PaintBox1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    void PaintBox1Paint(QPainter& Canvas);
    // Any button: the map window's view anchor becomes the clicked cell.
    void PaintBox1MouseDown(QMouseEvent* Event);
    // The readout of the cell under the pointer; empty while the pointer is off the picture.
    void PaintBox1MouseMove(QMouseEvent* Event);
    // Arrow keys go to the map window; Handled tells whether the key was taken.
    void FormShortCut(int Key, bool& Handled);
};

extern Tminform* minform;

// The minimap's picture drawn again from the current cells. Its paint box is repainted itself:
// an update of the window leaves the opaque box's picture on the screen as it was.
void RefreshMinimap();
