#include "U_trade.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "Controls.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Ttraderform* traderform = nullptr;

Ttraderform::Ttraderform(QWidget* parent) : QWidget(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Traderoutes");
    lb_desc = new QLabel(this);
    lb_desc->setGeometry(0, 0, 116, 82);
    lb_desc->setWordWrap(true);
    selbox = new QListWidget(this);
    selbox->setGeometry(0, 86, 121, 120);
    rd_view = new TRadioGroup("Map", this);
    rd_view->SetItems({"View 1", "View 2"});
    rd_view->setGeometry(0, 210, 121, 60);
    lb_climate = new TOwnerDrawListBox(this);
    lb_climate->SetItemHeight(16);
    lb_climate->SetItems({"4", "2", "0", "-2", "-4", "-6", "-8", "-10", "-12"});
    lb_climate->setGeometry(0, 210, 121, 150);
    lb_climate->setEnabled(false);
    lb_climate->hide();
    cb_exall = new QCheckBox("Exclude Startpositions", this);
    cb_exall->setChecked(true);
    cb_exall->hide();
    Memo1 = new TMemo(this);
    Memo1->hide();
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    StatusBar1 = new TStatusBar({50, 50, 50, 50}, this);
    FormCreate();
}

void Ttraderform::FormCreate()
{
    FMode = 1;
    CreateBitmap32(FViewBmp, 64, 64);
    FCellPx = 6;
    const int side = FCellPx * 64;
    const int width = side + selbox->width() + 5;
    const int height = side + StatusBar1->height();
    SetClientSize(this, width, height, true);
    PaintBox1->setGeometry(selbox->width() + 5, 0, side, side);
    StatusBar1->setGeometry(0, side, width, StatusBar1->height());
}

void Ttraderform::SetMode(int Mode, int)
{
    FMode = Mode;
    // TODO(trade-route window): the mode's caption, description, choices and view.
}

void Ttraderform::Redraw()
{
    SetMode(FMode, rd_view->ItemIndex());
}

void Ttraderform::DrawGridView()
{
    // TODO(trade-route window)
}

void Ttraderform::DrawDiamondView()
{
    // TODO(trade-route window)
}

void Ttraderform::ClearView()
{
    FViewBmp.fill(Qt::black);
}

void Ttraderform::PredictAIExpansion()
{
    // TODO(trade-route window)
}

void Ttraderform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), Qt::black);
    // TODO(trade-route window): the overview stretched over the paint box.
}
