/*
 * Builds the county picker as a fixed-size dialog holding an owner-drawn list and OK/Cancel
 * buttons. Rows are painted as county rows by domboxDrawItem; OK and a double click accept only
 * when a row is selected, and Cancel rejects.
 */
#include "U_dselect.h"

#include <QPainter>
#include <QPushButton>

#include "Controls.h"
#include "Text.h"
#include "U_countyrow.h"
#include "U_df.h"
#include "U_formstyle.h"

Tdomselectform* domselectform = nullptr;

Tdomselectform::Tdomselectform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Switch Domain");
    SetClientSize(this, 189, 255, true);
    dombox = new TOwnerDrawListBox(this);
    // Rows are 13 high, as CountyRowHeight in the main window's county list; the same height is
    // passed on as the swatch height.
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
    // A current row is not a choice: focus alone makes row 0 current.
    if (SelectedListRow(dombox) >= 0)
        accept();
}

void Tdomselectform::domboxDblClick()
{
    bt_okClick();
}

void Tdomselectform::domboxDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool)
{
    // Row 0 keeps no man's land's colour but shows 0: the county the exchange gives it.
    DrawCountyRowStart(Canvas, Rect, DomainOfRow(Index), Index, dombox->ItemHeight());
    DrawCountyRowText(Canvas, Rect, 42, BytesToQString(CurrentCountyName(Index)));
    // The font is set back to non-bold after the name, so a bold font left on the canvas does not
    // carry into the next row.
    QFont font = Canvas.font();
    font.setBold(false);
    Canvas.setFont(font);
}
