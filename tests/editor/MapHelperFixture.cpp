/*
 * SetUp starts the editor on the sample, seeds the random generator with a fixed value and lays
 * the fixture over the current map, so every Map Helper test starts from the same cells. The undo
 * state is then set to a marker, which lets ExpectSnapshotOf and ExpectNoSnapshot tell whether a
 * command took a snapshot.
 */
#include "MapHelperFixture.h"

#include <QImage>

#include "Bmp32.h"
#include "FileIO.h"
#include "Paths.h"
#include "Random.h"
#include "U_df.h"
#include "U_main.h"

const TStream MapHelperTest::UndoMarker(7, 0x5A);

void MapHelperTest::SetUp()
{
    EditorTest::SetUp();
    StartOnSample();
    // A fixed seed makes any random choice a command makes repeat from run to run.
    RandSeed(11);
    LayFixture();
}

void MapHelperTest::Put(int x, int y, const TCellImage& Cell)
{
    SetCell(CurrentMap, x, y, Cell.Flags, Cell.TileSet, Cell.Tile, Cell.Part, Cell.Value, Cell.Domain,
            Cell.CellValue);
}

void MapHelperTest::LayFixture()
{
    // Every cell is made sea first, so only the listed cells differ from it.
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            SetSea(x, y, CurrentMap);
    Put(Black0At.x, Black0At.y, BlackTile0);
    Put(Black3At.x, Black3At.y, BlackTile3);
    Put(Grass0At.x, Grass0At.y, GrassOf0);
    Put(Border3At.x, Border3At.y, GrassOf3);
    Put(West4At.x, West4At.y, GrassOf4);
    Put(North3At.x, North3At.y, GrassOf3);
    Put(RoadNorthAt.x, RoadNorthAt.y, RoadOf3);
    Put(RoadSouthAt.x, RoadSouthAt.y, RoadOf3);
    // Statistics and the rendered view are brought in line with the hand-laid cells before any
    // command runs.
    RecomputeMapStats();
    mainform->RenderMap(MapScale);
    UndoAvailable = false;
    UndoStream = UndoMarker;
}

std::string MapHelperTest::TempPath(const std::string& Name)
{
    static int folder = 0;
    // A counter makes each call's folder new within the test's games directory: files1, files2,
    // and so on.
    return JoinPath(NewGameDir("files" + std::to_string(++folder)), Name);
}

void MapHelperTest::WriteBitmap(const std::string& Path, const QImage& Bitmap)
{
    std::string error;
    ASSERT_TRUE(WriteBmp32(Path, Bitmap, &error)) << error;
}

void MapHelperTest::ExpectSnapshotOf(const TStream& Before)
{
    EXPECT_TRUE(UndoAvailable);
    EXPECT_TRUE(UndoStream == Before) << "the snapshot is not the map before the command";
}

void MapHelperTest::ExpectNoSnapshot()
{
    EXPECT_FALSE(UndoAvailable);
    // Any snapshot would have replaced the marker.
    EXPECT_EQ(UndoStream, UndoMarker);
}

TCellImage At(TPoint Cell)
{
    return PlanesAt(Cell.x, Cell.y);
}

bool IsGrass(const TCellImage& Cell)
{
    return Cell.Flags == 0 && Cell.TileSet == TileSetBase && Cell.Tile >= BaseGrassFirst && Cell.Tile <= BaseGrassLast;
}

bool IsSea(const TCellImage& Cell)
{
    return Cell.Flags == FlagSea && Cell.TileSet == TileSetBase && Cell.Domain == DomainNone;
}
