#include "U_about.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "ScreenPlacement.h"
#include "U_formstyle.h"

Taboutform* aboutform = nullptr;

Taboutform::Taboutform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("About");
    Label1 = new QLabel("Zemmar Chronicles Map Editor v 1.02", this);
    Label1->move(32, 16);
    Label1->adjustSize();
    Label2 = new QLabel("... and now I don't have to hexedit the maps by hand anymore.", this);
    Label2->move(40, 136);
    Label2->adjustSize();
    // Designed 365 wide; wider when the closing line needs it at the window's font, the button
    // kept in its place from the middle.
    const int width = std::max(365, Label2->geometry().right() + 1 + 40);
    SetClientSize(this, width, 198, true);
    Button1 = new QPushButton("OK", this);
    Button1->setGeometry(152 + (width - 365) / 2, 165, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void Taboutform::showEvent(QShowEvent* event)
{
    // Centred on the desktop, frame included.
    CentreOver(this, nullptr);
    QDialog::showEvent(event);
}

void Taboutform::customEvent(QEvent* event)
{
    if (event->type() == FrameKnownEvent())
        CentreOver(this, nullptr);
    QDialog::customEvent(event);
}
