// An installation whose maps data file holds fewer records than its map list names (the game's
// own empty slots): the editor opens, edits and saves it; only a slot past the end is refused.
#include "EditorFixture.h"

#include <QListWidget>

#include "CountyListDriver.h"
#include "Paths.h"
#include "U_df.h"
#include "U_main.h"

namespace {
constexpr int ListedSlots = 6, Records = 3;

class ShortMapsFileTest : public EditorTest {
protected:
    static bool SameCells(const TMapCells& A, const TMapCells& B)
    {
        return A.Flags == B.Flags && A.TileSet == B.TileSet && A.Tile == B.Tile && A.Part == B.Part
            && A.Value == B.Value && A.Domain == B.Domain;
    }
    static TStream FileBytes(const std::string& Path)
    {
        const std::string text = ReadFileText(Path);
        return TStream(text.begin(), text.end());
    }
};
} // namespace

// Guards against the editor refusing the game's own installation for its empty slots, a click on
// a slot past the end that half-switches the map or leaves that slot looking chosen, and a save
// that pads the maps data file with empty maps the game would then offer.
TEST_F(ShortMapsFileTest, OpensEditsAndSavesItWhileASlotPastTheEndIsRefused)
{
    WriteSettings(MakeShortSample(Records));
    StartEditor(); // any message would be a dialog the script does not expect
    ASSERT_TRUE(MapLoaded);
    EXPECT_EQ(CurrentMap, 0);
    ASSERT_EQ(mainform->mapbox->count(), ListedSlots);
    EXPECT_EQ(mainform->mapbox->currentRow(), 0);

    ClickMapRow(2);
    EXPECT_EQ(CurrentMap, 2);
    const TMapCells cells = MapCells;
    const TStream maps = MapsStream;

    Script.ExpectMessage().Caption("Map").TextContains("no whole record for map slot 4");
    ClickMapRow(4);
    Script.CheckQueueEmpty();
    EXPECT_EQ(CurrentMap, 2);
    EXPECT_TRUE(SameCells(MapCells, cells));
    EXPECT_EQ(MapsStream, maps);
    EXPECT_EQ(mainform->mapbox->currentRow(), 2) << "the refused slot looks chosen";
    EXPECT_EQ(mainform->mapbox->selectedItems().size(), 1);
    EXPECT_EQ(mainform->mapbox->selectedItems().value(0), mainform->mapbox->item(2));

    // An edit of slot 2, then the save: the file keeps its three records.
    Script.ExpectQuestion(true).Caption("Reset Map");
    mainform->M_ResetCurrentMapNew->trigger();
    const std::string saved = NewGameDir("saved");
    Script.Expect(DialogKind::SelectDirectory, true, saved);
    mainform->M_SaveMapset->trigger();
    Script.CheckQueueEmpty();
    const TStream written = FileBytes(JoinPath(saved, "ZM_MAPS.DAT"));
    ASSERT_EQ(written.size(), std::size_t(Records) * MapRecordSize);
    EXPECT_EQ(written, MapsStream);
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + 2 * MapRecordSize, maps.begin()));
    EXPECT_TRUE(std::all_of(written.begin() + 2 * MapRecordSize, written.end(), [](std::uint8_t b) { return b == 0; }))
        << "slot 2 reset";

    // The saved directory opens as a mapset of six slots over three records.
    Script.Expect(DialogKind::SelectDirectory, true, saved);
    mainform->M_LoadMapset->trigger();
    Script.CheckQueueEmpty();
    EXPECT_EQ(CurrentMap, 0);
    EXPECT_EQ(mainform->mapbox->count(), ListedSlots);
    EXPECT_EQ(mainform->mapbox->item(2)->text(), "Empty Map");
    EXPECT_EQ(MapsStream, written);
    ClickMapRow(2);
    EXPECT_EQ(CurrentMap, 2);
}
