// The tile inspector: which tile a cell shows, the magnified picture pixel by pixel, the window's
// growth, the sea pattern, and tiles or cells it cannot show.
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "CaptionsFit.h"
#include "Colour.h"
#include "Controls.h"
#include "MapEditDriver.h"
#include "SampleTiles.h"
#include "TileSetFixture.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_statusbar.h"
#include "U_tile.h"

namespace {
constexpr int Px = 4;
// The TileSet plane value the inspector shows from the castle set.
constexpr int CastleCell = 16;

// The picture as the user sees it.
QImage Shown()
{
    QCoreApplication::processEvents();
    return tileform->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb PaletteColour(int Index)
{
    return ColorFromBgr(PalColors[std::size_t(Index)]) & 0xFFFFFF;
}

// Rows above the diamond (Dir 2, 3, 4) push it down.
int DiamondTop(const TTileImage& Image)
{
    return Image.Dir >= TileDirAbove && Image.Dir <= TileDirAboveRight ? Image.Ex : 0;
}

// What the inspector must show for a tile: black, and every stored pixel of the tile (as the tile
// lookup gives it) a Px x Px square at its box position, the diamond moved down by DiamondTop.
QImage ExpectedPicture(QSize Size, int Set, int Tile)
{
    QImage picture(Size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    TTileImage image;
    if (!LookupTile(TileSets[std::size_t(Set)].Data, Tile, image))
        return picture;
    const int y0 = DiamondTop(image);
    const auto put = [&](QPoint at, std::uint8_t index) {
        for (int y = at.y() * Px; y < (at.y() + 1) * Px; ++y)
            for (int x = at.x() * Px; x < (at.x() + 1) * Px; ++x)
                if (picture.rect().contains(x, y))
                    picture.setPixel(x, y, PaletteColour(index));
    };
    for (int r = 0; r < TileDiamondRows; ++r)
        for (int i = 0; i < TileRowWidth(r); ++i)
            put(QPoint(TileRowLeft(r) + i, y0 + r), image.Diamond[TileRowStart(r) + i]);
    const int length = ExtraRowLength(image.Dir);
    for (int k = 0; k < image.Ex; ++k)
        for (int i = 0; i < length; ++i)
            put(ExtraPixelPos(image.Dir, k, i) + QPoint(0, y0), image.Extra[k * length + i]);
    return picture;
}

QString Panel(int n)
{
    return tileform->StatusBar1->PanelText(n);
}

std::vector<std::string> SeaLines()
{
    return tileform->Memo1->Lines();
}

// Diamond bytes numbered (byte 0 is index 0), extra bytes counted down, so that a pixel taken from
// the wrong place of the image shows.
FixtureTile NumberedTile(int Dir, int Ex)
{
    FixtureTile t{.Dir = Dir, .Ex = Ex};
    for (int i = 0; i < TileDiamondSize; ++i)
        t.Diamond.push_back(std::uint8_t(i % 251));
    for (int j = 0; j < Ex * ExtraRowLength(Dir); ++j)
        t.Extra.push_back(std::uint8_t(255 - j % 199));
    return t;
}

class TileInspectorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        ASSERT_FALSE(HasFatalFailure());
        tileform->show();
        QCoreApplication::processEvents();
        ShowCell(CX, CY);
    }

    // Cell (CX, CY) holding Tile of TileSet plane value TileSet, and the mouse moved onto it.
    void InspectAt(int x, int y, int Flags, int TileSet, int Tile)
    {
        SetCell(CurrentMap, x, y, Flags, TileSet, Tile, 0, 0, 1, 2);
        MoveToCell(x, y);
    }
    // Hand-built tiles in place of the castle set, with a palette of distinct colours.
    void UseHandBuiltCastleSet(const std::vector<FixtureTile>& Tiles)
    {
        TileSets[TileSetIndexCastle].Data = BuildTileSet(Tiles);
        TileSets[TileSetIndexCastle].Count = int(Tiles.size());
        SetDistinctPalette();
        for (std::size_t i = 0; i < PalColors.size(); ++i)
            PalColors[i] = BgrFromColor(PalQuads[i]);
    }

    const int CX = 20, CY = 20;
};

// Each TileSet plane value must choose its own set (towns moved to their drawn tiles, castles
// from the castle set), and the picture must be that tile's, pixel for pixel.
TEST_F(TileInspectorTest, ShowsTheCellsTileFromItsSet)
{
    struct Case {
        const char* What;
        int Flags, TileSet, Tile;
        int Set, Frame;
    };
    const Case cases[] = {
        {"town part 1", FlagTown, TileSetBuildings, 2, TileSetIndexBuildings, 49},
        {"town with a road", FlagTown | FlagRoad, TileSetBuildings, 2, TileSetIndexBuildings, 2},
        {"mine", FlagCastle, TileSetBuildings, 30, TileSetIndexBuildings, 30},
        {"mountain", FlagImpassable, TileSetMountains, 17, TileSetIndexMountains, 17},
        {"forest", FlagImpassable, TileSetRoads, 31, TileSetIndexRoads, 31},
        {"castle", FlagCastle, CastleCell, 9, TileSetIndexCastle, 9},
        {"sea", FlagSea, TileSetBase, 25, TileSetIndexBase, 25},
        {"unknown plane value", 0, 7, 12, TileSetIndexBase, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        InspectAt(CX, CY, c.Flags, c.TileSet, c.Tile);
        EXPECT_EQ(tileform->rd_ttp->ItemIndex(), c.Set);
        EXPECT_EQ(tileform->ed_fr->text(), QString::number(c.Frame));
        EXPECT_EQ(tileform->ed_frcnt->text(), QString::number(SampleTileCount(c.Set)));
        EXPECT_EQ(Panel(2), QString("X: %1 Y: %2").arg(CX).arg(CY));
        const QImage shown = Shown();
        EXPECT_EQ(DifferentPixels(shown, ExpectedPicture(shown.size(), c.Set, c.Frame)), 0);
        // The sample tiles name themselves in two middle pixels.
        TTileImage image;
        ASSERT_TRUE(LookupTile(TileSets[std::size_t(c.Set)].Data, c.Frame, image));
        int season = -1, set = -1, tile = -1;
        ASSERT_TRUE(ReadSampleTileAt(shown, QPoint(0, DiamondTop(image) * Px), Px, season, set, tile));
        EXPECT_EQ(season, 0);
        EXPECT_EQ(set, c.Set);
        EXPECT_EQ(tile, c.Frame);
    }
}

// The picture must be painted from the tile sets of the moment: after a season change the next
// paint shows the new season's tile, not a copy of the old one.
TEST_F(TileInspectorTest, PaintsTheCurrentSeasonsTile)
{
    InspectAt(CX, CY, 0, TileSetBase, 9);
    int season = -1, set = -1, tile = -1;
    ASSERT_TRUE(ReadSampleTileAt(Shown(), QPoint(0, 0), Px, season, set, tile));
    EXPECT_EQ(season, 0);
    mainform->M_Autumn->trigger();
    ASSERT_TRUE(ReadSampleTileAt(Shown(), QPoint(0, 0), Px, season, set, tile));
    EXPECT_EQ(season, 2);
    EXPECT_EQ(set, TileSetIndexBase);
    EXPECT_EQ(tile, 9);
}

// A second look at the same tile must not hide a manual change of the Type: inspecting the cell
// again brings its own set back.
TEST_F(TileInspectorTest, InspectingAgainAfterAManualTypeChangeShowsTheCellAgain)
{
    InspectAt(CX, CY, FlagTown, TileSetBuildings, 2);
    ASSERT_EQ(tileform->rd_ttp->ItemIndex(), TileSetIndexBuildings);
    const QImage town = Shown();

    ChooseRadioItem(tileform->rd_ttp, TileSetIndexCastle);
    EXPECT_EQ(tileform->ed_frcnt->text(), QString::number(SampleTileCount(TileSetIndexCastle)));
    // Frame 49 is beyond the castle set's twelve tiles: nothing to show, and no other tile.
    EXPECT_EQ(DifferentPixels(Shown(), ExpectedPicture(town.size(), TileSetIndexCastle, 49)), 0);
    EXPECT_EQ(Panel(0), "");
    EXPECT_EQ(Panel(1), "");

    MoveToCell(CX, CY);
    EXPECT_EQ(tileform->rd_ttp->ItemIndex(), TileSetIndexBuildings);
    EXPECT_EQ(DifferentPixels(Shown(), town), 0);
}

// Extra rows must stand where the tile table puts them, the diamond pushed down by rows above
// it, index 0 painted like any colour, and a tile that cannot be read in full shows nothing.
TEST_F(TileInspectorTest, PaintsEveryStoredPixelMagnified)
{
    std::vector<FixtureTile> tiles = {
        NumberedTile(TileDirAbove, 20), NumberedTile(TileDirBelow, 3), NumberedTile(TileDirNone, 5),
        NumberedTile(TileDirAboveLeft, 4), NumberedTile(TileDirAboveRight, 4), NumberedTile(9, 2),
        NumberedTile(TileDirAbove, 2),
    };
    tiles[0].Extra[5] = 0;
    UseHandBuiltCastleSet(tiles);
    // Tile 6's rows run past the end of the file.
    TileSets[TileSetIndexCastle].Data.resize(TileSets[TileSetIndexCastle].Data.size() - 1);

    struct Case {
        int Tile;
        const char* Ex;
        const char* Dir;
    };
    const Case cases[] = {{0, "Ex: 20", "Dir: 2"}, {1, "Ex: 3", "Dir: 1"}, {2, "Ex: 5", "Dir: 0"},
                          {3, "Ex: 4", "Dir: 3"},  {4, "Ex: 4", "Dir: 4"}, {5, "Ex: 2", "Dir: 9"},
                          {6, "", ""},             {7, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tile);
        InspectAt(CX, CY, FlagCastle, CastleCell, c.Tile);
        const QImage shown = Shown();
        EXPECT_EQ(DifferentPixels(shown, ExpectedPicture(shown.size(), TileSetIndexCastle, c.Tile)), 0);
        EXPECT_EQ(Panel(0), c.Ex);
        EXPECT_EQ(Panel(1), c.Dir);
        EXPECT_EQ(tileform->ed_fr->text(), QString::number(c.Tile));
    }

    // The same places, counted out by hand. Dir 2, Ex 20: row 0 rises from (0, 13) to (28, -1)
    // and so touches the diamond, which starts 20 rows down. Dir 1: the diamond at the top, row 0
    // below its lower edges, from (0, 16) down to (28, 30). Dir 4: row 0 from (28, -1) down to
    // (57, 13), above the upper-right edge, the diamond 4 rows down.
    enum Source { Diamond, Extra, Black };
    struct Spot {
        int Tile, Column, Row;
        Source From;
        int Byte;
    };
    const Spot spots[] = {
        {0, 28, 20, Diamond, 0}, // byte 0 holds index 0: a colour here, no hole
        {0, 28, 19, Extra, 28},  {0, 0, 33, Extra, 0},     {0, 0, 34, Diamond, 392}, // row 14's left end
        {0, 0, 32, Extra, 58},   {0, 5, 31, Extra, 5},     {0, 0, 0, Black, 0},     {0, 28, 50, Black, 0},
        {1, 28, 0, Diamond, 0},  {1, 28, 29, Diamond, 898}, {1, 28, 30, Extra, 28}, {1, 0, 16, Extra, 0},
        {1, 0, 15, Diamond, 450}, // row 15's left end
        {4, 28, 3, Extra, 0},    {4, 57, 17, Extra, 29},   {4, 28, 4, Diamond, 0},
    };
    ASSERT_EQ(tiles[0].Extra[5], 0);
    ASSERT_NE(PaletteColour(0), 0u);
    for (const Spot& p : spots) {
        SCOPED_TRACE(std::to_string(p.Tile) + ": " + std::to_string(p.Column) + "," + std::to_string(p.Row));
        InspectAt(CX, CY, FlagCastle, CastleCell, p.Tile);
        const FixtureTile& t = tiles[std::size_t(p.Tile)];
        const QRgb expected = p.From == Black     ? 0u
                            : p.From == Diamond ? PaletteColour(t.Diamond[std::size_t(p.Byte)])
                                                : PaletteColour(t.Extra[std::size_t(p.Byte)]);
        EXPECT_EQ(Shown().pixel(p.Column * Px, p.Row * Px) & 0xFFFFFF, expected);
    }
}

// The window must grow to hold a tall tile and never shrink back.
TEST_F(TileInspectorTest, GrowsForExtraRowsAndNeverShrinks)
{
    UseHandBuiltCastleSet({NumberedTile(TileDirAbove, 20), NumberedTile(TileDirAbove, 30), NumberedTile(TileDirNone, 0)});
    // 427 and 213 as designed, plus what the panel grew for its captions at the window's font.
    const int panelGrowth = tileform->Panel1->height() - 189;
    ASSERT_EQ(tileform->height(), 427 + panelGrowth);
    struct Step {
        int Tile, Height;
    };
    const int grown = (30 + 30) * 4 + 213 + panelGrowth;
    for (const Step& s : {Step{0, 427 + panelGrowth}, Step{1, grown}, Step{2, grown}}) {
        SCOPED_TRACE(s.Tile);
        InspectAt(CX, CY, FlagCastle, CastleCell, s.Tile);
        Shown();
        // QTRY_ macros report to QtTest, not to this test: wait, then compare.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tileform->height() == s.Height; }, 2000))
            << tileform->height();
    }
    // The grown box holds the whole tile, the rows above included.
    InspectAt(CX, CY, FlagCastle, CastleCell, 1);
    const QImage shown = Shown();
    ASSERT_GE(shown.height(), 60 * Px);
    EXPECT_EQ(DifferentPixels(shown, ExpectedPicture(shown.size(), TileSetIndexCastle, 1)), 0);
}

// The sea pattern must describe the inspected cell's own neighbourhood, even when the next cell
// shows the same tile; positions off the map are neither sea nor land.
TEST_F(TileInspectorTest, SeaPatternOfTheInspectedCell)
{
    for (int y = 19; y <= 21; ++y)
        for (int x = 9; x <= 11; ++x)
            SetCell(CurrentMap, x, y, FlagSea, TileSetBase, 22, 0, 0, 0, 4);
    for (int x = 9; x <= 11; ++x)
        SetCell(CurrentMap, x, 18, 0, TileSetBase, 6, 0, 0, 1, 2);
    SetCell(CurrentMap, 11, 20, 0, TileSetBase, 22, 0, 0, 1, 2);
    SetCell(CurrentMap, 10, 21, FlagSea | FlagRoad, TileSetBase, 22, 0, 0, 0, 4);
    ShowCell(10, 20);

    // Both cells show sea tile 22; only the pattern and the position tell them apart.
    struct Case {
        int x, y;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {10, 20, {"4 4 4 ", "4 4 X ", "4 X 4 "}},
        {10, 19, {"X X X ", "4 4 4 ", "4 4 X "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        MoveToCell(c.x, c.y);
        EXPECT_EQ(tileform->ed_fr->text(), "22");
        EXPECT_EQ(SeaLines(), c.Lines);
        EXPECT_EQ(Panel(2), QString("X: %1 Y: %2").arg(c.x).arg(c.y));
    }

    // The map's corner.
    SetCell(CurrentMap, 0, 0, FlagSea, TileSetBase, 22, 0, 0, 0, 4);
    SetCell(CurrentMap, 1, 0, FlagSea, TileSetBase, 23, 0, 0, 0, 4);
    SetCell(CurrentMap, 0, 1, FlagSea, TileSetBase, 24, 0, 0, 0, 4);
    SetCell(CurrentMap, 1, 1, 0, TileSetBase, 6, 0, 0, 1, 2);
    ShowCell(0, 0);
    ASSERT_TRUE(mapform->rect().contains(CellPoint(0, 0)));
    MoveToCell(0, 0);
    EXPECT_EQ(SeaLines(), (std::vector<std::string>{"- - - ", "- 4 4 ", "- 4 X "}));
}

// A cell off the map (what the popup may pass for a press beside the map) must show no tile and
// read no plane out of range.
TEST_F(TileInspectorTest, ACellOffTheMapShowsNoTile)
{
    InspectAt(CX, CY, 0, TileSetBase, 9);
    for (QPoint p : {QPoint(-1, 5), QPoint(64, 63), QPoint(3, -40), QPoint(200, 200)}) {
        SCOPED_TRACE(std::to_string(p.x()) + "," + std::to_string(p.y()));
        tileform->InspectCell(p.x(), p.y());
        const QImage shown = Shown();
        EXPECT_EQ(DifferentPixels(shown, ExpectedPicture(shown.size(), TileSetIndexBase, -1)), 0);
        EXPECT_EQ(tileform->ed_fr->text(), "");
        EXPECT_EQ(Panel(0), "");
        EXPECT_EQ(Panel(2), QString("X: %1 Y: %2").arg(p.x()).arg(p.y()));
    }
    EXPECT_EQ(SeaLines(), (std::vector<std::string>{"- - - ", "- - - ", "- - - "}));
    // Back on the map the cell's tile shows at once.
    MoveToCell(CX, CY);
    EXPECT_EQ(tileform->ed_fr->text(), "9");
    const QImage shown = Shown();
    EXPECT_EQ(DifferentPixels(shown, ExpectedPicture(shown.size(), TileSetIndexBase, 9)), 0);
}
} // namespace

// Guards against the inspector's captions and values cut or run into each other at the window's
// font: "Type" over "Current Frame", the sea pattern's rows cut, a cell's flag words or its ext
// value past their labels.
TEST_F(TileInspectorTest, CaptionsAndCellValuesShowWhole)
{
    std::vector<std::string> faults;
    CheckCaptions(tileform, "tileform", faults);
    // Every flag word at once, the widest plane and ext values.
    SetCell(CurrentMap, CX, CY, 0xFF, TileSetBase, 255, 255, 255, 32, 255);
    MoveToCell(CX, CY);
    EXPECT_EQ(tileform->lm0->text(), "M0: 255 Road Border Sea Unpassable Village Field Town Castle ");
    CheckCaptions(tileform, "tileform, every flag", faults);
    CheckShowsWhole(tileform->Memo1, "tileform sea pattern", faults);
    EXPECT_TRUE(faults.empty()) << FaultLines(faults);
}
