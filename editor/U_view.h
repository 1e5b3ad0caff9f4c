#pragma once
// The image viewer: one byte image (a 128 x 128 minimap image or a 64 x 64 cell plane) in palette
// colours, at zoom 1 or 2.

#include <QImage>
#include <QWidget>

#include "U_maptypes.h"

class QEventLoop;
class QPainter;
class TPaintBox;

class Tviewform : public QWidget {
public:
    explicit Tviewform(QWidget* parent = nullptr);

    TPaintBox* PaintBox1 = nullptr;
    QImage FImageBmp;
    int FZoom = 1;

    void ShowImage128(const TMinimapImage& Image);
    void ShowImage64(const TCellPlane& Plane);
    void ClearImage();
    void PaintBox1Paint(QPainter& Canvas);
    // Shown application-modal; returns when the window is closed.
    void ShowModal();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QEventLoop* ModalLoop = nullptr;
};

extern Tviewform* viewform;
