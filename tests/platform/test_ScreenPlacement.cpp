#include "ScreenPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {
QRect Area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The frame as the user sees it: the client plus the window system's frame around it.
QRect Frame(const QWidget& W)
{
    const QMargins m = W.windowHandle() ? W.windowHandle()->frameMargins() : QMargins();
    return W.geometry().marginsAdded(m);
}
} // namespace

// Guards against a window shown partly off its screen, one that fits moved from its place, one
// larger than the screen left reaching past it or moved off its designed top, or a window shrunk
// where moving it would do.
TEST(ScreenPlacement, AWindowIsShownInsideTheAvailableAreaAndMovesOnlyAsFarAsItMust)
{
    const QRect area = Area();
    struct Case {
        const char* What;
        QPoint Place;      // the frame's designed top left, relative to the area's
        QSize Client;      // the designed client size; -1 stands for "the area's and 100 more"
        bool Fixed;
        QPoint WantPlace;  // -1: at the area's far edge
        bool WantShrunk;
    };
    const int wide = area.width() + 100, tall = area.height() + 100;
    const Case cases[] = {
        {"fits", {40, 30}, {300, 200}, true, {40, 30}, false},
        {"past the right edge", {area.width() - 100, 30}, {300, 200}, false, {-1, 30}, false},
        {"past the bottom edge", {40, area.height() - 100}, {300, 200}, true, {40, -1}, false},
        {"above and left of the area", {-50, -40}, {300, 200}, false, {0, 0}, false},
        // A window larger than the area keeps its designed top or left where the room after it
        // is at least half the area, else it takes half the area at the far side.
        {"taller than the area", {40, 30}, {300, tall}, true, {40, 30}, true},
        {"wider than the area", {40, 30}, {wide, 200}, false, {40, 30}, true},
        {"taller, placed low", {40, area.height() - 100}, {300, tall}, false, {40, area.height() - area.height() / 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QWidget window;
        if (c.Fixed)
            window.setFixedSize(c.Client);
        else
            window.resize(c.Client);
        window.move(area.topLeft() + c.Place);
        window.show();
        const QRect frame = Frame(window);
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        const QPoint want(c.WantPlace.x() < 0 ? area.right() - frame.width() + 1 : area.left() + c.WantPlace.x(),
                          c.WantPlace.y() < 0 ? area.bottom() - frame.height() + 1 : area.top() + c.WantPlace.y());
        EXPECT_EQ(frame.topLeft(), want);
        if (c.WantShrunk) {
            EXPECT_LT(window.width() * window.height(), c.Client.width() * c.Client.height());
            EXPECT_EQ(window.width() == c.Client.width(), c.Client.width() < area.width())
                << "shrunk only across the side that is too large";
        } else {
            EXPECT_EQ(window.size(), c.Client);
        }
    }
}

// Guards against the routine fighting the window system over a window it places itself (one the
// program never moved), the user over a window dragged partly off the screen, or Qt over menus,
// which it places beside what opened them.
TEST(ScreenPlacement, WindowSystemPlacedUserMovedAndPopupWindowsAreNotMoved)
{
    const QRect area = Area();
    QWidget unplaced;
    unplaced.resize(200, area.height() + 100);
    unplaced.show();
    EXPECT_FALSE(unplaced.testAttribute(Qt::WA_Moved));
    EXPECT_LE(Frame(unplaced).height(), area.height());
    EXPECT_EQ(unplaced.width(), 200);

    // A shown window that is then moved (as the user drags it) is not pulled back.
    QWidget dragged;
    dragged.resize(200, 100);
    dragged.move(area.topLeft() + QPoint(20, 20));
    dragged.show();
    const QPoint off = area.topLeft() + QPoint(area.width() - 50, 20);
    dragged.move(off);
    QCoreApplication::processEvents();
    EXPECT_EQ(dragged.pos(), off);

    QMenu menu;
    menu.addAction("Item");
    menu.popup(area.topLeft() + QPoint(10, 10));
    const QRect before = menu.geometry();
    KeepOnScreen(&menu);
    EXPECT_EQ(menu.geometry(), before);

    QWidget parent, child(&parent);
    child.setGeometry(-30, -30, 20, 20);
    parent.move(area.topLeft() + QPoint(50, 50));
    parent.show();
    KeepOnScreen(&child);
    EXPECT_EQ(child.geometry(), QRect(-30, -30, 20, 20));
}

namespace {
// A window that sizes or places itself as it is shown, as message boxes and dialogs do.
class TSelfPlacing : public QWidget {
public:
    explicit TSelfPlacing(std::function<void(QWidget*)> OnShow) : OnShow(std::move(OnShow)) {}

protected:
    void showEvent(QShowEvent*) override { OnShow(this); }

private:
    std::function<void(QWidget*)> OnShow;
};
} // namespace

// Guards against the fitting working from the place and size a window had before its own show
// handling ran: a window that grows or moves itself as it is shown is fitted as it then stands,
// and one that moves itself inside the area stays where it put itself.
TEST(ScreenPlacement, AWindowIsFittedAsItsOwnShowHandlingLeftIt)
{
    const QRect area = Area();
    struct Case {
        const char* What;
        QPoint Place; // the frame's place before the showing, relative to the area's top left
        std::function<void(QWidget*)> OnShow;
        QRect Want; // the frame, relative to the area's top left; -1 width: the client's and the frame's
    };
    const Case cases[] = {
        {"grows past the bottom", {40, 30}, [&](QWidget* W) { W->resize(300, area.height() + 100); },
         {40, 30, -1, area.height() - 30}},
        {"moves past the right edge", {40, 30},
         [&](QWidget* W) { W->move(area.topLeft() + QPoint(area.width() - 100, 30)); }, {-1, 30, -1, -1}},
        {"moves inside from past the edge", {area.width() + 50, 30},
         [&](QWidget* W) { W->move(area.topLeft() + QPoint(50, 60)); }, {50, 60, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSelfPlacing window(c.OnShow);
        window.resize(200, 100);
        window.move(area.topLeft() + c.Place);
        window.show();
        const QRect frame = Frame(window);
        const QMargins m = window.windowHandle()->frameMargins();
        const int width = c.Want.width() < 0 ? window.width() + m.left() + m.right() : c.Want.width();
        const int height = c.Want.height() < 0 ? window.height() + m.top() + m.bottom() : c.Want.height();
        const QRect want(c.Want.x() < 0 ? area.width() - width : c.Want.x(), c.Want.y(), width, height);
        EXPECT_EQ(frame, want.translated(area.topLeft()));
    }
}

// Guards against a dialog left where Qt's guess of the frame puts it (off the middle of its
// parent, or of the screen), and against a dialog centred once standing still at its next showing
// over a parent that has moved.
TEST(ScreenPlacement, ADialogThatDoesNotPlaceItselfIsCentredFrameIncluded)
{
    const QRect area = Area();
    QWidget parent;
    parent.setGeometry(area.left() + 100, area.top() + 120, 400, 300);
    parent.show();
    QDialog dialog(&parent);
    dialog.resize(200, 100);
    dialog.show();
    EXPECT_EQ(Frame(dialog).center(), Frame(parent).center());
    dialog.hide();
    parent.move(area.topLeft() + QPoint(300, 200));
    dialog.show();
    EXPECT_EQ(Frame(dialog).center(), Frame(parent).center());

    QDialog alone;
    alone.resize(200, 100);
    alone.show();
    EXPECT_EQ(Frame(alone).center(), area.center());
}

// Guards against a window centred over another reaching past the screen, and against one centred
// over a window that is not shown yet (no place to centre over) standing at the screen's edge.
TEST(ScreenPlacement, CentreOverKeepsTheWindowInsideAndUsesTheScreenWithoutAShownOwner)
{
    const QRect area = Area();
    QWidget owner, window;
    window.resize(200, 100);
    owner.setGeometry(area.left() + 100, area.top() + 120, 400, 300);
    CentreOver(&window, &owner);
    EXPECT_EQ(Frame(window).center(), area.center()) << "not shown yet";

    owner.show();
    CentreOver(&window, &owner);
    EXPECT_EQ(Frame(window).center(), Frame(owner).center());

    owner.move(area.topLeft() + QPoint(-150, area.height() - 150));
    CentreOver(&window, &owner);
    EXPECT_EQ(Frame(window).topLeft(), QPoint(area.left(), area.bottom() + 1 - 100));
}
