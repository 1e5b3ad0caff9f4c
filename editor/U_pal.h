#pragma once
// The palette window: the 256 palette colours as 16 x 16 swatches of 10 x 10 pixels.

#include <QImage>
#include <QWidget>

class QLabel;

class Tpalform : public QWidget {
public:
    explicit Tpalform(QWidget* parent = nullptr);

    QLabel* palimage = nullptr;
    QImage FPalBmp; // 160 x 160

    void FormCreate();
    // Draws PalQuads into FPalBmp and shows it; nothing before the graphics are ready.
    void DrawPalette();
};

extern Tpalform* palform;
