#include "U_view.h"

#include <QPainter>

#include "U_formstyle.h"
#include "U_paintbox.h"

Tviewform* viewform = nullptr;

Tviewform::Tviewform(QWidget* parent) : QWidget(parent, FormBorder::DialogWithClose)
{
    setWindowTitle("View");
    move(0, 0);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    SetClientSize(this, 310, 310, false);
    FZoom = 1;
}

void Tviewform::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PaintBox1->setGeometry(rect());
}

void Tviewform::ShowImage128(const TMinimapImage&)
{
    // TODO(small tool windows)
}

void Tviewform::ShowImage64(const TCellPlane&)
{
    // TODO(small tool windows)
}

void Tviewform::ClearImage()
{
    FImageBmp.fill(Qt::black);
}

void Tviewform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), palette().window());
    // TODO(small tool windows): the image at FZoom.
}
