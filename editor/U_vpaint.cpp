#include "U_vpaint.h"

#include <QMouseEvent>
#include <QPainter>

#include "Colour.h"
#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Tvpaintform* vpaintform = nullptr;

namespace {
constexpr int BytePixels = 4;  // each outside-map byte is a 4 x 4 square

// The outside-map byte under a paint-box position; false outside the picture.
bool ByteAt(QPoint Pos, int& X, int& Y)
{
    if (Pos.x() < 0 || Pos.y() < 0)
        return false;
    X = Pos.x() / BytePixels;
    Y = Pos.y() / BytePixels;
    return X < OutlineWidth && Y < OutlineHeight;
}

// The painted value a click makes of v: left turns sea into land, right land into sea.
int ClickedValue(Qt::MouseButton Button, int v)
{
    if (Button == Qt::LeftButton) {
        if (v == 4) return 3;
        if (v == 9) return 2;
    } else if (Button == Qt::RightButton) {
        if (v == 2) return 9;
        if (v == 3) return 4;
    }
    return -1;
}
} // namespace

Tvpaintform::Tvpaintform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::SingleSystemMenu);
    setWindowTitle("vpaintform");
    move(0, 0);
    SetClientSize(this, 260, 535, true);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setGeometry(0, 0, 260, 516);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    PaintBox1->OnMouseMove = [this](QMouseEvent* e) { PaintBox1MouseMove(e); };
    StatusBar1 = new TStatusBar({50, 50, 50}, this);
    StatusBar1->setGeometry(0, 516, 260, 19);
}

void Tvpaintform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), palette().window());
    if (!isVisible())
        return;
    for (int X = 0; X < OutlineWidth; ++X)
        for (int Y = 0; Y < OutlineHeight; ++Y)
            Canvas.fillRect(X * BytePixels, Y * BytePixels, BytePixels, BytePixels,
                            QColor(ColorFromBgr(PalColors[OutsideMap[X][Y]])));
}

void Tvpaintform::PaintBox1MouseDown(QMouseEvent* Event)
{
    int X = 0, Y = 0;
    if (!ByteAt(Event->position().toPoint(), X, Y))
        return;
    // Every click on the picture counts as a change of the ext file, even one that changes no byte.
    MarkExtDirty(CurrentMap);
    const int Value = ClickedValue(Event->button(), OutsideMap[X][Y]);
    if (Value >= 0)
        SetOutsideValue(Value, X, Y, CurrentMap);
    PaintBox1->repaint();
}

void Tvpaintform::PaintBox1MouseMove(QMouseEvent* Event)
{
    int X = 0, Y = 0;
    if (!ByteAt(Event->position().toPoint(), X, Y))
        return;
    StatusBar1->SetPanelText(0, QString("X: %1").arg(X));
    StatusBar1->SetPanelText(1, QString("Y: %1").arg(Y));
}
