#include "U_image.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TImage::SetPicture(const QImage& Picture, QRgb KeyColour)
{
    Shown = Picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = KeyColour & 0x00FFFFFFu;
    for (int y = 0; y < Shown.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(Shown.scanLine(y));
        for (int x = 0; x < Shown.width(); ++x)
            // Bitmaps written from PalQuads carry alpha 0; every other pixel is opaque.
            row[x] = (row[x] & 0x00FFFFFFu) == key ? 0u : (row[x] | 0xFF000000u);
    }
    resize(Shown.size());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (Shown.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, Shown);
}
