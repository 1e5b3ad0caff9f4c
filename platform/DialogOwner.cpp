#include "DialogOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
QPointer<QWidget> Owner;

// Sets the transient parent as the native window is shown, before it is mapped (only then does
// the window manager take it as the owner's), and after the dialog has placed itself: a dialog
// the program does not place centres over its transient parent, where it used to centre on the
// screen.
class TOwnerLink : public QObject {
public:
    explicit TOwnerLink(QWidget* Window) : QObject(Window), Window(Window) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Show)
            return false;
        QWindow* native = Window->windowHandle();
        if (Watched == Window) {
            // The widget is shown first, then its native window.
            if (native && native != Linked) {
                native->installEventFilter(this);
                Linked = native;
            }
        } else if (Watched == native && Owner && Owner != Window && Owner->windowHandle()) {
            native->setTransientParent(Owner->windowHandle());
        }
        return false;
    }

private:
    QWidget* Window;
    QPointer<QWindow> Linked;
};
} // namespace

void SetDialogOwner(QWidget* W)
{
    Owner = W;
}

QWidget* DialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (Owner)
        return Owner;
    return QApplication::activeWindow();
}

void StandAboveDialogOwner(QWidget* Window)
{
    if (!Window)
        return;
    // X11 names the window a dialog belongs to (WM_TRANSIENT_FOR) only for dialogs and tool
    // windows; the window keeps its other window hints.
    if (Window->windowType() == Qt::Window)
        Window->setWindowFlags((Window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    Window->installEventFilter(new TOwnerLink(Window));
}
