/*
 * Draws a trader's route onto the map view, where the route is a list of "name=point" lines.
 * SplitRoute parses each line into a name and a cell. LineIndexes turns the names into leg
 * numbers, which pick each leg's colour and label offset. DrawRouteLines joins the points of one
 * leg into straight runs, and DrawRouteNumbers writes each point's name in its cell. Each drawing
 * call parses the route again, and both draw through the caller's painter.
 */
#include "U_traders_layer.h"

#include <QPainter>
#include <QPen>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "U_df.h"

namespace {
constexpr int RoutePenWidth = 2;
constexpr int RouteNumberPoints = 8;
constexpr int LabelSpread = 9; // pixels per unit of TraderLabelOffset

struct TRouteLine {
    std::string Name;
    TPoint Pt;
};

// The whole name must be a decimal number: "12" gives 12, while "S", "3a", an empty name or a
// value too large for int (from_chars reports out of range) all give 0.
int NameNumber(const std::string& Name)
{
    int n = 0;
    const auto [end, ec] = std::from_chars(Name.data(), Name.data() + Name.size(), n);
    return ec == std::errc() && end == Name.data() + Name.size() ? n : 0;
}

// A line without '=' becomes a name with a default-constructed point.
TRouteLine SplitLine(const std::string& Line)
{
    const std::size_t eq = Line.find('=');
    if (eq == std::string::npos)
        return {Line, TPoint{}};
    return {Line.substr(0, eq), ParsePoint(Line.substr(eq + 1))};
}

std::vector<TRouteLine> SplitRoute(const TStringList& Route)
{
    std::vector<TRouteLine> lines;
    lines.reserve(Route.size());
    for (const std::string& line : Route)
        lines.push_back(SplitLine(line));
    return lines;
}

std::vector<int> LineIndexes(const std::vector<TRouteLine>& Lines)
{
    std::vector<int> indexes(Lines.size(), 0);
    if (Lines.empty())
        return indexes;
    // The home line "S" numbers its leg one past the last line's number, e.g. a last line "4"
    // makes every "S" leg 5. If the last line is itself "S", the home leg is 1.
    const int home = NameNumber(Lines.back().Name) + 1;
    for (std::size_t i = 0; i < Lines.size(); ++i)
        indexes[i] = Lines[i].Name == "S" ? home : NameNumber(Lines[i].Name);
    return indexes;
}

bool OnMap(TPoint Pt)
{
    return InMap(Pt.x, Pt.y);
}

// The line colour is palette entry LineIndex + 1 in the route scheme. DrawRouteNumbers uses the
// same entry, so labels match their lines.
QColor RouteColour(int LineIndex)
{
    return QColor(DomainColor(LineIndex + 1, RouteColorScheme));
}
} // namespace

int DirectionCode(int dx, int dy)
{
    // The table is indexed [dx + 1][dy + 1], so rows are dx and columns dy. For example, step (1,
    // -1) reads codes[2][0] = 1.
    static constexpr std::array<std::array<int, 3>, 3> codes{{
        // dy = -1, 0, 1
        {7, 6, 5},  // dx = -1
        {0, -1, 4}, // dx = 0
        {1, 2, 3},  // dx = 1
    }};
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return -1;
    return codes[std::size_t(dx + 1)][std::size_t(dy + 1)];
}

QPoint TraderLabelOffset(int LineIndex)
{
    static constexpr std::array<QPoint, 8> around{QPoint(0, -1), QPoint(1, -1), QPoint(1, 0),  QPoint(1, 1),
                                                  QPoint(0, 1),  QPoint(-1, 1), QPoint(-1, 0), QPoint(-1, -1)};
    // For example, leg 3 takes around[2] = (1, 0), and leg 9 takes around[0] * 2 = (0, -2).
    if (LineIndex < 1 || LineIndex > 16)
        return {0, 0};
    const QPoint step = around[std::size_t((LineIndex - 1) % 8)];
    return LineIndex <= 8 ? step : step * 2;
}

int RouteLineIndex(const TStringList& Route, std::size_t i)
{
    // The whole route is parsed for one index, because the home leg's number depends on the last
    // line.
    return i < Route.size() ? LineIndexes(SplitRoute(Route))[i] : 0;
}

void DrawNumberAt(QPainter& Canvas, int x, int y, int Number, int Scale)
{
    const QPoint box = CellBoxOrigin(x, y, Scale);
    PaintCellText(Canvas, box.x(), box.y(), Scale, QString::number(Number), DomainColor(Number, TraderColorScheme));
}

void DrawRouteSegment(QPainter& Canvas, TPoint A, TPoint B, int LineIndex, int Scale)
{
    // Leg 3 gives 5 * 2 = 10 to the right, and leg 4 gives 10 to the left. Leg 0 stays centred.
    const int offset = 5 * ((LineIndex + 1) / 2);
    const int sideways = LineIndex % 2 != 0 ? offset : -offset;
    const auto end = [&](TPoint c) {
        // Cell (0, 0) at Scale 1 lands at (1856, 15), and each step in x moves 29 right and 15
        // down. The sideways shift is added after scaling.
        return QPoint(Scale * (29 * (c.x - c.y) + 1856) + sideways, Scale * (15 * (c.x + c.y) + 15));
    };
    Canvas.drawLine(end(A), end(B));
}

void DrawRouteLines(QPainter& Canvas, const TStringList& Route, int Scale)
{
    const std::vector<TRouteLine> lines = SplitRoute(Route);
    const std::vector<int> index = LineIndexes(lines);
    const std::size_t n = lines.size();
    if (n < 2)
        return;
    QPen pen(Qt::SolidLine);
    pen.setWidth(RoutePenWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Runs of one direction within one leg become one line each, from start to the run's end.
    TPoint start = lines[0].Pt;
    // A direction of -1 means no run is open yet, so the first step always closes a one-step
    // segment.
    int direction = -1;
    for (std::size_t i = 1; i < n; ++i) {
        // Each segment takes the colour of the leg of the point where it ends.
        pen.setColor(RouteColour(index[i]));
        Canvas.setPen(pen);
        const TPoint here = lines[i].Pt;
        const bool last = i + 1 == n;
        const bool nextOff = !last && !OnMap(lines[i + 1].Pt);
        const int nextDirection
            = last || nextOff ? -1 : DirectionCode(lines[i + 1].Pt.x - here.x, lines[i + 1].Pt.y - here.y);
        const std::string* nextName = last ? nullptr : &lines[i + 1].Name;
        // The home's way ends where the first leg does not begin, and a point off the map (a
        // town without a road cell) joins nothing: neither step into this line nor out of it.
        const bool homeWayEnds = lines[i - 1].Name == "S" && lines[i].Name != "S";
        if (homeWayEnds || !OnMap(here)) {
            // After a skipped point, the next run starts at the following point.
            start = last ? here : lines[i + 1].Pt;
            direction = nextDirection;
            continue;
        }
        // For example, a single leg (5,5),(6,5),(7,5),(8,5),(8,6) draws (5,5)-(6,5), then
        // (6,5)-(8,5) when the direction turns from 2 to 4, then (8,5)-(8,6) at the last point.
        if (nextDirection != direction || nextOff || !nextName || *nextName != lines[i].Name) {
            // Zero-length runs and runs that start off the map draw nothing.
            if (OnMap(start) && !(start == here))
                DrawRouteSegment(Canvas, start, here, index[i], Scale);
            start = here;
            direction = nextDirection;
        }
    }
}

void DrawRouteNumbers(QPainter& Canvas, const TStringList& Route, int Scale)
{
    const std::vector<TRouteLine> lines = SplitRoute(Route);
    const std::vector<int> index = LineIndexes(lines);
    Canvas.setFont(LabelFont(RouteNumberPoints));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!OnMap(lines[i].Pt))
            continue;
        // The offset is subtracted at 9 pixels a unit. Leg 1's (0, -1) therefore moves the box 9
        // pixels down, and leg 3's (1, 0) moves it 9 pixels left.
        const QPoint box = CellBoxOrigin(lines[i].Pt.x, lines[i].Pt.y, Scale) - TraderLabelOffset(index[i]) * LabelSpread;
        PaintCellText(Canvas, box.x(), box.y(), Scale, QString::fromStdString(lines[i].Name),
                      DomainColor(index[i] + 1, RouteColorScheme));
    }
}
