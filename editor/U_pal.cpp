/*
 * The constructor sizes the window to 160 x 160, puts a label over it and creates the backing
 * image. DrawPalette later fills that image from PalQuads and hands it to the label.
 */
#include "U_pal.h"

#include <QLabel>
#include <QPixmap>

#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"

Tpalform* palform = nullptr;

Tpalform::Tpalform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::ToolWithClose);
    move(0, 0);
    SetClientSize(this, 160, 160, false);
    palimage = new QLabel(this);
    palimage->setGeometry(0, 0, 160, 160);
    FormCreate();
}

void Tpalform::FormCreate()
{
    CreateBitmap32(FPalBmp, 160, 160);
}

void Tpalform::DrawPalette()
{
    if (!GraphicsReady())
        return;
    for (int p = 0; p < 160; ++p) {
        auto* row = reinterpret_cast<QRgb*>(FPalBmp.scanLine(p));
        for (int q = 0; q < 160; ++q)
            row[q] = PalQuads[std::size_t((p / 10) * 16 + q / 10)];
    }
    palimage->setPixmap(QPixmap::fromImage(FPalBmp));
}
