// The built ZmEditII, started offscreen on a generated installation, shows the rendered map.
#include "EditorFixture.h"

#include <QImage>
#include <QProcess>

#include "BuiltProgram.h"
#include "Paths.h"
#include "SampleTiles.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_map_geometry.h"
#include "U_paintbox.h"

TEST_F(EditorTest, SmokeProgramShowsTheRenderedMap)
{
    const std::string game = MakeSample();
    WriteSettings(game);
    const std::string program = CopyBuiltProgram(ZM_BIN_DIR, "ZmEditII", ProgramDir());
    if (program.empty())
        GTEST_SKIP() << "ZmEditII is not built in " << ZM_BIN_DIR;
    const QString png = QString::fromStdString(JoinPath(ProgramDir(), "map.png"));

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The screen this test process has, as large as a desktop: the window stands at its full size.
    env.insert("QT_QPA_PLATFORM", QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")));
    env.insert("ZM_SMOKE_GRAB", png);
    run.setProcessEnvironment(env);
    run.start(QString::fromStdString(program), {});
    ASSERT_TRUE(run.waitForStarted(10000));
    if (!run.waitForFinished(60000)) {
        run.kill();
        FAIL() << "ZmEditII did not finish";
    }
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << run.readAllStandardError().toStdString();
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QImage shown = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), QSize(1160, 900));

    // The same installation in this process gives the model the program had.
    StartEditor();
    ASSERT_TRUE(MapLoaded);
    const int z = MapScale, half = shown.width() / 2;
    // Cells near the map's top corner show their own spring tiles.
    int checked = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (HasObjectBelow(x, y) || MapCells.Flags[x][y] >= FlagVillage)
                continue;
            int season = -1, set = -1, tile = -1;
            const QPoint box = CellBoxOnScreen(x, y, 0, 0, half, z);
            ASSERT_TRUE(ReadSampleTileAt(shown, box, z, season, set, tile)) << x << "," << y;
            EXPECT_EQ(season, 0);
            EXPECT_EQ(tile, int(MapCells.Tile[x][y])) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 20);
    // Beyond the diamond the window is black.
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0u);
    // And every pixel is the rendered bitmap's (a plain copy of the visible rectangle).
    const QPoint scroll = ViewScrollOffset(0, 0, half, z);
    for (int py = 0; py < shown.height(); py += 7)
        for (int px = 0; px < shown.width(); px += 5) {
            const QPoint b = QPoint(px, py) + scroll;
            const QRgb expected = MapBitmap.rect().contains(b) ? MapBitmap.pixel(b) : 0;
            ASSERT_EQ(shown.pixel(px, py) & 0xFFFFFF, expected & 0xFFFFFF) << px << "," << py;
        }
}
