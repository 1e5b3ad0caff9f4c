#include "ToolWindow.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "X11Window.h"

namespace {
constexpr const char* FilterName = "ToolWindow";

class TToolWindow : public QObject {
public:
    TToolWindow(QWidget* Window, bool Closable) : QObject(Window), Window(Window), Closable(Closable)
    {
        setObjectName(FilterName);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != Window)
            return false;
        switch (Event->type()) {
        case QEvent::Show:
            // The program's show comes once the native window exists and before it is mapped;
            // the window manager forgets a window's states when it is hidden, so they are asked
            // for at every showing. A spontaneous show is the window manager's, of a mapped window.
            if (!Event->spontaneous())
                SkipTaskbar(Window->windowHandle());
            break;
        case QEvent::Close:
            // A close from the window system (its close button, Alt+F4, a pager's request) of a
            // window whose border has no close button.
            if (Event->spontaneous() && !Closable) {
                Event->ignore();
                return true;
            }
            break;
        case QEvent::WindowStateChange:
            if (Window->windowState() & Qt::WindowMinimized)
                RestoreSoon();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // After the window system's state change has been handled through: mapping the window again
    // asks the window manager to show it.
    void RestoreSoon()
    {
        QTimer::singleShot(0, this, [this] {
            if (Window->isVisible() && (Window->windowState() & Qt::WindowMinimized))
                Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
        });
    }

    QWidget* Window;
    bool Closable;
};
} // namespace

void MakeToolWindow(QWidget* Window, Qt::WindowFlags Border)
{
    Window->setWindowFlags((Border & ~Qt::WindowType_Mask) | Qt::Window);
    Window->installEventFilter(new TToolWindow(Window, Border.testFlag(Qt::WindowCloseButtonHint)));
}

bool IsToolWindow(const QWidget* Window)
{
    return Window && Window->findChild<QObject*>(FilterName, Qt::FindDirectChildrenOnly) != nullptr;
}
