#include "ToolWindow.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "X11Window.h"

namespace {
// The widget's show comes once its native window exists and before it is mapped; the window
// manager forgets a window's states when it is hidden, so they are asked for at every showing.
class TToolWindowShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show && Watched == parent())
            SkipTaskbar(static_cast<QWidget*>(Watched)->windowHandle());
        return false;
    }
};
} // namespace

void MakeToolWindow(QWidget* Window)
{
    Window->installEventFilter(new TToolWindowShow(Window));
}
