// Adding and removing a trader's stop at a town through the map window's popup: the slot rules,
// their messages, the route picker of a full town, the marks for rebuilding and the redraw.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

#include "MapEditDriver.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_trsel.h"

namespace {
using Slots = std::array<int, 3>;
constexpr const char* FullQuestion = "This Town already has 3 traderoutes. Do you want to remove one?";

// How the route picker is answered when it opens.
enum class PickerAnswer { Unexpected, Row0, Row1, Row2, Cancel, OkWithoutRow };

// Answers the route picker once it is the open modal window, and records what it showed. Whatever
// happens, it never leaves the picker open, so a wrong exec() cannot hang the test.
class PickerScript {
public:
    explicit PickerScript(PickerAnswer Answer) : Answer(Answer)
    {
        QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
        Timer.start(10);
    }

    bool Shown = false;
    std::string Caption;
    std::vector<std::string> Rows;

private:
    void Poll()
    {
        if (QApplication::activeModalWidget() != trselform)
            return;
        Timer.stop();
        Shown = true;
        Caption = trselform->windowTitle().toStdString();
        for (int i = 0; i < trselform->trbox->count(); ++i)
            Rows.push_back(trselform->trbox->item(i)->text().toStdString());
        QListWidget* list = trselform->trbox;
        switch (Answer) {
        case PickerAnswer::Row0:
        case PickerAnswer::Row1:
        case PickerAnswer::Row2: {
            const int row = int(Answer) - int(PickerAnswer::Row0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            QTest::mouseClick(trselform->bt_ok, Qt::LeftButton);
            break;
        }
        case PickerAnswer::OkWithoutRow:
            // As on a desktop, the opened picker's list has the focus, which makes its first row
            // current but selects none.
            list->setFocus(Qt::TabFocusReason);
            QTest::mouseClick(trselform->bt_ok, Qt::LeftButton);
            EXPECT_TRUE(trselform->isVisible()) << "OK closed the picker with no row chosen";
            if (trselform->isVisible())
                QTest::mouseClick(trselform->bt_cancel, Qt::LeftButton);
            break;
        case PickerAnswer::Unexpected:
            ADD_FAILURE() << "the route picker opened";
            [[fallthrough]];
        case PickerAnswer::Cancel:
            QTest::mouseClick(trselform->bt_cancel, Qt::LeftButton);
            break;
        }
        if (trselform->isVisible()) {
            ADD_FAILURE() << "the route picker stayed open";
            trselform->reject();
        }
    }

    PickerAnswer Answer;
    QTimer Timer;
};

class TradeStopsTest : public GrassBlockTest {
public: // tables of cases drive the fixture
    void SetUp() override
    {
        GrassBlockTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Counties[std::size_t(County)].Towns, 1);
        ShowCell(Town().x, Town().y);
    }
    TPoint Town() const { return Counties[std::size_t(County)].TownPos; }
    void SetSlots(const Slots& s) const
    {
        SetTownValues(s[0], s[1], s[2], County);
        ASSERT_EQ(SlotsNow(), s);
        TraderListDirty.fill(false);
    }
    Slots SlotsNow() const
    {
        const auto& t = Counties[std::size_t(County)].TownTrader;
        return {t[1], t[2], t[3]};
    }
    // The markers of town parts 1, 2, 3 as both file images hold them.
    Slots MarkersInFiles() const
    {
        Slots m{};
        for (int part = 1; part <= 3; ++part) {
            const TCellImage cell = FileImagesAt(Town().x + part % 2, Town().y + part / 2);
            EXPECT_EQ(cell.CellValue, cell.Value ? cell.Value + 25 : 5) << "part " << part;
            m[std::size_t(part - 1)] = cell.Value;
        }
        return m;
    }
    static std::set<int> Dirty()
    {
        std::set<int> marked;
        for (int t = 1; t <= TraderCount; ++t)
            if (TraderListDirty[std::size_t(t)])
                marked.insert(t);
        return marked;
    }
    // "Add Traderoute" or "Remove Traderoute" n on part 3 of the town.
    void ChooseOnTown(QMenu* Sub, int n) const
    {
        ChoosePopupItem(Town().x + 1, Town().y + 1, {mapform->P_Traderoutes, Sub}, MenuItem(Sub, std::to_string(n)));
    }
};
} // namespace

// Each slot rule of adding a trader: a second stop of one trader, a free slot, and a full town
// where the user drops one of three (or gives up); a slip writes the wrong markers or marks the
// wrong routes, and a cancel must leave the map as it was.
TEST_F(TradeStopsTest, AddFollowsTheSlotRulesAndThePickersChoice)
{
    struct Case {
        const char* what;
        Slots start;
        int trader;
        std::function<void(ScopedScriptedDialogs&)> dialogs;
        PickerAnswer picker;
        Slots after;
        std::set<int> dirty;
    };
    const auto none = [](ScopedScriptedDialogs&) {};
    const auto yes = [](ScopedScriptedDialogs& d) { d.ExpectQuestion(true).Caption("Traderoute").Text(FullQuestion); };
    const Case cases[] = {
        {"trader already there",
         {2, 0, 0},
         2,
         [](ScopedScriptedDialogs& d) {
             d.ExpectMessage().Caption("Traderoute").Text("Tradestop already exists at this Town for this Trader");
         },
         PickerAnswer::Unexpected,
         {2, 0, 0},
         {}},
        {"first free slot is the middle one", {1, 0, 3}, 4, none, PickerAnswer::Unexpected, {1, 4, 3}, {4}},
        {"town without traders", {0, 0, 0}, 5, none, PickerAnswer::Unexpected, {5, 0, 0}, {5}},
        {"full town, No",
         {1, 2, 3},
         6,
         [](ScopedScriptedDialogs& d) { d.ExpectQuestion(false).Caption("Traderoute").Text(FullQuestion); },
         PickerAnswer::Unexpected,
         {1, 2, 3},
         {}},
        {"full town, Yes, 2 picked", {1, 2, 3}, 6, yes, PickerAnswer::Row1, {1, 6, 3}, {2, 6}},
        {"full town, Yes, the first picked", {4, 5, 6}, 1, yes, PickerAnswer::Row0, {1, 5, 6}, {1, 4}},
        {"full town, Yes, the last picked", {4, 5, 6}, 2, yes, PickerAnswer::Row2, {4, 5, 2}, {2, 6}},
        {"full town, Yes, picker cancelled", {1, 2, 3}, 6, yes, PickerAnswer::Cancel, {1, 2, 3}, {}},
        {"full town, Yes, OK without a row", {1, 2, 3}, 6, yes, PickerAnswer::OkWithoutRow, {1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlots(c.start);
        const TStream before = CurrentMapBlock();
        c.dialogs(Script);
        {
            PickerScript picker(c.picker);
            ChooseOnTown(mapform->p_AddTraderoute, c.trader);
            if (c.picker != PickerAnswer::Unexpected) {
                EXPECT_TRUE(picker.Shown);
                EXPECT_EQ(picker.Caption, "Select Traderoute");
                EXPECT_EQ(picker.Rows, (std::vector<std::string>{std::to_string(c.start[0]), std::to_string(c.start[1]),
                                                                 std::to_string(c.start[2])}));
            }
        }
        Script.CheckQueueEmpty();
        EXPECT_EQ(SlotsNow(), c.after);
        EXPECT_EQ(MarkersInFiles(), c.after);
        EXPECT_EQ(Dirty(), c.dirty);
        if (c.after == c.start) {
            EXPECT_TRUE(CurrentMapBlock() == before);
        }
    }
}

// Removing must empty exactly the slot of that trader and mark its route; a trader the town does
// not hold gets the message and changes nothing.
TEST_F(TradeStopsTest, RemoveEmptiesTheTradersSlotOrSaysItIsNotThere)
{
    SetSlots({1, 0, 3});
    ChooseOnTown(mapform->p_RemoveTraderoute, 3);
    EXPECT_EQ(SlotsNow(), (Slots{1, 0, 0}));
    EXPECT_EQ(MarkersInFiles(), (Slots{1, 0, 0}));
    EXPECT_EQ(Dirty(), (std::set<int>{3}));

    // The trade-route window's click on a town reaches the command this way for any trader.
    SetSlots({1, 0, 3});
    const TStream before = CurrentMapBlock();
    Script.ExpectMessage().Caption("Traderoute").Text("Tradestop does not exist here for this Trader.");
    mainform->RemoveTradeStop(County, 5);
    Script.CheckQueueEmpty();
    EXPECT_TRUE(CurrentMapBlock() == before);
    EXPECT_EQ(Dirty(), std::set<int>{});
}

// Trader numbers outside 1..6 and counties without a record must never index the slots or the
// route marks: no message, no change.
TEST_F(TradeStopsTest, NumbersOutsideTheRangesChangeNothing)
{
    SetSlots({1, 2, 0});
    const TStream before = CurrentMapBlock();
    for (const auto& [domain, trader] : std::vector<std::pair<int, int>>{
             {County, 0}, {County, 7}, {County, -1}, {-1, 1}, {CountyRecords, 1}, {DomainNoMansLand, 3}}) {
        SCOPED_TRACE(std::to_string(domain) + " " + std::to_string(trader));
        mainform->AddTradeStop(domain, trader);
        mainform->RemoveTradeStop(domain, trader);
        EXPECT_TRUE(CurrentMapBlock() == before);
        EXPECT_EQ(Dirty(), std::set<int>{});
    }
}

// The map picture shows routes only in the Traders view: there both commands redraw it, a refused
// one does not, and outside it neither redraws.
TEST_F(TradeStopsTest, OnlyTheTradersViewIsRedrawn)
{
    SetSlots({1, 0, 0});
    int renders = mainform->RenderCount;
    ChooseOnTown(mapform->p_AddTraderoute, 2);
    ChooseOnTown(mapform->p_RemoveTraderoute, 1);
    EXPECT_EQ(mainform->RenderCount, renders);
    EXPECT_EQ(SlotsNow(), (Slots{0, 2, 0}));

    mainform->M_T2->trigger();
    ASSERT_EQ(ViewMode, 2);
    renders = mainform->RenderCount;
    ChooseOnTown(mapform->p_AddTraderoute, 4);
    EXPECT_EQ(mainform->RenderCount, renders + 1);
    ChooseOnTown(mapform->p_RemoveTraderoute, 2);
    EXPECT_EQ(mainform->RenderCount, renders + 2);
    Script.ExpectMessage().Caption("Traderoute").Text("Tradestop already exists at this Town for this Trader");
    ChooseOnTown(mapform->p_AddTraderoute, 4);
    EXPECT_EQ(mainform->RenderCount, renders + 2);
    EXPECT_EQ(SlotsNow(), (Slots{4, 0, 0}));
}
