// Keys pressed in the map list: a key the list handles itself chooses the map it moves to, as a
// click does, so the highlighted row is always the map being edited; the scroll keys stay the
// map window's.
#include "EditorFixture.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Controls.h"
#include "CountyListDriver.h"
#include "Paths.h"
#include "ShownOnScreen.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"

namespace {
// The sample's six slots: 0 "Korrin Vale", 1 "Duskmarch", 2 "Open Sea", 3 "Empty", 4 "Thornfell",
// 5 "Saltisle". The short installation keeps the records of slots 0..2 only.
constexpr int ListedSlots = 6, ShortRecords = 3;

struct ListKeyCase {
    const char* Name;
    bool ShortMapsFile;
    int Start;   // the map chosen by a click first
    Qt::Key Key;
    int MovesTo; // the row the list's own handling of the key reaches
    friend std::ostream& operator<<(std::ostream& Out, const ListKeyCase& C) { return Out << C.Name; }
};

class MapListKeysTest : public EditorTest {
protected:
    void Start(bool ShortMapsFile)
    {
        WriteSettings(ShortMapsFile ? MakeShortSample(ShortRecords) : MakeSample());
        StartEditor();
        ASSERT_TRUE(MapLoaded);
        ASSERT_EQ(mainform->mapbox->count(), ListedSlots);
        // Page Down and Page Up reach the last and the first row only while every row is in view.
        const QRect last = mainform->mapbox->visualItemRect(mainform->mapbox->item(ListedSlots - 1));
        ASSERT_TRUE(mainform->mapbox->viewport()->rect().contains(last)) << "the list scrolls";
    }
    // A click on a row of the map list, as the user makes it, then the focus on the list.
    static void ClickRowAndFocus(int Row)
    {
        ClickMapRow(Row);
        mainform->mapbox->setFocus();
        ASSERT_EQ(CurrentMap, Row);
    }
    // The rows of the map list drawn highlighted in the main window's backing store: the right
    // end of each row, where no name reaches, shows the list's base colour unless highlighted.
    static std::vector<int> HighlightedRowsOnScreen()
    {
        QListWidget* list = mainform->mapbox;
        QCoreApplication::sendPostedEvents();
        const QImage window = ShownOnScreen(mainform);
        const QColor base = list->palette().color(QPalette::Base);
        std::vector<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            const QRect box = list->visualItemRect(list->item(row));
            const QPoint at = list->viewport()->mapTo(mainform, QPoint(box.right() - 3, box.center().y()));
            if (QColor(window.pixel(at)) != base)
                rows.push_back(row);
        }
        return rows;
    }
    static void ExpectListOn(int Row)
    {
        EXPECT_EQ(CurrentMap, Row);
        EXPECT_EQ(mainform->mapbox->currentRow(), Row);
        EXPECT_EQ(mainform->mapbox->selectedItems().size(), 1);
        EXPECT_EQ(mainform->mapbox->selectedItems().value(0), mainform->mapbox->item(Row));
        EXPECT_EQ(HighlightedRowsOnScreen(), std::vector<int>{Row});
        // The county list is the chosen map's.
        ASSERT_GE(mainform->ctybox->count(), 2);
        EXPECT_EQ(mainform->ctybox->item(1)->text().toStdString(), AllCountyNames[std::size_t(20 * Row + 1)]);
    }
    QPoint Anchor() const { return QPoint(mapform->FViewX, mapform->FViewY); }
};

class MapListKeyTableTest : public MapListKeysTest, public ::testing::WithParamInterface<ListKeyCase> {};

bool Refused(const ListKeyCase& C)
{
    return C.ShortMapsFile && C.MovesTo >= ShortRecords;
}
} // namespace

// Guards against a list key leaving the highlight off the edited map, on a refused slot, or activating twice.
TEST_P(MapListKeyTableTest, TheKeyChoosesTheRowItMovesTo)
{
    const ListKeyCase& C = GetParam();
    Start(C.ShortMapsFile);
    ClickRowAndFocus(C.Start);
    const TMapCells cells = MapCells;
    if (Refused(C))
        Script.ExpectMessage().Caption("Map").TextContains("no whole record for map slot " + std::to_string(C.MovesTo));
    QTest::keyClick(mainform->mapbox, C.Key);
    Script.CheckQueueEmpty();
    if (Refused(C)) {
        ExpectListOn(C.Start);
        EXPECT_TRUE(MapCells.Domain == cells.Domain && MapCells.Tile == cells.Tile) << "the map changed";
    } else {
        ExpectListOn(C.MovesTo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MapListKeyTableTest,
    ::testing::Values(ListKeyCase{"End", false, 0, Qt::Key_End, 5}, ListKeyCase{"Home", false, 3, Qt::Key_Home, 0},
                      ListKeyCase{"PageDown", false, 1, Qt::Key_PageDown, 5},
                      ListKeyCase{"PageUp", false, 4, Qt::Key_PageUp, 0},
                      ListKeyCase{"LetterOfALaterMap", false, 0, Qt::Key_T, 4},
                      ListKeyCase{"LetterOfAnEarlierMap", false, 4, Qt::Key_E, 3},
                      ListKeyCase{"HomeInAShortFile", true, 2, Qt::Key_Home, 0},
                      ListKeyCase{"EndPastTheRecords", true, 2, Qt::Key_End, 5},
                      ListKeyCase{"PageDownPastTheRecords", true, 0, Qt::Key_PageDown, 5},
                      ListKeyCase{"LetterPastTheRecords", true, 2, Qt::Key_T, 4},
                      ListKeyCase{"LetterOfTheFirstSlotPastTheRecords", true, 1, Qt::Key_E, 3}),
    [](const ::testing::TestParamInfo<ListKeyCase>& Info) { return std::string(Info.param.Name); });

// Guards against a scroll key in the map list moving its highlight ("S" finds "Saltisle") or the map.
TEST_F(MapListKeysTest, ScrollKeysMoveTheMapAndKeepTheCurrentMap)
{
    Start(false);
    ClickRowAndFocus(0);
    mapform->ScrollToCell(10, 10);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_S, Qt::Key_D, Qt::Key_W,
                        Qt::Key_A}) {
        // QTest::toString hands over a new[] string.
        const std::unique_ptr<char[]> name(QTest::toString(key));
        SCOPED_TRACE(name.get());
        const QPoint before = Anchor();
        QTest::keyClick(mainform->mapbox, key);
        EXPECT_NE(Anchor(), before) << "the map did not scroll";
        ExpectListOn(0);
        mainform->mapbox->setFocus();
    }
}

// Guards against a drag to another row, or a Ctrl+click on the chosen row, leaving the highlight off the map.
TEST_F(MapListKeysTest, MouseMovesOfTheHighlightFollowTheCurrentMap)
{
    Start(false);
    ClickRowAndFocus(1);
    QListWidget* list = mainform->mapbox;
    const auto at = [list](int Row) {
        return list->viewport()->mapTo(mainform, list->visualItemRect(list->item(Row)).center());
    };
    QTest::mousePress(mainform->windowHandle(), Qt::LeftButton, {}, at(1));
    QTest::mouseMove(mainform->windowHandle(), at(3));
    QTest::mouseRelease(mainform->windowHandle(), Qt::LeftButton, {}, at(3));
    ExpectListOn(3);

    QTest::mouseClick(mainform->windowHandle(), Qt::LeftButton, Qt::ControlModifier, at(3));
    ExpectListOn(3);
}
