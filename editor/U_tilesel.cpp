#include "U_tilesel.h"

#include <QMouseEvent>
#include <QPainter>

#include "U_df.h"
#include "U_formstyle.h"
#include "U_image.h"
#include "U_paintbox.h"

Ttileselectform* tileselectform = nullptr;

Ttileselectform::Ttileselectform(QWidget* parent) : QWidget(parent, FormBorder::SingleNoButtons)
{
    setWindowTitle("tileselectform");
    move(0, 386);
    SetClientSize(this, 416, 610, true);
    Image1 = new TPaintBox(this);
    Image1->setGeometry(rect());
    Image1->OnPaint = [this](QPainter& p) {
        p.fillRect(Image1->rect(), palette().window());
        p.drawImage(0, 0, Image1Picture);
    };
    Image1->OnMouseDown = [this](QMouseEvent* e) { Image1MouseDown(e); };
    frameImage = new TImage(this);
    frameImage->setGeometry(0, 0, 58, 30);
    frameImage->hide();
    FormCreate();
}

void Ttileselectform::FormCreate()
{
    CreateBitmap32(FFrameBmp, 58 * TileScale, 30 * TileScale);
    SelectedTile = 0;
    frameImage->Tag = 1;
    FTileset = 0;
}

void Ttileselectform::ShowTileset(int)
{
    // TODO(tile palette): show the group's sheet.
}

void Ttileselectform::SelectTile(int, int)
{
    // TODO(tile palette): select an item as a click would.
}

void Ttileselectform::Image1MouseDown(QMouseEvent* Event)
{
    PickAt(int(Event->position().x()), int(Event->position().y()), TileScale);
}

void Ttileselectform::PickAt(int, int, int)
{
    // TODO(tile palette): select the item under the point.
}

void Ttileselectform::MarkGridTile(int, int, int)
{
    // TODO(tile palette)
}

void Ttileselectform::MarkAt(int, int, int)
{
    // TODO(tile palette)
}

void Ttileselectform::SetFrameSize(int, int)
{
    // TODO(tile palette)
}

void Ttileselectform::FormShortCut(int, bool& Handled)
{
    // Keys are never consumed here.
    Handled = false;
}
