#include "Fonts.h"

#include <cmath>

QFont ProgramFont(double Points)
{
    QFont font(ProgramFace);
    font.setStyleHint(QFont::SansSerif);
    // Vertical hinting is fontconfig's own default (hintslight), which the layouts were measured with.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    const int pixels = int(std::nearbyint(Points * 96.0 / 72.0));
    font.setPixelSize(pixels < 1 ? 1 : pixels);
    return font;
}
