#include "ShownOnScreen.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage ShownOnScreen(const QWidget* W)
{
    QCoreApplication::processEvents();
    const QWidget* window = W->window();
    const QPoint at = W->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), W->width(), W->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
