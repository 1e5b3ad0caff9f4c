// The tile palette on the sample installation: each sheet shown at its size, clicks at computed
// points selecting the item drawn there (SelectedTile, frame, caption, cursor preview), and
// places without an item keeping the selection.
#include "EditorFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "Paths.h"
#include "SampleTiles.h"
#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_tilesel.h"

namespace {
struct TSelection {
    int selected;
    QRect frame;
    std::string caption;
    friend bool operator==(const TSelection&, const TSelection&) = default;
};

std::ostream& operator<<(std::ostream& os, const TSelection& s)
{
    return os << s.selected << " \"" << s.caption << "\" frame " << s.frame.x() << "," << s.frame.y() << " "
              << s.frame.width() << "x" << s.frame.height();
}

class TileselTest : public EditorTest {
protected:
    // A click at point At of the sheet, scrolled into view first where the palette cannot show
    // the whole sheet.
    static void Click(QPoint At)
    {
        tileselectform->SheetView->ensureVisible(At.x(), At.y());
        QTest::mouseClick(tileselectform->windowHandle(), Qt::LeftButton, {}, tileselectform->Image1->mapTo(tileselectform, At));
    }
    static TSelection Selection()
    {
        return {SelectedTile, tileselectform->frameImage->geometry(), tileselectform->windowTitle().toStdString()};
    }
    // The tile the cursor preview shows with its box at Box (map scale).
    static std::array<int, 2> PreviewTileAt(QPoint Box)
    {
        int season = -1, set = -1, tile = -1;
        ReadSampleTileAt(mapform->FOverBmp, Box * MapScale, MapScale, season, set, tile);
        return {set, tile};
    }
    static bool AllBlack(const QImage& Image, const QRect& Box)
    {
        for (int y = Box.top(); y <= Box.bottom(); ++y)
            for (int x = Box.left(); x <= Box.right(); ++x)
                if ((Image.pixel(x, y) & 0xFFFFFF) != 0)
                    return false;
        return true;
    }
    static void SetTileCount(const std::string& File, int Count)
    {
        std::string bytes = ReadFileText(File);
        ASSERT_GT(bytes.size(), 2u) << File;
        bytes[2] = char(Count);
        WriteFileText(File, bytes);
    }
};
} // namespace

// Guards against the palette at "Tileset Size" 200 % growing past the screen with no way to
// reach its lower rows, or scrolling a sheet the screen could hold: it moves up inside the
// screen's available area as far as the sheet needs, shrinks and scrolls to every row only where
// the sheet is taller than the area, and a sheet the screen holds shows whole without scroll bars.
TEST_F(TileselTest, ASheetLargerThanTheScreenScrolls)
{
    StartOnSample();
    const QRect available = tileselectform->screen()->availableGeometry();
    const auto scrolls = [] {
        return tileselectform->SheetView->verticalScrollBar()->isVisible()
            || tileselectform->SheetView->horizontalScrollBar()->isVisible();
    };
    ASSERT_LE(tileselectform->y() + BaseSheet.height(), available.bottom()) << "the test needs a sheet the screen holds";
    EXPECT_EQ(tileselectform->size(), BaseSheet.size());
    EXPECT_FALSE(scrolls());

    mainform->N2001->trigger();
    ASSERT_GT(tileselectform->y() + BaseSheet.height(), available.bottom()) << "the test needs a sheet taller than the screen";
    QCoreApplication::processEvents();
    EXPECT_TRUE(available.contains(tileselectform->frameGeometry()));
    EXPECT_EQ(tileselectform->pos(), QPoint(0, available.top()));
    EXPECT_EQ(tileselectform->Image1->size(), BaseSheet.size());
    EXPECT_TRUE(tileselectform->SheetView->verticalScrollBar()->isVisible());
    // The whole sheet is wide enough in view: no bar across.
    EXPECT_FALSE(tileselectform->SheetView->horizontalScrollBar()->isVisible());
    // The last row is reached by scrolling, and a pick there selects its tile.
    const int last = BaseSheetLast;
    Click({(last % 7) * 116 + 58, (last / 7) * 60 + 30});
    EXPECT_EQ(SelectedTile, last);
    EXPECT_EQ(tileselectform->SheetView->verticalScrollBar()->value(), tileselectform->SheetView->verticalScrollBar()->maximum());

    mainform->x12->trigger();
    EXPECT_EQ(tileselectform->size(), BaseSheet.size());
    EXPECT_FALSE(scrolls());
}

// Guards against a palette that scrolls, or stays reaching past the screen, where moving it up
// would show its whole sheet: it moves up just as far as the sheet needs.
TEST_F(TileselTest, ASheetTheScreenHoldsMovesThePaletteUpAsFarAsItNeeds)
{
    StartOnSample();
    const QRect available = tileselectform->screen()->availableGeometry();
    tileselectform->ShowTileset(SheetRoads);
    mainform->N2001->trigger();
    QCoreApplication::processEvents();
    ASSERT_GT(386 + RoadSheet.height(), available.bottom()) << "the test needs a sheet past the screen where the palette stands";
    ASSERT_LT(RoadSheet.height(), available.height() - 100) << "the test needs a sheet the screen holds";
    EXPECT_EQ(tileselectform->size(), RoadSheet.size());
    EXPECT_FALSE(tileselectform->SheetView->verticalScrollBar()->isVisible());
    EXPECT_EQ(tileselectform->frameGeometry().bottom(), available.bottom());
    EXPECT_EQ(tileselectform->frameGeometry().left(), 0);
}

// The palette must take each sheet's size and show that sheet; an unknown group changes nothing.
TEST_F(TileselTest, ShowTilesetTakesTheSheetAndItsSize)
{
    StartOnSample();
    const QImage* sheets[] = {&BaseSheet, &RoadSheet, &MountainSheet, &BuildingSheet};
    for (int group : {3, 1, 2, 0}) {
        tileselectform->ShowTileset(group);
        EXPECT_EQ(tileselectform->FTileset, group);
        EXPECT_EQ(tileselectform->size(), sheets[group]->size()) << group;
        EXPECT_EQ(tileselectform->Image1Picture, *sheets[group]) << group;
        EXPECT_FALSE(tileselectform->frameImage->isVisible());
    }
    tileselectform->ShowTileset(4);
    EXPECT_EQ(tileselectform->FTileset, 0);
    EXPECT_EQ(tileselectform->size(), BaseSheet.size());
}

// A click on the base sheet at tile size 2 must select the tile under it, frame it with the
// designed one-pixel yellow frame, name it in the caption and give the map its picture.
TEST_F(TileselTest, BasePickAtDoubleSizeSelectsFramesAndPreviews)
{
    StartOnSample();
    mainform->N2001->trigger();
    Click({130, 70});
    EXPECT_EQ(Selection(), (TSelection{8, QRect(116, 60, 116, 60), "Tile Nr: 8"}));
    EXPECT_TRUE(tileselectform->frameImage->isVisible());
    const QImage& frame = tileselectform->FFrameBmp;
    const QRgb yellow = qRgb(255, 255, 0), white = qRgb(255, 255, 255);
    for (QPoint p : {QPoint(0, 30), QPoint(114, 30), QPoint(50, 0), QPoint(50, 58), QPoint(114, 58)})
        EXPECT_EQ(frame.pixel(p), yellow) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(115, 30), QPoint(50, 59), QPoint(50, 30), QPoint(115, 59)})
        EXPECT_EQ(frame.pixel(p), white) << p.x() << "," << p.y();
    EXPECT_EQ(mapform->overimage->Tag, 1);
    EXPECT_EQ(PreviewTileAt({0, 0}), (std::array{0, 8}));
}

// Clicks on the object sheets must map to the item drawn under them (the empty place selects
// nothing), with the frame of the item's footprint and its preview; only the town shows
// "Show Closest Towns".
TEST_F(TileselTest, ObjectSheetPicksFollowTheLayout)
{
    StartOnSample();
    struct Pick {
        int sheet;
        QPoint at;
        TSelection expected;
        int footprint;
        QPoint previewBox; // of the object's first tile, at scale 1
        std::array<int, 2> previewTile;
        bool closestTowns;
    };
    const Pick picks[] = {
        {2, {231, 70}, {4, QRect(116, 60, 116, 60), "4"}, 2, {29, 0}, {2, 16}, false},
        {2, {240, 70}, {4, QRect(116, 60, 116, 60), "4"}, 2, {29, 0}, {2, 16}, false}, // empty place
        {2, {240, 59}, {2, QRect(232, 0, 116, 60), "2"}, 2, {29, 0}, {2, 8}, false},
        {2, {0, 120}, {6, QRect(0, 120, 174, 90), "6"}, 3, {58, 0}, {2, 16}, false},
        {3, {200, 45}, {4, QRect(0, 30, 116, 60), "4"}, 2, {29, 0}, {3, 47}, true},
        {3, {60, 5}, {1, QRect(58, 0, 58, 30), "1"}, 1, {0, 0}, {3, 20}, false},
        {3, {10, 100}, {5, QRect(0, 90, 116, 60), "5"}, 2, {29, 0}, {4, 0}, false},
        {3, {175, 29}, {3, QRect(174, 0, 58, 30), "3"}, 1, {0, 0}, {3, 59}, false},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(std::to_string(p.sheet) + " at " + std::to_string(p.at.x()) + "," + std::to_string(p.at.y()));
        if (tileselectform->FTileset != p.sheet)
            tileselectform->ShowTileset(p.sheet);
        Click(p.at);
        EXPECT_EQ(Selection(), p.expected);
        EXPECT_TRUE(tileselectform->frameImage->isVisible());
        EXPECT_EQ(tileselectform->frameImage->Tag, p.footprint);
        EXPECT_EQ(mapform->overimage->Tag, p.footprint);
        EXPECT_EQ(PreviewTileAt(p.previewBox), p.previewTile);
        EXPECT_EQ(mainform->cb_dist->isVisible(), p.closestTowns);
    }
}

// Sets short of tiles: the sheets must show only what the sets hold (no object with missing
// tiles), and a pick or selection of a place beyond them must keep the previous selection rather
// than name a tile the set does not have.
TEST_F(TileselTest, SetsShortOfTilesOfferOnlyWhatTheyHold)
{
    const std::string game = MakeSample();
    SetTileCount(ResolvePath(game, "base1a.pl8"), 100);
    SetTileCount(ResolvePath(game, "town1a.pl8"), 48); // no town (47..50), no village (59)
    WriteSettings(game);
    StartEditor();
    ASSERT_TRUE(GraphicsReady());

    EXPECT_EQ(BaseSheet.size(), QSize(406, 450));
    int season = -1, set = -1, tile = -1;
    EXPECT_TRUE(ReadSampleTileAt(BaseSheet, QPoint(58, 420), 1, season, set, tile));
    EXPECT_EQ(tile, 99);
    EXPECT_TRUE(AllBlack(BaseSheet, QRect(116, 420, 290, 30)));
    // Neither the town's four tiles nor the village are drawn (the castle's rows may rise into
    // the town's place).
    for (QPoint box : {QPoint(29, 30), QPoint(0, 45), QPoint(58, 45), QPoint(29, 60)})
        EXPECT_FALSE(ReadSampleTileAt(BuildingSheet, box, 1, season, set, tile)) << box.x() << "," << box.y();
    EXPECT_TRUE(AllBlack(BuildingSheet, QRect(174, 0, 58, 30)));
    EXPECT_TRUE(ReadSampleTileAt(BuildingSheet, QPoint(116, 0), 1, season, set, tile));
    EXPECT_EQ(tile, 30);

    ASSERT_EQ(tileselectform->FTileset, 0);
    Click({58 + 29, 420 + 15});
    const TSelection tile99{99, QRect(58, 420, 58, 30), "Tile Nr: 99"};
    EXPECT_EQ(Selection(), tile99);
    Click({3 * 58 + 29, 420 + 15});
    EXPECT_EQ(Selection(), tile99);
    tileselectform->SelectTile(100, 1);
    EXPECT_EQ(Selection(), tile99);
    EXPECT_EQ(PreviewTileAt({0, 0}), (std::array{0, 99}));

    tileselectform->ShowTileset(3);
    Click({10, 10});
    const TSelection quarry{0, QRect(0, 0, 58, 30), "0"};
    EXPECT_EQ(Selection(), quarry);
    Click({50, 50}); // the town's place
    EXPECT_EQ(Selection(), quarry);
    EXPECT_FALSE(mainform->cb_dist->isVisible());
    Click({180, 10}); // the village's place
    EXPECT_EQ(Selection(), quarry);
}
