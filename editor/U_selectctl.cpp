#include "U_selectctl.h"

#include <QPainter>

Tselectcontrol::Tselectcontrol(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Tselectcontrol::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void Tselectcontrol::Paint(QPainter& Canvas)
{
    // TODO(overlay issue): selection, paste outline, traces and closest towns.
    Canvas.setPen(PenColor);
}
