/*
 * Builds callback-driven controls on Qt widgets: a radio group laid out column by column, an
 * owner-drawn list, a spinner and a line memo. Each control reports through a std::function
 * member. The radio group calls OnClick whenever its chosen index changes. The list calls it only
 * on user clicks and key moves, and the spinner calls OnChange only on user edits, using a flag
 * that SetPosition raises around its own setValue. The list's delegate gives painting to
 * OnDrawItem with brush and pen prepared, and sizes every row by ItemHeight.
 */
#include "Controls.h"

#include "Text.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

// ---- TRadioGroup

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), Group(new QButtonGroup(this)), Grid(new QGridLayout(this))
{
    Group->setExclusive(true);
    // A click on the item already chosen gives an id equal to Index, so Choose returns without
    // calling OnClick.
    QObject::connect(Group, &QButtonGroup::idClicked, this, [this](int id) { Choose(id); });
}

void TRadioGroup::SetItems(const QStringList& items)
{
    // The old buttons are deleted, so pointers from earlier Button calls become invalid after
    // SetItems.
    for (QAbstractButton* b : Group->buttons()) {
        Group->removeButton(b);
        delete b;
    }
    ItemTexts = items;
    Index = -1;
    for (int i = 0; i < items.size(); ++i)
        Group->addButton(new QRadioButton(items[i], this), i);
    Relayout();
}

void TRadioGroup::SetColumns(int columns)
{
    Columns = columns < 1 ? 1 : columns;
    Relayout();
}

QRadioButton* TRadioGroup::Button(int i) const
{
    return qobject_cast<QRadioButton*>(Group->button(i));
}

void TRadioGroup::Relayout()
{
    const int n = int(ItemTexts.size());
    // Items fill columns top to bottom: 5 items in 2 columns give rows = 3, so item 3 goes to row
    // 0, column 1.
    const int rows = (n + Columns - 1) / Columns;
    for (int i = 0; i < n; ++i)
        Grid->addWidget(Button(i), i % (rows ? rows : 1), i / (rows ? rows : 1));
}

void TRadioGroup::SetItemIndex(int i)
{
    if (i < 0 || i >= int(ItemTexts.size())) {
        // An exclusive group will not uncheck its last checked button.
        Group->setExclusive(false);
        for (QAbstractButton* b : Group->buttons())
            b->setChecked(false);
        Group->setExclusive(true);
        // Index is set directly here, so clearing the choice never calls OnClick.
        Index = -1;
        return;
    }
    // setChecked does not emit idClicked, so Choose is called here to run OnClick as a click
    // would.
    Button(i)->setChecked(true);
    Choose(i);
}

void TRadioGroup::Choose(int i)
{
    if (i == Index)
        return;
    Index = i;
    if (OnClick)
        OnClick();
}

// ---- TOwnerDrawListBox

namespace {
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(TOwnerDrawListBox* list) : QStyledItemDelegate(list), List(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without a callback the row is painted as a plain text item.
        if (!List->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        // The painter is saved and restored around the callback, and clipped to the row, so
        // nothing the callback sets or draws reaches other rows.
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(option.font);
        painter->setBrush(selected ? pal.highlight() : pal.base());
        painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        List->OnDrawItem(*painter, index.row(), option.rect, selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Every row takes ItemHeight whatever the text would need; uniform item sizes let the view
        // ask only once.
        s.setHeight(List->ItemHeight());
        return s;
    }

private:
    TOwnerDrawListBox* List;
};
} // namespace

TOwnerDrawListBox::TOwnerDrawListBox(QWidget* parent) : QListWidget(parent)
{
    // A disabled list refuses input, but its rows (a legend) still read as text: it keeps the
    // normal colours.
    QPalette colours = palette();
    // The active colours are copied into the disabled group so a disabled list looks unchanged.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new OwnerDrawDelegate(this));
}

void TOwnerDrawListBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
}

QStringList TOwnerDrawListBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void TOwnerDrawListBox::AddItem(const QString& text)
{
    addItem(text);
}

void TOwnerDrawListBox::SetItemIndex(int i)
{
    if (i < 0 || i >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(i);
}

void TOwnerDrawListBox::SetItemHeight(int pixels)
{
    RowHeight = pixels < 1 ? 1 : pixels;
    // Relaying out asks the delegate again, so rows take the new height; 0 is stored as 1, and
    // ItemHeight then gives the font's line height.
    doItemsLayout();
}

int TOwnerDrawListBox::ItemHeight() const
{
    // For example, RowHeight 16 with a 19-pixel font line gives 19.
    return std::max(RowHeight, fontMetrics().height());
}

void TOwnerDrawListBox::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first so the row is already selected when OnClick reads it.
    QListWidget::mousePressEvent(event);
    // A click on a row counts even when the row was chosen already.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && OnClick)
        OnClick();
}

void TOwnerDrawListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Only a key that moves the current row to a real row fires OnClick; keys that leave it where
    // it is do not.
    if (currentRow() != before && currentRow() >= 0 && OnClick)
        OnClick();
}

int SelectedListRow(const QListWidget* List)
{
    const QList<QListWidgetItem*> items = List->selectedItems();
    // Single selection mode allows at most one selected item.
    return items.size() == 1 ? List->row(items.front()) : -1;
}

// ---- TUpDown

TUpDown::TUpDown(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 100);
    // valueChanged fires for setValue from code as well, hence the flag check.
    QObject::connect(this, &QSpinBox::valueChanged, this, [this](int) {
        if (!SettingFromCode && OnChange)
            OnChange();
    });
}

void TUpDown::SetPosition(int p)
{
    SettingFromCode = true;
    // setValue clamps to the range and emits valueChanged synchronously, while the flag is still
    // set.
    setValue(p);
    SettingFromCode = false;
}

// ---- TMemo

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TMemo::Add(const std::string& line)
{
    // The view stays where it is and the cursor on the first line, which a first showing scrolls
    // to: a report opens at its first line, never scrolled to its end.
    const int down = verticalScrollBar()->value(), across = horizontalScrollBar()->value();
    appendPlainText(BytesToQString(line));
    if (textCursor().position() != 0)
        setTextCursor(QTextCursor(document()));
    verticalScrollBar()->setValue(down);
    horizontalScrollBar()->setValue(across);
}

std::vector<std::string> TMemo::Lines() const
{
    std::vector<std::string> out;
    const QString text = toPlainText();
    // An empty memo gives no lines; splitting empty text would give one empty line.
    if (text.isEmpty() && document()->blockCount() <= 1)
        return out;
    for (const QString& l : text.split(QChar('\n')))
        out.push_back(QStringToBytes(l));
    return out;
}
