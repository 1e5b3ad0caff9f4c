#include "U_bre.h"

#include <QPainter>
#include <QPushButton>

#include "U_formstyle.h"
#include "U_paintbox.h"

Tbreditform* breditform = nullptr;

Tbreditform::Tbreditform(QWidget* parent) : QWidget(parent, FormBorder::ToolWithClose)
{
    setWindowTitle("Brush Editor");
    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 0, 150, 25);
    bt_set = new QPushButton("Set as Brush", Panel1);
    bt_set->setGeometry(1, 2, 75, 22);
    bt_clr = new QPushButton("Clear", Panel1);
    bt_clr->setGeometry(82, 2, 39, 22);
    connect(bt_set, &QPushButton::clicked, this, [this] { bt_setClick(); });
    connect(bt_clr, &QPushButton::clicked, this, [this] { bt_clrClick(); });
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setGeometry(0, 25, 150, 151);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    SetClientSize(this, 150, Panel1->height() + 151, false);
}

void Tbreditform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), Qt::white);
    // TODO(small tool windows): grid and cells.
}

void Tbreditform::PaintBox1MouseDown(QMouseEvent*)
{
    // TODO(small tool windows)
}

void Tbreditform::bt_setClick()
{
    // TODO(small tool windows)
}

void Tbreditform::bt_clrClick()
{
    FBrushCells.fill(0);
    PaintBox1->update();
}

void Tbreditform::FormShortCut(int, bool& Handled)
{
    // TODO(small tool windows): arrow keys through ForwardKeyToMap.
    Handled = false;
}
