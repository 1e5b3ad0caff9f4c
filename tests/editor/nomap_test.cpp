// The editor after a start-up that loaded no map: "Load Mapset.." brings what start-up left out,
// and until then no command reports on, edits or saves a map that is not there.
#include "MapEditDriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <set>

#include "Controls.h"
#include "Paths.h"
#include "SampleTiles.h"
#include "ShownOnScreen.h"
#include "U_df.h"
#include "U_image.h"
#include "U_main.h"
#include "U_map.h"
#include "U_map_geometry.h"
#include "U_minimap.h"
#include "U_paintbox.h"
#include "U_stat.h"
#include "U_tilesel.h"

namespace {
class NoMapTest : public EditorTest {
protected:
    // "Load Mapset.." of Dir through the menu, answering the directory chooser.
    void LoadMapsetThroughTheMenu(const std::string& Dir)
    {
        Script.Expect(DialogKind::SelectDirectory, true, Dir);
        mainform->M_LoadMapset->trigger();
        Script.CheckQueueEmpty();
    }
    // What the map window's backing store holds, in window coordinates.
    static QImage MapWindowOnScreen() { return ShownOnScreen(mapform); }
    // Cells of the 8 x 8 block at the view's anchor whose own spring tile the picture shows.
    static int CellsShownWithTheirTiles(const QImage& Shown)
    {
        const QPoint origin = mapform->mapbox->mapTo(mapform, QPoint(0, 0));
        int shown = 0;
        for (int y = mapform->FViewY; y < mapform->FViewY + 8 && y < MapSize; ++y)
            for (int x = mapform->FViewX; x < mapform->FViewX + 8 && x < MapSize; ++x) {
                if (HasObjectBelow(x, y) || MapCells.Flags[x][y] >= FlagVillage)
                    continue;
                const QPoint box =
                    origin + CellBoxOnScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth(), MapScale);
                int season = -1, set = -1, tile = -1;
                if (ReadSampleTileAt(Shown, box, MapScale, season, set, tile) && season == 0
                    && tile == int(MapCells.Tile[x][y]))
                    ++shown;
            }
        return shown;
    }
    // Every file under the program directory and the game installations, with size and time.
    std::set<std::string> FilesOnDisk() const
    {
        std::set<std::string> files;
        const QString games = QFileInfo(QString::fromStdString(GameDir)).path();
        for (const QString& root : {QString::fromStdString(ProgramDir()), games}) {
            QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo info(it.next());
                files.insert(info.filePath().toStdString() + " " + std::to_string(info.size()) + " "
                             + std::to_string(info.lastModified().toMSecsSinceEpoch()));
            }
        }
        return files;
    }
};

// The commands of Menu and its submenus, separators left out.
void CollectCommands(const QMenu* Menu, std::vector<QAction*>& Commands)
{
    for (QAction* item : Menu->actions()) {
        if (item->isSeparator())
            continue;
        if (const QMenu* sub = item->menu<QMenu*>())
            CollectCommands(sub, Commands);
        else
            Commands.push_back(item);
    }
}

std::set<std::string> VisibleWindows()
{
    std::set<std::string> names;
    for (const auto& [window, name] : EditorWindows())
        if (window->isVisible())
            names.insert(name);
    return names;
}
} // namespace

// Guards against a mapset loaded after a refused start-up staying black for good: no tile sets,
// no tile palette, no brush, and so no drawing and no placing.
TEST_F(NoMapTest, LoadMapsetAfterARefusedStartupDrawsAndEditsTheMap)
{
    StartWithoutAMap();
    ASSERT_FALSE(HasFatalFailure());
    LoadMapsetThroughTheMenu(MakeSample({}, "mapset"));
    ASSERT_TRUE(MapLoaded);
    EXPECT_TRUE(GraphicsReady());
    EXPECT_TRUE(tileselectform->isVisible());
    EXPECT_EQ(tileselectform->FTileset, 0);
    EXPECT_EQ(mainform->CurBrush, DefaultBrush);
    EXPECT_FALSE(mapform->brushimage->isVisible());
    EXPECT_EQ(mainform->mapbox->currentRow(), 0);

    // Inside a block of grass no neighbour's object covers the cell.
    int gx = 0, gy = 0;
    ASSERT_TRUE(FindGrassBlock(3, gx, gy));
    ++gx;
    ++gy;
    ShowCell(gx, gy);
    QTRY_VERIFY(CellsShownWithTheirTiles(MapWindowOnScreen()) > 20);

    // A sea tile placed from the tile palette on that grass cell, and shown there.
    PickPaletteItem(0, 22);
    PressCell(gx, gy);
    EXPECT_EQ(PlanesAt(gx, gy).Flags, FlagSea);
    EXPECT_EQ(PlanesAt(gx, gy).Tile, 22);
    EXPECT_EQ(FileImagesAt(gx, gy), PlanesAt(gx, gy));
    const QPoint box = mapform->mapbox->mapTo(mapform, QPoint(0, 0))
                     + CellBoxOnScreen(gx, gy, mapform->FViewX, mapform->FViewY, mapform->HalfWidth(), MapScale);
    int season = -1, set = -1, tile = -1;
    QTRY_VERIFY(ReadSampleTileAt(MapWindowOnScreen(), box, MapScale, season, set, tile) && tile == 22);
}

// Guards against a graphics file that fails at "Load Mapset.." after a refused start-up leaving a
// map that cannot be drawn, or a state that the next load cannot recover from. The tile sets and
// the palette both come from the game's graphics directory, whatever mapset is chosen.
TEST_F(NoMapTest, GraphicsMissingAtLoadMapsetLeaveNoMapAndALaterLoadWorks)
{
    struct Case {
        const char* file;
        bool refusedAtStart; // start-up already refused for this file, not for the maps data file
    };
    const Case cases[] = {{"base1a.pl8", false}, {"Base01.256", true}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (round++ > 0) {
            TearDown();
            SetUp();
        }
        std::string file, aside;
        auto setAside = [&](const std::string& Graphics) {
            file = ResolvePath(Graphics, c.file);
            aside = file + ".aside";
            ASSERT_EQ(std::rename(file.c_str(), aside.c_str()), 0);
        };
        if (c.refusedAtStart) {
            const std::string game = MakeSample({}, "game");
            setAside(SampleGraphicsDir(game, {}));
            WriteSettings(game);
            Script.ExpectMessage().Caption("Zemmar2").TextContains(c.file);
            Script.ExpectMessage().Caption("Zemmar2").TextContains("No map is loaded");
            StartEditor();
        } else {
            StartWithoutAMap();
            ASSERT_FALSE(HasFatalFailure());
            setAside(Pl8Dir);
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(MapLoaded);
        const std::string mapset = MakeSample({}, "mapset");
        Script.Expect(DialogKind::SelectDirectory, true, mapset);
        Script.ExpectMessage().Caption("Load Mapset").TextContains(c.file);
        Script.ExpectMessage().Caption("Load Mapset").TextContains("No map is loaded");
        mainform->M_LoadMapset->trigger();
        Script.CheckQueueEmpty();
        EXPECT_FALSE(MapLoaded);
        EXPECT_EQ(mainform->mapbox->count(), 0);
        EXPECT_FALSE(tileselectform->isVisible());
        // Nothing of the dropped map stays in view: its minimap would read out a map not loaded.
        EXPECT_FALSE(minform->isVisible());
        mainform->M_CheckMapforerrors->trigger();
        mainform->M_Refresh->trigger();
        EXPECT_FALSE(statform->isVisible());

        ASSERT_EQ(std::rename(aside.c_str(), file.c_str()), 0);
        LoadMapsetThroughTheMenu(mapset);
        EXPECT_TRUE(MapLoaded);
        EXPECT_TRUE(GraphicsReady());
        EXPECT_TRUE(tileselectform->isVisible());
    }
}

// Guards against the graphics step of the recovery setting the edit panel up for Maptiles whatever
// edit type was chosen before the load: with "Brushes" the tile palette came up and the brush
// outline was hidden.
TEST_F(NoMapTest, LoadMapsetAfterARefusedStartupKeepsTheChosenEditType)
{
    StartWithoutAMap();
    ASSERT_FALSE(HasFatalFailure());
    ChooseEditType(EditBrushes);
    ASSERT_FALSE(HasFatalFailure());
    LoadMapsetThroughTheMenu(MakeSample({}, "mapset"));
    ASSERT_TRUE(MapLoaded);
    EXPECT_EQ(EditType, EditBrushes);
    EXPECT_FALSE(tileselectform->isVisible());
    EXPECT_TRUE(mapform->brushimage->isVisible());
    EXPECT_TRUE(mainform->brushpanel->isVisible());
    EXPECT_TRUE(mainform->rd_brushfill->isVisible());
    EXPECT_EQ(mainform->CurBrush, DefaultBrush);
}

// Guards against commands that report on, edit or write out a map that is not loaded: "Check Map
// for errors" listing a missing start position and 4,000 cells without a county, a save asking
// for a file, a window opening on nothing.
TEST_F(NoMapTest, MapCommandsDoNothingWithoutAMap)
{
    StartWithoutAMap();
    ASSERT_FALSE(HasFatalFailure());
    // These work without a map by design.
    const std::set<QAction*> free = {mainform->M_LoadMapset, mainform->M_LoadPalette, mainform->Palette1,
                                     mainform->ileview1, mainform->ExportDomainmap64Palette1};
    std::vector<QAction*> commands;
    // The hidden Test menu is left out: its developer views draw whatever the planes hold.
    for (const QMenu* menu : {mainform->m_File, mainform->M_MapHelper, mainform->M_Check, mainform->M_Extras,
                              mainform->PopupMenu1})
        CollectCommands(menu, commands);
    ASSERT_GT(commands.size(), 60u);

    // A modal window would wait forever: it is noted and closed.
    std::string modal;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal = dialog->objectName().toStdString() + " " + dialog->windowTitle().toStdString();
            dialog->reject();
        }
    });
    poll.start(10);

    const std::set<std::string> windows = VisibleWindows(), files = FilesOnDisk();
    const QImage bitmap = MapBitmap;
    for (QAction* command : commands) {
        if (free.count(command))
            continue;
        SCOPED_TRACE(command->text().toStdString());
        modal.clear();
        command->trigger();
        QApplication::processEvents();
        EXPECT_EQ(modal, "");
        EXPECT_EQ(VisibleWindows(), windows);
        EXPECT_TRUE(statform->Memo1->Lines().empty());
        EXPECT_TRUE(MapsStream.empty());
        EXPECT_FALSE(UndoAvailable);
        EXPECT_FALSE(LangDirty);
        EXPECT_TRUE(MapBitmap == bitmap);
        // A window that did open is closed again, so that the next command is judged on its own.
        for (const auto& [window, name] : EditorWindows())
            if (!windows.count(name))
                window->hide();
        statform->Memo1->Clear();
    }
    EXPECT_EQ(FilesOnDisk(), files);

    // Nor does a list offer its popup.
    QListWidget* list = mainform->ctybox;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 5));
    QTest::qWait(20);
    EXPECT_FALSE(mainform->PopupMenu1->isVisible());
    mainform->PopupMenu1->close();
}
