#include "U_dselect.h"

#include <QPainter>
#include <QPushButton>

#include "Controls.h"
#include "U_formstyle.h"

Tdomselectform* domselectform = nullptr;

Tdomselectform::Tdomselectform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Switch Domain");
    SetClientSize(this, 189, 255, true);
    dombox = new TOwnerDrawListBox(this);
    dombox->SetItemHeight(13);
    dombox->setGeometry(8, 24, 174, 169);
    dombox->OnDrawItem = [this](QPainter& p, int i, const QRect& r, bool s) { domboxDrawItem(p, i, r, s); };
    connect(dombox, &QListWidget::itemDoubleClicked, this, [this] { domboxDblClick(); });
    bt_ok = new QPushButton("OK", this);
    bt_ok->setGeometry(8, 216, 75, 25);
    bt_cancel = new QPushButton("Cancel", this);
    bt_cancel->setGeometry(106, 216, 75, 25);
    connect(bt_ok, &QPushButton::clicked, this, [this] { bt_okClick(); });
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tdomselectform::bt_okClick()
{
    if (dombox->ItemIndex() >= 0)
        accept();
}

void Tdomselectform::domboxDblClick()
{
    bt_okClick();
}

void Tdomselectform::domboxDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool)
{
    // TODO(pickers): swatch, number and name of the county row.
    Canvas.fillRect(Rect, Canvas.brush());
    Canvas.drawText(Rect.left() + 42, Rect.top(), Rect.width() - 42, Rect.height(), Qt::AlignLeft,
                    dombox->item(Index) ? dombox->item(Index)->text() : QString());
}
