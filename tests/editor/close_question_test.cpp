// Closing the main window: a question before unsaved changes to the mapset are lost (No keeps
// the editor as it was, Yes closes), and none when the loaded or last saved mapset is unchanged.
#include "EditorFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "Controls.h"
#include "CountyListDriver.h"
#include "FileIO.h"
#include "MapEditDriver.h"
#include "Paths.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_nch.h"

namespace {

constexpr const char* CloseCaption = "Close ZmEditII";
constexpr const char* CloseText = "The mapset has unsaved changes. Close without saving?";

// The file images an edit writes into, and where the editor stands.
struct TImages {
    TStream Maps, Lang;
    std::array<TStream, 16> Ext;
    int CurrentMap = -1;

    static TImages Now() { return {MapsStream, LangStream, ExtStreams, ::CurrentMap}; }
    friend bool operator==(const TImages&, const TImages&) = default;
};

class CloseQuestionTest : public EditorTest {
public: // tables of steps drive the fixture
    void SetUp() override
    {
        EditorTest::SetUp();
        Game = MakeSample();
        WriteSettings(Game);
        StartEditor();
        ASSERT_TRUE(MapLoaded);
    }
    void LoadMapset(const std::string& Dir)
    {
        Script.Expect(DialogKind::SelectDirectory, true, Dir);
        mainform->M_LoadMapset->trigger();
        ASSERT_TRUE(Script.QueueEmpty());
    }
    // An installation of its own whose images differ from the one started on.
    std::string OtherMapset()
    {
        SampleOptions options;
        options.SlotCount = 5;
        return MakeSample(options, "other");
    }
    void SaveMapset()
    {
        Script.Expect(DialogKind::SelectDirectory, true, NewGameDir("saved" + std::to_string(++Saves)));
        mainform->M_SaveMapset->trigger();
        ASSERT_TRUE(Script.QueueEmpty());
    }
    // A county painted with the mouse onto a grass cell of another county.
    void PaintCell()
    {
        int x = 0, y = 0;
        ASSERT_TRUE(FindGrassBlock(1, x, y));
        const int county = MapCells.Domain[x][y] % 16 + 1;
        ChooseEditType(EditDomains);
        ClickList(mainform->ctybox, Qt::LeftButton, ListRowRect(mainform->ctybox, county).center());
        ShowCell(x, y);
        PressCell(x, y);
        ASSERT_EQ(MapCells.Domain[x][y], county);
    }
    void RenameCounty()
    {
        ModalAnswer answer(nchform, [] {
            nchform->ed_name->setText("Ironholt");
            nchform->Button1->click();
        });
        ChooseCountyItem(2, mainform->p_changename);
        ASSERT_TRUE(answer.Shown());
    }
    void RecreateExtFile()
    {
        Script.ExpectQuestion(true).Caption("Recreate Extstream");
        mainform->Recreate1->trigger();
        ASSERT_TRUE(Script.QueueEmpty());
    }
    // The current slot saved as a single map, one byte of its record changed, and loaded back.
    void LoadChangedSingleMap()
    {
        const std::string file = JoinPath(NewGameDir("single"), "map.zmmap");
        Script.Expect(DialogKind::SaveFile, true, file);
        mainform->M_SaveSingleMap->trigger();
        TStream bytes;
        std::string error;
        ASSERT_TRUE(ReadWholeFile(file, bytes, &error)) << error;
        bytes[MapRecordSize - 1] ^= 1;
        ASSERT_TRUE(WriteFileAtomic(file, bytes, &error)) << error;
        Script.ExpectQuestion(true).Caption("Load Single Map");
        Script.Expect(DialogKind::OpenFile, true, file);
        mainform->M_LoadSingleMap->trigger();
        ASSERT_TRUE(Script.QueueEmpty());
    }

    std::string Game;
    int Saves = 0;
};

} // namespace

// Every kind of image an edit writes must count, each alone: a close that compared only some
// of them, or forgot a loaded single map, would lose work without a word. No must keep it all.
TEST_F(CloseQuestionTest, EachEditIsAskedAboutAndNoKeepsEverything)
{
    struct Case {
        const char* what;
        std::function<void(CloseQuestionTest&)> edit;
        bool maps, ext, lang; // which images the edit changes
    };
    const Case cases[] = {
        {"a county painted on a cell", &CloseQuestionTest::PaintCell, true, true, false},
        {"a county renamed", &CloseQuestionTest::RenameCounty, false, false, true},
        {"an ext file recreated", &CloseQuestionTest::RecreateExtFile, false, true, false},
        {"a single map loaded", &CloseQuestionTest::LoadChangedSingleMap, true, false, false},
        {"a cell painted after Save Mapset...",
         [](CloseQuestionTest& t) {
             t.SaveMapset();
             t.PaintCell();
         },
         true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadMapset(Game);
        const TImages loaded = TImages::Now();
        c.edit(*this);
        ASSERT_TRUE(Script.QueueEmpty());
        const TImages edited = TImages::Now();
        EXPECT_EQ(edited.Maps != loaded.Maps, c.maps);
        EXPECT_EQ(edited.Ext != loaded.Ext, c.ext);
        EXPECT_EQ(edited.Lang != loaded.Lang, c.lang);

        Script.ExpectQuestion(false).Caption(CloseCaption).Text(CloseText);
        ASSERT_FALSE(mainform->close());
        EXPECT_TRUE(Script.QueueEmpty());
        EXPECT_TRUE(mainform->isVisible());
        EXPECT_TRUE(mapform->isVisible());
        EXPECT_TRUE(MapLoaded);
        EXPECT_TRUE(TImages::Now() == edited);
    }
    // Yes closes, and the model goes with the window.
    Script.ExpectQuestion(true).Caption(CloseCaption).Text(CloseText);
    EXPECT_TRUE(mainform->close());
    EXPECT_TRUE(Script.QueueEmpty());
    EXPECT_FALSE(mainform->isVisible());
    EXPECT_FALSE(MapLoaded);
}

// With nothing unsaved the question would only be in the way: the window closes at once after
// start-up, after "Load Mapset.." and after edits written by "Save Mapset..." (a question would be
// an unexpected dialog and fail the test).
struct TNothingUnsaved {
    const char* what;
    std::function<void(CloseQuestionTest&)> before;
};

void PrintTo(const TNothingUnsaved& Case, std::ostream* Out)
{
    *Out << Case.what;
}

class NothingUnsavedTest : public CloseQuestionTest, public ::testing::WithParamInterface<TNothingUnsaved> {};

TEST_P(NothingUnsavedTest, ClosesWithoutAsking)
{
    GetParam().before(*this);
    ASSERT_TRUE(Script.QueueEmpty());
    const std::size_t calls = Script.Calls.size();
    EXPECT_TRUE(mainform->close());
    EXPECT_EQ(Script.Calls.size(), calls);
    EXPECT_FALSE(mainform->isVisible());
    EXPECT_FALSE(MapLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    CloseQuestion, NothingUnsavedTest,
    ::testing::Values(TNothingUnsaved{"StartUp", [](CloseQuestionTest&) {}},
                      TNothingUnsaved{"LoadMapset",
                                      [](CloseQuestionTest& t) {
                                          t.PaintCell();
                                          t.LoadMapset(t.OtherMapset());
                                      }},
                      TNothingUnsaved{"SaveMapset",
                                      [](CloseQuestionTest& t) {
                                          t.PaintCell();
                                          t.RenameCounty();
                                          t.SaveMapset();
                                      }}),
    [](const ::testing::TestParamInfo<TNothingUnsaved>& Info) { return std::string(Info.param.what); });
