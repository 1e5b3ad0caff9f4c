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

// Frame size around the client area as the window system draws it. Under X11 it is known only
// once the window manager has framed the window; until then it reads as none.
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

// Where an edge of a frame Length long goes along an area from First to Last (inclusive), placed
// at Wanted: inside, moved only as far as it must.
int FitStart(int Wanted, int Length, int First, int Last)
{
    return std::max(First, std::min(Wanted, Last + 1 - Length));
}

// The length along an area from First to Last (inclusive) of a frame Length long, placed at
// Wanted. Only a frame longer than the area shrinks: to the room after its designed start, so that
// it keeps that start, unless that is less than half the area.
int FitLength(int Wanted, int Length, int First, int Last)
{
    const int room = Last + 1 - First;
    if (Length <= room)
        return Length;
    return std::min(room, std::max(Last + 1 - std::max(Wanted, First), room / 2));
}

// The place and client size the program gave the window, before any fitting: a later check (the
// window manager telling its frame) fits that again, not the already fitted geometry.
constexpr const char* DesignedProperty = "zmDesignedPlace";
// The frame a native window was last kept on the screen with.
constexpr const char* CheckedFrameProperty = "zmCheckedFrame";

QRect FrameKey(const QMargins& M)
{
    return {M.left(), M.top(), M.right(), M.bottom()};
}

// Fits the frame of a window whose frame the program placed at Place, with client Client.
void Fit(QWidget* Window, QPoint Place, QSize Client)
{
    const QMargins frame = FrameOf(Window);
    const QRect outer(Place, Client.grownBy(frame));
    const QScreen* screen = ScreenOf(Window, outer);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Only a window larger than the area shrinks, and only in the direction it is larger.
    const QSize outerSize(FitLength(outer.left(), outer.width(), area.left(), area.right()),
                          FitLength(outer.top(), outer.height(), area.top(), area.bottom()));
    const QSize size = outerSize.shrunkBy(frame).expandedTo(QSize(1, 1));
    if (size != Window->size()) {
        // A fixed-size window gives up as much of its fixed size as the screen cannot hold.
        Window->setMinimumSize(Window->minimumSize().boundedTo(size));
        Window->resize(size);
    }
    // A window that was never placed is placed by the window system, which keeps it on the screen.
    if (!Window->testAttribute(Qt::WA_Moved))
        return;
    const QPoint place(FitStart(outer.left(), outerSize.width(), area.left(), area.right()),
                       FitStart(outer.top(), outerSize.height(), area.top(), area.bottom()));
    // The client's place: a top-level's move() counts the frame only where Qt knows it already.
    const QPoint client = place + QPoint(frame.left(), frame.top());
    if (client != Window->geometry().topLeft())
        Window->setGeometry(QRect(client, size));
}

// The window of a native window: the window system's events reach the QWindow, not the widget.
QWidget* WidgetOf(const QWindow* W)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == W)
            return top;
    return nullptr;
}

class TShowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        const QEvent::Type type = Event->type();
        if (type == QEvent::Show && Watched->isWidgetType()) {
            // At the showing, before the native window appears, so that it appears in its place.
            auto* window = static_cast<QWidget*>(Watched);
            if (window->isWindow()) {
                if (QWindow* native = window->windowHandle())
                    native->setProperty(CheckedFrameProperty, FrameKey(native->frameMargins()));
                KeepOnScreen(window);
            }
            return false;
        }
        // A window manager tells the frame only once it has framed the window: the window is
        // fitted again when its frame has changed, never when the user has only moved it.
        if ((type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize) || !Watched->isWindowType())
            return false;
        auto* native = static_cast<QWindow*>(Watched);
        const QVariant frame = FrameKey(native->frameMargins());
        if (native->property(CheckedFrameProperty) == frame)
            return false;
        // Noted first: a move or resize made here comes back through this filter.
        native->setProperty(CheckedFrameProperty, frame);
        QWidget* window = WidgetOf(native);
        if (!window || !window->isVisible() || !IsKeptWindow(window))
            return false;
        const QRect designed = window->property(DesignedProperty).toRect();
        if (designed.isValid())
            Fit(window, designed.topLeft(), designed.size());
        return false;
    }
};

} // namespace

void KeepOnScreen(QWidget* Window)
{
    if (!IsKeptWindow(Window))
        return;
    // pos() is the frame's top left, also before the first showing (where geometry() is not yet).
    Window->setProperty(DesignedProperty, QRect(Window->pos(), Window->size()));
    Fit(Window, Window->pos(), Window->size());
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
