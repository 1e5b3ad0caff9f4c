#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>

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

// Straight-line distance of two cells, rounded to the nearest (halves to even).
int CellDistance(QPoint A, QPoint B);

// The three counties whose towns lie nearest to a cell, best first; a county 0 (distance 0) means
// there is no such town.
struct TClosestTowns {
    std::array<int, 3> Town{};
    std::array<int, 3> Dist{};
};
// Counties 1..19 in use, by Chebyshev distance to their town position; on equal distance the
// later county takes the better place.
TClosestTowns FindClosestTowns(QPoint P);
