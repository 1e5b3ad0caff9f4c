/*
 * Reads what the screen holds of a widget after pending events run, and counts the pixels whose
 * top byte is not opaque.
 */
#include "ShownOnScreen.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage ShownOnScreen(const QWidget* W)
{
    QCoreApplication::processEvents();
    const QWidget* window = W->window();
    // The grab is taken by the window's id, so W's corner is given in its window's coordinates.
    const QPoint at = W->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), W->width(), W->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

long SeeThroughPixels(const QImage& Shown)
{
    long count = 0;
    for (int y = 0; y < Shown.height(); ++y) {
        // Each RGB32 word is read as it stands, its top byte being the alpha.
        const auto* row = reinterpret_cast<const QRgb*>(Shown.constScanLine(y));
        for (int x = 0; x < Shown.width(); ++x)
            count += (row[x] >> 24) != 0xFF;
    }
    return count;
}
