// Every window of the editor as the user sees it, in each of its states: every text drawn shows
// whole, readable and inside the boxes around it, no two controls overlap, a text box opens at
// its first line and no window grows past the screen (CaptionsFit).
#include "EditorFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <set>

#include "CaptionsFit.h"
#include "Controls.h"
#include "MapEditDriver.h"
#include "TestScreen.h"
#include "U_about.h"
#include "U_bre.h"
#include "U_df.h"
#include "U_dselect.h"
#include "U_main.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_nch.h"
#include "U_paintbox.h"
#include "U_pal.h"
#include "U_stat.h"
#include "U_tile.h"
#include "U_tilesel.h"
#include "U_tilesel_sheets.h"
#include "U_trade.h"
#include "U_trsel.h"
#include "U_tv.h"
#include "U_vert.h"
#include "U_view.h"
#include "U_vpaint.h"

namespace {

class CaptionsFitTest : public EditorTest {
protected:
    std::vector<std::string> Faults;

    void Check(QWidget* Window, const std::string& State) { CheckCaptions(Window, State, Faults); }
    // Every window in each of its states, checked as shown.
    void WalkEveryWindow();
};

} // namespace

// Guards against texts cut by the boxes around them or by an owner-drawn row, grey legends,
// controls run into each other, line breaks shown as blanks, reports opened at their end and
// windows sized past the screen, in any window, edit type, brush fill, trade-window mode, tile
// size or after a click: each of these showed while every control alone measured fine.
TEST_F(CaptionsFitTest, EveryWindowReadsCleanlyInEveryState)
{
    WalkEveryWindow();
}

// Guards against windows placed by their designed positions past a small screen (the main
// window's edit panel and status bar, the map window's lower and right parts were off a 1280 x 800
// screen), and against a window moved or shrunk there into a state that no longer reads cleanly.
TEST_F(CaptionsFitTest, EveryWindowReadsCleanlyInEveryStateOnA1280x800Screen)
{
    SKIP_UNLESS_ON_SMALL_TEST_SCREEN();
    WalkEveryWindow();
}

void CaptionsFitTest::WalkEveryWindow()
{
    StartOnSample();
    const auto windows = EditorWindows();
    ASSERT_EQ(windows.size(), 17u);
    // The pickers as their commands fill them.
    domselectform->dombox->SetItems(mainform->ctybox->Items());
    trselform->trbox->addItems({"1", "4", "6"});
    for (const auto& [window, name] : windows) {
        ASSERT_NE(window, nullptr);
        window->show();
        CheckCaptionsOnEveryTab(window, name, Faults);
    }

    // The edit panel shows other controls for each edit type and brush fill.
    for (int type = 0; type < mainform->rd_editt->Items().size(); ++type) {
        mainform->rd_editt->SetItemIndex(type);
        Check(mainform, "mainform edit type " + std::to_string(type));
    }
    mainform->rd_editt->SetItemIndex(EditBrushes);
    for (int fill = 0; fill < mainform->rd_brushfill->Items().size(); ++fill) {
        mainform->rd_brushfill->SetItemIndex(fill);
        Check(mainform, "mainform brush fill " + std::to_string(fill));
    }

    // The town picked by quick selection shows "Show Closest Towns".
    mainform->QuickSelectBuilding(BuildingTownItem);
    Check(mainform, "mainform town picked");

    // The tile palette on each sheet at both tile sizes.
    mainform->rd_editt->SetItemIndex(0);
    for (QAction* size : {mainform->x12, mainform->N2001}) {
        size->trigger();
        for (int sheet = 0; sheet < mainform->rd_editor->Items().size(); ++sheet) {
            mainform->rd_editor->SetItemIndex(sheet);
            Check(tileselectform, "tileselectform " + size->text().toStdString() + " sheet " + std::to_string(sheet));
        }
    }
    mainform->x12->trigger();

    // The trade-route window's modes in both views, the climate legend in both seasons.
    for (int mode = 1; mode <= 3; ++mode)
        for (int view = 0; view <= 1; ++view) {
            traderform->SetMode(mode, view);
            Check(traderform, "traderform mode " + std::to_string(mode) + " view " + std::to_string(view));
        }
    traderform->SetMode(1, 1);
    CheckShowsWhole(traderform->selbox, "traderform traders", Faults);
    traderform->SetMode(2, 1);
    traderform->selbox->setCurrentRow(0);
    Check(traderform, "traderform start chosen");
    traderform->SetMode(3, 1);
    CheckShowsWhole(traderform->lb_climate, "traderform legend", Faults);
    traderform->selbox->setCurrentRow(1);
    Check(traderform, "traderform winter");

    // The minimap after a click, with the readout of the clicked cell.
    const int minimapWidth = minform->width();
    const QPoint cell = minform->PaintBox1->mapTo(minform, QPoint(130, 130));
    QTest::mouseMove(minform->windowHandle(), cell);
    QTest::mouseClick(minform->windowHandle(), Qt::LeftButton, {}, cell);
    Check(minform, "minform after a click");
    EXPECT_EQ(minform->width(), minimapWidth) << "the minimap changed its width after a click";

    // The tile inspector with the values of a cell of each kind under the mouse and its tile.
    std::set<std::pair<int, int>> kinds;
    for (int y = 1; y < MapSize - 1; ++y)
        for (int x = 1; x < MapSize - 1; ++x)
            if (kinds.insert({MapCells.Flags[x][y], MapCells.TileSet[x][y]}).second) {
                ShowCell(x, y);
                MoveToCell(x, y);
                Check(tileform, "tileform inspecting " + std::to_string(x) + "," + std::to_string(y));
            }
    CheckShowsWhole(tileform->Memo1, "tileform sea pattern", Faults);

    // A report of many lines, as a command opens it.
    mainform->owndistances1Click();
    Check(statform, "statform with a report");

    // The name dialog offering the generator, and with its parts shown.
    nchform->hide();
    nchform->FPrefixes = {"Ash", "Bel"};
    nchform->FSuffixes = {"ford", "holt"};
    nchform->FGenAvailable = true;
    nchform->FNameKind = 1;
    nchform->show();
    Check(nchform, "nchform with the generator");
    QTest::mouseClick(nchform->bt_gen, Qt::LeftButton);
    Check(nchform, "nchform with a generated name");

    // An image in the viewer, doubled as the Extras commands show it.
    TMinimapImage image{};
    viewform->FZoom = 2;
    viewform->ShowImage128(image);
    Check(viewform, "viewform with an image");

    EXPECT_TRUE(Faults.empty()) << FaultLines(Faults);
}

// Guards against a walk that passes because it no longer sees a kind of fault (a text it does not
// record, a rule that never fires): each small window shows one fault and must be reported for it,
// and a clean window for none.
TEST(CaptionsFitRules, EachKindOfFaultIsReported)
{
    struct Case {
        const char* What;
        std::function<void(QWidget&)> Build;
        const char* Reported; // part of the fault line; nullptr for none
    };
    const Case cases[] = {
        {"clean", [](QWidget& w) { (new QLabel("Current Frame", &w))->setGeometry(8, 4, 120, 20); }, nullptr},
        {"siblings overlap",
         [](QWidget& w) {
             (new QLabel("Current Frame", &w))->setGeometry(8, 4, 100, 20);
             (new QGroupBox("Type", &w))->setGeometry(64, 0, 80, 100);
         },
         "overlaps QGroupBox \"Type\""},
        {"label too narrow", [](QWidget& w) { (new QLabel("Domains 10,11", &w))->setGeometry(8, 4, 40, 20); },
         "is cut at the right"},
        {"line feed and carriage return",
         [](QWidget& w) { (new QLabel("Leftclick: Add\n\rRightclick: Remove", &w))->setGeometry(8, 4, 180, 60); },
         "starts with a blank"},
        {"grey text",
         [](QWidget& w) {
             auto* label = new QLabel("Domains 0..3", &w);
             label->setGeometry(8, 4, 120, 20);
             label->setEnabled(false);
         },
         "disabled (grey) colour"},
        {"owner-drawn row too narrow",
         [](QWidget& w) {
             auto* list = new TOwnerDrawListBox(&w);
             list->setGeometry(8, 4, 120, 60);
             list->SetItems({"-10"});
             list->OnDrawItem = [](QPainter& p, int, const QRect& r, bool) {
                 p.drawText(QRect(r.left(), r.top(), 8, r.height()), Qt::AlignRight | Qt::AlignVCenter, "-10");
             };
         },
         "is cut at the left"},
        {"child over its group's title",
         [](QWidget& w) {
             auto* group = new QGroupBox("Edittype", &w);
             group->setGeometry(8, 4, 150, 100);
             (new QCheckBox("Maptiles", group))->setGeometry(4, 0, 100, 20);
         },
         "QGroupBox \"Edittype\" leaves it"},
        {"text box scrolled to its end",
         [](QWidget& w) {
             auto* memo = new TMemo(&w);
             memo->setGeometry(8, 4, 150, 80);
             for (int i = 0; i < 40; ++i)
                 memo->appendPlainText(QString::number(i));
             memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
         },
         "opens scrolled away from its first line"},
        // Moved once shown: a window being shown is kept inside the screen.
        {"past the screen",
         [](QWidget& w) {
             w.show();
             w.move(0, w.screen()->availableGeometry().bottom() - 50);
         },
         "reaches past the screen's available area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QWidget window;
        window.resize(200, 120);
        window.move(100, 100);
        c.Build(window);
        window.show();
        std::vector<std::string> faults;
        CheckCaptions(&window, c.What, faults);
        if (!c.Reported) {
            EXPECT_TRUE(faults.empty()) << FaultLines(faults);
            continue;
        }
        EXPECT_NE(FaultLines(faults).find(c.Reported), std::string::npos) << FaultLines(faults);
    }
}
