/*
 * Builds the modal trade-route picker: a list, OK and Cancel. OK and a double-click on a row
 * accept only when a row is selected, and Cancel rejects. The caller fills trbox and reads its
 * selection afterwards.
 */
#include "U_trsel.h"

#include <QListWidget>
#include <QPushButton>

#include "U_formstyle.h"

Ttrselform* trselform = nullptr;

Ttrselform::Ttrselform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Select Traderoute");
    SetClientSize(this, 194, 139, true);
    trbox = new QListWidget(this);
    trbox->setGeometry(48, 16, 97, 64);
    // A double-click goes through the same selection check as OK.
    connect(trbox, &QListWidget::itemDoubleClicked, this, [this] { trboxDblClick(); });
    bt_ok = new QPushButton("OK", this);
    bt_ok->setGeometry(8, 96, 75, 25);
    bt_cancel = new QPushButton("Cancel", this);
    bt_cancel->setGeometry(104, 96, 75, 25);
    connect(bt_ok, &QPushButton::clicked, this, [this] { bt_okClick(); });
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Ttrselform::bt_okClick()
{
    // A current row is not a choice: focus alone makes row 0 current.
    if (!trbox->selectedItems().isEmpty())
        accept();
}

void Ttrselform::trboxDblClick()
{
    bt_okClick();
}
