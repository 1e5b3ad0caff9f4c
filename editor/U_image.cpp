/*
 * Holds a see-through copy of a picture: SetPicture converts it to ARGB32, zeroes every pixel
 * whose RGB equals the key's and sizes the widget to the copy; paintEvent draws that copy at the
 * origin.
 */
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
    // Alpha is masked off on both sides, so pixel 0xFF102030 matches key 0x80102030.
    const QRgb key = KeyColour & 0x00FFFFFFu;
    for (int y = 0; y < Shown.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(Shown.scanLine(y));
        for (int x = 0; x < Shown.width(); ++x)
            if ((row[x] & 0x00FFFFFFu) == key)
                row[x] = 0u;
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
