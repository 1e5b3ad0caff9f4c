// The ext-file tools of the hidden Test menu and the image viewer they and the Extras views open.
#include "EditorFixture.h"

#include <QAction>
#include <QTest>
#include <QTimer>

#include "AuxImages.h"
#include "Colour.h"
#include "U_df.h"
#include "U_main.h"
#include "U_paintbox.h"
#include "U_view.h"

namespace {

class ExtToolsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        ExtDirty.fill(false);
    }
    static std::uint8_t ExtCellByte(int Plane, int x, int y)
    {
        return ExtStreams[ExtFileOfMap(CurrentMap)][ExtBlockOffset(CurrentMap) + std::size_t(ExtPlaneOffset[Plane])
                                                    + std::size_t(y * 64 + x)];
    }
};

// The viewer's picture as it paints it.
QImage ViewerPicture()
{
    return viewform->PaintBox1->grab().toImage();
}

QRgb Rgb(QRgb c)
{
    return c & 0xFFFFFF;
}

} // namespace

// Guards against a cell value chosen by the wrong row of the table, a write where none is due, or
// the county plane not refilled.
TEST_F(ExtToolsTest, RefillWritesCountiesAndTheGameValuesOfTheCells)
{
    const struct {
        int Flags, TileSet, Tile, Value, Domain, Expected; // -1: the byte keeps its value
    } Cases[] = {
        {FlagRoad, TileSetRoads, 0, 0, DomainNoMansLand, 3}, // no man's land first, whatever the flags
        {0, 0, 6, 0, 1, 3},
        {2, 0, 6, 0, 2, 3},
        {1, 8, 0, 0, 3, 63},
        {3, 8, 0, 0, 3, 63},
        {FlagSea, 0, 22, 0, 0, 4},
        {8, TileSetRoads, 40, 0, 4, 10},
        {10, TileSetMountains, 5, 0, 4, 40},
        {8, TileSetMountains, 16, 0, 4, 32}, // a 2 x 2 mountain of tiles 16..19 counts as 3 x 3
        {16, 0, 6, 0, 5, 9},
        {18, 0, 6, 0, 5, 9},
        {32, 8, 30, 0, 5, 13},
        {34, 8, 30, 0, 5, 13},
        {FlagTown, TileSetBuildings, 0, 0, 6, 5},
        {FlagTown, TileSetBuildings, 0, 2, 6, 27},
        {128, TileSetBuildings, 0, 0, 7, 21},
        {130, TileSetBuildings, 20, 0, 7, 8},
        {128, TileSetBuildings, 30, 0, 7, 14},
        {128, TileSetBuildings, 5, 0, 7, -1},
        {128, TileSetBase, 6, 0, 8, 15},
        {130, TileSetBase, 6, 3, 8, 28},
        {6, 0, 6, 0, 9, -1},
    };
    const int y = 0;
    TStream& ext = ExtStreams[ExtFileOfMap(CurrentMap)];
    for (int x = 0; x < int(std::size(Cases)); ++x) {
        const auto& C = Cases[x];
        MapCells.Flags[x][y] = std::uint8_t(C.Flags);
        MapCells.TileSet[x][y] = std::uint8_t(C.TileSet);
        MapCells.Tile[x][y] = std::uint8_t(C.Tile);
        MapCells.Value[x][y] = std::uint8_t(C.Value);
        MapCells.Domain[x][y] = std::uint8_t(C.Domain);
        ext[ExtBlockOffset(CurrentMap) + std::size_t(ExtPlaneOffset[ExtPlaneCellValues] + x)] = 0xAB;
        ext[ExtBlockOffset(CurrentMap) + std::size_t(ExtPlaneOffset[ExtPlaneDomainMap] + x)] = 0xAB;
    }
    const TCellPlane valuesBefore = ExtCellValues;
    mainform->RefillExtstream64fromMap1->trigger();
    for (int x = 0; x < int(std::size(Cases)); ++x) {
        const auto& C = Cases[x];
        SCOPED_TRACE(x);
        EXPECT_EQ(ExtCellByte(ExtPlaneCellValues, x, y), C.Expected < 0 ? 0xAB : C.Expected);
        EXPECT_EQ(ExtCellByte(ExtPlaneDomainMap, x, y), C.Domain);
        EXPECT_EQ(ExtDomainMap[x][y], C.Domain);
    }
    EXPECT_TRUE(ExtCellValues == valuesBefore);
    EXPECT_TRUE(ExtDirty[ExtFileOfMap(CurrentMap)]);
}

// Guards against "Recreate Extstream" emptying the file without asking, keeping old blocks, or
// touching the memory copies.
TEST_F(ExtToolsTest, RecreateAsksThenEmptiesTheWholeFile)
{
    ASSERT_TRUE(mainform->ActivateMap(5));
    ExtDirty.fill(false);
    const std::array<TStream, 16> before = ExtStreams;
    const TMinimapImage mask = MinimapMask;
    const TOutlineImage outside = OutsideMap;
    Script.ExpectQuestion(false).Caption("Recreate Extstream");
    mainform->Recreate1->trigger();
    EXPECT_TRUE(ExtStreams == before);
    EXPECT_EQ(ExtDirty, (std::array<bool, 16>{}));

    Script.ExpectQuestion(true).Caption("Recreate Extstream");
    mainform->Recreate1->trigger();
    const TStream& file = ExtStreams[2];
    ASSERT_EQ(file.size(), std::size_t(ExtFileSize));
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + ExtHeaderSize, before[1].begin()));
    EXPECT_TRUE(std::all_of(file.begin() + ExtHeaderSize, file.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(ExtStreams[1] == before[1]);
    EXPECT_TRUE(ExtDirty[2]);
    EXPECT_TRUE(MinimapMask == mask);
    EXPECT_TRUE(OutsideMap == outside);
}

// Guards against "Set Header" copying more or less than the header, or from the wrong file.
TEST_F(ExtToolsTest, SetHeaderCopiesTheHeaderOfFileOne)
{
    ASSERT_TRUE(mainform->ActivateMap(4));
    const std::array<TStream, 16> before = ExtStreams;
    ASSERT_FALSE(std::equal(before[1].begin(), before[1].begin() + ExtHeaderSize, before[2].begin()));
    mainform->SetHeader1->trigger();
    EXPECT_TRUE(std::equal(ExtStreams[2].begin(), ExtStreams[2].begin() + ExtHeaderSize, before[1].begin()));
    EXPECT_TRUE(std::equal(ExtStreams[2].begin() + ExtHeaderSize, ExtStreams[2].end(),
                           before[2].begin() + ExtHeaderSize));
    EXPECT_TRUE(ExtDirty[2]);

    ASSERT_TRUE(mainform->ActivateMap(0));
    mainform->SetHeader1->trigger();
    EXPECT_TRUE(ExtStreams[1] == before[1]);
}

// Guards against the viewer showing another image, at another zoom, or not modal from the Test
// menu; and against the Extras views not switching to zoom 2.
TEST_F(ExtToolsTest, ViewerShowsTheImageAtTheZoomOfItsCommand)
{
    for (int X = 0; X < 128; ++X)
        MinimapMask[X][X] = std::uint8_t(X);
    EdgeMap[5][7] = 63;
    ExtDomainMap[3][60] = 16;
    const struct {
        QAction* Item;
        bool Modal;
        int Side; // shown size
        std::function<int(int, int)> Byte;
    } Cases[] = {
        {mainform->ViewDommap1, true, 128, [](int X, int Y) { return int(MinimapMask[X][Y]); }},
        {mainform->viewEdgemap1, true, 128, [](int X, int Y) { return int(EdgeMap[X][Y]); }},
        {mainform->ViewDom641, true, 64, [](int x, int y) { return int(ExtDomainMap[x][y]); }},
        {mainform->M_ViewMMDomainMask, false, 256, [](int X, int Y) { return int(MinimapMask[X / 2][Y / 2]); }},
        {mainform->M_ViewMMImage, false, 256, [](int X, int Y) { return int(EdgeMap[X / 2][Y / 2]); }},
        {mainform->ViewDom641, true, 128, [](int x, int y) { return int(ExtDomainMap[x / 2][y / 2]); }},
    };
    int row = 0;
    for (const auto& C : Cases) {
        SCOPED_TRACE(row++);
        QImage picture;
        bool modal = false;
        auto look = [&] {
            EXPECT_TRUE(QTest::qWaitFor([] { return viewform->isVisible(); }));
            EXPECT_TRUE(QTest::qWaitFor([&] { return viewform->PaintBox1->size() == QSize(C.Side, C.Side); }));
            modal = viewform->isModal();
            picture = ViewerPicture();
            viewform->close();
        };
        if (C.Modal) {
            QTimer::singleShot(0, viewform, look);
            C.Item->trigger();
        } else {
            C.Item->trigger();
            look();
        }
        EXPECT_EQ(modal, C.Modal);
        ASSERT_EQ(picture.size(), QSize(C.Side, C.Side));
        for (int X = 0; X < C.Side; ++X)
            for (int Y = 0; Y < C.Side; ++Y)
                ASSERT_EQ(Rgb(picture.pixel(X, Y)), Rgb(ColorFromBgr(PalColors[C.Byte(X, Y)]))) << X << "," << Y;
    }
}

// Guards against the viewer following the image after its command, or staying open over a map switch.
TEST_F(ExtToolsTest, ViewerKeepsItsPictureAndClosesOnMapSwitch)
{
    MinimapMask[1][1] = 40;
    mainform->M_ViewMMDomainMask->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return viewform->PaintBox1->size() == QSize(256, 256); }));
    MinimapMask[1][1] = 41;
    EXPECT_EQ(Rgb(ViewerPicture().pixel(2, 2)), Rgb(ColorFromBgr(PalColors[40])));

    // A Test view over the open modeless viewer is modal, at the zoom the Extras view set.
    bool modal = false;
    QTimer::singleShot(0, viewform, [&] {
        EXPECT_TRUE(QTest::qWaitFor([] { return viewform->isVisible(); }));
        modal = viewform->isModal();
        EXPECT_EQ(Rgb(ViewerPicture().pixel(2, 2)), Rgb(ColorFromBgr(PalColors[41])));
        viewform->close();
    });
    mainform->ViewDommap1->trigger();
    EXPECT_TRUE(modal);
    mainform->M_ViewMMDomainMask->trigger();
    EXPECT_FALSE(viewform->isModal());
    ASSERT_TRUE(mainform->ActivateMap(1));
    EXPECT_FALSE(viewform->isVisible());
}
