#include "Fonts.h"

#include <cmath>

QFont FontAtPoints(const QString& family, double points)
{
    QFont font(family);
    const int pixels = int(std::nearbyint(points * 96.0 / 72.0));
    font.setPixelSize(pixels < 1 ? 1 : pixels);
    return font;
}
