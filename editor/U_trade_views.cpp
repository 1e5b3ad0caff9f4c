// The trade-route window's two overviews of the current map, the cell under the pointer in each,
// and the painting of the overview with the AI labels.
#include "U_trade.h"

#include <QFontMetrics>
#include <QPainter>

#include "Colour.h"
#include "Fonts.h"
#include "U_df.h"
#include "U_paintbox.h"

namespace {
// These colours are stored in blue-green-red order and pass through ColorFromBgr before use.
constexpr std::uint32_t BorderColour = 0xF0FBFF, TradeGreen = 0x008000, AIGreen = 0x90EE90;
constexpr std::uint32_t GridTown = 0xC0C0C0, GridRoad = 0x808080;
constexpr std::uint32_t DiamondTown = 0x4F4F2F, DiamondRoad = 0x3F85CD, DiamondTraderTown = 0x00FFFF;
constexpr int GridLabelPoints = 12, DiamondLabelPoints = 10;

// Rounds toward minus infinity, so a pixel left of or above the origin gives a negative cell. For
// example, FloorDiv(-1, 6) gives q = 0, which becomes -1 because the remainder is nonzero and the
// signs differ.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The exact comparison means a town cell carrying any other flag bit is not plain.
bool IsPlainTown(int x, int y)
{
    return MapCells.Flags[x][y] == FlagTown;
}

// Text on a solid background with its top-left at At.
void DrawSolidText(QPainter& Canvas, QPoint At, const QString& Text, int Points, QRgb Colour, QRgb Background)
{
    Canvas.setFont(ProgramFont(Points));
    const QFontMetrics metrics = Canvas.fontMetrics();
    // The background box is the text's advance wide and one line high.
    Canvas.fillRect(QRect(At, QSize(metrics.horizontalAdvance(Text), metrics.height())), QColor(Background));
    Canvas.setPen(QColor(Colour));
    // drawText places text by its baseline, so the ascent is added to put the text's top at At.
    Canvas.drawText(At + QPoint(0, metrics.ascent()), Text);
}

// The town anchor of County, or false for county 0, a number without a record or no town.
bool TownAnchor(int County, QPoint& Anchor)
{
    if (County <= 0 || County >= CountyRecords)
        return false;
    const TPoint town = Counties[std::size_t(County)].TownPos;
    // A town position outside the map counts as no town.
    if (!InMap(town.x, town.y))
        return false;
    Anchor = QPoint(town.x, town.y);
    return true;
}
} // namespace

// For example, with CellPx 6, pixel (13, 5) gives cell (2, 0).
QPoint GridViewCell(QPoint Pixel, int CellPx)
{
    return {FloorDiv(Pixel.x(), CellPx), FloorDiv(Pixel.y(), CellPx)};
}

// With CellPx 6 (h = 3), pixel (200, 15) gives across 2 and down 5. The odd difference lowers down
// to 4, giving cell (3, 1), whose bitmap pixels are (66, 4) and (66, 5). The parity test uses != 0
// because % is -1 for odd negatives.
QPoint DiamondViewCell(QPoint Pixel, int CellPx)
{
    const int h = CellPx / 2;
    const int across = FloorDiv(Pixel.x(), h) - 64; // x - y
    int down = FloorDiv(Pixel.y(), h);              // x + y, or one more on a cell's lower row
    // x - y and x + y are both even or both odd; the lower row of a cell breaks that.
    if ((across - down) % 2 != 0)
        --down;
    return {(down + across) / 2, (down - across) / 2};
}

void Ttraderform::ClearView()
{
    FViewBmp.fill(Qt::black);
}

void Ttraderform::DrawGridView()
{
    CreateBitmap32(FViewBmp, MapSize, MapSize);
    ClearView();
    const int trader = SelectedTrader();
    const int start = SelectedStartDomain();
    // The start county and both AI picks take the start's palette colour. With no start selected,
    // nothing counts as picked.
    const auto picked = [&](int d) { return start != 0 && (d == start || d == FAIPick1 || d == FAIPick2); };
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const int d = MapCells.Domain[x][y];
            const int f = MapCells.Flags[x][y];
            QRgb colour = qRgb(0, 0, 0);
            // The last column and row are never compared: the map's rim draws no border.
            if ((x < 62 && MapCells.Domain[x + 1][y] != d) || (y < 62 && MapCells.Domain[x][y + 1] != d))
                colour = ColorFromBgr(BorderColour);
            else if (d != 0 && FMode == 1)
                colour = ColorFromBgr(TradeGreen);
            else if (d != 0 && FMode == 2)
                colour = picked(d) ? DomainPaletteColor(start) : ColorFromBgr(AIGreen);
            // The later tests override earlier ones: a road bit wins over the town colour. The
            // trader test needs an exact town flag, so a town carrying a road bit is never
            // trader-coloured.
            if (f == FlagTown)
                colour = ColorFromBgr(GridTown);
            if (f & FlagRoad)
                colour = ColorFromBgr(GridRoad);
            // The trader town uses palette entry trader + 8, e.g. entry 11 for trader 3.
            if (FMode == 1 && trader != 0 && f == FlagTown && TownHasTrader(d, trader))
                colour = DomainPaletteColor(trader + 8);
            FViewBmp.setPixel(x, y, colour);
        }
    PaintBox1->update();
}

// Draws two vertically stacked bitmap pixels per cell, at (x - y + MapSize, x + y) and one row
// below, on a bitmap twice the map's size each way. Cells of no county stay black.
void Ttraderform::DrawDiamondView()
{
    CreateBitmap32(FViewBmp, 2 * MapSize, 2 * MapSize);
    ClearView();
    const int trader = SelectedTrader();
    const int start = SelectedStartDomain();
    const int season = SelectedSeason();
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const int d = MapCells.Domain[x][y];
            if (d == DomainNone || d == DomainNoMansLand)
                continue;
            const int f = MapCells.Flags[x][y];
            QRgb colour = DomainColor(d, DomainColorScheme);
            if (FMode == 2 && start != 0 && (d == start || d == FAIPick1 || d == FAIPick2))
                colour = DomainColor(start, DomainColorScheme);
            else if (FMode == 3)
                colour = ColorFromBgr(ClimateColors[std::size_t(ClimateClass(d, season))]);
            // Mode 3 shows only climate colours; towns and roads are not marked.
            if (FMode != 3) {
                if (f == FlagTown)
                    colour = ColorFromBgr(DiamondTown);
                if (f & FlagRoad)
                    colour = ColorFromBgr(DiamondRoad);
                if (FMode == 1 && trader != 0 && IsPlainTown(x, y) && TownHasTrader(d, trader))
                    colour = ColorFromBgr(DiamondTraderTown);
            }
            // The smallest column is 1, reached at cell (0, MapSize - 1), and the lowest row is 2
            // * MapSize - 1, so every pixel fits.
            FViewBmp.setPixel(x - y + MapSize, x + y, colour);
            FViewBmp.setPixel(x - y + MapSize, x + y + 1, colour);
        }
    PaintBox1->update();
}

bool Ttraderform::GridViewShown() const
{
    // The bitmap width tells which view was drawn last: MapSize for grid, 2 * MapSize for diamond.
    return FViewBmp.width() == MapSize;
}

QPoint Ttraderform::CellAt(QPoint Pixel) const
{
    return GridViewShown() ? GridViewCell(Pixel, FCellPx) : DiamondViewCell(Pixel, FCellPx);
}

void Ttraderform::DrawGridLabel(QPainter& Canvas, int County, const QString& Text)
{
    QPoint town;
    if (!TownAnchor(County, town))
        return;
    // The label's top-left is the town cell's top-left corner on screen, with white text on black.
    DrawSolidText(Canvas, town * FCellPx, Text, GridLabelPoints, qRgb(255, 255, 255), qRgb(0, 0, 0));
}

void Ttraderform::DrawDiamondLabel(QPainter& Canvas, int County, const QString& Text)
{
    QPoint town;
    if (!TownAnchor(County, town))
        return;
    const int h = FCellPx / 2;
    // The label sits at the town's diamond pixel scaled by h, moved 4 pixels left. For example,
    // with FCellPx 6 town (10, 4) gives x = (6 + MapSize) * 3 - 4 and y = 42.
    const QPoint at((town.x() - town.y() + MapSize) * h - 4, (town.x() + town.y()) * h);
    DrawSolidText(Canvas, at, Text, DiamondLabelPoints, DomainColor(SelectedStartDomain(), DomainColorScheme),
                  qRgb(255, 255, 255));
}

void Ttraderform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), Qt::black);
    // Nothing is drawn before graphics are ready, while the window is hidden, or before any view
    // has been drawn.
    if (!GraphicsReady() || !isVisible() || FViewBmp.width() < 1)
        return;
    // The bitmap is stretched to fill the whole paint box.
    Canvas.drawImage(PaintBox1->rect(), FViewBmp);
    const int start = SelectedStartDomain();
    if (FMode != 2 || start == 0)
        return;
    const bool grid = GridViewShown();
    // The start is labelled "S" and the picks "1" and "2". A pick of 0 draws nothing, because
    // TownAnchor rejects it.
    for (const auto& [county, text] : {std::pair{start, "S"}, std::pair{FAIPick1, "1"}, std::pair{FAIPick2, "2"}}) {
        if (grid)
            DrawGridLabel(Canvas, county, QString::fromLatin1(text));
        else
            DrawDiamondLabel(Canvas, county, QString::fromLatin1(text));
    }
}
