/*
 * Fixture and painting helpers for the editor's map checks. Each test starts on the sample map and
 * repaints CurrentMap cell by cell through SetCell with the paint functions. It then opens a
 * report through its menu action and reads the report window's lines, either from a non-modal
 * window or by answering the modal run from a timer.
 */
#include "CheckMaps.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Controls.h"
#include "U_df.h"
#include "U_main.h"
#include "U_stat.h"

std::string CountyNameOf(int n)
{
    // County n is named "C" plus its number, so county 3 shows as "C3" in a report.
    return "C" + std::to_string(n);
}

void ChecksTest::SetUp()
{
    EditorTest::SetUp();
    StartOnSample();
}

namespace paint {
void ClearToSea()
{
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            SetCell(CurrentMap, x, y, FlagSea, TileSetBase, BaseSeaFirst, 0, 0, DomainNone, 4);
    // The loop includes CountyCount, so CountyCount + 1 entries are named, index 0 among them.
    for (int n = 0; n <= CountyCount; ++n)
        Counties[std::size_t(n)].Name = CountyNameOf(n);
}

void Land(int x0, int y0, int x1, int y1, int County, int Tile)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            SetCell(CurrentMap, x, y, 0, TileSetBase, Tile, 0, 0, County, 2);
}

void Road(int x, int y)
{
    SetCell(CurrentMap, x, y, FlagRoad, TileSetRoads, RoadNorthSouth, 0, 0, -1, 63);
}

void RoadRow(int x0, int x1, int y)
{
    for (int x = x0; x <= x1; ++x)
        Road(x, y);
}

void Forest(int x, int y)
{
    SetCell(CurrentMap, x, y, FlagImpassable, TileSetRoads, RoadForest, 0, 0, -1, 40);
}

void Field(int x, int y)
{
    SetCell(CurrentMap, x, y, FlagField, TileSetRoads, RoadField, 0, 0, -1, 13);
}

void Village(int x, int y)
{
    // A village keeps the cell's current base tile, so it must be painted after the land under it.
    SetCell(CurrentMap, x, y, FlagVillage, TileSetBase, MapCells.Tile[x][y], 0, 0, -1, 9);
}

void Site(int x, int y, int Tile)
{
    SetCell(CurrentMap, x, y, FlagCastle, TileSetBuildings, Tile, 0, 0, -1, 14);
}

void Town(int x, int y, std::initializer_list<int> Traders)
{
    std::array<int, 4> markers{};
    int part = 1;
    for (int t : Traders)
        markers[std::size_t(part++)] = t;
    // The four parts fill a 2x2 block: p % 2 gives the column and p / 2 the row. Part 0 never gets
    // a trader; the traders go to parts 1, 2, 3 in order. For example, {7} gives part 1 marker 7
    // with last value 32, and the other parts 5.
    for (int p = 0; p < 4; ++p)
        SetCell(CurrentMap, x + p % 2, y + p / 2, FlagTown, TileSetBuildings, ObjectPartTileOffset[std::size_t(p)], p,
                markers[std::size_t(p)], -1, markers[std::size_t(p)] ? markers[std::size_t(p)] + 25 : 5);
}

void Castle(int x, int y, int StartMarker)
{
    for (int p = 0; p < 4; ++p) {
        const int cx = x + p % 2, cy = y + p / 2;
        // Only part 1, the top-right cell, carries the start marker.
        const int marker = p == 1 ? StartMarker : 0;
        SetCell(CurrentMap, cx, cy, FlagCastle, TileSetBase, MapCells.Tile[cx][cy], p, marker, -1,
                marker ? marker + 25 : 15);
    }
}

} // namespace paint

ReportText ChecksTest::NonModalReport(QAction* Item)
{
    // Closing first means isVisible afterwards proves the action itself showed the window.
    statform->close();
    Item->trigger();
    EXPECT_TRUE(statform->isVisible()) << "the report window is not shown";
    EXPECT_FALSE(statform->isModal()) << "the report window is modal";
    QApplication::processEvents();
    return statform->Memo1->Lines();
}

ReportText ChecksTest::ModalReport(QAction* Item)
{
    // The window may still be open from a non-modal report: the modal one must take it over.
    ReportText lines;
    bool shown = false;
    QTimer poll;
    // The poll runs inside the modal loop that trigger opens. Once the report is the active modal
    // widget, it reads the lines and clicks Button1, which the test then expects to have closed
    // the window.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != statform)
            return;
        poll.stop();
        shown = true;
        lines = statform->Memo1->Lines();
        QTest::mouseClick(statform->Button1, Qt::LeftButton);
    });
    poll.start(10);
    // Should the report never run modally, the guard ends a modal loop that may be open.
    QTimer::singleShot(5000, statform, [] {
        if (statform->isVisible())
            statform->reject();
    });
    Item->trigger();
    // Only the poll sets shown, so false means the report never became the active modal widget
    // during trigger.
    EXPECT_TRUE(shown) << "the report window did not run modally";
    EXPECT_FALSE(statform->isVisible());
    return lines;
}
