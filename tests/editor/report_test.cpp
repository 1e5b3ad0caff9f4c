// The report window: the county and trader lines, the OK button, and the memo following the
// window's size.
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "Controls.h"
#include "EditorFixture.h"
#include "U_checks.h"
#include "U_maptypes.h"
#include "U_stat.h"

namespace {
using Lines = std::vector<std::string>;

class ReportTest : public EditorTest {
protected:
    // A report as the commands write it: memo cleared, lines appended, window shown.
    template <typename F>
    Lines Report(F Append)
    {
        statform->Memo1->Clear();
        Append();
        statform->show();
        QCoreApplication::processEvents();
        return statform->Memo1->Lines();
    }
};

// Each count must land on its own line under its own word, written as a number (not a character),
// and the name's bytes must reach the memo unchanged.
TEST_F(ReportTest, CountyLinesNameEveryCount)
{
    Acounty full;
    full.Castles = 1;
    full.Towns = 2;
    full.Quarries = 3;
    full.Mines = 4;
    full.Lumbers = 5;
    full.Villages = 65;
    full.Fields = 200;
    full.Greens = 255;
    full.Used = 1;
    full.Name = "Sch\xF6nfeld";
    Acounty none; // county 0: its name entry and nothing counted
    none.Name = "No Man's Land";

    struct Case {
        int Number;
        const Acounty& County;
        Lines Expected;
    };
    const Case cases[] = {
        {16, full,
         {"County: 16 Sch\xF6nfeld", "Castle: 1", "Town: 2", "Quarry: 3", "Mine: 4", "Lumber: 5",
          "Village: 65", "Field: 200", "Green: 255"}},
        {0, none,
         {"County: 0 No Man's Land", "Castle: 0", "Town: 0", "Quarry: 0", "Mine: 0", "Lumber: 0",
          "Village: 0", "Field: 0", "Green: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(Report([&] { statform->AddCountyInfo(c.Number, c.County); }), c.Expected);
    }
    EXPECT_EQ(statform->Memo1->toPlainText().split('\n').first(), QString::fromUtf8("County: 0 No Man's Land"));
    Report([&] { statform->AddCountyInfo(16, full); });
    EXPECT_EQ(statform->Memo1->toPlainText().split('\n').first(), QString::fromUtf8("County: 16 Sch\u00F6nfeld"));
}

// The stop lines must follow the record's count, in order, and never reach past the 21 entries
// the record holds, whatever count it carries.
TEST_F(ReportTest, TraderLinesListTheCountedStops)
{
    TTraderStops full;
    full.Count = 21;
    for (int i = 0; i < 21; ++i)
        full.Stops[std::size_t(i)] = TTraderStop{i % 16 + 1, i % 3 + 1};
    Lines fullLines{"Trader 6", "Stops: 21"};
    for (int i = 0; i < 21; ++i)
        fullLines.push_back(std::to_string(i % 16 + 1) + "(" + std::to_string(i % 3 + 1) + ")");

    TTraderStops two = full;
    two.Count = 2;
    TTraderStops none = full;
    none.Count = 0;
    TTraderStops negative = full;
    negative.Count = -3;
    TTraderStops tooMany = full;
    tooMany.Count = 40;
    Lines tooManyLines = fullLines;
    tooManyLines[0] = "Trader 1";
    tooManyLines[1] = "Stops: 40";

    struct Case {
        const char* What;
        int Trader;
        const TTraderStops& Stops;
        Lines Expected;
    };
    const Case cases[] = {
        {"21 stops", 6, full, fullLines},
        {"two of many entries", 3, two, {"Trader 3", "Stops: 2", "1(1)", "2(2)"}},
        {"no stop", 2, none, {"Trader 2", "Stops: 0"}},
        {"a negative count", 4, negative, {"Trader 4", "Stops: -3"}},
        {"a count beyond the record", 1, tooMany, tooManyLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Report([&] { statform->AddTraderInfo(c.Trader, c.Stops); }), c.Expected);
    }
}

// "OK" must close the window, and a modal showing must end with it.
TEST_F(ReportTest, OkClosesTheWindowShownEitherWay)
{
    statform->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(statform->isVisible());
    QTest::mouseClick(statform->Button1, Qt::LeftButton);
    EXPECT_FALSE(statform->isVisible());

    bool clicked = false;
    QTimer::singleShot(0, statform, [&] {
        clicked = statform->isVisible();
        QTest::mouseClick(statform->Button1, Qt::LeftButton);
    });
    // Should the click not end the loop, a later timer does, and the test fails.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, statform, [] { statform->done(99); });
    guard.start(5000);
    EXPECT_NE(statform->exec(), 99);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(statform->isVisible());
}

// Guards against a report opening scrolled to its end, hiding its first lines: shown anew, shown
// again while open, or modal, it opens at its first line and the start of its lines.
TEST_F(ReportTest, AReportOpensAtItsFirstLine)
{
    TStringList lines;
    for (int i = 0; i < 120; ++i)
        lines.push_back("Line " + std::to_string(i) + std::string(80, '.'));
    const auto atStart = [] {
        QCoreApplication::processEvents();
        const TMemo* memo = statform->Memo1;
        return memo->cursorForPosition(QPoint(0, 0)).blockNumber() == 0
            && memo->verticalScrollBar()->value() == memo->verticalScrollBar()->minimum()
            && memo->horizontalScrollBar()->value() == memo->horizontalScrollBar()->minimum();
    };
    ShowReport(lines, false);
    EXPECT_TRUE(atStart()) << "shown anew";
    ShowReport(lines, false);
    EXPECT_TRUE(atStart()) << "shown again while open";
    bool modalAtStart = false;
    QTimer::singleShot(0, statform, [&] {
        modalAtStart = atStart();
        statform->Button1Click();
    });
    ShowReport(lines, true);
    EXPECT_TRUE(modalAtStart) << "modal";
}

// The memo must grow with the window on all sides while "OK" keeps to the bottom left.
TEST_F(ReportTest, MemoGrowsWithTheWindow)
{
    statform->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(statform->size(), QSize(298, 318));
    EXPECT_EQ(statform->Memo1->geometry(), QRect(8, 10, 283, 265));
    EXPECT_EQ(statform->Button1->geometry(), QRect(104, 285, 75, 25));

    statform->resize(498, 418);
    // QTRY_ macros report to QtTest, not to this test: wait, then compare.
    ASSERT_TRUE(QTest::qWaitFor([] { return statform->size() == QSize(498, 418); }, 2000));
    EXPECT_EQ(statform->Memo1->geometry(), QRect(8, 10, 483, 365));
    EXPECT_EQ(statform->Button1->geometry(), QRect(104, 385, 75, 25));
}
} // namespace
