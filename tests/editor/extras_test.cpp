// The Extras menu driven through its menu items: building, storing, exporting and importing the
// auxiliary images of the current map, with questions and file dialogs answered by script.
#include "EditorFixture.h"

#include <QAction>

#include <algorithm>
#include <functional>

#include "AuxImages.h"
#include "Bmp32.h"
#include "BitmapFile.h"
#include "BmpHeader.h"
#include "Colour.h"
#include "FileIO.h"
#include "Paths.h"
#include "U_df.h"
#include "U_main.h"

namespace {

constexpr const char* OutsideCreateText =
    "This will overwrite the existing Outside Map for this Map! \n\rDo you want to continue?";
constexpr const char* OutsideImportText =
    "This will overwrite the existing existing Outside Map for this Map! \n\rDo you want to continue?";
constexpr const char* MaskText =
    "This will overwrite the existing Minimap Domain Mask for this Map! \n\rDo you want to continue?";

// What a command may change: the memory copies, the file images and their changed marks.
struct TAuxState {
    TOutlineImage Outline, Outside;
    TMinimapImage Mask, Edge;
    TStream Maps;
    std::array<TStream, 16> Ext;
    std::array<bool, 16> Dirty;
    friend bool operator==(const TAuxState&, const TAuxState&) = default;
};
TAuxState AuxState()
{
    return {OutlineMap, OutsideMap, MinimapMask, EdgeMap, MapsStream, ExtStreams, ExtDirty};
}

TOutlineImage BuiltOutside()
{
    TOutlineImage I{};
    CreateOutsideFromMap(I);
    return I;
}
TOutlineImage BuiltOutline(const TOutlineImage& Outside)
{
    TOutlineImage I{};
    CreateOutlineFromOutside(I, Outside);
    return I;
}
TMinimapImage BuiltMask()
{
    TMinimapImage I{};
    CreateMinimapMask(I);
    return I;
}

class ExtrasTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        Files = NewGameDir("files");
        ScrambleFileImages(CurrentMap);
        ExtDirty.fill(false);
    }
    std::string FilePath(const std::string& Name) const { return JoinPath(Files, Name); }
    int ExtFile() const { return ExtFileOfMap(CurrentMap); }
    // The outside map in palette colours, 65 x 129, written as a bitmap file.
    std::string OutsideBitmapFile(const std::string& Name, const TOutlineImage& Image, int Width = 65,
                                  int Height = 129)
    {
        QImage bitmap;
        CreateBitmap32(bitmap, Width, Height);
        bitmap.fill(Qt::black);
        ExportOutsideToBitmap(bitmap, Image);
        WritePaletteBitmap(FilePath(Name), bitmap);
        return FilePath(Name);
    }
    std::string MaskBitmapFile(const std::string& Name, const TMinimapImage& Image, int Side = 128)
    {
        QImage bitmap;
        CreateBitmap32(bitmap, Side, Side);
        ExportMaskToBitmap(bitmap, Image);
        WritePaletteBitmap(FilePath(Name), bitmap);
        return FilePath(Name);
    }
    std::string Files;
};

} // namespace

// Guards against "Create and Set all Submaps" leaving an image unbuilt or unstored, the ext file
// unmarked, or a saved mapset without the images.
TEST_F(ExtrasTest, CreateAndSetAllSubmapsStoresTheFourImagesAndTheyAreSaved)
{
    for (int Slot : {2, 0}) { // all sea (no county), then a full map
        SCOPED_TRACE(Slot);
        ASSERT_TRUE(mainform->ActivateMap(Slot));
        // Images that the command must overwrite.
        OutsideMap = TOutlineImage{};
        OutlineMap = TOutlineImage{};
        ScrambleFileImages(Slot);
        ExtDirty.fill(false);
        mainform->M_CreateandSetallSubmaps->trigger();
        EXPECT_TRUE(ExtDirty[ExtFile()]);
        const TOutlineImage outside = BuiltOutside();
        EXPECT_TRUE(OutsideMap == outside);
        EXPECT_TRUE(FileOutside(Slot) == outside);
        EXPECT_TRUE(FileOutline(Slot) == BuiltOutline(outside));
        EXPECT_TRUE(OutlineMap == BuiltOutline(outside));
        EXPECT_TRUE(FileMinimap(Slot, 0) == BuiltMask());
        TMinimapImage edge{};
        CreateEdgeMap(BuiltMask(), edge);
        EXPECT_TRUE(InsideAsOne(FileMinimap(Slot, 1)) == InsideAsOne(edge));
        EXPECT_TRUE(FileMinimap(Slot, 1) == EdgeMap);
        if (Slot == 2) {
            EXPECT_TRUE(MinimapMask == TMinimapImage{});
            EXPECT_TRUE(EdgeMap == TMinimapImage{});
        }
    }
    const std::string dir = NewGameDir("saved");
    Script.Expect(DialogKind::SelectDirectory, true, dir);
    mainform->M_SaveMapset->trigger();
    ASSERT_TRUE(Script.QueueEmpty());
    TStream maps, ext;
    std::string error;
    ASSERT_TRUE(ReadGameFile(JoinPath(dir, "zm_maps.dat"), maps, error)) << error;
    ASSERT_TRUE(ReadGameFile(JoinPath(dir, "map01.pl8"), ext, error)) << error;
    const std::size_t record = MapRecordOffset(0) + RecordOutlineOffset;
    ASSERT_GE(maps.size(), record + OutlineBytes);
    EXPECT_TRUE(std::equal(maps.begin() + long(record), maps.begin() + long(record + OutlineBytes),
                           MapsStream.begin() + long(record)));
    ASSERT_EQ(ext.size(), std::size_t(ExtFileSize));
    EXPECT_TRUE(ext == ExtStreams[1]);
}

// Guards against the outside-map rebuild running on No, or rebuilding the outline with it.
TEST_F(ExtrasTest, OutsideCreateAsksAndLeavesTheOutline)
{
    OutsideMap = TOutlineImage{};
    OutlineMap[0][0] = 77;
    const TAuxState before = AuxState();
    Script.ExpectQuestion(false).Caption("Outside Map").Text(OutsideCreateText);
    mainform->M_outsideCreate->trigger();
    EXPECT_TRUE(AuxState() == before);

    Script.ExpectQuestion(true).Caption("Outside Map").Text(OutsideCreateText);
    mainform->M_outsideCreate->trigger();
    EXPECT_TRUE(ExtDirty[ExtFile()]);
    EXPECT_TRUE(OutsideMap == BuiltOutside());
    EXPECT_TRUE(FileOutside(CurrentMap) == OutsideMap);
    EXPECT_EQ(OutlineMap[0][0], 77);
    EXPECT_TRUE(MapsStream == before.Maps);
}

// Guards against exports at another depth or size, in other colours, or failures kept quiet.
TEST_F(ExtrasTest, ExportsWrite32BitBitmapsInPaletteColours)
{
    const struct {
        QAction* Item;
        const char* Caption;
        int Width, Height;
        std::function<int(int, int)> Byte;
    } Cases[] = {
        {mainform->M_outsideExport, "Outside Map", 65, 129, [](int X, int Y) { return int(OutsideMap[X][Y]); }},
        {mainform->M_MMDommaskExport, "Minimap", 128, 128, [](int X, int Y) { return int(MinimapMask[X][Y]); }},
    };
    for (int X = 0; X < 65; ++X)
        OutsideMap[X][X] = std::uint8_t(X + 20);
    MinimapMask[127][0] = 16;
    int n = 0;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Caption);
        const std::string path = FilePath("export" + std::to_string(n++) + ".bmp");
        Script.Expect(DialogKind::SaveFile, false);
        C.Item->trigger(); // Cancel writes nothing
        EXPECT_FALSE(FileExists(path));
        Script.Expect(DialogKind::SaveFile, true, path);
        C.Item->trigger();
        EXPECT_EQ(Script.Calls.back().fileDialog.defaultExt, "bmp");
        EXPECT_EQ(Script.Calls.back().fileDialog.filter, "Bitmap|*.bmp");
        TStream bytes;
        std::string error;
        ASSERT_TRUE(ReadWholeFile(path, bytes, &error)) << error;
        ASSERT_EQ(bytes.size(), 54u + std::size_t(C.Width * C.Height * 4));
        EXPECT_EQ(bytes[28], 32);
        QImage bitmap;
        ASSERT_TRUE(ReadBitmapFile(path, C.Width, C.Height, bitmap, error)) << error;
        for (int X = 0; X < C.Width; ++X)
            for (int Y = 0; Y < C.Height; ++Y)
                ASSERT_EQ(bitmap.pixel(X, Y) & 0xFFFFFF, ColorFromBgr(PalColors[C.Byte(X, Y)]) & 0xFFFFFF)
                    << X << "," << Y;
        EXPECT_FALSE(ExtDirty[ExtFile()]);

        Script.Expect(DialogKind::SaveFile, true, JoinPath(FilePath("missing"), "x.bmp"));
        Script.ExpectMessage().Caption(C.Caption);
        C.Item->trigger();
        EXPECT_TRUE(Script.QueueEmpty());
    }
}

// Guards against an outside-map import that loses bytes, skips the outline, or stores on No/Cancel.
TEST_F(ExtrasTest, OutsideImportRoundTripsAndRebuildsTheOutline)
{
    TOutlineImage image = BuiltOutside();
    image[10][10] = 2; // painted land survives the trip
    const std::string file = OutsideBitmapFile("outside.bmp", image);
    const TAuxState before = AuxState();
    Script.ExpectQuestion(false).Caption("Import").Text(OutsideImportText);
    mainform->M_outsideImport->trigger();
    Script.ExpectQuestion(true).Caption("Import").Text(OutsideImportText);
    Script.Expect(DialogKind::OpenFile, false);
    mainform->M_outsideImport->trigger();
    EXPECT_TRUE(AuxState() == before);

    Script.ExpectQuestion(true).Caption("Import");
    Script.Expect(DialogKind::OpenFile, true, file);
    mainform->M_outsideImport->trigger();
    EXPECT_TRUE(Script.QueueEmpty());
    EXPECT_EQ(Script.Calls.back().fileDialog.filter, "Bitmap|*.bmp");
    // Values whose colour occurs at a lower index come back as that index.
    TOutlineImage expected = image;
    for (auto& Column : expected)
        for (std::uint8_t& b : Column)
            b = std::uint8_t(PalIndexOfColor(PalColors[b]));
    EXPECT_TRUE(OutsideMap == expected);
    EXPECT_TRUE(FileOutside(CurrentMap) == expected);
    EXPECT_TRUE(OutlineMap == BuiltOutline(expected));
    EXPECT_TRUE(FileOutline(CurrentMap) == BuiltOutline(expected));
    EXPECT_EQ(OutlineMap[10][10], 6);
    EXPECT_TRUE(ExtDirty[ExtFile()]);
}

// Guards against a wrong-sized or unreadable bitmap changing anything (mark, store, outline), and
// against a small file claiming a huge picture being decoded before its size is refused: past
// the decoder's memory limit that refusal would read "not a bitmap".
TEST_F(ExtrasTest, ImportsRefuseWrongSizesAndUnreadableFilesWithNothingChanged)
{
    const std::string notABitmap = FilePath("text.bmp");
    WriteFileText(notABitmap, "no picture here");
    const std::string huge = FilePath("huge.bmp");
    std::vector<std::uint8_t> hugeBytes = Bmp32Header(10000, 10000);
    hugeBytes.resize(4096);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(huge, hugeBytes, &error)) << error;
    const struct {
        QAction* Item;
        const char* Caption;
        std::string File;
        const char* Message; // part of the refusal
    } Cases[] = {
        {mainform->M_outsideImport, "Import", OutsideBitmapFile("small.bmp", OutsideMap, 64, 64),
         "Invalid bitmap size! (needs to be 65x129)"},
        {mainform->M_outsideImport, "Import", OutsideBitmapFile("tall.bmp", OutsideMap, 65, 130),
         "Invalid bitmap size! (needs to be 65x129)"},
        {mainform->M_outsideImport, "Import", notABitmap, "text.bmp"},
        {mainform->M_outsideImport, "Import", huge, "Invalid bitmap size! (needs to be 65x129)"},
        {mainform->M_MMImport, "Minimap", MaskBitmapFile("mask.bmp", MinimapMask, 127),
         "Invalid bitmap size! (needs to be 128x128)"},
        {mainform->M_MMImport, "Minimap", notABitmap, "text.bmp"},
        {mainform->M_MMImport, "Minimap", huge, "Invalid bitmap size! (needs to be 128x128)"},
    };
    OutlineMap[0][0] = 99; // a rebuilt outline would show
    const TAuxState before = AuxState();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.File);
        Script.ExpectQuestion(true).Caption(C.Caption);
        Script.Expect(DialogKind::OpenFile, true, C.File);
        Script.ExpectMessage().Caption(C.Caption).TextContains(C.Message);
        C.Item->trigger();
        EXPECT_TRUE(Script.QueueEmpty());
        EXPECT_TRUE(AuxState() == before);
    }
}

// Guards against colours of another brightness being imported as zeros without a word.
TEST_F(ExtrasTest, UnmatchedColoursAreCountedAndTheUserMayStop)
{
    QImage bitmap;
    CreateBitmap32(bitmap, 65, 129);
    ExportOutsideToBitmap(bitmap, OutsideMap);
    bitmap.setPixel(3, 4, qRgb(1, 2, 3));
    bitmap.setPixel(5, 6, qRgb(1, 2, 3));
    for (int i = 0; i < 256; ++i)
        ASSERT_NE(PalColors[i] & 0xFFFFFF, 0x030201u) << "the test colour is in the palette";
    WritePaletteBitmap(FilePath("dark.bmp"), bitmap);
    const TAuxState before = AuxState();

    Script.ExpectQuestion(true).Caption("Import");
    Script.Expect(DialogKind::OpenFile, true, FilePath("dark.bmp"));
    Script.ExpectQuestion(false).Caption("Import").TextContains("2 pixels");
    mainform->M_outsideImport->trigger();
    EXPECT_TRUE(AuxState() == before);

    Script.ExpectQuestion(true).Caption("Import");
    Script.Expect(DialogKind::OpenFile, true, FilePath("dark.bmp"));
    Script.ExpectQuestion(true).Caption("Import").TextContains("2 pixels");
    mainform->M_outsideImport->trigger();
    EXPECT_EQ(OutsideMap[3][4], 0);
    EXPECT_EQ(OutsideMap[5][6], 0);
    EXPECT_TRUE(ExtDirty[ExtFile()]);
}

// Guards against a mask import that skips its store or runs the minimap image on No.
TEST_F(ExtrasTest, MaskImportStoresAndAsksForTheMinimapImage)
{
    TMinimapImage mask{};
    for (int X = 40; X < 80; ++X)
        for (int Y = 40; Y < 80; ++Y)
            mask[X][Y] = std::uint8_t(1 + X / 20);
    const std::string file = MaskBitmapFile("mask.bmp", mask);
    EdgeMap = TMinimapImage{};
    const TMinimapImage edgeInFile = FileMinimap(CurrentMap, 1);

    Script.ExpectQuestion(true).Caption("Minimap").Text(MaskText);
    Script.Expect(DialogKind::OpenFile, true, file);
    Script.ExpectQuestion(false).Caption("Minimap").Text("Create Minimap Image from Domain Mask?");
    mainform->M_MMImport->trigger();
    EXPECT_TRUE(MinimapMask == mask);
    EXPECT_TRUE(FileMinimap(CurrentMap, 0) == mask);
    EXPECT_TRUE(EdgeMap == TMinimapImage{});
    EXPECT_TRUE(FileMinimap(CurrentMap, 1) == edgeInFile);
    EXPECT_TRUE(ExtDirty[ExtFile()]);

    Script.ExpectQuestion(true).Caption("Minimap").Text(MaskText);
    Script.Expect(DialogKind::OpenFile, true, file);
    Script.ExpectQuestion(true).Caption("Minimap").Text("Create Minimap Image from Domain Mask?");
    mainform->M_MMImport->trigger();
    TMinimapImage edge{};
    CreateEdgeMap(mask, edge);
    EXPECT_TRUE(InsideAsOne(EdgeMap) == InsideAsOne(edge));
    EXPECT_TRUE(FileMinimap(CurrentMap, 1) == EdgeMap);
}

// Guards against the single-image commands storing the wrong image, rebuilding more than their
// own, or setting the wrong changed mark.
TEST_F(ExtrasTest, SingleImageCommandsStoreTheirImageOnly)
{
    // Set Basic Outline: the outline from the outside map, no changed mark.
    OutsideMap = TOutlineImage{};
    OutsideMap[7][8] = 9;
    mainform->M_Setbasicoutline->trigger();
    EXPECT_EQ(OutlineMap[7][8], 22);
    EXPECT_EQ(OutlineMap[0][0], 6);
    EXPECT_TRUE(FileOutline(CurrentMap) == OutlineMap);
    EXPECT_EQ(ExtDirty, (std::array<bool, 16>{}));

    // Mask from the map: No changes nothing; Yes stores the mask and leaves the minimap image.
    EdgeMap[0][0] = 55;
    const TAuxState before = AuxState();
    Script.ExpectQuestion(false).Caption("Minimap").Text(MaskText);
    mainform->M_MMDommaskCreate->trigger();
    EXPECT_TRUE(AuxState() == before);
    Script.ExpectQuestion(true).Caption("Minimap").Text(MaskText);
    mainform->M_MMDommaskCreate->trigger();
    EXPECT_TRUE(MinimapMask == BuiltMask());
    EXPECT_TRUE(FileMinimap(CurrentMap, 0) == MinimapMask);
    EXPECT_EQ(EdgeMap[0][0], 55);
    EXPECT_TRUE(ExtDirty[ExtFile()]);

    // Minimap image from the mask.
    ExtDirty.fill(false);
    mainform->M_SetEdgemap->trigger();
    TMinimapImage edge{};
    CreateEdgeMap(MinimapMask, edge);
    EXPECT_TRUE(InsideAsOne(EdgeMap) == InsideAsOne(edge));
    EXPECT_TRUE(FileMinimap(CurrentMap, 1) == EdgeMap);
    EXPECT_TRUE(ExtDirty[ExtFile()]);
}
