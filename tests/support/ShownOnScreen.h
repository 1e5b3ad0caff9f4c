#pragma once
// What the screen holds of a widget: its window's backing store as last flushed, read after the
// pending paints have run. QWidget::grab() paints afresh, so it cannot see a picture that the
// program forgot to repaint.

#include <QImage>

class QWidget;

// The pixels of W (a window or a widget inside one), RGB32.
QImage ShownOnScreen(const QWidget* W);
