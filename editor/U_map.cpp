/*
 * Sets up the map window: a paint box that copies the visible rectangle of MapBitmap, two hidden
 * image widgets for the cursor and brush previews, the popup menu and, from the first showing on,
 * a selection overlay laid exactly over the paint box. Paint-box presses and moves go to the
 * mouse-editing handlers as whole pixels, and arrow or WASD keys step the anchor cell diagonally
 * through ScrollToCell. FScrollX/FScrollY come from the anchor and half width in RecalcScroll, and
 * ScreenToCell reads them, so each paint and each scroll recalculates them before any hit test.
 * Preview bitmaps start filled with the key colour, so only what is drawn on them shows.
 */
#include "U_map.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "Colour.h"
#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map_geometry.h"
#include "U_paintbox.h"
#include "U_selectctl.h"
#include "U_tilesel.h"

Tmapform* mapform = nullptr;

namespace {
// Empty until SetCursorPosFunction stores a reader; CursorScreenPos checks it on every call.
TCursorPosFunction g_cursorPos;

// The previews' see-through colour, FF00FF.
QRgb PreviewKeyColour()
{
    return ColorFromBgr(0xFF00FF);
}

// Pen of the brush outline and the overlay, F0FBFF.
QColor OutlineColour()
{
    return QColor::fromRgb(ColorFromBgr(0xF0FBFF));
}
} // namespace

QPoint CursorScreenPos()
{
    return g_cursorPos ? g_cursorPos() : QCursor::pos();
}

void SetCursorPosFunction(TCursorPosFunction Function)
{
    g_cursorPos = std::move(Function);
}

Tmapform::Tmapform(QWidget* parent)
    : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::ToolNoIcons);
    setWindowTitle("Map");
    setFocusPolicy(Qt::StrongFocus);
    move(480, 154);

    mapbox = new TPaintBox(this);
    mapbox->OnPaint = [this](QPainter& p) { mapboxPaint(p); };
    mapbox->OnMouseDown = [this](QMouseEvent* e) {
        // Fractional positions are truncated to whole pixels before the cell hit test.
        mapboxMouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
        // The popup opens on every right press, also off the map, on the cell just recorded.
        if (e->button() == Qt::RightButton)
            ShowPopupMenu(e->globalPosition().toPoint());
    };
    mapbox->OnMouseMove = [this](QMouseEvent* e) {
        mapboxMouseMove(e->modifiers(), int(e->position().x()), int(e->position().y()));
    };
    // The paint box itself offers no context menu; the right-press branch above opens the popup
    // instead.
    mapbox->setContextMenuPolicy(Qt::NoContextMenu);

    overimage = new TImage(this);
    overimage->hide();
    brushimage = new TImage(this);
    brushimage->hide();
    PopupMenu1 = new QMenu(this);
    BuildPopupMenu();

    // Runs after the children exist, because it sets overimage's footprint Tag.
    FormCreate();
}

Tmapform::~Tmapform()
{
    FormDestroy();
}

void Tmapform::FormCreate()
{
    // 58 x 30 is one cell's box at scale 1, matching the 58/30 offsets of the projection helpers.
    CreateBitmap32(FOverBmp, 58, 30);
    FOverBmp.fill(PreviewKeyColour());
    // 290 x 150 is five cell boxes each way (5 x 58, 5 x 30), room for the 5 x 5 brush.
    CreateBitmap32(FBrushBmp, 290, 150);
    FBrushBmp.fill(PreviewKeyColour());
    overimage->Tag = 1;
    resize(1160, 900);
    FSelState = 0;
    FSelRect = TCellRect{};
}

void Tmapform::FormShow()
{
    // Tag makes this run once: later shows keep the overlay already made.
    if (Tag != 0)
        return;
    Tag = 1;
    FSelectCtl = new Tselectcontrol(this);
    // Same geometry as the paint box, so the overlay's screen points line up with paint-box
    // coordinates.
    FSelectCtl->setGeometry(mapbox->geometry());
    FSelectCtl->PenColor = OutlineColour();
    FSelectCtl->raise();
}

void Tmapform::FormDestroy()
{
    // The images and the overlay are children of the window and go with it; the bitmaps are
    // released here so nothing outlives the window's own data.
    FOverBmp = QImage();
    FBrushBmp = QImage();
}

void Tmapform::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void Tmapform::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mapbox->setGeometry(rect());
    // The overlay follows the paint box, which now fills the window.
    if (FSelectCtl)
        FSelectCtl->setGeometry(mapbox->geometry());
    // A new width moves the view's anchor on screen, and the outline with it.
    if ((EditType == 2 && FSelState != 0) || EditType == 4)
        RefreshSelectionOutline();
}

void Tmapform::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
    case Qt::Key_A: case Qt::Key_W: case Qt::Key_D: case Qt::Key_S:
        FormKeyDown(event->key(), event->modifiers());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---- View

int Tmapform::HalfWidth() const
{
    // Integer halving: a 1161-pixel-wide box gives 580.
    return mapbox->width() / 2;
}

void Tmapform::RecalcScroll()
{
    // The offset puts the anchor cell's box at x = half width, y = 0 on screen.
    const QPoint offset = ViewScrollOffset(FViewX, FViewY, HalfWidth(), MapScale);
    FScrollX = offset.x();
    FScrollY = offset.y();
}

QPoint Tmapform::ScreenToCell(QPoint P) const
{
    // Adds the scroll to reach a bitmap pixel, so FScrollX/FScrollY must match the current view.
    return BitmapPointToCell(P.x() + FScrollX, P.y() + FScrollY, MapScale);
}

QPoint Tmapform::ViewBoxOf(int cx, int cy) const
{
    return CellBoxOnScreen(cx, cy, FViewX, FViewY, HalfWidth(), MapScale);
}

// A cell's box is 58z wide and 30z tall, and the five helpers add fixed points of that box: left
// (0, 15z), top (29z, 0), right (58z, 15z), bottom (29z, 30z), centre (29z, 15z). At z = 2 the
// left point is the box's top-left plus (0, 30).
QPoint Tmapform::CellLeftToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const
{
    const int z = MapScale;
    return CellBoxOnScreen(x, y, AnchorX, AnchorY, Half, z) + QPoint(0, 15 * z);
}

QPoint Tmapform::CellTopToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const
{
    const int z = MapScale;
    return CellBoxOnScreen(x, y, AnchorX, AnchorY, Half, z) + QPoint(29 * z, 0);
}

QPoint Tmapform::CellRightToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const
{
    const int z = MapScale;
    return CellBoxOnScreen(x, y, AnchorX, AnchorY, Half, z) + QPoint(58 * z, 15 * z);
}

QPoint Tmapform::CellBottomToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const
{
    const int z = MapScale;
    return CellBoxOnScreen(x, y, AnchorX, AnchorY, Half, z) + QPoint(29 * z, 30 * z);
}

QPoint Tmapform::CellCenterToScreen(int x, int y, int AnchorX, int AnchorY, int Half) const
{
    const int z = MapScale;
    return CellBoxOnScreen(x, y, AnchorX, AnchorY, Half, z) + QPoint(29 * z, 15 * z);
}

void Tmapform::FormKeyDown(int Key, Qt::KeyboardModifiers)
{
    const int x = FViewX, y = FViewY;
    switch (Key) {
    case Qt::Key_Left: case Qt::Key_A:
        // Each key moves the anchor diagonally within 0..63; at (0, 10) Left is refused and, by
        // returning early, also skips the repaint.
        if (!(x > 0 && y < 63)) return;
        ScrollToCell(x - 1, y + 1);
        break;
    case Qt::Key_Up: case Qt::Key_W:
        if (!(x > 0 && y > 0)) return;
        ScrollToCell(x - 1, y - 1);
        break;
    case Qt::Key_Right: case Qt::Key_D:
        if (!(x < 63 && y > 0)) return;
        ScrollToCell(x + 1, y - 1);
        break;
    case Qt::Key_Down: case Qt::Key_S:
        // 53, not 63: the view stops where the map's bottom corner comes into sight.
        if (!(x < 63 && y < 53)) return;
        ScrollToCell(x + 1, y + 1);
        break;
    default:
        return;
    }
    // Repaints only after the anchor actually moved.
    mapbox->update();
}

void Tmapform::ScrollToCell(int x, int y)
{
    FViewX = x;
    FViewY = y;
    RecalcScroll();

    // The map moved under a still pointer, so the cell under it is recomputed from its current
    // screen position.
    const QPoint cell = ScreenToCell(mapbox->mapFromGlobal(CursorScreenPos()));
    const int cx = cell.x(), cy = cell.y();

    // With this tool and tile chosen, FSelRect's start cell follows the cell under the pointer;
    // the overlay repaints only when it changes.
    if (EditType == 0 && tileselectform && tileselectform->FTileset == 3 && SelectedTile == 4) {
        if (cx != FSelRect.Left || cy != FSelRect.Top) {
            FSelRect.Left = cx;
            FSelRect.Top = cy;
            if (FSelectCtl) FSelectCtl->update();
        }
    }
    if (EditType == 2) {
        // The outline is in screen points of the view: it follows the view also while the
        // pointer is off the map.
        if (FSelState == 1 && cx >= 0 && cx < 63 && cy >= 0 && cy < 63)
            SetSelectionEnd(cx, cy);
        else if (FSelState != 0)
            RefreshSelectionOutline();
    }
    // Needs the whole 5 x 5 square around the cell on the map: cx = 1 fails because cx - 2 = -1.
    // Mouse moves test the mask's extents instead.
    if (EditType == 3 && cx - 2 >= 0 && cx + 2 <= 63 && cy - 2 >= 0 && cy + 2 <= 63)
        PlaceBrushImage(cx, cy);
    if (EditType == 4) {
        // The target moves only when the clip fits there, but the outline is rebuilt from FSelRect
        // either way, because the view has moved.
        PlacePasteTarget(cx, cy);
        BuildRectOutline(QPoint(FSelRect.Left, FSelRect.Top), QPoint(FSelRect.Right, FSelRect.Bottom));
        if (FSelectCtl) FSelectCtl->update();
    }
}

void Tmapform::mapboxPaint(QPainter& Canvas)
{
    const QRect box = mapbox->rect();
    // Black shows wherever the box extends past the bitmap.
    Canvas.fillRect(box, Qt::black);
    if (!GraphicsReady())
        return;
    // Recomputed here because the width may have changed since the last scroll.
    RecalcScroll();
    // Only the part of the bitmap behind the box is drawn, straight from MapBitmap's pixels.
    const QPoint scroll(FScrollX, FScrollY);
    // With scroll (-100, 0), the source starts at bitmap x 0 and is drawn at screen x 100.
    const QRect source = box.translated(scroll).intersected(MapBitmap.rect());
    if (!source.isEmpty())
        Canvas.drawImage(source.topLeft() - scroll, MapBitmap, source);
    if (Tag != 0 && EditType == 2 && FSelState != 0 && FSelectCtl)
        FSelectCtl->update();
}

// ---- Cursor previews

void Tmapform::PlaceOverImage(int cx, int cy)
{
    const int z = MapScale;
    // Shifts 29z left per extra footprint cell: n = 3 at z = 1 moves it 58 pixels.
    overimage->move(ViewBoxOf(cx, cy) - QPoint(29 * z * (overimage->Tag - 1), 0));
}

void Tmapform::PlaceBrushImage(int cx, int cy)
{
    const int z = MapScale;
    // 116z and 60z are two cell widths and heights, moving the bitmap back from the centre cell to
    // its origin.
    brushimage->move(ViewBoxOf(cx, cy) - QPoint(116 * z, 60 * z));
}

void Tmapform::ResetOverBitmap(int Width, int Height)
{
    CreateBitmap32(FOverBmp, Width, Height);
    FOverBmp.fill(PreviewKeyColour());
}

void Tmapform::SetCursorTiles(int n, int Tile, int Scale, int TileSet)
{
    overimage->hide();
    overimage->Tag = n;
    // Size grows with footprint and scale: n = 2, Scale = 2 gives 232 x 120.
    ResetOverBitmap(58 * n * Scale, 30 * n * Scale);
    // An out-of-range tileset still shows a blank, key-coloured preview.
    if (TileSet >= 0 && TileSet < int(TileSets.size()))
        DrawObject(QPoint(0, 0), n, Tile, Scale, FOverBmp, TileSets[std::size_t(TileSet)].Data);
    overimage->SetPicture(FOverBmp, PreviewKeyColour());
    overimage->show();
    overimage->raise();
}

void Tmapform::SetCursorDomainLabel(int Domain, int Scale)
{
    overimage->hide();
    overimage->Tag = 1;
    ResetOverBitmap(58 * Scale, 30 * Scale);
    DrawDomainNumber(0, 0, Domain, Scale, true, FOverBmp);
    overimage->SetPicture(FOverBmp, PreviewKeyColour());
    overimage->show();
    overimage->raise();
}

// ---- Selection and brush

void Tmapform::SetBrush(const std::array<int, 25>& Mask, int Scale)
{
    FBrushMask = Mask;
    brushimage->hide();
    // The bitmap is sized by Scale, but the cells are drawn at MapScale.
    CreateBitmap32(FBrushBmp, 290 * Scale, 150 * Scale);
    FBrushBmp.fill(PreviewKeyColour());
    // Extents start inverted so the first set cell sets all four; an empty mask leaves min 4 above
    // max 0.
    FBrushMinX = 4;
    FBrushMinY = 4;
    FBrushMaxX = 0;
    FBrushMaxY = 0;
    // The mask is indexed dx * 5 + dy, column by column.
    for (int dy = 0; dy <= 4; ++dy)
        for (int dx = 0; dx <= 4; ++dx)
            if (FBrushMask[std::size_t(dx * 5 + dy)] == 1) {
                FBrushMinX = std::min(FBrushMinX, dx);
                FBrushMaxX = std::max(FBrushMaxX, dx);
                FBrushMinY = std::min(FBrushMinY, dy);
                FBrushMaxY = std::max(FBrushMaxY, dy);
                DrawBrushCell(dx, dy);
            }
    brushimage->SetPicture(FBrushBmp, PreviewKeyColour());
    brushimage->show();
}

void Tmapform::DrawBrushCell(int dx, int dy)
{
    // With width 290z, half is 145z - 29z = 116z, the left edge of cell (0, 0)'s box in the
    // bitmap.
    const int half = FBrushBmp.width() / 2 - 29 * MapScale;
    QPainter canvas(&FBrushBmp);
    canvas.setPen(OutlineColour());
    canvas.setBrush(OutlineColour());
    const QPoint left = CellLeftToScreen(dx, dy, 0, 0, half);
    const QPoint top = CellTopToScreen(dx, dy, 0, 0, half);
    const QPoint right = CellRightToScreen(dx, dy, 0, 0, half);
    const QPoint bottom = CellBottomToScreen(dx, dy, 0, 0, half);
    // Four lines join the box's edge midpoints into the cell's diamond outline.
    canvas.drawLine(left, top);
    canvas.drawLine(top, right);
    canvas.drawLine(right, bottom);
    canvas.drawLine(bottom, left);
}
