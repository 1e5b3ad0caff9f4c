// The county list's commands on the sample installation's first map, through the popup and the
// real dialogs: starting positions, the town's trader order and values, and the exchange of two
// county numbers with the county picker.
#include <QApplication>
#include <QCryptographicHash>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "Controls.h"
#include "CountyListDriver.h"
#include "MapEditDriver.h"
#include "Random.h"
#include "Text.h"
#include "U_county_exchange.h"
#include "U_df.h"
#include "U_dselect.h"
#include "U_main.h"
#include "U_tv.h"

namespace {
using Values = std::array<int, 3>;

Values TownMarkers(int County)
{
    const TPoint t = Counties[std::size_t(County)].TownPos;
    return {MapCells.Value[t.x + 1][t.y], MapCells.Value[t.x][t.y + 1], MapCells.Value[t.x + 1][t.y + 1]};
}

// The marker on part 1 of the county's castle, as the planes and both file images hold it.
int CastleMarker(TPoint Castle)
{
    const TCellImage planes = PlanesAt(Castle.x + 1, Castle.y);
    EXPECT_EQ(FileImagesAt(Castle.x + 1, Castle.y), planes);
    return planes.Value;
}

bool AllRoutesDirty()
{
    for (int t = 1; t <= TraderCount; ++t)
        if (!TraderListDirty[std::size_t(t)])
            return false;
    return true;
}

// Every derived statistic as text, so that two states compare with a readable difference.
std::string StatsText()
{
    std::ostringstream s;
    const auto point = [&](const TPoint& p) { s << p.x << ',' << p.y << ' '; };
    for (const Acounty& c : Counties) {
        s << int(c.Castles) << ' ' << int(c.Towns) << ' ' << int(c.Quarries) << ' ' << int(c.Mines) << ' '
          << int(c.Lumbers) << ' ' << int(c.Villages) << ' ' << int(c.Fields) << ' ' << int(c.Greens) << ' '
          << int(c.Used) << ' ';
        point(c.TownPos);
        point(c.CastlePos);
        point(c.TownRoadPos);
        point(c.BlacksmithPos);
        s << c.TownTrader[1] << c.TownTrader[2] << c.TownTrader[3] << ' ' << c.Name << '\n';
    }
    for (int k = 1; k <= StartPositionCount; ++k)
        s << StartDomain[std::size_t(k)] << ' ';
    s << "\nprev ";
    for (const TPoint& p : PrevBlacksmithPos)
        point(p);
    for (const TTraderStops& t : TraderStops) {
        s << "\nstops " << t.Count << ':';
        for (const TTraderStop& stop : t.Stops)
            s << ' ' << stop.Domain << '/' << stop.Part;
    }
    for (const TTraderTowns& t : TraderTowns) {
        s << "\ntowns " << t.Home << ' ' << t.HomeIndex << ' ' << t.Count << ':';
        for (int town : t.Towns)
            s << ' ' << town;
    }
    s << "\nadjacent ";
    for (const auto& row : DomainAdjacency)
        for (bool a : row)
            s << (a ? '1' : '0');
    s << "\nmoves " << QCryptographicHash::hash(QByteArrayView(MoveMatrix.data(), MoveMatrix.size()),
                                                 QCryptographicHash::Md5).toHex().toStdString();
    s << " road " << QCryptographicHash::hash(QByteArrayView(RoadMoveMatrix.data(), RoadMoveMatrix.size()),
                                              QCryptographicHash::Md5).toHex().toStdString();
    return s.str();
}

std::string BitmapDigest()
{
    return QCryptographicHash::hash(QByteArrayView(MapBitmap.constBits(), MapBitmap.sizeInBytes()),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

class CountyCommandsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        ASSERT_FALSE(HasFatalFailure());
        // Map 0 as a click makes it current: the county list then has row 1 chosen.
        ClickList(mainform->mapbox, Qt::LeftButton, ListRowRect(mainform->mapbox, 0).center());
        for (int c = 1; c <= 9; ++c)
            ASSERT_EQ(Counties[std::size_t(c)].Towns, 1) << "county " << c;
    }
};

// Answers the county picker: checks its caption and rows, then picks Row (-1: cancel).
void AnswerPicker(ModalAnswer*& Answer, int Row, const std::string& Caption)
{
    Answer = new ModalAnswer(domselectform, [=] {
        EXPECT_EQ(domselectform->windowTitle().toStdString(), Caption);
        EXPECT_EQ(domselectform->dombox->Items(), mainform->ctybox->Items());
        // OK with no row chosen is no choice.
        domselectform->dombox->setFocus();
        QTest::mouseClick(domselectform->bt_ok, Qt::LeftButton);
        EXPECT_TRUE(domselectform->isVisible()) << "OK closed the picker without a row";
        if (Row < 0) {
            QTest::mouseClick(domselectform->bt_cancel, Qt::LeftButton);
            return;
        }
        TOwnerDrawListBox* list = domselectform->dombox;
        // Row 0 is county 0 here, numbered 0 as the exchange uses it, in no man's land's colour.
        const QImage pixels = ListPixels(list);
        const QRect row0 = list->visualItemRect(list->item(0));
        EXPECT_EQ(pixels.pixel(row0.left() + 39, row0.top() + 6) & 0xFFFFFF,
                  DomainColor(DomainNoMansLand, DomainColorScheme) & 0xFFFFFF);
        const QPalette pal = list->palette();
        EXPECT_TRUE(SameColumns(pixels, row0, RowText(list, row0, 2, "0", false, pal.color(QPalette::Text),
                                                      pal.color(QPalette::Base)), 0, 19));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(Row)).center());
        QTest::mouseClick(domselectform->bt_ok, Qt::LeftButton);
    });
}
} // namespace

// A start position must move to the chosen county's castle and leave its old county; a county
// without a castle must keep the position where it was (and say so), and row 0 is no county.
TEST_F(CountyCommandsTest, StartingPositionMovesOnlyToACastle)
{
    ASSERT_EQ(StartDomain[2], 2);
    const TPoint oldCastle = Counties[2].CastlePos, newCastle = Counties[6].CastlePos;
    ASSERT_EQ(CastleMarker(oldCastle), 2);
    ChooseCountyItem(6, MenuItem(mainform->p_Startposition, "2"), {mainform->p_Startposition});
    EXPECT_EQ(StartDomain[2], 6);
    EXPECT_EQ(CastleMarker(newCastle), 2);
    EXPECT_EQ(CastleMarker(oldCastle), 0);

    // County 7 loses its castle: position 3 stays with county 3.
    const TPoint castle7 = Counties[7].CastlePos;
    RemoveObjectAt(castle7.x, castle7.y);
    ASSERT_EQ(Counties[7].Castles, 0);
    ASSERT_EQ(Counties[7].Towns, 1);
    const TPoint castle3 = Counties[3].CastlePos;
    Script.ExpectMessage().Caption("Startpos").Text("No Castle found!");
    ChooseCountyItem(7, MenuItem(mainform->p_Startposition, "3"), {mainform->p_Startposition});
    EXPECT_EQ(StartDomain[3], 3);
    EXPECT_EQ(CastleMarker(castle3), 3);

    // Row 0 (its items shown by hand: the popup offers them only for a county with a town).
    QMenu* menu = RightClickCountyRow(0);
    mainform->p_Startposition->menuAction()->setVisible(true);
    Script.ExpectMessage().Caption("Startpos").Text("Invalid County Nr!");
    OpenSubmenu(menu, mainform->p_Startposition);
    ClickMenuItem(mainform->p_Startposition, MenuItem(mainform->p_Startposition, "1"));
    CloseMenus();
    EXPECT_EQ(StartDomain[1], 1);
}

// "Set Townvalues" must load the town's markers into the spinners, write the chosen ones on OK
// (marking every route for rebuilding) and change nothing on Cancel.
TEST_F(CountyCommandsTest, TownValuesDialogEditsTheMarkers)
{
    mainform->SetTownvalues1->setVisible(true);
    ASSERT_EQ(TownMarkers(2), (Values{2, 0, 5}));
    TraderListDirty.fill(false);
    const int renders = mainform->RenderCount;
    bool active = false;
    ModalAnswer answer(tvform, [&] {
        active = mainform->DialogActive;
        EXPECT_EQ(tvform->UpDown1->Position(), 2);
        EXPECT_EQ(tvform->UpDown2->Position(), 0);
        EXPECT_EQ(tvform->UpDown3->Position(), 5);
        QTest::keyClick(tvform->UpDown1, Qt::Key_Up);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(tvform->UpDown2, Qt::Key_Up);
            QTest::keyClick(tvform->UpDown3, Qt::Key_Down);
        }
        QTest::mouseClick(tvform->Button1, Qt::LeftButton);
    });
    ChooseCountyItem(2, mainform->SetTownvalues1);
    ASSERT_TRUE(answer.Shown());
    EXPECT_TRUE(active);
    EXPECT_FALSE(mainform->DialogActive);
    EXPECT_EQ(TownMarkers(2), (Values{3, 4, 1}));
    EXPECT_TRUE(AllRoutesDirty());
    EXPECT_GT(mainform->RenderCount, renders);
    ExpectFileImagesMatchPlanes();

    ModalAnswer cancel(tvform, [] {
        QTest::keyClick(tvform->UpDown1, Qt::Key_Up);
        QTest::mouseClick(tvform->Button2, Qt::LeftButton);
    });
    ChooseCountyItem(2, mainform->SetTownvalues1);
    ASSERT_TRUE(cancel.Shown());
    EXPECT_EQ(TownMarkers(2), (Values{3, 4, 1}));

    // Row 0 is no county.
    Script.ExpectMessage().Caption("Towns").Text("Invalid County Nr!");
    ChooseCountyItem(0, mainform->SetTownvalues1);
}

// The trader order items must show the town's orders and write the chosen one from the order
// they were built with, whatever their caption says now, marking every route for rebuilding.
TEST_F(CountyCommandsTest, SwitchTraderOrderWritesTheChosenOrder)
{
    QMenu* sub = mainform->SwitchTraderOrder1;
    sub->menuAction()->setVisible(true);
    ASSERT_EQ(TownMarkers(6), (Values{6, 4, 3}));
    TraderListDirty.fill(false);
    QMenu* menu = RightClickCountyRow(6);
    EXPECT_EQ(ShownItems(sub), (std::vector<std::string>{"Current: 643", "634", "463", "436", "364", "346"}));
    QAction* chosen = MenuItem(sub, "463");
    ASSERT_NE(chosen, nullptr);
    chosen->setText("111"); // a caption is no order
    OpenSubmenu(menu, sub);
    ClickMenuItem(sub, chosen);
    CloseMenus();
    EXPECT_EQ(TownMarkers(6), (Values{4, 6, 3}));
    EXPECT_TRUE(AllRoutesDirty());
    ExpectFileImagesMatchPlanes();
}

// "Switch Domain Nr..." must exchange every land cell of the two counties exactly once, and
// their names; the picker's row 0 is county 0, so land of no county and county 2 change places
// while sea and no man's land keep their numbers.
TEST_F(CountyCommandsTest, SwitchDomainExchangesCellsAndNames)
{
    // Land of no county: the plain grass of county 9.
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            if (MapCells.Domain[x][y] == 9 && MapCells.Flags[x][y] == 0)
                SetCellDomain(x, y, DomainNone, CurrentMap, false);
    const auto count = [](int County, bool Sea) {
        int n = 0;
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y)
                n += MapCells.Domain[x][y] == County && (MapCells.Flags[x][y] == FlagSea) == Sea;
        return n;
    };
    const int noCounty = count(DomainNone, false), sea = count(DomainNone, true),
              noMansLand = count(DomainNoMansLand, false);
    ASSERT_GT(noCounty, 20);
    ASSERT_GT(sea, 0);
    ASSERT_GT(noMansLand, 0);
    struct Case {
        int a, row, b;
    };
    for (const Case c : {Case{2, 5, 5}, Case{2, 0, DomainNone}}) {
        TCellPlane before = MapCells.Domain;
        TCellPlane flags = MapCells.Flags;
        const std::string nameA = AllCountyNames[std::size_t(c.a)], nameB = AllCountyNames[std::size_t(c.row)];
        ModalAnswer* answer = nullptr;
        AnswerPicker(answer, c.row, "Switch Domain " + std::to_string(c.a) + " to:");
        ChooseCountyItem(c.a, mainform->p_SwitchDomainNr);
        ASSERT_TRUE(answer->Shown());
        delete answer;
        int exchanged = 0;
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) {
                const int was = before[x][y];
                int expected = was;
                if (flags[x][y] != FlagSea && was == c.a)
                    expected = c.b;
                else if (flags[x][y] != FlagSea && was == c.b)
                    expected = c.a;
                exchanged += expected != was;
                ASSERT_EQ(MapCells.Domain[x][y], expected) << x << "," << y << " " << c.a << "<->" << c.b;
            }
        EXPECT_GT(exchanged, 100);
        EXPECT_EQ(AllCountyNames[std::size_t(c.a)], nameB);
        EXPECT_EQ(AllCountyNames[std::size_t(c.row)], nameA);
        EXPECT_EQ(mainform->ctybox->item(c.a)->text().toStdString(), nameB);
        EXPECT_EQ(mainform->ctybox->item(c.row)->text().toStdString(), nameA);
        EXPECT_TRUE(LangDirty);
        ExpectFileImagesMatchPlanes();
    }
    EXPECT_EQ(count(DomainNone, true), sea);
    EXPECT_EQ(count(DomainNoMansLand, false), noMansLand);
    EXPECT_EQ(count(2, false), noCounty) << "the land of no county became county 2";
    TCellPlane before = MapCells.Domain;
    ModalAnswer* cancel = nullptr;
    AnswerPicker(cancel, -1, "Switch Domain 3 to:");
    ChooseCountyItem(3, mainform->p_SwitchDomainNr);
    EXPECT_TRUE(cancel->Shown());
    delete cancel;
    EXPECT_EQ(MapCells.Domain, before);
}

// The exchange recomputes once at its end; that must leave every byte of the map, every
// statistic and every pixel of the map bitmap as one recompute per cell does.
TEST_F(CountyCommandsTest, OneRecomputeLeavesWhatOnePerCellLeaves)
{
    struct Result {
        TStream block;
        std::string stats, bitmap;
    };
    const auto run = [](int A, int B, bool PerCell) {
        // One start state for both forms: a full render, and the statistics twice so that
        // nothing of an earlier edit lingers.
        mainform->RenderMap(MapScale);
        RecomputeMapStats();
        RecomputeMapStats();
        RandSeed(1234);
        if (PerCell) {
            for (int y = 0; y < MapSize; ++y)
                for (int x = 0; x < MapSize; ++x) {
                    const int county = MapCells.Domain[x][y];
                    if (county == A || county == B)
                        SetCellDomain(x, y, county == A ? B : A, CurrentMap, false);
                }
            RecomputeMapStats();
        } else {
            ExchangeCountyCells(A, B);
        }
        return Result{CurrentMapBlock(), StatsText(), BitmapDigest()};
    };
    struct Case {
        int slot, a, b;
    };
    for (const Case c : {Case{0, 2, 5}, Case{1, 3, DomainNoMansLand}, Case{1, 16, 1}, Case{0, 2, DomainNone}}) {
        ClickList(mainform->mapbox, Qt::LeftButton, ListRowRect(mainform->mapbox, c.slot).center());
        ASSERT_EQ(CurrentMap, c.slot);
        SaveUndo();
        const Result perCell = run(c.a, c.b, true);
        UndoWithModel();
        SaveUndo();
        const Result once = run(c.a, c.b, false);
        EXPECT_TRUE(perCell.block == once.block) << "map block, slot " << c.slot;
        EXPECT_EQ(perCell.stats, once.stats) << "slot " << c.slot;
        EXPECT_EQ(perCell.bitmap, once.bitmap) << "slot " << c.slot;
        UndoWithModel();
    }
}
