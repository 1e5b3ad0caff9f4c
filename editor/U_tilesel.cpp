#include "U_tilesel.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>

#include "Colour.h"
#include "ScreenPlacement.h"
#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_selectctl.h"

Ttileselectform* tileselectform = nullptr;

namespace {
// White is the frame bitmap's see-through colour.
QRgb FrameKeyColour()
{
    return ColorFromBgr(0xFFFFFF);
}

// The canvas frame-rectangle operation the frame was designed with: a one-pixel border along the
// inside of (Left, Top)-(Right, Bottom), whose right and bottom edges are exclusive.
void FrameRect(QImage& Bitmap, int Left, int Top, int Right, int Bottom, QRgb Colour)
{
    QPainter painter(&Bitmap);
    const QColor colour(Colour);
    const int w = Right - Left, h = Bottom - Top;
    painter.fillRect(Left, Top, w, 1, colour);
    painter.fillRect(Left, Bottom - 1, w, 1, colour);
    painter.fillRect(Left, Top, 1, h, colour);
    painter.fillRect(Right - 1, Top, 1, h, colour);
}

void InvalidateOverlay()
{
    if (mapform->FSelectCtl)
        mapform->FSelectCtl->update();
}
} // namespace

Ttileselectform::Ttileselectform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::SingleNoButtons);
    setWindowTitle("tileselectform");
    move(0, 386);
    SetClientSize(this, 416, 610, true);
    SheetView = new QScrollArea(this);
    SheetView->setFrameShape(QFrame::NoFrame);
    SheetView->setGeometry(rect());
    Image1 = new TPaintBox;
    Image1->resize(size());
    Image1->OnPaint = [this](QPainter& p) {
        p.fillRect(Image1->rect(), palette().window());
        p.drawImage(0, 0, Image1Picture);
    };
    Image1->OnMouseDown = [this](QMouseEvent* e) { Image1MouseDown(e); };
    SheetView->setWidget(Image1);
    // Over the sheet, so that it scrolls with it.
    frameImage = new TImage(Image1);
    frameImage->setGeometry(0, 0, 58, 30);
    frameImage->hide();
    FormCreate();
}

void Ttileselectform::FormCreate()
{
    CreateBitmap32(FFrameBmp, 58 * TileScale, 30 * TileScale);
    FFrameBmp.fill(FrameKeyColour());
    SelectedTile = 0;
    frameImage->Tag = 1;
    FTileset = 0;
}

void Ttileselectform::ShowTileset(int Group)
{
    if (Group < SheetBase || Group > SheetBuildings)
        return;
    FTileset = Group;
    Image1Picture = TileSheetImage(Group);
    Image1->resize(Image1Picture.size());
    FitToSheet();
    Image1->update();
    frameImage->hide();
}

void Ttileselectform::FitToSheet()
{
    // The sheet's size, within the screen: a larger sheet scrolls, its bars beside it.
    const QSize sheet = Image1->size();
    const QSize room = ClientRoomOnScreen(this);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SheetView);
    QSize client = sheet;
    if (sheet.height() > room.height())
        client.rwidth() += bar;
    if (sheet.width() > room.width())
        client.rheight() += bar;
    client = client.boundedTo(room);
    SetClientSize(this, client.width(), client.height(), true);
    SheetView->setGeometry(rect());
}

void Ttileselectform::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // The frame is known now.
    FitToSheet();
}

void Ttileselectform::SelectTile(int Item, int Scale)
{
    InvalidateOverlay();
    // Only the grid sheets hide the check box here; the other sheets' callers set it themselves.
    if (FTileset == SheetBase || FTileset == SheetRoads)
        mainform->cb_dist->hide();
    TSheetItem item;
    if (SheetItem(FTileset, Item, item) && SheetItemDrawable(item))
        SelectItem(item, Scale, FTileset == SheetBase || FTileset == SheetRoads);
    frameImage->show();
}

void Ttileselectform::Image1MouseDown(QMouseEvent* Event)
{
    PickAt(int(Event->position().x()), int(Event->position().y()), TileScale);
}

void Ttileselectform::PickAt(int X, int Y, int Scale)
{
    InvalidateOverlay();
    mainform->cb_dist->hide();
    // A place without an item, or one whose tiles the set lacks, keeps the previous selection.
    TSheetItem item;
    if (SheetItem(FTileset, SheetItemAt(FTileset, X, Y, Scale), item) && SheetItemDrawable(item))
        SelectItem(item, Scale, false);
    frameImage->show();
}

void Ttileselectform::SelectItem(const TSheetItem& Item, int Scale, bool ForceFrame)
{
    if (ForceFrame || frameImage->Tag != Item.Footprint)
        SetFrameSize(Scale, Item.Footprint);
    SelectedTile = Item.Item;
    if (FTileset == SheetBase || FTileset == SheetRoads)
        MarkGridTile(SheetColumns, Item.Item, Scale);
    else
        MarkAt(Item.Place.x() * Scale, Item.Place.y() * Scale, Item.Item);
    SheetView->ensureWidgetVisible(frameImage, 0, 0);
    mapform->SetCursorTiles(Item.Footprint, Item.FirstTile, MapScale, Item.TileSet);
    if (FTileset == SheetBuildings && Item.Item == BuildingTownItem) {
        // The town shows where its closest towns lie.
        if (mapform->FSelectCtl)
            mapform->FSelectCtl->show();
        mainform->cb_dist->show();
    }
}

void Ttileselectform::MarkGridTile(int Columns, int Item, int Scale)
{
    frameImage->move((Item % Columns) * 58 * Scale, (Item / Columns) * 30 * Scale);
    setWindowTitle(QStringLiteral("Tile Nr: %1").arg(Item));
}

void Ttileselectform::MarkAt(int Left, int Top, int Item)
{
    frameImage->move(Left, Top);
    setWindowTitle(QString::number(Item));
}

void Ttileselectform::SetFrameSize(int Scale, int Size)
{
    const int w = 58 * Size * Scale, h = 30 * Size * Scale;
    CreateBitmap32(FFrameBmp, w, h);
    FFrameBmp.fill(FrameKeyColour());
    FrameRect(FFrameBmp, 0, 0, w - 1, h - 1, ColorFromBgr(0x00FFFF)); // yellow
    frameImage->Tag = Size;
    frameImage->SetPicture(FFrameBmp, FrameKeyColour());
}

void Ttileselectform::FormShortCut(int, bool& Handled)
{
    // Keys are never consumed here.
    Handled = false;
}
