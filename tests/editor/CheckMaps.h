#pragma once
// Small maps painted for the Check menu's reports on the editor started on the sample
// installation, and the report window read back after a menu item ran.

#include <initializer_list>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "U_maptypes.h"

class QAction;

using ReportText = std::vector<std::string>;

// Painting the current map's cells, without any recompute.
namespace paint {
// The whole current map sea of no county; counties 0..16 named "C0".."C16".
void ClearToSea();
// Plain grass (tile Tile) of County over the rectangle, edges inclusive.
void Land(int x0, int y0, int x1, int y1, int County, int Tile = 6);
// Objects and ground on a cell, keeping its county. A castle keeps the base tile under it; a
// town's traders go on its parts 1, 2, 3 in order.
void Road(int x, int y);
void RoadRow(int x0, int x1, int y);
void Forest(int x, int y);
void Field(int x, int y);
void Village(int x, int y);
void Site(int x, int y, int Tile);
void Town(int x, int y, std::initializer_list<int> Traders = {});
void Castle(int x, int y, int StartMarker = 0);
} // namespace paint

class ChecksTest : public EditorTest {
protected:
    void SetUp() override;

    // The item triggered; the report window must be shown non-modally with these lines.
    static ReportText NonModalReport(QAction* Item);
    // The item triggered; the report window must run modally, and its lines are read before
    // "OK" is clicked.
    static ReportText ModalReport(QAction* Item);
};

// Name of county n as ClearToSea sets it.
std::string CountyNameOf(int n);
