#pragma once

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QPainter;
class QRadioButton;

// A captioned group of radio items. ItemIndex is -1 when none is chosen. OnClick runs when the
// chosen item changes, by a user click or by SetItemIndex alike.
class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(const QString& caption = {}, QWidget* parent = nullptr);

    void SetItems(const QStringList& items); // ItemIndex becomes -1
    QStringList Items() const { return ItemTexts; }
    int ItemIndex() const { return Index; }
    void SetItemIndex(int i);                // out of range means none
    void SetColumns(int columns);
    QRadioButton* Button(int i) const;       // the item's widget, for tests and layout

    std::function<void()> OnClick;

private:
    void Relayout();
    void Choose(int i);

    QStringList ItemTexts;
    QButtonGroup* Group;
    QGridLayout* Grid;
    int Index = -1;
    int Columns = 1;
};

// A list whose rows OnDrawItem paints: the painter comes with brush and pen set for the row's
// state (highlight when selected), the rectangle is the row's. OnClick runs when the user picks a
// row with mouse or keys, not when SetItemIndex is called. Disabled, it takes no input but draws
// its rows in the normal colours.
class TOwnerDrawListBox : public QListWidget {
public:
    explicit TOwnerDrawListBox(QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    QStringList Items() const;
    void AddItem(const QString& text);
    int Count() const { return count(); }
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int i); // -1 or out of range clears the selection
    void SetItemHeight(int pixels);
    // As set, or as high as a line of the list's font where that is taller: no row cuts its text.
    int ItemHeight() const;

    std::function<void(QPainter&, int index, const QRect&, bool selected)> OnDrawItem;
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowHeight = 16;
};

// The one selected row of a list, -1 when none: a row that focus alone made current is no choice.
int SelectedListRow(const QListWidget* List);

// A spinner. OnChange runs when the user changes Position (arrows, keys, typing, wheel), not when
// SetPosition is called.
class TUpDown : public QSpinBox {
public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int p); // clamped to Min..Max
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int v) { setMinimum(v); }
    void SetMax(int v) { setMaximum(v); }

    std::function<void()> OnChange;

private:
    bool SettingFromCode = false;
};

// A read-mostly text box of lines. Lines are bytes shown as Latin-1; the box shows them from the
// first line on, however many are added.
class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent = nullptr);

    void Clear() { clear(); }
    void Add(const std::string& line);
    std::vector<std::string> Lines() const;
};
