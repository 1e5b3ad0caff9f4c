#pragma once
// The Test window: three developer views of the current map drawn pixel by pixel into FWorkBmp
// (Vertmap: land and sea in the outside-map projection; Dommap: counties in the diamond
// projection; Edgemap: the Dommap's county boundaries). The views draw whatever the planes hold.

#include <QImage>
#include <QWidget>

class QMouseEvent;
class QPainter;
class TPaintBox;
class TStatusBar;

class Tvertform : public QWidget {
public:
    explicit Tvertform(QWidget* parent = nullptr);

    TPaintBox* PaintBox1 = nullptr; // 160 x 277, above the status bar
    TStatusBar* StatusBar1 = nullptr;
    QImage FWorkBmp; // the view shown
    QImage FEdgeBmp; // the Edgemap while it is built

    void FormCreate();
    void PaintBox1Paint(QPainter& Canvas);
    // The raw pixel position under the pointer.
    void PaintBox1MouseMove(QMouseEvent* Event);
    void DrawVertMap();
    void DrawDomMap();
    void DrawEdgeMap();

private:
    // FWorkBmp as large as the paint box, black.
    void ClearWorkBitmap();
};

extern Tvertform* vertform;
