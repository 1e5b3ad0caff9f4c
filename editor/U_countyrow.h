#pragma once
// The rows of the county list and of the county picker: the row's county number at 2, its colour
// swatch at 20..39, the name at 42.

#include <QString>
#include <string>

class QPainter;
class QRect;

// Name entry Index of the current map, empty when the lists hold none.
std::string CurrentCountyName(int Index);

// The row's background, the swatch of county Domain (SwatchHeight high) and the row's Number.
void DrawCountyRowStart(QPainter& Canvas, const QRect& Rect, int Domain, int Number, int SwatchHeight);
// Text at Dx from the row's left, in the canvas's current font.
void DrawCountyRowText(QPainter& Canvas, const QRect& Rect, int Dx, const QString& Text);
