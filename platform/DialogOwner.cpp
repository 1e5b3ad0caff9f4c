#include "DialogOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "ScreenPlacement.h"

namespace {
QPointer<QWidget> Owner;
constexpr const char* LinkName = "OwnerLink";

// Sets the transient parent as the window is shown: before it is mapped (only then does the
// window manager take it as the owner's), and before its own show handling, so that a dialog the
// program does not place centres over its owner.
class TOwnerLink : public QObject {
public:
    explicit TOwnerLink(QWidget* Window) : QObject(Window), Window(Window) { setObjectName(LinkName); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show && Watched == Window && Owner && Owner != Window && WindowIsShown(Owner))
            if (QWindow* native = Window->windowHandle())
                native->setTransientParent(Owner->windowHandle());
        return false;
    }

private:
    QWidget* Window;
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
    // An owner not shown yet has no place to centre over: the dialog centres on the screen.
    if (Owner)
        return WindowIsShown(Owner) ? Owner.data() : nullptr;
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

bool StandsAboveDialogOwner(const QWidget* Window)
{
    return Window && Window->findChild<QObject*>(LinkName, Qt::FindDirectChildrenOnly) != nullptr;
}
