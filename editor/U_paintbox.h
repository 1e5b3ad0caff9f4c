#pragma once

#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;

// A plain drawing surface: the owner paints it through OnPaint and hears its mouse through the
// handlers. Mouse moves arrive with and without a pressed button.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> OnPaint;
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
