// The Test window's three views on a hand-set palette and map: Vertmap, Dommap and Edgemap
// pixel by pixel as the window shows them, and the pointer readout.
#include "EditorFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <set>

#include "Colour.h"
#include "Random.h"
#include "U_df.h"
#include "U_main.h"
#include "U_paintbox.h"
#include "U_statusbar.h"
#include "U_vert.h"

namespace {
constexpr QRgb Black = 0;

QRgb Pal(int Index)
{
    return ColorFromBgr(PalColors[std::size_t(Index)]) & 0xFFFFFF;
}

class TestViewsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Distinct colours, none black, so every view's colours can be told apart.
        for (int i = 0; i < 256; ++i)
            PalColors[std::size_t(i)] = std::uint32_t(0x102030 + i * 0x010101);
        RandSeed(7);
    }
    // The view as the window shows it after its menu command.
    static QImage Shown(QAction* Command)
    {
        Command->trigger();
        EXPECT_TRUE(vertform->isVisible());
        QCoreApplication::processEvents();
        return vertform->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage BlackPicture()
    {
        QImage picture(160, 277, QImage::Format_RGB32);
        picture.fill(Black);
        return picture;
    }
    static QRgb At(const QImage& Picture, int x, int y) { return Picture.pixel(x, y) & 0xFFFFFF; }
    // First differing pixel, for a readable failure.
    static std::string FirstDifference(const QImage& Shown, const QImage& Expected)
    {
        if (Shown.size() != Expected.size())
            return "size differs";
        for (int y = 0; y < Shown.height(); ++y)
            for (int x = 0; x < Shown.width(); ++x)
                if ((Shown.pixel(x, y) & 0xFFFFFF) != (Expected.pixel(x, y) & 0xFFFFFF))
                    return std::to_string(x) + "," + std::to_string(y);
        return "";
    }
};
} // namespace

// A wrong offset or a missing second row draws one county cell at (0, 0) shifted or thin.
TEST_F(TestViewsTest, DommapOfASingleCountyCell)
{
    MapCells.Domain[0][0] = 5;
    MapCells.Domain[40][3] = 32; // no man's land is not drawn
    QImage expected = BlackPicture();
    expected.setPixel(32, 0, DomainPaletteColor(5) & 0xFFFFFF);
    expected.setPixel(32, 1, DomainPaletteColor(5) & 0xFFFFFF);
    EXPECT_EQ(FirstDifference(Shown(mainform->Dommap1), expected), "");
}

// The Edgemap of that cell: boundary (background included) in colour 63, its rim 10, else black.
TEST_F(TestViewsTest, EdgemapOfASingleCountyCell)
{
    MapCells.Domain[0][0] = 5;
    QImage expected = BlackPicture();
    for (int y = 0; y <= 2; ++y)
        for (int x = 30; x <= 33; ++x)
            expected.setPixel(x, y, Pal(10));
    for (QPoint p : {QPoint(31, 0), QPoint(32, 0), QPoint(31, 1), QPoint(32, 1)})
        expected.setPixel(p, Pal(63));
    EXPECT_EQ(FirstDifference(Shown(mainform->Edgemap1), expected), "");
}

// Inside a county, away from its boundary, the Edgemap fills with colour 11 or 12 at random.
TEST_F(TestViewsTest, EdgemapFillsCountyInsidesWithColour11Or12)
{
    for (int y = 10; y <= 13; ++y)
        for (int x = 10; x <= 13; ++x)
            MapCells.Domain[x][y] = 3;
    std::set<QRgb> inside;
    for (int run = 0; run < 8; ++run)
        inside.insert(At(Shown(mainform->Edgemap1), 32, 23));
    EXPECT_EQ(inside, (std::set<QRgb>{Pal(11), Pal(12)}));
    EXPECT_EQ(At(Shown(mainform->Edgemap1), 32, 60), Black);
}

// An all-sea Vertmap is the colour-4 diamond of rows 0..128, widest (0..64) in row 64, black around.
TEST_F(TestViewsTest, VertmapOfAnAllSeaMap)
{
    for (auto& column : MapCells.Flags)
        column.fill(FlagSea);
    QImage expected = BlackPicture();
    for (int row = 0; row <= 128; ++row) {
        int left = 0, right = 0;
        if (row < 64) {
            left = 32 - row / 2, right = 32 + row / 2;
        } else if (row == 64) {
            left = 0, right = 64;
        } else if (row <= 66) {
            left = 1, right = 63;
        } else {
            left = 32 - (128 - row) / 2, right = 32 + (128 - row) / 2;
        }
        for (int x = left; x <= right; ++x)
            expected.setPixel(x, row, Pal(4));
    }
    EXPECT_EQ(FirstDifference(Shown(mainform->Vertmap1), expected), "");
}

// Land shows colour 3; where two cells share a pixel the later cell (row by row) wins.
TEST_F(TestViewsTest, VertmapLandAndTheLaterCellWins)
{
    for (auto& column : MapCells.Flags)
        column.fill(FlagSea);
    MapCells.Flags[0][0] = 0;
    MapCells.Flags[63][0] = 0;
    MapCells.Flags[1][0] = 0; // (1, 0) and (0, 1) both reach pixel (32, 1)
    QImage shown = Shown(mainform->Vertmap1);
    EXPECT_EQ(At(shown, 32, 0), Pal(3));
    EXPECT_EQ(At(shown, 63, 63), Pal(3));
    EXPECT_EQ(At(shown, 32, 1), Pal(4));
    MapCells.Flags[1][0] = FlagSea;
    MapCells.Flags[0][1] = 0;
    shown = Shown(mainform->Vertmap1);
    EXPECT_EQ(At(shown, 32, 1), Pal(3));
}

// The status bar gives the raw pixel under the pointer.
TEST_F(TestViewsTest, PointerReadoutIsTheRawPixel)
{
    mainform->Vertmap1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vertform));
    QTest::mouseMove(vertform->windowHandle(), vertform->PaintBox1->mapTo(vertform, QPoint(17, 203)));
    QCoreApplication::processEvents();
    EXPECT_EQ(vertform->StatusBar1->PanelText(0), "X: 17");
    EXPECT_EQ(vertform->StatusBar1->PanelText(1), "y: 203");
}
