#pragma once
// The outside-map painter: the current map's outside map at four pixels a byte; clicks turn sea
// and land into each other.

#include <QWidget>

class QMouseEvent;
class QPainter;
class TPaintBox;
class TStatusBar;

class Tvpaintform : public QWidget {
public:
    explicit Tvpaintform(QWidget* parent = nullptr);

    TPaintBox* PaintBox1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    void PaintBox1Paint(QPainter& Canvas);
    void PaintBox1MouseDown(QMouseEvent* Event);
    void PaintBox1MouseMove(QMouseEvent* Event);
};

extern Tvpaintform* vpaintform;
