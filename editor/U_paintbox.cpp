/*
 * Forwards paint and mouse events to the callbacks its owner sets. With no OnPaint, a paint fills
 * the box with the window colour; with no OnDblClick, a double click goes to QWidget's default
 * handling.
 */
#include "U_paintbox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // Tracking makes mouse moves arrive with no button held, so OnMouseMove also hears hovering.
    setMouseTracking(true);
    // Every paint covers the whole box itself; nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
    else
        painter.fillRect(rect(), palette().window());
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event);
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (OnDblClick)
        OnDblClick(event);
    else
        QWidget::mouseDoubleClickEvent(event);
}
