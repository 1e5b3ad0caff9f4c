#include "U_minimap.h"

#include <QPainter>
#include <QVBoxLayout>

#include "U_formstyle.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Tminform* minform = nullptr;

Tminform::Tminform(QWidget* parent) : QWidget(parent, FormBorder::ToolNoIcons)
{
    setWindowTitle("Minimap");
    move(480, 0);
    SetClientSize(this, 256, 275, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setFixedSize(256, 256);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    PaintBox1->OnMouseMove = [this](QMouseEvent* e) { PaintBox1MouseMove(e); };
    layout->addWidget(PaintBox1);
    StatusBar1 = new TStatusBar({50, 300}, this);
    layout->addWidget(StatusBar1);
}

void Tminform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), Qt::black);
    // TODO(small tool windows): the counties of the current map.
}

void Tminform::PaintBox1MouseDown(QMouseEvent*)
{
    // TODO(small tool windows): scroll the map window to the clicked cell.
}

void Tminform::PaintBox1MouseMove(QMouseEvent*)
{
    // TODO(small tool windows): the hovered cell's plane values.
}

void Tminform::FormShortCut(int, bool& Handled)
{
    // TODO(small tool windows): arrow keys through ForwardKeyToMap.
    Handled = false;
}
