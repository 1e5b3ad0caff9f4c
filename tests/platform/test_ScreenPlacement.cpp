#include "ScreenPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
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
