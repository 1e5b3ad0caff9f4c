#include "U_map_geometry.h"

#include "U_df_render.h"

QPoint ViewScrollOffset(int ViewX, int ViewY, int HalfWidth, int Scale)
{
    return CellBoxOrigin(ViewX, ViewY, Scale) - QPoint(HalfWidth, 0);
}

long long RoundDivHalfEven(long long Num, long long Den)
{
    long long q = Num / Den;
    long long r = Num % Den;
    if (r < 0) { // floor division
        --q;
        r += Den;
    }
    const long long twice = 2 * r;
    if (twice > Den || (twice == Den && (q % 2 != 0)))
        ++q;
    return q;
}

QPoint BitmapPointToCell(int BX, int BY, int Scale)
{
    // Over the common denominator 870s (58s * 15 = 30s * 29) the terms of u are whole numbers,
    // so ties are seen exactly; floating point would misjudge some of them.
    const QPoint origin = CellBoxOrigin(0, 0, Scale); // (1827s, 0)
    const long long s = Scale;
    const long long num = 15LL * (BX - origin.x()) + 29LL * (BY - origin.y());
    const long long u = RoundDivHalfEven(num, 870 * s);
    const long long band = RoundDivHalfEven(BY, 15 * s);
    return QPoint(int(u - 1), int(band - u));
}

QPoint CellBoxOnScreen(int x, int y, int AnchorX, int AnchorY, int Half, int Scale)
{
    return CellBoxOrigin(x, y, Scale) - CellBoxOrigin(AnchorX, AnchorY, Scale) + QPoint(Half, 0);
}
