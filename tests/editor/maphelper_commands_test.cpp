// The "Map Helper" menu's whole-map commands driven through their menu items on the hand-laid
// fixture: what each does to the map, whether it leaves an undo snapshot, what it redraws.
#include <QAction>
#include <QMenu>

#include <functional>

#include "MapHelperFixture.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"

namespace {
bool IsRoadPiece(const TCellImage& c, int First)
{
    return c.Flags == FlagRoad && c.TileSet == TileSetRoads && c.Tile >= First && c.Tile <= First + 3;
}
} // namespace

// A command missing from the menu, out of its order, or under another caption cannot be found by
// the map maker.
TEST_F(MapHelperTest, MenuShowsTheCommandsInOrder)
{
    EXPECT_EQ(ShownItems(mainform->M_MapHelper),
              (std::vector<std::string>{"Create Cliffs", "Set Bordertiles at Domain Edges",
                                        "Recalculate Road connections", "Fill Black", "Fill All",
                                        "Set Land without Domain to 32", "Shift Map",
                                        "Create Land and Domains from BMP", "Traderoutes"}));
    EXPECT_EQ(ShownItems(mainform->M_ShiftMap), (std::vector<std::string>{"X+", "X-", "Y+", "Y-"}));
    EXPECT_EQ(ShownItems(mainform->M_CreateFromBmp),
              (std::vector<std::string>{"Export Palette for Domains", "Generate from BMP 64x64 with Domains"}));
    EXPECT_EQ(mainform->GeneratefromBitmap1281->text(), "Generate from Bitmap 128");
    EXPECT_FALSE(mainform->GeneratefromBitmap1281->isVisible());
}

// A whole-map command that does not reach the map, writes the planes without the file images,
// takes a snapshot it must not (or none where it must), or skips its redraw.
TEST_F(MapHelperTest, EachWholeMapCommandChangesTheMapWithItsUndoSnapshot)
{
    struct Case {
        const char* what;
        QAction* Tmainform::*item;
        bool snapshot;
        bool renders; // a full render, not just the cells the writers redrew
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Create Cliffs", &Tmainform::M_CreateCliffs, false, true,
         [] {
             // Land north of it and sea on the other seven sides: the first coast piece.
             const TCellImage c = At(CoastAt);
             EXPECT_EQ(c.Flags, FlagSea);
             EXPECT_GE(c.Tile, 38);
             EXPECT_LE(c.Tile, 41);
             EXPECT_TRUE(IsGrass(At(Grass0At)));
         }},
        {"Set Bordertiles at Domain Edges", &Tmainform::M_SetBordertiles, false, true,
         [] {
             EXPECT_EQ(At(Border3At), (TCellImage{FlagBorder, TileSetRoads, 39, 0, 0, 3, 2}));
         }},
        {"Recalculate Road connections", &Tmainform::M_RecalcRoads, false, true,
         [] {
             EXPECT_TRUE(IsRoadPiece(At(RoadNorthAt), RoadNorthSouth)) << At(RoadNorthAt);
             EXPECT_TRUE(IsRoadPiece(At(RoadSouthAt), RoadNorthSouth)) << At(RoadSouthAt);
         }},
        {"Fill Black > With Grassland", &Tmainform::M_BlackWithGreen, true, false,
         [] {
             EXPECT_TRUE(IsGrass(At(Black0At))) << At(Black0At);
             EXPECT_EQ(At(Black3At), BlackTile3);
         }},
        {"Fill Black > With Sea", &Tmainform::M_BlackWithSea, true, false,
         [] {
             EXPECT_TRUE(IsSea(At(Black0At))) << At(Black0At);
             EXPECT_EQ(At(Black3At), BlackTile3);
         }},
        {"Fill All > With Grassland", &Tmainform::M_AllWithGreen, true, false,
         [] {
             for (int y = 0; y < MapSize; ++y)
                 for (int x = 0; x < MapSize; ++x)
                     ASSERT_TRUE(IsGrass(PlanesAt(x, y))) << x << "," << y << " " << PlanesAt(x, y);
             EXPECT_EQ(At(Border3At).Domain, 3);
             EXPECT_EQ(At(CoastAt).Domain, DomainNone);
         }},
        {"Fill All > With Sea", &Tmainform::M_AllWithSea, true, false,
         [] {
             for (int y = 0; y < MapSize; ++y)
                 for (int x = 0; x < MapSize; ++x)
                     ASSERT_TRUE(IsSea(PlanesAt(x, y))) << x << "," << y << " " << PlanesAt(x, y);
             EXPECT_FALSE(Counties[3].Used) << "statistics not recomputed";
         }},
        {"Set Land without Domain to 32", &Tmainform::M_SetLandwithoutDomain, true, false,
         [] {
             EXPECT_EQ(At(Grass0At).Domain, DomainNoMansLand);
             // A black cell of tiles 1..5 is land: it turns into grass on the way.
             EXPECT_TRUE(IsGrass(At(Black3At))) << At(Black3At);
             EXPECT_EQ(At(Black3At).Domain, DomainNoMansLand);
             EXPECT_EQ(At(Black0At), BlackTile0);
             EXPECT_TRUE(IsSea(At(CoastAt)));
             EXPECT_EQ(At(West4At).Domain, 4);
             EXPECT_EQ(At(Border3At).Domain, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayFixture();
        const TStream before = CurrentMapBlock();
        const int renders = mainform->RenderCount;
        (mainform->*c.item)->trigger();
        c.check();
        ExpectFileImagesMatchPlanes();
        if (c.snapshot)
            ExpectSnapshotOf(before);
        else
            ExpectNoSnapshot();
        EXPECT_EQ(mainform->RenderCount, renders + (c.renders ? 1 : 0));
    }
}

// "Set Land without Domain to 32" in the Domain view must show the new numbers: it renders there,
// and only there.
TEST_F(MapHelperTest, SetLandWithoutDomainRendersInTheDomainViewOnly)
{
    mainform->M_Domain->trigger();
    ASSERT_EQ(ViewMode, 1);
    const int renders = mainform->RenderCount;
    mainform->M_SetLandwithoutDomain->trigger();
    EXPECT_EQ(At(Grass0At).Domain, DomainNoMansLand);
    EXPECT_EQ(mainform->RenderCount, renders + 1);
}

// The auto-tiling helpers take no snapshot: an Undo after "Create Cliffs" goes back to before the
// last edit that took one, so the cliffs vanish together with that edit.
TEST_F(MapHelperTest, UndoAfterCreateCliffsRevertsTheEditBeforeIt)
{
    const TStream original = CurrentMapBlock();
    mainform->M_BlackWithSea->trigger(); // takes the snapshot
    mainform->M_CreateCliffs->trigger();
    ASSERT_GE(At(CoastAt).Tile, 38); // the cliffs are laid
    ChoosePopupItem(CoastAt.x, CoastAt.y, {}, mapform->p_Undo);
    EXPECT_EQ(CurrentMapBlock(), original);
    EXPECT_EQ(At(Black0At), BlackTile0);
}
