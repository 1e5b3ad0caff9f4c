/*
 * A tool window that draws the current map into FWorkBmp, sized to the paint box, in one of three
 * views, and paints that bitmap with the pointer's raw position in the status bar. DrawVertMap and
 * DrawDomMap clear FWorkBmp and redraw it from the map planes. DrawEdgeMap draws the Dommap first,
 * derives its edges in FEdgeBmp, then copies that back into FWorkBmp. None of the draw methods
 * schedules a repaint.
 */
#include "U_vert.h"

#include <QMouseEvent>
#include <QPainter>

#include "Colour.h"
#include "Random.h"
#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Tvertform* vertform = nullptr;

namespace {
constexpr int ClientWidth = 160, ClientHeight = 296, StatusHeight = 19;
constexpr QRgb Black = 0xFF000000;

// Indexes PalColors directly; the entry is converted from blue-green-red order.
QRgb PalColor(int Index)
{
    return ColorFromBgr(PalColors[std::size_t(Index)]);
}

// Writes Colour at (x, y) when that lies in the picture.
void PutPixel(QImage& Bitmap, int x, int y, QRgb Colour)
{
    // Pixels that fall outside the picture are dropped, so a projection wider than the paint box
    // is clipped.
    if (x >= 0 && y >= 0 && x < Bitmap.width() && y < Bitmap.height())
        Bitmap.setPixel(x, y, Colour);
}

// The pixel at (x, y) of a picture that holds it.
QRgb PixelAt(const QImage& Bitmap, int x, int y)
{
    // This reads the scan line as 32-bit pixels with no bounds check. It relies on CreateBitmap32
    // and on the caller keeping x and y inside.
    return reinterpret_cast<const QRgb*>(Bitmap.constScanLine(y))[x];
}
} // namespace

Tvertform::Tvertform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::SingleSystemMenu);
    setWindowTitle("Test");
    move(0, 0);
    SetClientSize(this, ClientWidth, ClientHeight, true);
    // Fixed geometry, so the views have the paint box's size before the window is first shown.
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setGeometry(0, 0, ClientWidth, ClientHeight - StatusHeight);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseMove = [this](QMouseEvent* e) { PaintBox1MouseMove(e); };
    StatusBar1 = new TStatusBar({50, 50, 50}, this);
    StatusBar1->setGeometry(0, ClientHeight - StatusHeight, ClientWidth, StatusHeight);
    FormCreate();
}

void Tvertform::FormCreate()
{
    FWorkBmp = QImage();
    FEdgeBmp = QImage();
}

void Tvertform::PaintBox1Paint(QPainter& Canvas)
{
    // The window colour shows wherever the bitmap is smaller than the box or not yet drawn.
    Canvas.fillRect(PaintBox1->rect(), palette().window());
    Canvas.drawImage(0, 0, FWorkBmp);
}

void Tvertform::PaintBox1MouseMove(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    StatusBar1->SetPanelText(0, QStringLiteral("X: %1").arg(p.x()));
    StatusBar1->SetPanelText(1, QStringLiteral("y: %1").arg(p.y()));
}

void Tvertform::ClearWorkBitmap()
{
    CreateBitmap32(FWorkBmp, PaintBox1->width(), PaintBox1->height());
    FWorkBmp.fill(Black);
}

void Tvertform::DrawVertMap()
{
    ClearWorkBitmap();
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const QRgb colour = PalColor(MapCells.Flags[x][y] == FlagSea ? 4 : 3);
            // The half-scale projection of the outside map: the middle diagonal takes three rows.
            const int column = (x - y) / 2 + 32, s = x + y;
            if (s < 64) {
                PutPixel(FWorkBmp, column, s, colour);
            } else if (s == 64) {
                for (int row = 64; row <= 66; ++row)
                    PutPixel(FWorkBmp, column, row, colour);
            } else {
                PutPixel(FWorkBmp, column, s + 2, colour);
            }
        }
    // The guard keeps the reads of columns 1 and 63 and the write of column 64 inside the bitmap.
    if (FWorkBmp.width() > 64 && FWorkBmp.height() > 64) {
        FWorkBmp.setPixel(0, 64, FWorkBmp.pixel(1, 64));
        FWorkBmp.setPixel(64, 64, FWorkBmp.pixel(63, 64));
    }
}

void Tvertform::DrawDomMap()
{
    ClearWorkBitmap();
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const int domain = MapCells.Domain[x][y];
            // Cells of county 0 and no man's land stay black.
            if (domain == 0 || domain == DomainNoMansLand)
                continue;
            const QRgb colour = DomainPaletteColor(domain);
            // For example, cell (0, 40) maps to column -8 and is dropped by PutPixel.
            PutPixel(FWorkBmp, x - y + 32, x + y, colour);
            PutPixel(FWorkBmp, x - y + 32, x + y + 1, colour);
        }
}

void Tvertform::DrawEdgeMap()
{
    DrawDomMap();
    // The size is read after DrawDomMap, so FEdgeBmp matches the freshly cleared FWorkBmp.
    const int w = FWorkBmp.width(), h = FWorkBmp.height();
    CreateBitmap32(FEdgeBmp, w, h);
    FEdgeBmp.fill(Black);
    const QRgb edge = PalColor(63), rim = PalColor(10);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb here = PixelAt(FWorkBmp, x, y);
            // Black, the background, counts as a colour like any other.
            const bool boundary = (x < w - 1 && here != PixelAt(FWorkBmp, x + 1, y))
                || (y < h - 1 && here != PixelAt(FWorkBmp, x, y + 1));
            // A boundary pixel gets palette 63, and its eight neighbours that are not yet edge get
            // palette 10. A neighbour later in the scan can still turn into an edge.
            if (boundary) {
                FEdgeBmp.setPixel(x, y, edge);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < w && ny < h
                            && PixelAt(FEdgeBmp, nx, ny) != edge)
                            FEdgeBmp.setPixel(nx, ny, rim);
                    }
            } else if (PixelAt(FEdgeBmp, x, y) != rim && here != Black) {
                // County pixels that are neither boundary nor already rim get PalColor(11 +
                // Random(2)). The background stays black because FEdgeBmp starts black.
                FEdgeBmp.setPixel(x, y, PalColor(11 + Random(2)));
            }
        }
    // The edge picture replaces the Dommap as the shown view. FEdgeBmp keeps its own copy.
    FWorkBmp = FEdgeBmp.copy();
}
