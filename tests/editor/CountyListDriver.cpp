/*
 * Test drivers for the main window's map and county lists. Row rectangles come from each list's
 * own item geometry, and clicks at those rows are sent through the top-level window, as a real
 * pointer's would be. A right click opens the one popup that both lists share, and the map
 * driver's menu helpers then walk it. A row's text can be painted in the list's font and compared
 * pixel for pixel against a grab of the viewport. ModalAnswer polls from its own timer, so a
 * dialog can be answered while its exec() loop is running.
 */
#include "CountyListDriver.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "Controls.h"
#include "MapEditDriver.h"
#include "U_main.h"

QImage ListPixels(const QListWidget* List)
{
    // Converted to RGB32 so its pixels compare directly with the ones RowText paints.
    return List->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage RowText(const QListWidget* List, const QRect& Row, int Dx, const QString& Text, bool Bold,
               const QColor& Ink, const QColor& Background)
{
    QImage image(Row.size(), QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    QFont font = List->font();
    font.setBold(Bold);
    p.setFont(font);
    p.setPen(Ink);
    p.drawText(QRect(Dx, 0, Row.width() - Dx, Row.height()), Qt::AlignLeft | Qt::AlignTop, Text);
    return image;
}

// Row is in viewport coordinates, while Expected starts at 0,0; the first differing pixel ends the
// scan. Example: From 0 and To 4 on a 16-pixel-high row check 80 pixels.
bool SameColumns(const QImage& List, const QRect& Row, const QImage& Expected, int From, int To)
{
    for (int y = 0; y < Row.height(); ++y)
        for (int x = From; x <= To; ++x)
            if (List.pixel(Row.left() + x, Row.top() + y) != Expected.pixel(x, y))
                return false;
    return true;
}

QRect ListRowRect(const QListWidget* List, int Row)
{
    // A negative Row gives a 3-pixel strip just under the last row, which needs the list to hold
    // at least one item.
    if (Row >= 0)
        return List->visualItemRect(List->item(Row));
    // Below the last row: the lists hold fewer rows than they have room for.
    const QRect last = List->visualItemRect(List->item(List->count() - 1));
    return QRect(last.left(), last.bottom() + 1, last.width(), 3);
}

void ClickList(QListWidget* List, Qt::MouseButton Button, QPoint Point)
{
    QWidget* window = List->window();
    // The point is mapped into the window and sent to the window's handle, so the event reaches
    // the viewport through Qt's normal routing.
    QTest::mouseClick(window->windowHandle(), Button, {}, List->viewport()->mapTo(window, Point));
}

void DoubleClickList(QListWidget* List, QPoint Point)
{
    QWidget* window = List->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, List->viewport()->mapTo(window, Point));
}

void ClickMapRow(int Row)
{
    QListWidget* list = mainform->mapbox;
    const QRect box = ListRowRect(list, Row);
    ASSERT_TRUE(list->viewport()->rect().contains(box)) << "row " << Row << " is not in sight";
    ClickList(list, Qt::LeftButton, box.center());
}

namespace {
QMenu* RightClickRow(QListWidget* List, int Row)
{
    EXPECT_LT(ListRowRect(List, Row).bottom(), List->viewport()->height()) << "row " << Row << " is not in sight";
    ClickList(List, Qt::RightButton, ListRowRect(List, Row).center());
    QMenu* menu = mainform->PopupMenu1;
    // Both lists share mainform's PopupMenu1; the wait covers the menu showing only after the
    // click returns.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << "no popup on row " << Row;
    return menu;
}
} // namespace

QMenu* RightClickCountyRow(int Row)
{
    return RightClickRow(mainform->ctybox, Row);
}

QMenu* RightClickMapRow(int Row)
{
    return RightClickRow(mainform->mapbox, Row);
}

void ChooseCountyItem(int Row, QAction* Item, std::initializer_list<QMenu*> Path)
{
    ChooseThroughSubmenus(RightClickCountyRow(Row), Path, Item);
    CloseMenus(); // a failed step leaves no menu open for the next one
}

void ChooseMapItem(int Row, QAction* Item)
{
    ClickMenuItem(RightClickMapRow(Row), Item);
    CloseMenus();
}

ModalAnswer::ModalAnswer(QDialog* Dialog, std::function<void()> Answer)
    : Dialog(Dialog), Answer(std::move(Answer)), Timer(new QTimer)
{
    // Polls every 10 ms, because the timer still fires inside the dialog's own exec() event loop.
    QObject::connect(Timer, &QTimer::timeout, [this] { Poll(); });
    Timer->start(10);
}

ModalAnswer::~ModalAnswer()
{
    // The timer has no parent, so it is deleted here; the deleted copy operations keep it from
    // being deleted twice.
    delete Timer;
}

void ModalAnswer::Poll()
{
    // Does nothing until Dialog is the active modal widget; the timer then stops, so Answer runs
    // only once.
    if (QApplication::activeModalWidget() != Dialog)
        return;
    Timer->stop();
    WasShown = true;
    Answer();
    // A dialog that Answer left open is rejected, which ends its exec() loop instead of leaving
    // the test waiting.
    if (Dialog->isVisible()) {
        ADD_FAILURE() << Dialog->windowTitle().toStdString() << " stayed open";
        Dialog->reject();
    }
}
