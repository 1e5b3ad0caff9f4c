#include "ScreenPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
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

// A window whose place the program chose: one it moved, or a dialog, which Qt centres as it shows
// it (and then marks as never moved).
bool PlacedByProgram(const QWidget* W)
{
    return W->testAttribute(Qt::WA_Moved) || qobject_cast<const QDialog*>(W);
}

// The screen under the middle of the frame, else the one the window belongs to.
QScreen* ScreenOf(const QWidget* W, const QRect& Frame)
{
    if (QScreen* under = QGuiApplication::screenAt(Frame.center()))
        return under;
    return W->screen();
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
// Wanted. Only a frame longer than the area shrinks: to the room after its start, so that it
// keeps that start, unless that is less than half the area.
int FitLength(int Wanted, int Length, int First, int Last)
{
    const int room = Last + 1 - First;
    if (Length <= room)
        return Length;
    return std::min(room, std::max(Last + 1 - std::max(Wanted, First), room / 2));
}

// On the window: the frame's top left and the client size the window holds by its own doing and
// the program's (QRect). The fitting works from it, not from what an earlier fitting made.
constexpr const char* IntendedProperty = "zmIntendedPlace";
// On the native window: the frame known when it was shown, kept until the window manager has
// framed it.
constexpr const char* FrameAtShowProperty = "zmFrameAtShow";

// Set while the routine itself moves or resizes a window: those are not the program's doing.
bool Fitting = false;

QRect FrameKey(const QMargins& M)
{
    return {M.left(), M.top(), M.right(), M.bottom()};
}

// The frame's top left. A window moved before Qt has placed its client holds the frame's place
// as it was given (pos() then differs from frameGeometry()); otherwise the client's place less
// the frame announced, which Qt's own reading may not be yet.
QPoint FramePlace(const QWidget* Window)
{
    if (Window->pos() != Window->frameGeometry().topLeft())
        return Window->pos();
    const QMargins frame = FrameMargins(Window);
    return Window->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

void RememberIntended(QWidget* Window)
{
    Window->setProperty(IntendedProperty, QRect(FramePlace(Window), Window->size()));
}

// Sets the client geometry so that the frame's top left lies at Place: a top-level's move()
// counts the frame only where Qt knew it at the first showing.
void PlaceFrameAt(QWidget* Window, QPoint Place, QSize Client)
{
    const QMargins frame = FrameMargins(Window);
    const QRect client(Place + QPoint(frame.left(), frame.top()), Client);
    if (client != Window->geometry())
        Window->setGeometry(client);
}

// Fits the frame of a window that the program placed at Place with client Client. A frame that
// lies inside the area is left as it is, wherever the window system has put it.
void Fit(QWidget* Window, QPoint Place, QSize Client)
{
    const QMargins frame = FrameMargins(Window);
    const QRect outer(Place, Client.grownBy(frame));
    const QScreen* screen = ScreenOf(Window, outer);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.contains(outer))
        return;
    // Only a window larger than the area shrinks, and only in the direction it is larger.
    const QSize outerSize(FitLength(outer.left(), outer.width(), area.left(), area.right()),
                          FitLength(outer.top(), outer.height(), area.top(), area.bottom()));
    const QSize size = outerSize.shrunkBy(frame).expandedTo(QSize(1, 1));
    Fitting = true;
    if (size != Window->size()) {
        // A fixed-size window gives up as much of its fixed size as the screen cannot hold.
        Window->setMinimumSize(Window->minimumSize().boundedTo(size));
        Window->resize(size);
    }
    // A window that was never placed is placed by the window system, which keeps it on the screen.
    if (PlacedByProgram(Window))
        PlaceFrameAt(Window, {FitStart(outer.left(), outerSize.width(), area.left(), area.right()),
                              FitStart(outer.top(), outerSize.height(), area.top(), area.bottom())},
                     size);
    Fitting = false;
}

void FitIntended(QWidget* Window)
{
    const QRect intended = Window->property(IntendedProperty).toRect();
    if (intended.isValid())
        Fit(Window, intended.topLeft(), intended.size());
}

// The window of a native window: the window system's events reach the QWindow, not the widget.
QWidget* WidgetOf(const QWindow* W)
{
    if (!W)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == W)
            return top;
    return nullptr;
}

// On the window: a dialog that Qt centred as it showed it, over its parent or the window it
// belongs to, else on the screen.
constexpr const char* CentredProperty = "zmCentredDialog";

// Centres such a dialog again, its frame counted (Qt only guesses it, and X11 takes the guessed
// frame's place for the client's), and leaves it marked as never moved, so that Qt centres it
// again at its next showing.
void Recentre(QWidget* Dialog)
{
    const QWidget* parent = Dialog->parentWidget();
    const QWidget* over = parent ? parent->window() : WidgetOf(Dialog->windowHandle()->transientParent());
    CentreOver(Dialog, over);
    Dialog->setAttribute(Qt::WA_Moved, false);
}

class TShowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        const QEvent::Type type = Event->type();
        if (type != QEvent::Show && type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize)
            return false;
        if (Watched->isWidgetType()) {
            if (type == QEvent::Move || type == QEvent::Resize)
                NoteProgramChange(static_cast<QWidget*>(Watched), Event);
        } else if (Watched->isWindowType()) {
            auto* native = static_cast<QWindow*>(Watched);
            if (type == QEvent::Show)
                Shown(native);
            else
                CheckFrame(native);
        }
        return false;
    }

private:
    // The native window is shown after the widget's own show handling and before it is mapped:
    // the window is fitted as that handling left it, so that it appears in its place.
    static void Shown(QWindow* Native)
    {
        QWidget* window = WidgetOf(Native);
        if (!IsKeptWindow(window))
            return;
        const bool centred = qobject_cast<QDialog*>(window) && !window->testAttribute(Qt::WA_Moved);
        window->setProperty(CentredProperty, centred);
        if (centred)
            Recentre(window);
        RememberIntended(window);
        Native->setProperty(FrameAtShowProperty, FrameKey(FrameMargins(window)));
        FitIntended(window);
    }

    // A move or resize the program makes keeps; one the window system or the user makes is
    // theirs, and no later fitting undoes it either.
    static void NoteProgramChange(QWidget* Window, const QEvent* Event)
    {
        if (Fitting || Event->spontaneous() || !Window->isWindow())
            return;
        QRect intended = Window->property(IntendedProperty).toRect();
        if (!intended.isValid())
            return;
        if (Event->type() == QEvent::Move)
            intended.moveTopLeft(FramePlace(Window));
        else
            intended.setSize(Window->size());
        Window->setProperty(IntendedProperty, intended);
    }

    // The first event after the showing that finds the frame known: when it is not the one the window
    // was fitted with, the window adjusts itself to it and is fitted again, once the widget has
    // taken the new geometry (queued: this event reaches the widget only after the filter).
    static void CheckFrame(QWindow* Native)
    {
        const QVariant atShow = Native->property(FrameAtShowProperty);
        if (!atShow.isValid())
            return;
        QWidget* window = WidgetOf(Native);
        bool known = false;
        const QMargins frame = window ? FrameMargins(window, &known) : QMargins();
        if (!known)
            return;
        Native->setProperty(FrameAtShowProperty, QVariant());
        if (atShow.toRect() == FrameKey(frame))
            return;
        QMetaObject::invokeMethod(
            window,
            [window = QPointer<QWidget>(window)] {
                if (!window || !window->isVisible() || !IsKeptWindow(window))
                    return;
                QEvent known(FrameKnownEvent());
                QCoreApplication::sendEvent(window, &known);
                if (window->property(CentredProperty).toBool())
                    Recentre(window);
                FitIntended(window);
            },
            Qt::QueuedConnection);
    }
};

} // namespace

void KeepOnScreen(QWidget* Window)
{
    if (!IsKeptWindow(Window))
        return;
    RememberIntended(Window);
    FitIntended(Window);
}

QSize ClientRoomOnScreen(const QWidget* Window)
{
    const QScreen* screen = Window->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return ClientRoom(screen->availableGeometry(), FrameMargins(Window));
}

bool WindowIsShown(const QWidget* Window)
{
    return Window && Window->windowHandle() && Window->windowHandle()->isVisible();
}

void CentreOver(QWidget* Window, const QWidget* Over)
{
    const bool over = WindowIsShown(Over);
    QScreen* screen = over ? Over->screen() : Window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect target = over ? Over->geometry().marginsAdded(FrameMargins(Over)) : area;
    const QSize outer = Window->size().grownBy(FrameMargins(Window));
    const QPoint centred = target.topLeft()
                         + QPoint((target.width() - outer.width()) / 2, (target.height() - outer.height()) / 2);
    PlaceFrameAt(Window,
                 {FitStart(centred.x(), outer.width(), area.left(), area.right()),
                  FitStart(centred.y(), outer.height(), area.top(), area.bottom())},
                 Window->size());
}

QEvent::Type FrameKnownEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void InstallScreenPlacement()
{
    if (!qApp)
        return;
    qApp->installEventFilter(new TShowWatcher(qApp));
}
