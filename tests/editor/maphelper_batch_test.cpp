// The whole-map "Map Helper" commands recompute the statistics once at their end; that must leave
// every byte of the map, every statistic and every pixel of the map bitmap as one recompute per
// cell would.
#include <QAction>
#include <QImage>

#include <functional>
#include <string_view>
#include <type_traits>

#include "MapHelperFixture.h"
#include "Random.h"
#include "U_df.h"
#include "U_main.h"

namespace {
// What a command leaves behind, flattened for comparison.
struct TAfter {
    TStream Block, Undo;
    std::string Planes, Stats;
    std::size_t Pixels = 0;
};

template <class T>
void Append(std::string& Out, const T& Value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    Out.append(reinterpret_cast<const char*>(&Value), sizeof Value);
}

std::string StatsNow()
{
    std::string out;
    for (const Acounty& c : Counties) {
        for (int n : {c.Castles, c.Towns, c.Quarries, c.Mines, c.Lumbers, c.Villages, c.Fields, c.Greens, c.Used})
            Append(out, n);
        for (const TPoint& p : {c.TownPos, c.CastlePos, c.TownRoadPos, c.BlacksmithPos})
            Append(out, p);
        Append(out, c.TownTrader);
    }
    Append(out, PrevBlacksmithPos);
    Append(out, TraderStops);
    Append(out, TraderTowns);
    Append(out, DomainAdjacency);
    Append(out, StartDomain);
    Append(out, MoveMatrix);
    Append(out, RoadMoveMatrix);
    return out;
}

TAfter Now()
{
    TAfter after{CurrentMapBlock(), UndoStream, {}, StatsNow(), 0};
    Append(after.Planes, MapCells);
    Append(after.Planes, ExtDomainMap);
    Append(after.Planes, ExtCellValues);
    after.Pixels = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(MapBitmap.constBits()), std::size_t(MapBitmap.sizeInBytes())));
    return after;
}

class MapBatchTest : public MapHelperTest {
public:
    void SetUp() override
    {
        // The sample's own first map, richer than the fixture: towns, castles, blacksmiths, roads.
        // A band of its land loses its county, so that no man's land has cells to take.
        EditorTest::SetUp();
        StartOnSample();
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < MapSize; ++x)
                SetCellDomain(x, y, DomainNone, CurrentMap, false);
        // And some black cells for the black fills.
        for (int x = 20; x < 30; ++x)
            SetCell(CurrentMap, x, 12, 0, TileSetBase, BaseBlackFirst, 0, 0, DomainNone, 0);
        Start = CurrentMapBlock();
        KeyPath = TempPath("counties.bmp");
        WriteBitmap(KeyPath, CountyBitmap());
        LandPath = TempPath("land.bmp");
        QImage land;
        CreateBitmap32(land, 128, 128);
        DrawTestMap(land);
        WriteBitmap(LandPath, land);
    }
    // The county bitmap of the map as it stands, shifted one cell east so the generator changes it.
    static QImage CountyBitmap()
    {
        QImage bitmap(MapSize, MapSize, QImage::Format_RGB32);
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x) {
                const int d = MapCells.Domain[(x + 1) % MapSize][y];
                bitmap.setPixel(x, y, d >= 1 && d <= CountyCount ? DomainPaletteColor(d) : qRgb(0, 0, 0));
            }
        return bitmap;
    }
    // The start map back with its statistics, the ones before them included, and its picture.
    void Restore()
    {
        std::string error;
        ASSERT_TRUE(LoadMapBlock(Start, error)) << error;
        ASSERT_TRUE(UnpackMap(CurrentMap));
        RecomputeMapStats();
        RecomputeMapStats();
        mainform->RenderMap(MapScale);
        UndoAvailable = false;
        UndoStream = UndoMarker;
    }
    TAfter Run(const std::function<void()>& Command, bool Batched)
    {
        CellBatchDefers = Batched;
        Restore();
        RandSeed(5);
        Command();
        CellBatchDefers = true;
        return Now();
    }

    TStream Start;
    std::string KeyPath, LandPath;
};
} // namespace

// A batched command that lands on other cells, tiles, statistics or pixels than the per-cell form.
TEST_F(MapBatchTest, OneRecomputeLeavesWhatOnePerCellLeaves)
{
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    auto item = [](QAction* Tmainform::*Item) { return [Item] { (mainform->*Item)->trigger(); }; };
    const Case cases[] = {
        {"Set Land without Domain to 32", item(&Tmainform::M_SetLandwithoutDomain)},
        {"Set Land without Domain to 32, Domain view",
         [] {
             ViewMode = 1;
             mainform->M_SetLandwithoutDomain->trigger();
             ViewMode = 0;
         }},
        {"Generate from BMP 64x64 with Domains",
         [this] {
             Script.Expect(DialogKind::OpenFile, true, KeyPath);
             mainform->GeneratefromDomainmap641->trigger();
         }},
        {"Generate from Bitmap 128",
         [this] {
             Script.Expect(DialogKind::OpenFile, true, LandPath);
             mainform->GeneratefromBitmap1281->trigger();
         }},
        {"Create Cliffs", item(&Tmainform::M_CreateCliffs)},
        {"Fill Black > With Grassland", item(&Tmainform::M_BlackWithGreen)},
        {"Fill Black > With Sea", item(&Tmainform::M_BlackWithSea)},
        {"Fill All > With Grassland", item(&Tmainform::M_AllWithGreen)},
        {"Fill All > With Sea", item(&Tmainform::M_AllWithSea)},
        {"Shift Map > X+ by 3",
         [this] {
             Script.Expect(DialogKind::InputQuery, true, "3");
             mainform->X1->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TAfter perCell = Run(c.run, false);
        const TAfter batched = Run(c.run, true);
        EXPECT_TRUE(perCell.Block != Start) << "the command changed nothing: no proof";
        EXPECT_TRUE(batched.Block == perCell.Block) << "map bytes differ";
        EXPECT_TRUE(batched.Planes == perCell.Planes) << "planes differ";
        EXPECT_TRUE(batched.Stats == perCell.Stats) << "statistics differ";
        EXPECT_TRUE(batched.Undo == perCell.Undo) << "undo snapshots differ";
        EXPECT_EQ(batched.Pixels, perCell.Pixels) << "map bitmaps differ";
    }
}
