#include "U_about.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "U_formstyle.h"

Taboutform* aboutform = nullptr;

Taboutform::Taboutform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("About");
    SetClientSize(this, 365, 198, true);
    Label1 = new QLabel("Zemmar Chronicles Map Editor v 1.02", this);
    Label1->move(32, 16);
    Label2 = new QLabel("... and now I don't have to hexedit the maps by hand anymore.", this);
    Label2->move(40, 136);
    Button1 = new QPushButton("OK", this);
    Button1->setGeometry(152, 165, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void Taboutform::showEvent(QShowEvent* event)
{
    // Centred on the desktop.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
