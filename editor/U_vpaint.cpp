#include "U_vpaint.h"

#include <QPainter>

#include "U_formstyle.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Tvpaintform* vpaintform = nullptr;

Tvpaintform::Tvpaintform(QWidget* parent) : QWidget(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("vpaintform");
    move(0, 0);
    SetClientSize(this, 260, 535, true);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setGeometry(0, 0, 260, 516);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    PaintBox1->OnMouseMove = [this](QMouseEvent* e) { PaintBox1MouseMove(e); };
    StatusBar1 = new TStatusBar({50, 50, 50}, this);
    StatusBar1->setGeometry(0, 516, 260, 19);
}

void Tvpaintform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), palette().window());
    // TODO(small tool windows): the outside map.
}

void Tvpaintform::PaintBox1MouseDown(QMouseEvent*)
{
    // TODO(small tool windows)
}

void Tvpaintform::PaintBox1MouseMove(QMouseEvent*)
{
    // TODO(small tool windows)
}
