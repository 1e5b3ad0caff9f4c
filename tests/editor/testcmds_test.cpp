// The hidden Test, Info and Extras developer commands: "NameLength", the saved test pictures
// (the save dialog as the previous command left it, 32-bit files, failed writes reported),
// "Show Palette" and "Tile View".
#include "EditorFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "Colour.h"
#include "FileIO.h"
#include "Paths.h"
#include "Text.h"
#include "U_about.h"
#include "U_df.h"
#include "U_main.h"
#include "U_pal.h"
#include "U_tile.h"

namespace {
// Bits a pixel of a BMP file's bytes (BITMAPINFOHEADER biBitCount at offset 28).
int BmpBitsPerPixel(const std::string& Path)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(Path, bytes, &error) || bytes.size() < 30)
        return 0;
    return bytes[28] | (bytes[29] << 8);
}

QImage ReadPicture(const std::string& Path)
{
    return QImage(PathToQString(Path)).convertToFormat(QImage::Format_RGB32);
}

class TestCommandsTest : public EditorTest {
protected:
    std::string OutDir()
    {
        if (Out.empty())
            Out = NewGameDir("out");
        return Out;
    }
    std::string Out;
};
} // namespace

// "NameLength" must give the longest county name, then the longest map name; 0 for none.
TEST_F(TestCommandsTest, NameLengthShowsTheLongestCountyAndMapName)
{
    struct Case {
        TStringList counties;
        std::vector<QString> maps;
        std::string shown;
    };
    const Case cases[] = {
        {{}, {}, "0 0"},
        {{"", "Northmarch", "Grey Hills Vale", "Fenwick"}, {"Albion", "Caledonia", "Erin"}, "15 9"},
        {{"Abcdefghijklmn", "", "Short"}, {"Kingdom12", "", QString::fromLatin1("\xC4gir")}, "14 9"},
    };
    for (const Case& c : cases) {
        AllCountyNames = c.counties;
        mainform->mapbox->clear();
        for (const QString& m : c.maps)
            mainform->mapbox->addItem(m);
        Script.ExpectMessage().Caption("Ctynames").Text(c.shown);
        mainform->Ctynames1->trigger();
        EXPECT_TRUE(Script.QueueEmpty()) << c.shown;
    }
}

// "Create and save Testmap" keeps the export's dialog settings and saves the land bitmap, 32-bit.
TEST_F(TestCommandsTest, TestmapUsesTheDialogAsTheExportLeftIt)
{
    StartOnSample();
    const std::string exported = JoinPath(OutDir(), "outside.bmp");
    const std::string testmap = JoinPath(OutDir(), "testmap.bmp");
    Script.Expect(DialogKind::SaveFile, true, exported);
    mainform->M_outsideExport->trigger();
    Script.Expect(DialogKind::SaveFile, true, testmap);
    mainform->CreateandsaveTestmap1->trigger();
    ASSERT_EQ(Script.Calls.size(), 2u);
    EXPECT_EQ(Script.Calls[1].fileDialog.defaultExt, "bmp");
    EXPECT_EQ(Script.Calls[1].fileDialog.filter, "Bitmap|*.bmp");

    EXPECT_EQ(BmpBitsPerPixel(testmap), 32);
    QImage expected;
    CreateBitmap32(expected, 128, 128);
    DrawTestMap(expected);
    const QImage saved = ReadPicture(testmap);
    ASSERT_EQ(saved.size(), QSize(128, 128));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(saved.pixel(x, y) & 0xFFFFFF, expected.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

// A test picture that cannot be written must be reported; a cancelled dialog stays silent.
TEST_F(TestCommandsTest, AFailedWriteIsReportedACancelIsSilent)
{
    StartOnSample();
    const std::string nowhere = JoinPath(JoinPath(OutDir(), "missing"), "t.bmp");
    struct Case {
        QAction* item;
        const char* caption;
    };
    const Case cases[] = {
        {mainform->CreateandsaveTestmap1, "Testmap"},
        {mainform->CreateVertmap1, "Vertmap"},
        {mainform->CreateVDommap1, "VDommap"},
    };
    for (const Case& c : cases) {
        Script.Expect(DialogKind::SaveFile, true, nowhere);
        Script.ExpectMessage().Caption(c.caption).TextContains("t.bmp");
        c.item->trigger();
        Script.Expect(DialogKind::SaveFile, false);
        c.item->trigger();
        EXPECT_TRUE(Script.QueueEmpty()) << c.caption;
    }
    EXPECT_FALSE(FileExists(nowhere));
}

// "Create Vertmap"/"Create VDommap" draw TestBitmap even on cancel and save exactly that picture.
TEST_F(TestCommandsTest, TerrainAndCountyPicturesAreDrawnThenSaved)
{
    StartOnSample();
    struct Case {
        QAction* item;
        void (*draw)();
    };
    const Case cases[] = {{mainform->CreateVertmap1, DrawTerrainTest}, {mainform->CreateVDommap1, DrawDomainTest}};
    for (const Case& c : cases) {
        TestBitmap.fill(Qt::white);
        Script.Expect(DialogKind::SaveFile, false);
        c.item->trigger();
        const QImage drawn = TestBitmap.copy();
        TestBitmap.fill(Qt::white);
        c.draw();
        EXPECT_TRUE(drawn == TestBitmap);

        const std::string file = JoinPath(OutDir(), "pic.bmp");
        Script.Expect(DialogKind::SaveFile, true, file);
        c.item->trigger();
        EXPECT_EQ(BmpBitsPerPixel(file), 32);
        EXPECT_TRUE(ReadPicture(file) == TestBitmap.convertToFormat(QImage::Format_RGB32));
    }
}

// "Show Palette" shows the palette drawn at start-up, whatever brightness was chosen since.
TEST_F(TestCommandsTest, ShowPaletteShowsTheStartUpPalette)
{
    StartOnSample();
    const auto startup = PalQuads;
    mainform->M_PalDark->trigger();
    ASSERT_NE(PalQuads, startup);
    mainform->Palette1->trigger();
    ASSERT_TRUE(palform->isVisible());
    QCoreApplication::processEvents();
    const QImage shown = palform->palimage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(160, 160));
    for (int i = 0; i < 256; ++i) {
        const int x = (i % 16) * 10, y = (i / 16) * 10;
        for (QPoint p : {QPoint(x, y), QPoint(x + 9, y + 9)})
            ASSERT_EQ(shown.pixel(p) & 0xFFFFFF, startup[std::size_t(i)] & 0xFFFFFF) << "index " << i;
    }
}

// "Tile View" opens the tile inspector without blocking the editor.
TEST_F(TestCommandsTest, TileViewShowsTheInspectorModeless)
{
    StartOnSample();
    mainform->ileview1->trigger();
    EXPECT_TRUE(tileform->isVisible());
    EXPECT_FALSE(tileform->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// "About" of the Info menu shows the about box modally; the command returns when it is closed.
TEST_F(TestCommandsTest, AboutShowsTheAboutBoxModally)
{
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == aboutform; }));
        wasModal = QApplication::activeModalWidget() == aboutform;
        aboutform->reject();
    });
    mainform->About2->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(aboutform->isVisible());
}
