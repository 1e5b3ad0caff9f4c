#include "U_minimap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_keypreview.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Tminform* minform = nullptr;

namespace {
constexpr int CellPixels = 4;

// The cell under paint-box point P; false when P is off the 64 x 64 cells (a held button
// reports points outside the window too).
bool CellAt(QPoint P, int& x, int& y)
{
    if (P.x() < 0 || P.y() < 0)
        return false;
    x = P.x() / CellPixels;
    y = P.y() / CellPixels;
    return InMap(x, y);
}

QString CellReadout(int x, int y)
{
    return QStringLiteral("X:%1 Y:%2").arg(x).arg(y);
}

QString PlanesReadout(int Flags, int TileSet, int Tile, int Part, int Value, int Domain)
{
    return QStringLiteral("M0: %1 M1: %2 M2: %3 M3: %4 M4: %5 M5: %6")
        .arg(Flags)
        .arg(TileSet)
        .arg(Tile)
        .arg(Part)
        .arg(Value)
        .arg(Domain);
}
} // namespace

Tminform::Tminform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::ToolNoIcons);
    setWindowTitle("Minimap");
    move(480, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setFixedSize(MapSize * CellPixels, MapSize * CellPixels);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    PaintBox1->OnMouseMove = [this](QMouseEvent* e) { PaintBox1MouseMove(e); };
    layout->addWidget(PaintBox1);
    StatusBar1 = new TStatusBar({50, 300}, this);
    // Client 256 x 275 as designed, where the readouts of the widest cell fit on the bar's one
    // line; else the cell panel widens and the planes panel takes a second line: the picture
    // keeps its 256 x 256.
    const int side = MapSize * CellPixels;
    StatusBar1->FitPanelTo(0, CellReadout(MapSize - 1, MapSize - 1));
    StatusBar1->WrapLastPanel(PlanesReadout(255, 255, 255, 255, 255, 255), side);
    layout->addWidget(StatusBar1);
    SetClientSize(this, side, side + StatusBar1->height(), false);
    InstallKeyPreview(this, [this](int Key, bool& Handled) { FormShortCut(Key, Handled); });
}

void RefreshMinimap()
{
    if (minform)
        minform->PaintBox1->update();
}

void Tminform::PaintBox1Paint(QPainter& Canvas)
{
    // No test for loaded data: before a map is loaded every cell shows county 0's colour.
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            Canvas.fillRect(x * CellPixels, y * CellPixels, CellPixels, CellPixels,
                            QColor::fromRgb(DomainColor(MapCells.Domain[x][y], DomainColorScheme)));
}

void Tminform::PaintBox1MouseDown(QMouseEvent* Event)
{
    int x = 0, y = 0;
    if (!CellAt(Event->position().toPoint(), x, y))
        return;
    mapform->ScrollToCell(x, y);
    mapform->mapbox->repaint();
}

void Tminform::PaintBox1MouseMove(QMouseEvent* Event)
{
    int x = 0, y = 0;
    if (!CellAt(Event->position().toPoint(), x, y)) {
        StatusBar1->SetPanelText(0, QString());
        StatusBar1->SetPanelText(1, QString());
        return;
    }
    StatusBar1->SetPanelText(0, CellReadout(x, y));
    StatusBar1->SetPanelText(1, PlanesReadout(MapCells.Flags[x][y], MapCells.TileSet[x][y], MapCells.Tile[x][y],
                                              MapCells.Part[x][y], MapCells.Value[x][y], MapCells.Domain[x][y]));
}

void Tminform::FormShortCut(int Key, bool& Handled)
{
    ForwardArrowKeysToMap(Key, Handled);
}
