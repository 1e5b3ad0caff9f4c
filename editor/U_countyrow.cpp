/*
 * Drawing helpers for county list rows: a current-map county name by index, and a row start of
 * fill, colour swatch and number.
 */
#include "U_countyrow.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>

#include "U_df.h"

std::string CurrentCountyName(int Index)
{
    // Names are stored CountyNamesPerMap per map; an index outside the list gives an empty name.
    const long long i = (long long)CountyNamesPerMap * CurrentMap + Index;
    return Index >= 0 && i >= 0 && i < (long long)AllCountyNames.size() ? AllCountyNames[std::size_t(i)]
                                                                          : std::string();
}

void DrawCountyRowStart(QPainter& Canvas, const QRect& Rect, int Domain, int Number, int SwatchHeight)
{
    Canvas.fillRect(Rect, Canvas.brush());
    Canvas.fillRect(QRect(Rect.left() + 20, Rect.top(), 20, SwatchHeight),
                    QColor(DomainColor(Domain, DomainColorScheme)));
    DrawCountyRowText(Canvas, Rect, 2, QString::number(Number));
}

void DrawCountyRowText(QPainter& Canvas, const QRect& Rect, int Dx, const QString& Text)
{
    // The text box starts Dx into the row, and its width stops at 0 when Dx exceeds the row.
    Canvas.drawText(QRect(Rect.left() + Dx, Rect.top(), std::max(Rect.width() - Dx, 0), Rect.height()),
                    Qt::AlignLeft | Qt::AlignTop, Text);
}
