#include "U_selectctl.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_tilesel.h"

namespace {
constexpr int NoTownDistance = 5000; // an empty place of the closest-towns ranking
constexpr int LongestDrawnTrace = 149; // longer traces show their start only

// Text with its top-left at P.
void TextOut(QPainter& Canvas, QPoint P, const QString& Text)
{
    Canvas.drawText(P.x(), P.y() + Canvas.fontMetrics().ascent(), Text);
}

// The ellipse in the box from (x1, y1) to (x2, y2), the right and bottom edges excluded.
void EllipseInBox(QPainter& Canvas, int x1, int y1, int x2, int y2)
{
    Canvas.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// Integer halves truncated toward zero, as the outline labels and town lines place their texts.
QPoint HalfwayTruncated(QPoint From, QPoint To)
{
    const QPoint d = To - From;
    return From + QPoint(d.x() / 2, d.y() / 2);
}

void PaintRectangle(QPainter& Canvas, const Tmapform& Map)
{
    const auto& poly = Map.FSelPoly;
    Canvas.drawPolyline(poly.data(), int(poly.size()));
    if (!mainform->cb_seldist->isChecked())
        return;
    const TCellRect& r = Map.FSelRect;
    const QString a = QString::number(CellDistance({r.Left, r.Top}, {r.Right, r.Top}) + 1);
    const QString b = QString::number(CellDistance({r.Left, r.Top}, {r.Left, r.Bottom}) + 1);
    TextOut(Canvas, HalfwayTruncated(poly[0], poly[1]), a);
    TextOut(Canvas, HalfwayTruncated(poly[1], poly[2]), b);
    TextOut(Canvas, HalfwayTruncated(poly[2], poly[3]), a);
    TextOut(Canvas, HalfwayTruncated(poly[3], poly[4]), b);
}

// The band around the line's cells: along their top corners out, their bottom corners back.
void PaintLineBand(QPainter& Canvas, const Tmapform& Map)
{
    const int count = std::clamp(Map.FLineCount, 0, int(Map.FLinePts.size()));
    if (count == 0)
        return;
    const int ax = Map.FViewX, ay = Map.FViewY, half = Map.HalfWidth();
    const TPoint first = Map.FLinePts[0], last = Map.FLinePts[std::size_t(count - 1)];
    QPolygon band;
    band << Map.CellLeftToScreen(first.x, first.y, ax, ay, half);
    for (int i = 0; i < count; ++i) {
        const TPoint p = Map.FLinePts[std::size_t(i)];
        band << Map.CellTopToScreen(p.x, p.y, ax, ay, half);
    }
    band << Map.CellRightToScreen(last.x, last.y, ax, ay, half);
    for (int i = count - 1; i >= 0; --i) {
        const TPoint p = Map.FLinePts[std::size_t(i)];
        band << Map.CellBottomToScreen(p.x, p.y, ax, ay, half);
    }
    band << band.front();
    Canvas.drawPolyline(band);
}

// The start circle, and for a trace short enough its length at the traced cell and a dot on
// every other cell of it.
void PaintTrace(QPainter& Canvas, const Tmapform& Map)
{
    const int ax = Map.FViewX, ay = Map.FViewY, half = Map.HalfWidth();
    const QPoint start = Map.CellCenterToScreen(Map.FSelRect.Left, Map.FSelRect.Top, ax, ay, half);
    EllipseInBox(Canvas, start.x() - 3, start.y() - 3, start.x() + 3, start.y() + 3);
    if (Map.FPathLen < 1 || Map.FPathLen > LongestDrawnTrace)
        return;
    const QString text = EditType == EditRoadtool ? QString::number(Map.FPathLen)
                                                  : QString("%1/%2").arg(Map.FPathLen).arg(Map.FPathLen2);
    // Only points the trace holds; FPathLen never exceeds them for a live trace.
    const int count = std::min(Map.FPathLen, Map.FTracePtCount);
    const QFontMetrics metrics = Canvas.fontMetrics();
    for (int i = 0; i < count; ++i) {
        const TPoint p = Map.FTracePts[std::size_t(i)];
        const QPoint c = Map.CellCenterToScreen(p.x, p.y, ax, ay, half);
        if (i == 0)
            TextOut(Canvas, c - QPoint(metrics.horizontalAdvance(text) / 2, metrics.height() / 2), text);
        else
            EllipseInBox(Canvas, c.x() - 2, c.y() - 2, c.x() + 2, c.y() + 2);
    }
}

bool ClosestTownsShown(const Tmapform& Map)
{
    return Map.FShowClosest && EditType == EditMaptiles && tileselectform
        && tileselectform->FTileset == PlaceKindBuildings && SelectedTile == PlaceTown;
}

void PaintClosestTowns(QPainter& Canvas, const Tmapform& Map)
{
    const QPoint anchor(Map.FSelRect.Left, Map.FSelRect.Top);
    // Off the map there is no cell to draw from.
    if (!InMap(anchor.x(), anchor.y()))
        return;
    const int ax = Map.FViewX, ay = Map.FViewY, half = Map.HalfWidth();
    const QPoint s = Map.CellTopToScreen(anchor.x(), anchor.y(), ax, ay, half);
    const TClosestTowns closest = FindClosestTowns(anchor);
    for (std::size_t k = 0; k < closest.Town.size(); ++k) {
        if (closest.Town[k] <= 0)
            continue;
        const TPoint town = Counties[std::size_t(closest.Town[k])].TownPos;
        const QPoint e = Map.CellTopToScreen(town.x, town.y, ax, ay, half);
        Canvas.drawLine(s, e);
        TextOut(Canvas, HalfwayTruncated(s, e), QString::number(closest.Dist[k]));
    }
}
} // namespace

Tselectcontrol::Tselectcontrol(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Tselectcontrol::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void Tselectcontrol::Paint(QPainter& Canvas)
{
    if (!mapform || !mainform)
        return;
    const Tmapform& map = *mapform;
    Canvas.setPen(PenColor);
    Canvas.setBrush(PenColor); // the dots and the start circle are filled
    if (EditType == EditSelectArea) {
        if (map.FSelState <= 0)
            return;
        if (SelectType == SelectRectangle)
            PaintRectangle(Canvas, map);
        else if (SelectType == SelectLine)
            PaintLineBand(Canvas, map);
        return;
    }
    if (EditType == EditPasteSpecial) {
        if (map.PasteSpecialClip().Valid && InMap(map.FCellX, map.FCellY))
            Canvas.drawPolyline(map.FSelPoly.data(), int(map.FSelPoly.size()));
    } else if (EditType == EditRoadtool || EditType == EditPathfinding) {
        if (map.FSelState > 0)
            PaintTrace(Canvas, map);
    } else if (ClosestTownsShown(map)) {
        PaintClosestTowns(Canvas, map);
    }
}

int CellDistance(QPoint A, QPoint B)
{
    const double dx = A.x() - B.x(), dy = A.y() - B.y();
    return int(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

TClosestTowns FindClosestTowns(QPoint P)
{
    struct Place {
        int Dist = NoTownDistance, County = 0;
    };
    std::array<Place, 3> places{};
    for (int d = 1; d < CountyRecords; ++d) {
        const Acounty& county = Counties[std::size_t(d)];
        const int e = county.Used ? ChebyshevDistance(P.x(), P.y(), county.TownPos.x, county.TownPos.y)
                                  : NoTownDistance;
        // Each test admits an equal distance: ties go to the later county.
        if (e <= places[0].Dist) {
            places[2] = places[1];
            places[1] = places[0];
            places[0] = {e, d};
        } else if (e <= places[1].Dist) {
            places[2] = places[1];
            places[1] = {e, d};
        } else if (e <= places[2].Dist) {
            places[2] = {e, d};
        }
    }
    TClosestTowns result;
    for (std::size_t k = 0; k < places.size(); ++k)
        if (places[k].Dist != NoTownDistance) {
            result.Town[k] = places[k].County;
            result.Dist[k] = places[k].Dist;
        }
    return result;
}
