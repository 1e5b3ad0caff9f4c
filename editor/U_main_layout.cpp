// The main window's client area: the two lists at the top, the edit panel below them.
#include "U_main.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <initializer_list>

#include "Controls.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

namespace {
constexpr int Margin = 8; // left and right of the two columns
constexpr int Gap = 4;    // between the columns

// The widest of the designed width and what each control needs.
int WidthFor(int Designed, std::initializer_list<const QWidget*> Controls)
{
    int width = Designed;
    for (const QWidget* c : Controls)
        width = std::max(width, c->sizeHint().width());
    return width;
}

// The tallest of the designed height and what each control needs.
int HeightFor(int Designed, std::initializer_list<const QWidget*> Controls)
{
    int height = Designed;
    for (const QWidget* c : Controls)
        height = std::max(height, c->sizeHint().height());
    return height;
}
} // namespace

// The designed client area is 278 x 508 with columns 124 and 134 wide; at a font larger than the
// design's, a column or row grows to its widest or tallest caption and what lies below moves down.
void Tmainform::LayOutClient()
{
    const int left = WidthFor(124, {cb_smith, rd_editt});
    const int right = WidthFor(134, {Label2, rd_editor, rd_selsub, rd_brushfill, rd_paste, cb_ovsea, cb_seldist,
                                     cb_dist, cb_roadstretch, bt_setroad});
    const int xLeft = Margin, xRight = Margin + left + Gap;
    const int width = xRight + right + Margin;

    const int label = HeightFor(16, {Label1, Label2});
    Label1->setGeometry(xLeft, 4, left - Gap, label);
    mapbox->setGeometry(xLeft, 4 + label, left - Gap, 140);
    Label2->setGeometry(xRight, 4, right, label);
    // The county list shows all its rows, as designed at rows of 13, however high the font makes them.
    ctybox->setGeometry(xRight, 4 + label, right, 230 + ShownCountyRows * (ctybox->ItemHeight() - CountyRowHeight));
    cb_smith->setGeometry(xLeft, mapbox->geometry().bottom() + 3, left, HeightFor(18, {cb_smith}));
    brushpanel->move(xLeft, cb_smith->geometry().bottom() + 1); // its size holds the 75 x 75 icon

    const int top = std::max(brushpanel->geometry().bottom(), ctybox->geometry().bottom()) + 2;
    rd_editt->setGeometry(xLeft, top, left, HeightFor(146, {rd_editt}));
    const int column = HeightFor(126, {rd_editor, rd_selsub, rd_brushfill, rd_paste});
    for (QWidget* group : std::initializer_list<QWidget*>{rd_editor, rd_selsub, rd_brushfill, rd_paste})
        group->setGeometry(xRight, top, right, column);
    bt_setroad->setGeometry(xRight, top + 4, WidthFor(75, {bt_setroad}), HeightFor(25, {bt_setroad}));
    const int under = top + column + 2;
    const int check = HeightFor(18, {cb_ovsea, cb_seldist, cb_dist, cb_roadstretch});
    for (QWidget* box : std::initializer_list<QWidget*>{cb_ovsea, cb_seldist, cb_dist, cb_roadstretch})
        box->setGeometry(xRight, under, right, check);

    const int quick = std::max(rd_editt->geometry().bottom(), under + check - 1) + 2;
    quickcontrol->setGeometry(xLeft, quick, width - 2 * Margin, HeightFor(80, {quickcontrol}));
    const int status = quickcontrol->geometry().bottom() + 4;
    StatusBar1->setGeometry(0, status, width, HeightFor(19, {StatusBar1}));
    centralWidget()->setFixedSize(width, StatusBar1->geometry().bottom() + 1);
}
