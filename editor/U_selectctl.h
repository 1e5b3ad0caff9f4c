#pragma once

#include <QColor>
#include <QWidget>

// The overlay over the map window's paint box: what is being edited but not yet part of the map
// (selection outline, paste outline, traced road or path, closest towns). It keeps no state of its
// own; every paint reads the map window. The mouse passes through it to the paint box.
class Tselectcontrol : public QWidget {
public:
    explicit Tselectcontrol(QWidget* parent);

    QColor PenColor;
    void Paint(QPainter& Canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
};
