#include "ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

bool IsKeptWindow(const QWidget* W)
{
    if (!W || !W->isWindow())
        return false;
    // Menus, combo lists and tool tips are placed by Qt itself, next to what opened them.
    const Qt::WindowType type = W->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// The screen under the middle of the frame, else the one the window belongs to.
QScreen* ScreenOf(const QWidget* W, const QRect& Frame)
{
    if (QScreen* under = QGuiApplication::screenAt(Frame.center()))
        return under;
    return W->screen();
}

// Frame size around the client area, known once the window has its native window.
QMargins FrameOf(const QWidget* W)
{
    return W->windowHandle() ? W->windowHandle()->frameMargins() : QMargins();
}

// The client area that a frame leaves inside Area.
QSize ClientRoom(const QRect& Area, const QMargins& Frame)
{
    return {std::max(1, Area.width() - Frame.left() - Frame.right()),
            std::max(1, Area.height() - Frame.top() - Frame.bottom())};
}

// The frame a window was last kept on the screen with.
constexpr const char* CheckedFrameProperty = "zmCheckedFrame";

QRect FrameKey(const QMargins& M)
{
    return {M.left(), M.top(), M.right(), M.bottom()};
}

class TShowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        const QEvent::Type type = Event->type();
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) || !Watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(Watched);
        if (!window->isWindow())
            return false;
        // At the showing, before the native window appears, so that it appears in its place. A
        // window manager may tell the frame only once the window is up: the window is checked
        // again when its frame has changed, never when the user has only moved it.
        const QVariant frame = FrameKey(FrameOf(window));
        if (type != QEvent::Show && (!window->isVisible() || window->property(CheckedFrameProperty) == frame))
            return false;
        // Noted first: a move or resize made here comes back through this filter.
        window->setProperty(CheckedFrameProperty, frame);
        KeepOnScreen(window);
        return false;
    }
};

} // namespace

void KeepOnScreen(QWidget* Window)
{
    if (!IsKeptWindow(Window))
        return;
    const QMargins frame = FrameOf(Window);
    const QRect client = Window->geometry();
    // pos() is the frame's top left, also before the first showing (where geometry() is not yet).
    const QRect outer(Window->pos(), client.size().grownBy(frame));
    const QScreen* screen = ScreenOf(Window, outer);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.contains(outer))
        return;
    // Only a window larger than the area shrinks, and only in the direction it is larger.
    const QSize size = client.size().boundedTo(ClientRoom(area, frame));
    if (size != client.size()) {
        // A fixed-size window gives up as much of its fixed size as the screen cannot hold.
        Window->setMinimumSize(Window->minimumSize().boundedTo(size));
        Window->resize(size);
    }
    const QSize outerSize = size.grownBy(frame);
    const int left = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outerSize.width()));
    const int top = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outerSize.height()));
    // A window that was never placed is placed by the window system, which keeps it on the screen.
    // A top-level window's position is that of its frame.
    if (Window->testAttribute(Qt::WA_Moved) && QPoint(left, top) != outer.topLeft())
        Window->move(left, top);
}

QSize ClientRoomOnScreen(const QWidget* Window)
{
    const QScreen* screen = Window->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return ClientRoom(screen->availableGeometry(), FrameOf(Window));
}

void InstallScreenPlacement()
{
    if (!qApp)
        return;
    qApp->installEventFilter(new TShowWatcher(qApp));
}
