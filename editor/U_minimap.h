#pragma once
// The minimap: the current map's counties as a 256 x 256 picture; a click scrolls the map window.

#include <QWidget>

class QKeyEvent;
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
    void PaintBox1MouseDown(QMouseEvent* Event);
    void PaintBox1MouseMove(QMouseEvent* Event);
    // Arrow keys go to the map window; Handled tells whether the key was taken.
    void FormShortCut(int Key, bool& Handled);
};

extern Tminform* minform;
