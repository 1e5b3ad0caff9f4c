// The Traders view's layer and the shown trader's route.
#include "U_main.h"

#include <QPainter>

#include <algorithm>

#include "U_df.h"
#include "U_traders_layer.h"

namespace {
// Trader numbers run from 1 to TraderCount. A filter of 0, meaning all traders, fails this test.
bool IsTrader(int Trader)
{
    return Trader >= 1 && Trader <= TraderCount;
}

int TownLabelPoints(int Scale)
{
    // The label font grows with the map scale: Scale 1 gives 14, Scale 2 gives 16.
    return 2 * Scale + 12;
}

// Text centred on a whole 2 x 2 town whose anchor is (x, y), Down pixels lower.
void DrawOnTown(QPainter& Canvas, TPoint Town, int Scale, int Down, const QString& Text, QRgb Colour)
{
    const QPoint box = CellBoxOrigin(Town.x, Town.y, Scale);
    // The text sits 15*Scale pixels below the anchor cell's box origin. Down adds to that, so the
    // "S" mark lands 30*Scale pixels under the stop number.
    PaintCellText(Canvas, box.x(), box.y() + 15 * Scale + Down, Scale, Text, Colour);
}

// Every town's three slots (all traders), or the towns that trader Filter stops at.
void DrawTownLabels(QPainter& Canvas, int Filter, int Scale)
{
    for (int d = 1; d <= CountyCount; ++d) {
        const Acounty& county = Counties[std::size_t(d)];
        // Only used counties with exactly one town whose anchor lies on the map get a label.
        if (!county.Used || county.Towns != 1 || !InMap(county.TownPos.x, county.TownPos.y))
            continue;
        const TPoint town = county.TownPos;
        if (Filter == 0) {
            // Indexed by slot number 1..3, so entry 0 is never read: slot 1 goes on the town's
            // upper-right cell (1,0), slot 2 on the lower-left (0,1), and slot 3 on the
            // lower-right (1,1).
            static constexpr QPoint parts[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            for (int k = 1; k <= 3; ++k)
                if (const int trader = county.TownTrader[std::size_t(k)]; trader != 0)
                    DrawNumberAt(Canvas, town.x + parts[k].x(), town.y + parts[k].y(), trader, Scale);
        } else if (TownHasTrader(d, Filter)) {
            DrawOnTown(Canvas, town, Scale, 0, QString::number(Filter), DomainColor(Filter, TraderColorScheme));
        }
    }
}

// The stop order of trader t on its towns, and "S" under its home town.
void DrawStopLabels(QPainter& Canvas, int t, int Scale)
{
    const TTraderTowns& towns = TraderTowns[std::size_t(t)];
    // The loop stops at the array's size even when Count claims more stops.
    const int count = std::min<int>(towns.Count, int(towns.Towns.size()));
    for (int k = 0; k < count; ++k) {
        const int d = towns.Towns[std::size_t(k)];
        // Stop entries outside the county records are skipped rather than indexed.
        if (d < 0 || d >= CountyRecords)
            continue;
        const TPoint town = Counties[std::size_t(d)].TownPos;
        if (!InMap(town.x, town.y))
            continue;
        // Stops are numbered from 0 in route order, while the colour index starts at 1. For
        // example, stop 2 is coloured with index 3 of the route scheme.
        DrawOnTown(Canvas, town, Scale, 0, QString::number(k), DomainColor(k + 1, RouteColorScheme));
        if (d == towns.Home)
            DrawOnTown(Canvas, town, Scale, 30 * Scale, QStringLiteral("S"),
                       DomainColor(towns.Count + 1, RouteColorScheme));
    }
}
} // namespace

void Tmainform::DrawTraders(int Filter, int Scale)
{
    // The labels are painted over whatever the last render left in MapBitmap.
    QPainter canvas(&MapBitmap);
    canvas.setBrush(Qt::NoBrush);
    canvas.setFont(LabelFont(TownLabelPoints(Scale)));
    DrawTownLabels(canvas, Filter, Scale);
    // With filter 0, or any value that is not a trader, only the town labels are drawn. Stop order
    // and route belong to a single trader only.
    if (!IsTrader(Filter))
        return;
    DrawStopLabels(canvas, Filter, Scale);
    const TStringList& route = TraderRouteLists[std::size_t(Filter)];
    if (route.empty())
        return;
    // TradersAsNumbers 0 draws the route as lines; any other value writes it as numbers.
    if (TradersAsNumbers == 0)
        DrawRouteLines(canvas, route, Scale);
    else
        DrawRouteNumbers(canvas, route, Scale);
}

void Tmainform::DrawBuildingTraders(int Filter, int Scale)
{
    // Every cell of the map is handed to DrawTraderNumber with the same filter.
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            DrawTraderNumber(x, y, Filter, MapBitmap, Scale);
}

void Tmainform::UpdateFilteredRoute()
{
    // The route list is rebuilt only for a single trader whose list is marked dirty. Filter 0
    // never triggers a rebuild.
    if (IsTrader(TraderFilter) && TraderListDirty[std::size_t(TraderFilter)])
        BuildTraderRouteList(TraderFilter);
}
