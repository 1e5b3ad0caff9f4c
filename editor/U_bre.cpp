/*
 * Builds the brush editor window: a button panel above a paint box whose paint and mouse callbacks
 * read and write FBrushCells. A click changes one cell and repaints, and Clear zeroes the array.
 * Set as Brush switches the main window to the brush edit type, then hands it the array. Arrow
 * keys caught by the key preview go on to the map window.
 */
#include "U_bre.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Controls.h"
#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_keypreview.h"
#include "U_main.h"
#include "U_paintbox.h"

Tbreditform* breditform = nullptr;

namespace {
constexpr int GridCells = 5;
constexpr int CellPixels = 30;
} // namespace

Tbreditform::Tbreditform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::ToolWithClose);
    setWindowTitle("Brush Editor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(25);
    bt_set = new QPushButton("Set as Brush", Panel1);
    // Designed 75 wide; as wide as its caption needs at the window's font, "Clear" moved along.
    bt_set->setGeometry(1, 2, std::max(75, bt_set->sizeHint().width()), 22);
    bt_clr = new QPushButton("Clear", Panel1);
    bt_clr->setGeometry(bt_set->geometry().right() + 7, 2, 39, 22);
    connect(bt_set, &QPushButton::clicked, this, [this] { bt_setClick(); });
    connect(bt_clr, &QPushButton::clicked, this, [this] { bt_clrClick(); });
    layout->addWidget(Panel1);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    layout->addWidget(PaintBox1, 1);
    // The client is 150 wide and the panel's height plus 151 tall, so the paint box below the
    // panel holds five 30-pixel columns and rows.
    SetClientSize(this, 150, Panel1->height() + 151, false);
    InstallKeyPreview(this, [this](int Key, bool& Handled) { FormShortCut(Key, Handled); });
}

void Tbreditform::PaintBox1Paint(QPainter& Canvas)
{
    if (!isVisible())
        return;
    const QRect box = PaintBox1->rect();
    Canvas.fillRect(box, Qt::white);
    Canvas.setPen(Qt::black);
    // This draws four inner lines each way, at 30, 60, 90 and 120 pixels; the white fill alone
    // marks the outer edge.
    for (int k = 1; k < GridCells; ++k) {
        Canvas.drawLine(k * CellPixels, 0, k * CellPixels, box.height() - 1);
        Canvas.drawLine(0, k * CellPixels, box.width() - 1, k * CellPixels);
    }
    // Column c and row r are read at c*5 + r, so cell (2,3) is index 13 and fills the square at
    // (60,90).
    for (int c = 0; c < GridCells; ++c)
        for (int r = 0; r < GridCells; ++r)
            if (FBrushCells[std::size_t(c * GridCells + r)] == 1)
                Canvas.fillRect(c * CellPixels, r * CellPixels, CellPixels, CellPixels, Qt::black);
}

void Tbreditform::PaintBox1MouseDown(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    // The paint box reaches beyond the grid; c*5 + r of a column or row 5 would alias another
    // cell of the brush, so such a click is ignored.
    if (p.x() < 0 || p.y() < 0)
        return;
    // Integer division picks the cell: a click at (95,40) is column 3, row 1, index 16.
    const int c = p.x() / CellPixels, r = p.y() / CellPixels;
    if (c >= GridCells || r >= GridCells)
        return;
    int& cell = FBrushCells[std::size_t(c * GridCells + r)];
    // Any other button leaves the cell as it is but still repaints.
    if (Event->button() == Qt::LeftButton)
        cell = 1;
    else if (Event->button() == Qt::RightButton)
        cell = 0;
    PaintBox1->update();
}

void Tbreditform::bt_setClick()
{
    // Setting the index runs the edit-type switch, as a click on the radio would.
    if (mainform->rd_editt->ItemIndex() != EditBrushes)
        mainform->rd_editt->SetItemIndex(EditBrushes);
    // The edit type is switched before the brush is handed over.
    mainform->SetCurrentBrush(FBrushCells);
}

void Tbreditform::bt_clrClick()
{
    // This zeroes only the editor's own cells; the main window's brush changes only through Set as
    // Brush.
    FBrushCells.fill(0);
    PaintBox1->update();
}

void Tbreditform::FormShortCut(int Key, bool& Handled)
{
    ForwardArrowKeysToMap(Key, Handled);
}
