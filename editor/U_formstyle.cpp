#include "U_formstyle.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "ScreenPlacement.h"

void SetClientSize(QWidget* Form, int Width, int Height, bool Fixed)
{
    if (Fixed)
        Form->setFixedSize(Width, Height);
    else
        Form->resize(Width, Height);
    // A shown form that grows keeps inside the screen as a form being shown does.
    if (Form->isVisible())
        KeepOnScreen(Form);
}

QSize ClientRoomOnScreen(const QWidget* Form)
{
    const QScreen* screen = Form->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The frame is known once the form has a window of its own.
    const QMargins frame = Form->windowHandle() ? Form->windowHandle()->frameMargins() : QMargins();
    const QRect available = screen->availableGeometry();
    const int width = available.width() - frame.left() - frame.right();
    const int height = available.height() - frame.top() - frame.bottom();
    return {std::max(width, 1), std::max(height, 1)};
}
