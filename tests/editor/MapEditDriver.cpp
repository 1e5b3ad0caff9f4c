/*
 * Helpers that drive the map window and the edit panel as a user would. Cell coordinates become
 * screen points through the map window's own cell-to-screen mapping for the current view, and
 * clicks and moves go to its window handle. Menus are walked by hovering over an item and then
 * clicking it, and the popup paths end in CloseMenus, so a failed assertion leaves no popup open
 * for the next step. The model side reads a cell from the in-memory planes or from the maps and
 * ext streams, so tests can check that an edit reached all of them. GrassBlockTest finds a uniform
 * grass block on the sample map and builds drags and road traces from it.
 */
#include "MapEditDriver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "Controls.h"
#include "U_df.h"
#include "U_df_mapset.h"
#include "U_main.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_tilesel.h"
#include "U_tilesel_sheets.h"

std::ostream& operator<<(std::ostream& os, const TCellImage& c)
{
    return os << "flags " << c.Flags << " set " << c.TileSet << " tile " << c.Tile << " part " << c.Part << " value "
              << c.Value << " county " << c.Domain << " cell value " << c.CellValue;
}

TCellImage PlanesAt(int x, int y)
{
    return {MapCells.Flags[x][y], MapCells.TileSet[x][y], MapCells.Tile[x][y],  MapCells.Part[x][y],
            MapCells.Value[x][y], MapCells.Domain[x][y],  ExtCellValues[x][y]};
}

TCellImage FileImagesAt(int x, int y)
{
    // Cells lie row by row in the slot's record, and each plane follows the last at PlaneBytes
    // apart: cell (3,2) of plane 0 is at record + 2*MapSize + 3.
    const std::size_t record = MapRecordOffset(CurrentMap) + std::size_t(y * MapSize + x);
    auto plane = [&](int p) { return int(MapsStream.at(record + std::size_t(p) * PlaneBytes)); };
    const TStream& ext = ExtStreams.at(std::size_t(ExtFileOfMap(CurrentMap)));
    // Ext planes have their own widths, so a cell's row offset uses that plane's width rather than
    // MapSize.
    auto extPlane = [&](int p) {
        return int(ext.at(ExtBlockOffset(CurrentMap) + std::size_t(ExtPlaneOffset[std::size_t(p)])
                          + std::size_t(y * ExtPlaneWidth[std::size_t(p)] + x)));
    };
    const int domain = plane(PlaneDomain);
    // The ext file's copy of the county is only checked here; the returned Domain is the maps
    // stream's.
    EXPECT_EQ(extPlane(ExtPlaneDomainMap), domain) << "ext county of " << x << "," << y;
    return {plane(PlaneFlags), plane(PlaneTileSet), plane(PlaneTile), plane(PlanePart), plane(PlaneValue),
            domain, extPlane(ExtPlaneCellValues)};
}

void ExpectFileImagesMatchPlanes()
{
    int faults = 0;
    // Stops after five differing cells, so a broken map does not flood the output.
    for (int y = 0; y < MapSize && faults < 5; ++y)
        for (int x = 0; x < MapSize && faults < 5; ++x)
            if (FileImagesAt(x, y) != PlanesAt(x, y)) {
                ++faults;
                ADD_FAILURE() << "cell " << x << "," << y << ": planes " << PlanesAt(x, y) << ", files "
                              << FileImagesAt(x, y);
            }
}

TStream CurrentMapBlock()
{
    TStream block;
    std::string error;
    EXPECT_TRUE(GetMapBlock(CurrentMap, block, error)) << error;
    return block;
}

void UndoWithModel()
{
    std::string error;
    ASSERT_TRUE(UndoAvailable);
    // The model is restored from UndoStream before it is unpacked into the planes and rendered,
    // and UndoAvailable is cleared because the snapshot has been used.
    ASSERT_TRUE(LoadMapBlock(UndoStream, error)) << error;
    UndoAvailable = false;
    ASSERT_TRUE(UnpackMap(CurrentMap));
    mainform->RenderMap(MapScale);
}

void ShowCell(int x, int y)
{
    // Puts the view's corner four cells up and left of (x, y), leaving room around the cell.
    mapform->ScrollToCell(x - 4, y - 4);
}

QPoint CellPoint(int x, int y)
{
    // Uses the view offsets the map window holds now, so it must come after any ShowCell.
    return mapform->CellCenterToScreen(x, y, mapform->FViewX, mapform->FViewY, mapform->HalfWidth());
}

void PressCell(int x, int y, Qt::MouseButton Button)
{
    QTest::mouseClick(mapform->windowHandle(), Button, {}, CellPoint(x, y));
}

void MoveToCell(int x, int y)
{
    // Qt drops a move to the point it already has; one pixel aside stays inside the cell.
    static int nudge = 0;
    // Alternates between 0 and 1, so two moves to the same cell land on different pixels.
    nudge = 1 - nudge;
    QTest::mouseMove(mapform->windowHandle(), CellPoint(x, y) + QPoint(nudge, 0));
    QCoreApplication::processEvents();
}

QMenu* OpenPopupAt(int x, int y)
{
    PressCell(x, y, Qt::RightButton);
    QMenu* menu = mapform->PopupMenu1;
    // The popup may show only after the click returns, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << "no popup on " << x << "," << y;
    return menu;
}

namespace {
// The pointer onto Item as a hand moves it: a menu takes the pointer as moved only after some
// motions away from where it opened, and Qt drops a move to the point it already has.
void HoverMenuItem(QMenu* Menu, QAction* Item)
{
    const QPoint centre = Menu->actionGeometry(Item).center();
    // Eight moves alternate one pixel right and back as i runs from 7 down to 0; the last, at i 0,
    // lands exactly on the centre.
    for (int i = 7; i >= 0; --i)
        QTest::mouseMove(Menu, centre + QPoint(i % 2, 0));
}
} // namespace

void OpenSubmenu(QMenu* Menu, QMenu* Sub)
{
    QAction* item = Sub->menuAction();
    ASSERT_TRUE(Menu->isVisible()) << Menu->title().toStdString();
    ASSERT_TRUE(item->isVisible()) << item->text().toStdString();
    HoverMenuItem(Menu, item);
    ASSERT_TRUE(QTest::qWaitFor([Sub] { return Sub->isVisible(); })) << item->text().toStdString();
}

void ClickMenuItem(QMenu* Menu, QAction* Item)
{
    ASSERT_NE(Item, nullptr) << "no such item in " << Menu->title().toStdString();
    ASSERT_TRUE(Menu->isVisible()) << Menu->title().toStdString();
    ASSERT_TRUE(Item->isVisible()) << Item->text().toStdString();
    HoverMenuItem(Menu, Item);
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Item).center());
    // Choosing an item closes the whole menu chain, so a popup still open means the click did not
    // take.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << Item->text().toStdString();
}

void ChooseThroughSubmenus(QMenu* Menu, std::initializer_list<QMenu*> Path, QAction* Item)
{
    for (QMenu* sub : Path) {
        OpenSubmenu(Menu, sub);
        // OpenSubmenu's ASSERTs only return from OpenSubmenu itself, so the path is stopped here
        // on a fatal failure.
        if (::testing::Test::HasFatalFailure())
            return;
        Menu = sub;
    }
    ClickMenuItem(Menu, Item);
}

void ChoosePopupItem(int x, int y, std::initializer_list<QMenu*> Path, QAction* Item)
{
    // The lambda lets an ASSERT end these steps while CloseMenus below still runs.
    [&] {
        QMenu* menu = OpenPopupAt(x, y);
        ASSERT_TRUE(menu->isVisible());
        ChooseThroughSubmenus(menu, Path, Item);
    }();
    CloseMenus(); // a failed step leaves no menu open for the next one
}

QAction* MenuItem(const QMenu* Menu, const std::string& Caption)
{
    for (QAction* a : Menu->actions())
        if (a->text().toStdString() == Caption)
            return a;
    return nullptr;
}

std::vector<std::string> ShownItems(const QMenu* Menu)
{
    std::vector<std::string> items;
    for (const QAction* a : Menu->actions())
        if (a->isVisible() && !a->isSeparator())
            items.push_back(a->text().toStdString());
    return items;
}

void CloseMenus()
{
    // Each close takes the topmost popup, so a chain of submenus closes one menu per pass; ten
    // passes bound the loop.
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    QCoreApplication::processEvents();
}

void ChooseRadioItem(TRadioGroup* Group, int Item)
{
    QRadioButton* button = Group->Button(Item);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << Group->title().toStdString();
    // The round indicator sits at the button's left edge.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    ASSERT_EQ(Group->ItemIndex(), Item) << Group->title().toStdString();
}

void ChooseEditType(int Type)
{
    ChooseRadioItem(mainform->rd_editt, Type);
}

void ChooseBrushFill(int Fill)
{
    ChooseRadioItem(mainform->rd_brushfill, Fill);
}

void PickPaletteItem(int Group, int Item)
{
    // The group is switched only when needed, and the palette must then show that group.
    if (mainform->rd_editor->ItemIndex() != Group)
        ChooseRadioItem(mainform->rd_editor, Group);
    ASSERT_EQ(tileselectform->FTileset, Group);
    // The point of the sheet nearest to the middle of all points that name the item.
    const QSize sheet = TileSheetImage(Group).size();
    long long sx = 0, sy = 0, n = 0;
    std::vector<QPoint> hits;
    // Samples every other pixel in both directions and averages all points that name Item.
    for (int y = 0; y < sheet.height(); y += 2)
        for (int x = 0; x < sheet.width(); x += 2)
            if (SheetItemAt(Group, x, y, TileScale) == Item) {
                hits.emplace_back(x, y);
                sx += x;
                sy += y;
                ++n;
            }
    ASSERT_GT(n, 0) << "no place on sheet " << Group << " names item " << Item;
    const QPoint middle(int(sx / n), int(sy / n));
    QPoint best = hits.front();
    // The average point may fall outside the item's shape, so the hit nearest to it by Manhattan
    // distance is clicked, the first found winning a tie. Example: hits (0,0), (2,0) and (4,0)
    // give middle (2,0), which is itself clicked.
    for (const QPoint& p : hits)
        if ((p - middle).manhattanLength() < (best - middle).manhattanLength())
            best = p;
    // Scrolled into view first where the palette cannot show the whole sheet.
    tileselectform->SheetView->ensureVisible(best.x(), best.y());
    // The sheet point is mapped from Image1 into the form, then sent through the form's window.
    QTest::mouseClick(tileselectform->windowHandle(), Qt::LeftButton, {}, tileselectform->Image1->mapTo(tileselectform, best));
    ASSERT_EQ(SelectedTile, Item);
}

bool FindGrassBlock(int Size, int& x, int& y)
{
    auto plainGrass = [](int cx, int cy) {
        return MapCells.Flags[cx][cy] == 0 && MapCells.TileSet[cx][cy] == TileSetBase && MapCells.Tile[cx][cy] >= 6;
    };
    // Keeps two cells clear of every map edge; with Size 4, the top-left runs from 2 to MapSize -
    // 6.
    for (int y0 = 2; y0 + Size <= MapSize - 2; ++y0)
        for (int x0 = 2; x0 + Size <= MapSize - 2; ++x0) {
            const int county = MapCells.Domain[x0][y0];
            // The county of the block's top-left cell decides, and cells whose county lies outside
            // 1..CountyCount are skipped.
            if (county < 1 || county > CountyCount)
                continue;
            // Every cell must be plain grass (no flags, base set, tile 6 or more) of that same
            // county; the first fit found row by row wins.
            bool fits = true;
            for (int dy = 0; dy < Size && fits; ++dy)
                for (int dx = 0; dx < Size && fits; ++dx)
                    fits = plainGrass(x0 + dx, y0 + dy) && MapCells.Domain[x0 + dx][y0 + dy] == county;
            if (fits) {
                x = x0;
                y = y0;
                return true;
            }
        }
    return false;
}

void GrassBlockTest::SetUp()
{
    EditorTest::SetUp();
    StartOnSample();
    // StartOnSample's ASSERTs only return from StartOnSample, so its failure is checked here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FindGrassBlock(4, BlockX, BlockY));
    County = MapCells.Domain[BlockX][BlockY];
}

void GrassBlockTest::DragFromBlock(int Type, int dx, int dy) const
{
    ChooseEditType(Type);
    // Shows the cell one step in from the block's corner, so the cells of the drag lie inside the
    // view.
    ShowCell(BlockX + 1, BlockY + 1);
    PressCell(BlockX, BlockY);
    MoveToCell(BlockX + dx, BlockY + dy);
}

void GrassBlockTest::FixRoadTrace() const
{
    // A drag in edit type 5 to (+3, +2); the second click there must leave selection state 2 with
    // a non-empty path.
    DragFromBlock(5, 3, 2);
    PressCell(BlockX + 3, BlockY + 2);
    ASSERT_EQ(mapform->FSelState, 2);
    ASSERT_GT(mapform->FPathLen, 0);
}
