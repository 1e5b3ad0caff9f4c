// The county colour key export and the two generators of land and counties from a bitmap, driven
// through their menu items with scripted file dialogs.
#include <QAction>
#include <QImage>

#include <functional>

#include "Bmp32.h"
#include "Colour.h"
#include "FileIO.h"
#include "MapHelperFixture.h"
#include "U_df.h"
#include "U_main.h"

namespace {
constexpr const char* Generate64 = "Generate from BMP 64x64 with Domains";
constexpr const char* Generate128 = "Generate from Bitmap 128";

class MapBitmapTest : public MapHelperTest {
public:
    // "Export Palette for Domains" into a new file; its path.
    std::string ExportPalette()
    {
        const std::string path = TempPath("key.bmp");
        Script.Expect(DialogKind::SaveFile, true, path);
        mainform->ExportDomainmap64Palette1->trigger();
        return path;
    }
    // Item run on the bitmap file at Path.
    void Generate(QAction* Item, const std::string& Path)
    {
        Script.Expect(DialogKind::OpenFile, true, Path);
        Item->trigger();
        const FileDialogSpec& asked = Script.Calls.back().fileDialog;
        EXPECT_EQ(asked.defaultExt, "bmp");
        EXPECT_EQ(asked.filter, "Bitmap|*.bmp");
    }
};

QImage Read(const std::string& Path)
{
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(Path)));
    return image.convertToFormat(QImage::Format_RGB32);
}
} // namespace

// A key with bars in the wrong rows or colours, or not written as a 32-bit bitmap, makes the map
// maker paint counties the generator reads as others.
TEST_F(MapBitmapTest, ExportsTheCountyColourKey)
{
    mainform->SaveDialog1.filter = "Stats|*.txt"; // left by an earlier command, kept
    const std::string path = ExportPalette();
    EXPECT_EQ(Script.Calls.back().fileDialog.filter, "Stats|*.txt");
    TStream bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, bytes, &error)) << error;
    ASSERT_EQ(bytes.size(), 54u + 64u * 64u * 4u);
    EXPECT_EQ(bytes[28], 32); // bits per pixel
    const QImage key = Read(path);
    ASSERT_EQ(key.size(), QSize(64, 64));
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(key.pixel(0, 3), DomainPaletteColor(1));
    EXPECT_EQ(key.pixel(9, 50), DomainPaletteColor(16));
    EXPECT_EQ(key.pixel(5, 26), DomainPaletteColor(8));
    EXPECT_EQ(key.pixel(10, 3), black);
    EXPECT_EQ(key.pixel(0, 0), black) << "county 0's bar is black, read as sea";
    EXPECT_EQ(key.pixel(0, 51), black);
    EXPECT_EQ(key.pixel(63, 63), black);
}

// A failed write of the key reported as success leaves the map maker without the file.
TEST_F(MapBitmapTest, ReportsAFailedExport)
{
    Script.Expect(DialogKind::SaveFile, true, TempPath("missing/key.bmp"));
    Script.ExpectMessage().Caption("Export Palette for Domains");
    mainform->ExportDomainmap64Palette1->trigger();
}

// The key read back by the generator must give each bar its county: the two ends of one colour
// table that could drift apart.
TEST_F(MapBitmapTest, KeyReadBackByTheGeneratorGivesEachBarItsCounty)
{
    const std::string key = ExportPalette();
    const TStream before = CurrentMapBlock();
    ExtDirty = {};
    Generate(mainform->GeneratefromDomainmap641, key);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const TCellImage c = PlanesAt(x, y);
            const int county = x < 10 && y < 51 ? y / 3 : 0;
            if (county == 0)
                ASSERT_TRUE(IsSea(c)) << x << "," << y << " " << c;
            else
                ASSERT_TRUE(IsGrass(c) && c.Domain == county) << x << "," << y << " " << c;
        }
    ExpectFileImagesMatchPlanes();
    ExpectSnapshotOf(before);
    EXPECT_TRUE(ExtDirty[std::size_t(ExtFileOfMap(CurrentMap))]);
    EXPECT_TRUE(Counties[16].Used) << "statistics not recomputed";
}

// A cancelled open dialog must keep the user's last undo point and change nothing.
TEST_F(MapBitmapTest, CancelledGeneratorKeepsTheUndoPoint)
{
    const TStream before = CurrentMapBlock();
    ExtDirty = {};
    for (QAction* item : {mainform->GeneratefromDomainmap641, mainform->GeneratefromBitmap1281}) {
        SCOPED_TRACE(item->text().toStdString());
        Script.Expect(DialogKind::OpenFile, false);
        item->trigger();
        EXPECT_EQ(CurrentMapBlock(), before);
        ExpectNoSnapshot();
        EXPECT_EQ(ExtDirty, (std::array<bool, 16>{}));
    }
}

// A file that is no readable bitmap must be refused with a message before the snapshot, the
// changed mark or any cell is touched.
TEST_F(MapBitmapTest, RefusesAFileThatIsNotABitmap)
{
    struct Case {
        const char* what;
        QAction* Tmainform::*item;
        const char* caption;
        std::function<void(const std::string&)> write; // the file the dialog answers
    };
    auto text = [](const std::string& path) { WriteFileText(path, "BM not a bitmap"); };
    auto none = [](const std::string&) {};
    const Case cases[] = {
        {"64: text", &Tmainform::GeneratefromDomainmap641, Generate64, text},
        {"64: missing", &Tmainform::GeneratefromDomainmap641, Generate64, none},
        {"128: text", &Tmainform::GeneratefromBitmap1281, Generate128, text},
        {"128: missing", &Tmainform::GeneratefromBitmap1281, Generate128, none},
    };
    const TStream before = CurrentMapBlock();
    ExtDirty = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = TempPath("picture.bmp");
        c.write(path);
        Script.Expect(DialogKind::OpenFile, true, path);
        Script.ExpectMessage().Caption(c.caption).TextContains(path);
        (mainform->*c.item)->trigger();
        EXPECT_EQ(CurrentMapBlock(), before);
        ExpectNoSnapshot();
        EXPECT_EQ(ExtDirty, (std::array<bool, 16>{}));
    }
}

// A bitmap of another size was refused; the county generator must read pixel (x, y) for each
// cell it covers and make every cell beyond it grass of no county.
TEST_F(MapBitmapTest, CountyGeneratorReadsABitmapOfAnySize)
{
    for (const QSize size : {QSize(100, 70), QSize(40, 30)}) {
        SCOPED_TRACE(size.width());
        LayFixture();
        // County 5 with a sea strip at the left and a row of county 7; county 9 right of column 63.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(DomainPaletteColor(5));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (x < 4)
                    picture.setPixel(x, y, qRgb(0, 0, 0));
                else if (y == 20)
                    picture.setPixel(x, y, DomainPaletteColor(7));
                else if (x >= MapSize)
                    picture.setPixel(x, y, DomainPaletteColor(9));
        const std::string path = TempPath("counties.bmp");
        WriteBitmap(path, picture);
        const TStream before = CurrentMapBlock();
        Generate(mainform->GeneratefromDomainmap641, path);
        ExpectSnapshotOf(before);
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x) {
                const TCellImage c = PlanesAt(x, y);
                const bool inside = x < size.width() && y < size.height();
                if (inside && x < 4)
                    ASSERT_TRUE(IsSea(c)) << x << "," << y << " " << c;
                else
                    ASSERT_TRUE(IsGrass(c) && c.Domain == (!inside ? DomainNone : y == 20 ? 7 : 5))
                        << x << "," << y << " " << c;
            }
        ExpectFileImagesMatchPlanes();
    }
}

// A bitmap of another size was refused; the hidden generator must read each cell's pixel where
// the bitmap has it and make sea wherever it lies beyond.
TEST_F(MapBitmapTest, LandGeneratorReadsABitmapOfAnySize)
{
    for (const QSize size : {QSize(200, 150), QSize(64, 64)}) {
        SCOPED_TRACE(size.width());
        LayFixture();
        QImage land(size, QImage::Format_RGB32);
        land.fill(ColorFromBgr(PalColors[3]));
        const std::string path = TempPath("land.bmp");
        WriteBitmap(path, land);
        Generate(mainform->GeneratefromBitmap1281, path);
        ExpectNoSnapshot();
        int grass = 0;
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x) {
                const TCellImage c = PlanesAt(x, y);
                const int column = x - y + 32, row = x + y;
                const bool inside = column >= 0 && column < size.width() && row < size.height();
                grass += inside;
                ASSERT_TRUE(inside ? IsGrass(c) : IsSea(c)) << x << "," << y << " " << c;
            }
        EXPECT_GT(grass, 0);
        EXPECT_LT(grass, MapSize * MapSize);
        ExpectFileImagesMatchPlanes();
    }
}

// The land bitmap of the Test menu read by the hidden generator must make grass of exactly the
// county cells it shows; the generator takes no snapshot.
TEST_F(MapBitmapTest, LandBitmapReadBackByTheHiddenGenerator)
{
    Put(40, 2, GrassOf4); // y - x far below 32: drawn
    Put(0, 40, GrassOf4); // y - x = 40: left of the bitmap, not drawn
    const TMapCells cells = MapCells;
    QImage land;
    CreateBitmap32(land, 128, 128);
    DrawTestMap(land);
    const std::string path = TempPath("land.bmp");
    WriteBitmap(path, land);
    ExtDirty = {};
    Generate(mainform->GeneratefromBitmap1281, path);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            const TCellImage c = PlanesAt(x, y);
            const bool land = cells.Domain[x][y] != DomainNone && y - x <= 32;
            ASSERT_TRUE(land ? IsGrass(c) && c.Domain == cells.Domain[x][y] : IsSea(c)) << x << "," << y << " " << c;
        }
    EXPECT_EQ(At(Border3At).Domain, 3);
    EXPECT_EQ(At({40, 2}).Domain, 4);
    EXPECT_TRUE(IsSea(At({0, 40})));
    EXPECT_TRUE(IsSea(At(Grass0At))) << "grass of no county is drawn as sea";
    ExpectFileImagesMatchPlanes();
    ExpectNoSnapshot();
    EXPECT_TRUE(ExtDirty[std::size_t(ExtFileOfMap(CurrentMap))]);
}
