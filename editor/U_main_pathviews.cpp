// The Check menu's hidden path-finding views: the cost matrices and the distance field printed
// onto the map picture, the shortest way between two fixed cells, and each town's road cell.
// The numbers stay in the picture until it is rendered again; no map data changes.
#include "U_main.h"

#include <QPainter>

#include "U_checks.h"
#include "U_df_files.h"
#include "U_df_labels.h"
#include "U_df_model.h"
#include "U_df_path.h"
#include "U_df_render.h"
#include "U_map.h"
#include "U_paintbox.h"

namespace {
constexpr QRgb White = 0xFFFFFFFF;
// The fixed cells of the shortest-way view.
constexpr TPoint WayStart{4, 12}, WayEnd{13, 28};
constexpr int WayMarkLimit = 150;
// The canvas's own font, which the way marks are written in.
constexpr int CanvasFontPoints = 8;

// Every cell's entry of Matrix (index y*64 + x) in white, centred in the cell's box.
template <typename Matrix>
void PrintMatrix(const Matrix& Values, int Scale)
{
    if (MapBitmap.isNull())
        return;
    QPainter canvas(&MapBitmap);
    canvas.setBrush(Qt::NoBrush);
    canvas.setFont(LabelFont(2 * Scale + 6));
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const QPoint box = CellBoxOrigin(x, y, Scale);
            PaintCellText(canvas, box.x(), box.y(), Scale, QString::number(int(Values[std::size_t(CellIndex(x, y))])), White);
        }
}

void RepaintMap()
{
    mapform->mapbox->update();
}
} // namespace

void Tmainform::ShowMoveMatrix(int Scale)
{
    PrintMatrix(MoveMatrix, Scale);
    RepaintMap();
}

void Tmainform::ShowDistMatrix(int Scale)
{
    PrintMatrix(DistMatrix, Scale);
    RepaintMap();
}

void Tmainform::MoveMatrix1Click()
{
    if (!MapLoaded)
        return;
    ShowMoveMatrix(MapScale);
}

void Tmainform::DistMatrix1Click()
{
    if (!MapLoaded)
        return;
    ShowDistMatrix(MapScale);
}

void Tmainform::ShrtPath1Click()
{
    if (!MapLoaded)
        return;
    // From the planes alone: the blacksmith costs are gone until the next recompute.
    BuildMoveMatrix();
    BuildDistances(MoveMatrix, WayStart.x, WayStart.y, false);
    int offRoad = 0;
    const int n = TraceShortest(WayEnd.x, WayEnd.y, offRoad);
    if (n >= 1 && n < WayMarkLimit && !MapBitmap.isNull()) {
        QPainter canvas(&MapBitmap);
        canvas.setBrush(Qt::NoBrush);
        canvas.setFont(LabelFont(CanvasFontPoints));
        for (int i = 0; i < n; ++i) {
            const TPoint p = PathPoints[std::size_t(i)];
            const QPoint box = CellBoxOrigin(p.x, p.y, MapScale);
            PaintCellText(canvas, box.x(), box.y(), MapScale, QStringLiteral("o"), White);
        }
    }
    RepaintMap();
}

void Tmainform::ownAdjroadpos1Click()
{
    if (!MapLoaded)
        return;
    ShowReport(TownRoadCellLines(), false);
}

void Tmainform::RoadMoveMatrix1Click()
{
    if (!MapLoaded)
        return;
    PrintMatrix(RoadMoveMatrix, MapScale);
    RepaintMap();
}

void Tmainform::RDistM1Click()
{
    if (!MapLoaded)
        return;
    BuildDistances(RoadMoveMatrix, WayStart.x, WayStart.y, false);
    ShowDistMatrix(MapScale);
}
