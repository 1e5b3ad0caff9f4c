#include "U_vert.h"

#include <QPainter>
#include <QVBoxLayout>

#include "U_formstyle.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Tvertform* vertform = nullptr;

Tvertform::Tvertform(QWidget* parent) : QWidget(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Test");
    move(0, 0);
    SetClientSize(this, 160, 296, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    layout->addWidget(PaintBox1, 1);
    StatusBar1 = new TStatusBar({50, 50, 50}, this);
    layout->addWidget(StatusBar1);
}

void Tvertform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), palette().window());
    Canvas.drawImage(0, 0, FWorkBmp);
}

void Tvertform::DrawVertMap()
{
    // TODO(test views)
}

void Tvertform::DrawDomMap()
{
    // TODO(test views)
}

void Tvertform::DrawEdgeMap()
{
    // TODO(test views)
}
