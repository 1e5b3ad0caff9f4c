#include "U_formstyle.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void SetClientSize(QWidget* Form, int Width, int Height, bool Fixed)
{
    if (Fixed)
        Form->setFixedSize(Width, Height);
    else
        Form->resize(Width, Height);
}

QSize ClientRoomOnScreen(const QWidget* Form)
{
    const QScreen* screen = Form->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The frame is known once the form has a window of its own.
    const QMargins frame = Form->windowHandle() ? Form->windowHandle()->frameMargins() : QMargins();
    const QRect available = screen->availableGeometry();
    const QPoint at = Form->pos(); // the frame's top left
    const int width = available.right() + 1 - at.x() - frame.left() - frame.right();
    const int height = available.bottom() + 1 - at.y() - frame.top() - frame.bottom();
    return {std::max(width, 1), std::max(height, 1)};
}
