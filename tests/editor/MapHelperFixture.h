#pragma once
// The editor on the sample installation with the first map turned into a small hand-laid fixture,
// for the "Map Helper" commands driven through their menu items.

#include <string>

#include "MapEditDriver.h"
#include "U_df_tilecatalog.h"

class QImage;

class MapHelperTest : public EditorTest {
public: // tables of steps drive the fixture
    void SetUp() override;

    // Every cell sea, then the fixture cells (see the source), statistics recomputed and no undo
    // snapshot: the undo stream holds a marker no snapshot can equal.
    static void LayFixture();
    static void Put(int x, int y, const TCellImage& Cell);
    // A path in a fresh folder of the test.
    std::string TempPath(const std::string& Name);
    // Writes Bitmap as a 32-bit BMP file at Path.
    static void WriteBitmap(const std::string& Path, const QImage& Bitmap);

    // The undo state a command left: a snapshot of Before, or the fixture's marker untouched.
    static void ExpectSnapshotOf(const TStream& Before);
    static void ExpectNoSnapshot();

    static const TStream UndoMarker;
};

// Hand-laid cells of the fixture.
constexpr TCellImage BlackTile0{0, TileSetBase, 0, 0, 0, DomainNone, 0};
constexpr TCellImage BlackTile3{0, TileSetBase, 3, 0, 0, DomainNone, 0};
constexpr TCellImage GrassOf0{0, TileSetBase, BaseGrassFirst, 0, 0, DomainNone, 2};
constexpr TCellImage GrassOf3{0, TileSetBase, BaseGrassFirst, 0, 0, 3, 2};
constexpr TCellImage GrassOf4{0, TileSetBase, BaseGrassFirst, 0, 0, 4, 2};
// A road of county 3 showing the west-east piece, whatever its neighbours ask for.
constexpr TCellImage RoadOf3{FlagRoad, TileSetRoads, RoadWestEast, 0, 0, 3, 63};

// Where they lie: two black cells, grass of no county with sea south of it, a county-3 cell with
// county 4 west and county 3 north of it, and a north-south pair of roads.
constexpr TPoint Black0At{5, 5}, Black3At{6, 5}, Grass0At{10, 10}, CoastAt{10, 11}, Border3At{20, 20},
                 West4At{19, 20}, North3At{20, 19}, RoadNorthAt{30, 30}, RoadSouthAt{30, 31};

TCellImage At(TPoint Cell);
bool IsGrass(const TCellImage& Cell);
bool IsSea(const TCellImage& Cell);
