// The county list on the sample installation: its rows as pixels, the right button's selection,
// the popup's items on both lists, the county brush label and the double click's scroll.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "CountyListDriver.h"
#include "MapEditDriver.h"
#include "Text.h"
#include "U_df.h"
#include "U_main.h"
#include "U_image.h"
#include "U_map.h"

namespace {
using Items = std::vector<std::string>;

class CountyListTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
    }
    // A county 1..16 in use with exactly one town, and one with a start position.
    static int OneTownCounty(int After = 0)
    {
        for (int c = After + 1; c <= CountyCount; ++c)
            if (Counties[std::size_t(c)].Used && Counties[std::size_t(c)].Towns == 1)
                return c;
        return -1;
    }
    static int UnusedCounty()
    {
        for (int c = CountyCount; c >= 1; --c)
            if (!Counties[std::size_t(c)].Used)
                return c;
        return -1;
    }
};

} // namespace

// After a map is activated the list must show 17 rows with row 1 chosen, row 0 as no man's land
// (number 32 in its colour), a start position as a bold number over the swatch with a bold name,
// and the chosen row on the selection background.
TEST_F(CountyListTest, RowsShowNumberSwatchStartAndName)
{
    ClickList(mainform->mapbox, Qt::LeftButton, ListRowRect(mainform->mapbox, 0).center());
    TOwnerDrawListBox* list = mainform->ctybox;
    ASSERT_EQ(list->Count(), 17);
    EXPECT_EQ(mainform->SelectedCountyRow(), 1);
    int start = -1, position = 0;
    for (int k = 1; k <= StartPositionCount && start < 0; ++k)
        if (StartDomain[std::size_t(k)] >= 2 && StartDomain[std::size_t(k)] <= CountyCount) {
            start = StartDomain[std::size_t(k)];
            position = k;
        }
    ASSERT_GT(start, 1) << "the sample map has a start county other than 1";
    int plain = 2;
    while (plain == start || IsStartDomain(plain))
        ++plain;

    list->scrollToTop();
    const QImage pixels = ListPixels(list);
    const QPalette pal = list->palette();
    const QColor base = pal.color(QPalette::Base), ink = pal.color(QPalette::Text);
    const QColor selected = pal.color(QPalette::Highlight), selectedInk = pal.color(QPalette::HighlightedText);

    struct Row {
        int index;
        QRgb swatch;
        QString number;
        bool bold;
    };
    const Row rows[] = {{0, DomainColor(32, DomainColorScheme), "32", false},
                        {start, DomainColor(start, DomainColorScheme), QString::number(start), true},
                        {plain, DomainColor(plain, DomainColorScheme), QString::number(plain), false}};
    for (const Row& r : rows) {
        const QRect rect = ListRowRect(list, r.index);
        const QString name = BytesToQString(AllCountyNames[std::size_t(20 * CurrentMap + r.index)]);
        EXPECT_EQ(QColor(pixels.pixel(rect.left() + 39, rect.top() + 6)).rgb() & 0xFFFFFF, r.swatch & 0xFFFFFF)
            << "swatch of row " << r.index;
        EXPECT_TRUE(SameColumns(pixels, rect, RowText(list, rect, 2, r.number, false, ink, base), 0, 19))
            << "number of row " << r.index;
        EXPECT_TRUE(SameColumns(pixels, rect, RowText(list, rect, 42, name, r.bold, ink, base), 41, rect.width() - 1))
            << "name of row " << r.index << (r.bold ? " (bold)" : "");
    }
    // The start number sits on the swatch, bold.
    const QRect startRow = ListRowRect(list, start);
    QImage onSwatch(startRow.size(), QImage::Format_RGB32);
    onSwatch.fill(base);
    {
        QPainter p(&onSwatch);
        p.fillRect(QRect(20, 0, 20, list->ItemHeight()), QColor(DomainColor(start, DomainColorScheme)));
        QFont font = list->font();
        font.setBold(true);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRect(25, 0, startRow.width() - 25, startRow.height()), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(position));
    }
    EXPECT_TRUE(SameColumns(pixels, startRow, onSwatch, 20, 39)) << "start number " << position;

    // Row 1 is chosen: its background and ink are the selection's.
    const QRect first = ListRowRect(list, 1);
    EXPECT_EQ(QColor(pixels.pixel(first.right() - 1, first.top() + 6)), selected);
    EXPECT_EQ(QColor(pixels.pixel(ListRowRect(list, plain).right() - 1, ListRowRect(list, plain).top() + 6)), base);
    const QString name1 = BytesToQString(AllCountyNames[std::size_t(20 * CurrentMap + 1)]);
    EXPECT_TRUE(SameColumns(pixels, first, RowText(list, first, 42, name1, IsStartDomain(1), selectedInk, selected), 41,
                            first.width() - 1));
}

// The right button must choose the row under the pointer, and a press below the last row must
// leave none chosen, so that no county command acts on a row the user did not point at.
TEST_F(CountyListTest, RightClickSelectsTheRowUnderThePointerOrNone)
{
    RightClickCountyRow(5);
    CloseMenus();
    EXPECT_EQ(mainform->SelectedCountyRow(), 5);

    RightClickCountyRow(-1);
    EXPECT_EQ(ShownItems(mainform->PopupMenu1), Items{"Change Name"});
    CloseMenus();
    EXPECT_EQ(mainform->SelectedCountyRow(), -1);
    // "Change Name" without a row opens no dialog (an unexpected one fails the test).
    ChooseCountyItem(-1, mainform->p_changename);

    // The map list keeps its selection: the popup acts on the chosen map.
    const int chosen = mainform->mapbox->currentRow();
    RightClickMapRow(chosen + 2);
    CloseMenus();
    EXPECT_EQ(SelectedListRow(mainform->mapbox), chosen);
}

// Which items the popup offers decides which commands a user can reach: the county items only
// for a used county with one town, "Switch Domain Nr..." never for row 0, nothing but "Change
// Name" on the map list, and the two hidden trader items never.
TEST_F(CountyListTest, PopupItemsFollowTheListAndTheRow)
{
    const int town = OneTownCounty();
    const int unused = UnusedCounty();
    ASSERT_GT(town, 0);
    ASSERT_GT(unused, 0);
    const Items all{"Change Name", "Starting Position", "Switch Domain Nr..."};
    const Items nameOnly{"Change Name"};
    struct Case {
        const char* what;
        std::function<QMenu*()> open;
        Items shown;
    };
    const Case cases[] = {
        {"a county with one town", [=] { return RightClickCountyRow(town); }, all},
        {"an unused county", [=] { return RightClickCountyRow(unused); }, nameOnly},
        {"below the last row", [] { return RightClickCountyRow(-1); }, nameOnly},
        {"the map list", [] { return RightClickMapRow(1); }, nameOnly},
        {"the county list again", [=] { return RightClickCountyRow(town); }, all},
        {"the map list after a county", [] { return RightClickMapRow(0); }, nameOnly},
    };
    for (const Case& c : cases) {
        QMenu* menu = c.open();
        EXPECT_EQ(ShownItems(menu), c.shown) << c.what;
        EXPECT_FALSE(mainform->SwitchTraderOrder1->menuAction()->isVisible()) << c.what;
        EXPECT_FALSE(mainform->SetTownvalues1->isVisible()) << c.what;
        CloseMenus();
    }
    // Row 0 is no man's land: whatever its record says, it is never exchanged from.
    RightClickCountyRow(0);
    EXPECT_FALSE(mainform->p_SwitchDomainNr->isVisible());
    CloseMenus();
}

// With "Domains" as edit type a click on a row must put that county's label on the map cursor;
// row 0 paints no man's land (32), so its label is 32's.
TEST_F(CountyListTest, ClickInDomainsShowsTheCountyLabel)
{
    ChooseEditType(EditDomains);
    const auto hasColour = [](QRgb colour) {
        const QImage& label = mapform->FOverBmp;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x)
                if ((label.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    return true;
        return false;
    };
    for (int row : {3, 0}) {
        ClickList(mainform->ctybox, Qt::LeftButton, ListRowRect(mainform->ctybox, row).center());
        const int county = row == 0 ? 32 : row;
        EXPECT_TRUE(hasColour(DomainColor(county, DomainColorScheme))) << "row " << row;
        EXPECT_TRUE(mapform->overimage->isVisible());
    }
}

// A double click must bring the county into view: its one town, else its first cell (x outer);
// an unused county moves nothing.
TEST_F(CountyListTest, DoubleClickScrollsToTheCountysTown)
{
    const int town = OneTownCounty();
    ASSERT_GT(town, 0);
    const TPoint at = Counties[std::size_t(town)].TownPos;
    DoubleClickList(mainform->ctybox, ListRowRect(mainform->ctybox, town).center());
    EXPECT_EQ(mapform->FViewX, std::max(at.x - 6, 0));
    EXPECT_EQ(mapform->FViewY, std::max(at.y - 6, 0));

    const int unused = UnusedCounty();
    mapform->ScrollToCell(20, 20);
    DoubleClickList(mainform->ctybox, ListRowRect(mainform->ctybox, unused).center());
    EXPECT_EQ(mapform->FViewX, 20);
    EXPECT_EQ(mapform->FViewY, 20);

    // No man's land has no town: its first cell, x outer and y inner.
    TPoint first{-1, -1};
    for (int x = 0; x < MapSize && first.x < 0; ++x)
        for (int y = 0; y < MapSize && first.x < 0; ++y)
            if (MapCells.Domain[x][y] == DomainNoMansLand)
                first = {x, y};
    ASSERT_GE(first.x, 0);
    DoubleClickList(mainform->ctybox, ListRowRect(mainform->ctybox, 0).center());
    EXPECT_EQ(mapform->FViewX, std::max(first.x - 6, 0));
    EXPECT_EQ(mapform->FViewY, std::max(first.y - 6, 0));
}
