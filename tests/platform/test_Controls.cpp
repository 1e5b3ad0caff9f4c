#include "Controls.h"

#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// Guards against code that sets a radio group's index not running the window's reaction to it.
TEST(Controls, RadioGroupSetItemIndexRunsClickOnChange)
{
    TRadioGroup group("Edit Type");
    group.SetItems({"Maptiles", "Domains", "Select/Area"});
    std::vector<int> seen;
    group.OnClick = [&] { seen.push_back(group.ItemIndex()); };
    EXPECT_EQ(group.ItemIndex(), -1);

    group.SetItemIndex(1);
    group.SetItemIndex(1); // no change, no click
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_TRUE(group.Button(1)->isChecked());

    group.show();
    QTest::mouseClick(group.Button(2), Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(group.Button(2)->isChecked());
    EXPECT_FALSE(group.Button(1)->isChecked());

    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group.Button(i)->isChecked());
    EXPECT_EQ(seen.size(), 2u);
}

// Guards against owner-drawn rows painted without index, rectangle or state, or code taken for a click.
TEST(Controls, OwnerDrawListBoxDrawsRowsAndReportsClicks)
{
    TOwnerDrawListBox list;
    list.SetItemHeight(20);
    list.SetItems({"North", "South", "East"});
    list.resize(200, 100);
    struct Drawn {
        int index;
        QRect rect;
        bool selected;
    };
    std::vector<Drawn> drawn;
    list.OnDrawItem = [&](QPainter& p, int index, const QRect& r, bool selected) {
        p.fillRect(r, p.brush());
        drawn.push_back({index, r, selected});
    };
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };

    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);
    list.show();
    (void)list.grab();
    ASSERT_GE(drawn.size(), 3u);
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.rect.height(), 20) << d.index;
        EXPECT_EQ(d.rect.top(), d.index * 20) << d.index;
        EXPECT_EQ(d.selected, d.index == 1) << d.index;
    }

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 2 * 20 + 5));
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 2 * 20 + 5)); // same row counts again
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(list.Items(), (QStringList{"North", "South", "East"}));
}

// Guards against a disabled owner-drawn list (the climate legend) drawing its rows grey, so that
// they no longer read as text, or taking clicks.
TEST(Controls, DisabledOwnerDrawListKeepsTheNormalColours)
{
    TOwnerDrawListBox list;
    list.SetItems({"4", "2"});
    list.resize(100, 60);
    QColor ink, background;
    list.OnDrawItem = [&](QPainter& p, int, const QRect& r, bool) {
        ink = p.pen().color();
        background = p.brush().color();
        p.fillRect(r, p.brush());
    };
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    list.setEnabled(false);
    list.show();
    const QImage shown = list.grab().toImage();
    EXPECT_EQ(ink, list.palette().color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(background, list.palette().color(QPalette::Active, QPalette::Base));
    // Below the rows the list shows its normal background too.
    EXPECT_EQ(QColor(shown.pixel(50, 50)), list.palette().color(QPalette::Active, QPalette::Base));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.ItemIndex(), -1);
}

// Guards against rows set lower than a line of the list's font cutting the descenders of their
// text (rows of 13 at a 14-pixel font); rows the font fits keep their set height.
TEST(Controls, OwnerDrawRowsAreAtLeastALineOfTheFontHigh)
{
    TOwnerDrawListBox list;
    list.SetItems({"Ivyholt", "Hargate"});
    list.resize(100, 60);
    const int line = list.fontMetrics().height();
    std::vector<QRect> rows;
    list.OnDrawItem = [&](QPainter&, int, const QRect& r, bool) { rows.push_back(r); };
    for (const int set : {line - 1, line + 3}) {
        list.SetItemHeight(set);
        EXPECT_EQ(list.ItemHeight(), std::max(set, line));
        rows.clear();
        (void)list.grab();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().height(), std::max(set, line)) << "set " << set;
    }
}

// Guards against a spinner leaving its range or reporting code-side changes as user changes.
TEST(Controls, UpDownClampsAndReportsUserChanges)
{
    TUpDown ud;
    ud.SetMin(1);
    ud.SetMax(16);
    int changes = 0;
    ud.OnChange = [&] { ++changes; };
    ud.SetPosition(40);
    EXPECT_EQ(ud.Position(), 16);
    ud.SetPosition(-3);
    EXPECT_EQ(ud.Position(), 1);
    EXPECT_EQ(changes, 0);
    ud.show();
    QTest::keyClick(&ud, Qt::Key_Up);
    EXPECT_EQ(ud.Position(), 2);
    EXPECT_EQ(changes, 1);
}

// Guards against report lines losing bytes above 127 or gaining an empty line.
TEST(Controls, MemoLinesRoundTrip)
{
    TMemo memo;
    EXPECT_TRUE(memo.Lines().empty());
    memo.Add("Nr;Name");
    memo.Add("1;Br\xE9lan");
    memo.Add("");
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"Nr;Name", "1;Br\xE9lan", ""}));
    memo.Clear();
    EXPECT_TRUE(memo.Lines().empty());
}
