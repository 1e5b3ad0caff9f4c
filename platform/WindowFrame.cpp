#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

#include "X11Window.h"

QMargins FrameMargins(const QWidget* Window, bool* Known)
{
    bool known = false;
    QMargins frame;
    const QWindow* native = Window ? Window->windowHandle() : nullptr;
    if (native && native->handle()) {
        if (!RunsOnX11()) {
            known = true;
            frame = native->frameMargins();
        } else if (AnnouncedFrame(native, frame)) {
            known = true;
        } else if (native->isExposed()) {
            // A window manager that announces its frame has done so before the window shows; one
            // that does not (or none at all) leaves the frame to what Qt reads.
            known = true;
            frame = native->frameMargins();
        }
    }
    if (Known)
        *Known = known;
    return frame;
}
