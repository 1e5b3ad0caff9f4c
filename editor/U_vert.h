#pragma once
// The Test window: developer views of the current map drawn pixel by pixel.

#include <QImage>
#include <QWidget>

class QPainter;
class TPaintBox;
class TStatusBar;

class Tvertform : public QWidget {
public:
    explicit Tvertform(QWidget* parent = nullptr);

    TPaintBox* PaintBox1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    QImage FWorkBmp, FEdgeBmp;

    void PaintBox1Paint(QPainter& Canvas);
    void DrawVertMap();
    void DrawDomMap();
    void DrawEdgeMap();
};

extern Tvertform* vertform;
