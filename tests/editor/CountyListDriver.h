#pragma once
// Driving the main window's map and county lists from tests: presses on their rows as a hand
// makes them, their shared popup, and modal dialogs answered from a timer once they are open.

#include <QPoint>
#include <QRect>

#include <functional>
#include <initializer_list>
#include <string>

class QColor;
class QDialog;
class QImage;
class QListWidget;
class QMenu;
class QString;

// List's viewport as pixels.
QImage ListPixels(const QListWidget* List);
// Text as an owner-drawn list row shows it: at Dx from the row's left, top-aligned, in List's
// font (bold or not) and Ink on Background, as an image of the row's size.
QImage RowText(const QListWidget* List, const QRect& Row, int Dx, const QString& Text, bool Bold,
               const QColor& Ink, const QColor& Background);
// The columns From..To (row coordinates) of Row in the grabbed list equal those of Expected.
bool SameColumns(const QImage& List, const QRect& Row, const QImage& Expected, int From, int To);

// Row Row's rectangle in List's viewport.
QRect ListRowRect(const QListWidget* List, int Row);
// A click with Button on List's viewport at Point (viewport coordinates), through the window.
void ClickList(QListWidget* List, Qt::MouseButton Button, QPoint Point);
void DoubleClickList(QListWidget* List, QPoint Point);
// A right click on a row (or below the last row for -1), which opens the lists' popup.
QMenu* RightClickCountyRow(int Row);
QMenu* RightClickMapRow(int Row);
// A left click on a row of the map list, which must be in sight.
void ClickMapRow(int Row);
void DoubleClickList(QListWidget* List, QPoint Point);
// A right click on a row, then Item chosen through the submenus Path.
class QAction;
void ChooseCountyItem(int Row, QAction* Item, std::initializer_list<QMenu*> Path = {});
void ChooseMapItem(int Row, QAction* Item);

// Runs Answer once Dialog is the open modal window. The dialog never stays open, so a wrong
// exec() cannot hang the test: when Answer leaves it open, it is rejected and the test fails.
// Shown tells whether the dialog opened at all.
class ModalAnswer {
public:
    ModalAnswer(QDialog* Dialog, std::function<void()> Answer);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    bool Shown() const { return WasShown; }

private:
    void Poll();
    QDialog* Dialog;
    std::function<void()> Answer;
    bool WasShown = false;
    class QTimer* Timer;
};
