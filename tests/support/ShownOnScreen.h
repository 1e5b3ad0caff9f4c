#pragma once
// What the screen holds of a widget: its window's backing store as last flushed, read after the
// pending paints have run. QWidget::grab() paints afresh, so it cannot see a picture that the
// program forgot to repaint.

#include <QImage>

class QWidget;

// The pixels of W (a window or a widget inside one), RGB32, each word as the backing store holds
// it.
QImage ShownOnScreen(const QWidget* W);
// Pixels of Shown whose top byte is not 0xFF: see-through where a compositor honours alpha.
// QImage::pixel reads every RGB32 pixel as opaque, so this reads the words.
long SeeThroughPixels(const QImage& Shown);
