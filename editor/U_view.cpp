/*
 * Shows one byte image in palette colours in its own window. ShowImage128 and ShowImage64 render a
 * minimap image or a cell plane into FImageBmp, and the paint box's paint callback draws that
 * bitmap, resizing the window to the bitmap's size times FZoom. ShowModal runs a local event loop
 * while the window is application-modal, and hideEvent quits that loop, so hiding or closing the
 * window makes ShowModal return. ModalLoop points at the loop only while ShowModal runs.
 */
#include "U_view.h"

#include <QEventLoop>
#include <QPainter>

#include "Colour.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_paintbox.h"

Tviewform* viewform = nullptr;

namespace {
// FImageBmp at Width x Height, black, then each pixel in the palette colour of its byte.
template <typename Image>
void ShowBytes(QImage& Bitmap, int Width, int Height, const Image& Bytes)
{
    // Bytes is indexed column first, as Bytes[X][Y], so each byte picks one palette entry for the
    // pixel at (X, Y).
    CreateBitmap32(Bitmap, Width, Height);
    Bitmap.fill(Qt::black);
    for (int X = 0; X < Width; ++X)
        for (int Y = 0; Y < Height; ++Y)
            Bitmap.setPixel(X, Y, ColorFromBgr(PalColors[Bytes[X][Y]]));
}
} // namespace

Tviewform::Tviewform(QWidget* parent) : QWidget(parent, FormBorder::DialogWithClose)
{
    setWindowTitle("View");
    move(0, 0);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    // The window starts at 310 x 310; the first paint that has an image resizes the client area to
    // the image's size times FZoom.
    SetClientSize(this, 310, 310, false);
    FZoom = 1;
}

void Tviewform::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PaintBox1->setGeometry(rect());
}

void Tviewform::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (ModalLoop)
        ModalLoop->quit();
}

void Tviewform::ShowModal()
{
    if (ModalLoop)
        return;
    // The modality of a shown window changes only when it is shown again.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ModalLoop = &loop;
    show();
    raise();
    // If show() leaves the window hidden, no hide event would come to quit the loop, so exec is
    // skipped and ShowModal returns at once.
    if (isVisible())
        loop.exec();
    ModalLoop = nullptr;
    setWindowModality(Qt::NonModal);
}

void Tviewform::ShowImage128(const TMinimapImage& Image)
{
    ShowBytes(FImageBmp, MinimapSide, MinimapSide, Image);
}

void Tviewform::ShowImage64(const TCellPlane& Plane)
{
    ShowBytes(FImageBmp, MapSize, MapSize, Plane);
}

void Tviewform::ClearImage()
{
    FImageBmp.fill(Qt::black);
}

void Tviewform::PaintBox1Paint(QPainter& Canvas)
{
    // The box is cleared on every paint, so while the window is hidden or holds no image it stays
    // blank.
    Canvas.fillRect(PaintBox1->rect(), palette().window());
    if (!GraphicsReady() || !isVisible() || FImageBmp.width() < 1)
        return;
    const QSize Client(FImageBmp.width() * FZoom, FImageBmp.height() * FZoom);
    // Example: a 64 x 64 plane at FZoom 2 asks for a 128 x 128 client area, and resizeEvent then
    // stretches the paint box to match.
    if (size() != Client)
        SetClientSize(this, Client.width(), Client.height(), false);
    // At zoom 1 the image is drawn unscaled at the origin; otherwise it is stretched over the
    // whole paint box.
    if (FZoom == 1)
        Canvas.drawImage(0, 0, FImageBmp);
    else
        Canvas.drawImage(PaintBox1->rect(), FImageBmp);
}
