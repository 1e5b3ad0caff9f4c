#pragma once
// Driving the map window's edit tools from tests: presses and moves at cell centres of the one
// screen/cell geometry, picks on the tile palette at points of its item layout, the edit panel's
// radio items, and reading a cell back from the planes and from both file images.

#include <QPoint>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "U_maptypes.h"

// One cell as the planes or the file images hold it.
struct TCellImage {
    int Flags = 0, TileSet = 0, Tile = 0, Part = 0, Value = 0, Domain = 0, CellValue = 0;
    friend bool operator==(const TCellImage&, const TCellImage&) = default;
};
std::ostream& operator<<(std::ostream& os, const TCellImage& c);

TCellImage PlanesAt(int x, int y);
// The current slot's record in MapsStream and block in its ext file.
TCellImage FileImagesAt(int x, int y);
// Every cell of the current map: both file images say what the planes say.
void ExpectFileImagesMatchPlanes();
// The current slot's record followed by its ext block.
TStream CurrentMapBlock();
// What the "Undo" command does with the model: the snapshot back, the map unpacked.
void UndoWithModel();

// Moves the view so that cell (x, y) lies well inside the map window.
void ShowCell(int x, int y);
// Paint-box point at the centre of cell (x, y) in the current view.
QPoint CellPoint(int x, int y);
void PressCell(int x, int y, Qt::MouseButton Button = Qt::LeftButton);
// A mouse move onto cell (x, y); repeated moves onto one cell still arrive.
void MoveToCell(int x, int y);

// The map window's popup menu as a right press on cell (x, y) opens it.
class QAction;
class QMenu;
QMenu* OpenPopupAt(int x, int y);
// Sub, an item of the open Menu, opened by hovering it.
void OpenSubmenu(QMenu* Menu, QMenu* Sub);
// A click on Item of the open Menu; afterwards no menu is open.
void ClickMenuItem(QMenu* Menu, QAction* Item);
// Item of the open Menu chosen through its submenus Path; stops at the first failed step.
void ChooseThroughSubmenus(QMenu* Menu, std::initializer_list<QMenu*> Path, QAction* Item);
// A right press on (x, y), then Item chosen through the submenus Path.
void ChoosePopupItem(int x, int y, std::initializer_list<QMenu*> Path, QAction* Item);
// Menu's first item captioned Caption; nullptr when there is none.
QAction* MenuItem(const QMenu* Menu, const std::string& Caption);
// The captions of the items Menu shows, separators left out.
std::vector<std::string> ShownItems(const QMenu* Menu);
void CloseMenus();

class TRadioGroup;

// The edit panel's radio items as a click chooses them.
void ChooseRadioItem(TRadioGroup* Group, int Item);
void ChooseEditType(int Type);
void ChooseBrushFill(int Fill);
// The tile palette on Group with Item picked by a click on the sheet where the item is drawn.
void PickPaletteItem(int Group, int Item);

// Top-left cell of a Size x Size block of plain grassland of one county 1..16 on the current map;
// false when there is none.
bool FindGrassBlock(int Size, int& x, int& y);

// The editor on the sample installation with a 4 x 4 block of plain grassland of one county found
// on the first map: (BlockX, BlockY) its top-left cell, County its county.
class GrassBlockTest : public EditorTest {
public: // tables of steps drive the fixture
    void SetUp() override;
    // In edit type Type, a press on the block's top-left and the pointer moved on to (+dx, +dy).
    void DragFromBlock(int Type, int dx, int dy) const;
    // A Roadtool trace from the block's top-left to (+3, +2), fixed by the second click.
    void FixRoadTrace() const;

    int BlockX = 0, BlockY = 0, County = 0;
};
