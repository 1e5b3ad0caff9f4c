#include "U_stat.h"

#include <QPushButton>

#include "Controls.h"
#include "U_formstyle.h"

Tstatform* statform = nullptr;

Tstatform::Tstatform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Statform");
    move(0, 0);
    Memo1 = new TMemo(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new QPushButton("OK", this);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    SetClientSize(this, 298, 318, false);
}

void Tstatform::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The memo keeps its margins on all four sides; the button stays at the bottom left.
    Memo1->setGeometry(8, 10, width() - 15, height() - 53);
    Button1->setGeometry(104, height() - 33, 75, 25);
}

void Tstatform::Button1Click()
{
    close();
}

void Tstatform::AddCountyInfo(int, Acounty)
{
    // TODO(report window): the nine county lines.
}

void Tstatform::AddTraderInfo(int, TTraderStops)
{
    // TODO(report window): the trader's stop lines.
}
