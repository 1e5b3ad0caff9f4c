#include "PatchFixtures.h"
#include "PatchLogic.h"

#include "FileIO.h"
#include "Paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
std::string TempPath(const QTemporaryDir& dir, const std::string& name)
{
    return JoinPath(dir.path().toStdString(), name);
}

mode_t FileMode(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}
} // namespace

// Guards against accepting a file of another build, or comparing the size in too few bits.
TEST(PatchLogic, AcceptsOnlyTheKnownSize)
{
    const struct {
        std::uint64_t size;
        bool known;
    } cases[] = {
        {GameExeSize - 1, false},
        {GameExeSize, true},
        {GameExeSize + 1, false},
        {0, false},
        {GameExeSize + (std::uint64_t(1) << 32), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKnownExeSize(c.size), c.known) << c.size;
    EXPECT_EQ(GameExeSize, 0xFBE00u);
    EXPECT_EQ(GrainOffset, 0xDA2E4u);
    EXPECT_EQ(StartsOffset, 0x97286u);
}

// Guards against taking a file of the accepted size for the known build when its code is not the
// known one (a file of zeros passed and got a grain value written into it).
TEST(PatchLogic, KnownBuildNeedsTheSizeAndTheJump)
{
    std::vector<std::uint8_t> longer = KnownBuild();
    longer.push_back(0);
    const struct {
        const char* what;
        std::vector<std::uint8_t> image;
        bool known;
    } cases[] = {
        {"known build", KnownBuild(), true},
        {"zeros", std::vector<std::uint8_t>(GameExeSize, 0), false},
        {"no jump", KnownBuild(100, 0x90, 481), false},
        {"one byte longer", longer, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKnownBuild(c.image, StartsOffset), c.known) << c.what;
    EXPECT_FALSE(IsKnownBuild(KnownBuild(), 0));
}

// Guards against a wrong width, byte order or sign of the grain value, or wrong start-position texts.
TEST(PatchLogic, ShowsBothSites)
{
    const struct {
        std::uint32_t grain;
        std::uint8_t opcode;
        std::uint16_t word;
        const char* grainText;
        const char* startsText;
    } cases[] = {
        {100, 0xE9, 481, "100 grain", "Not Randomized"},
        {0, 0xE9, 6, "0 grain", "Randomized"},
        {150, 0xE9, 0x0106, "150 grain", "Unknown"},
        {50, 0xE9, 0, "50 grain", "Unknown"},
        {0x80000000u, 0xE8, 6, "2147483648 grain", "?"},
        {0xFFFFFFFFu, 0x00, 481, "4294967295 grain", "?"},
        {0x01020304u, 0xE9, 0x0600, "16909060 grain", "Unknown"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> image = KnownBuild(c.grain, c.opcode, c.word);
        EXPECT_EQ(GrainStateText(image, GrainOffset), c.grainText);
        EXPECT_EQ(StartsStateText(image, StartsOffset), c.startsText) << int(c.opcode) << " " << c.word;
    }
}

// Guards against reading or writing a value that runs past the end of the file (or before its start).
TEST(PatchLogic, SitesMustLieWhollyInTheImage)
{
    // Eleven bytes: a grain value fits at 7 but not at 8; the start-position word (opcode before it)
    // fits at 9 but not at 10, and never at 0.
    std::vector<std::uint8_t> image = {0, 1, 2, 3, 4, 5, 6, 7, 0xE9, 6, 0};
    const std::vector<std::uint8_t> original = image;
    EXPECT_EQ(ReadGrain(image, 7), 0x0006E907u);
    EXPECT_EQ(ReadGrain(image, 8), std::nullopt);
    EXPECT_EQ(ReadGrain(image, image.size()), std::nullopt);
    EXPECT_EQ(ReadGrain(image, std::size_t(-2)), std::nullopt);
    EXPECT_EQ(GrainStateText(image, 8), std::nullopt);
    EXPECT_EQ(StartsStateText(image, 9), "Randomized");
    EXPECT_EQ(StartsStateText(image, 10), std::nullopt);
    EXPECT_EQ(StartsStateText(image, 0), std::nullopt);
    EXPECT_EQ(StartsStateText(image, std::size_t(-1)), std::nullopt);

    EXPECT_FALSE(WriteGrain(image, 8, 0xAABBCCDD));
    EXPECT_EQ(WriteStarts(image, 10, false), TStartsPatch::OutsideImage);
    EXPECT_EQ(WriteStarts(image, 0, false), TStartsPatch::OutsideImage);
    EXPECT_EQ(image, original);

    TPatchChoice both;
    both.grain = true;
    both.grainValue = 150;
    both.starts = true;
    // An image of another size is no known build: refused, nothing written.
    EXPECT_FALSE(ApplyPatchChoice(image, 8, 10, both));
    EXPECT_EQ(image, original);
}

// Guards against a grain choice read as something other than its decimal number.
TEST(PatchLogic, GrainChoiceText)
{
    const struct {
        const char* text;
        std::uint32_t value;
    } cases[] = {{"0", 0}, {"50", 50}, {"100", 100}, {"150", 150}, {"", 0}, {"abc", 0}, {"12a", 0},
                 {"4294967295", 4294967295u}, {"4294967296", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GrainFromText(c.text), c.value) << c.text;
}

// Guards against a patch touching any byte but its own site, or patching a file that is not the
// known build (no near jump before the start-position site) at either site.
TEST(PatchLogic, EachCombinationChangesOnlyItsSites)
{
    const std::vector<std::uint8_t> grainBytes[] = {{0, 0, 0, 0}, {50, 0, 0, 0}, {100, 0, 0, 0}, {150, 0, 0, 0}};
    for (const std::uint8_t opcode : {std::uint8_t(0xE9), std::uint8_t(0x90)}) {
        const std::vector<std::uint8_t> original = KnownBuild(0xDEADBEEF, opcode, 0x1234);
        for (int grain = -1; grain < int(GrainChoices.size()); ++grain) {
            for (int starts = 0; starts < 3; ++starts) {
                TPatchChoice choice;
                choice.grain = grain >= 0;
                choice.grainValue = grain >= 0 ? GrainFromText(GrainChoices[std::size_t(grain)]) : 0;
                choice.starts = starts > 0;
                choice.randomize = starts == 1;

                std::vector<std::uint8_t> expected = original;
                const bool knownCode = opcode == 0xE9;
                if (choice.grain && knownCode)
                    expected = WithBytes(expected, GrainOffset, grainBytes[grain]);
                if (choice.starts && knownCode)
                    expected = WithBytes(expected, StartsOffset,
                                         choice.randomize ? std::vector<std::uint8_t>{0x06, 0x00}
                                                          : std::vector<std::uint8_t>{0xE1, 0x01});

                std::vector<std::uint8_t> image = original;
                const bool recognised = ApplyPatchChoice(image, GrainOffset, StartsOffset, choice);
                EXPECT_EQ(recognised, knownCode) << int(opcode) << " " << grain << " " << starts;
                EXPECT_TRUE(image == expected) << int(opcode) << " " << grain << " " << starts;
            }
        }
    }
}

// Guards against a read-only executable being replaced, which a rename would do silently.
TEST(PatchLogic, ReadOnlyExecutableIsNotWritten)
{
    QTemporaryDir dir;
    const std::string path = TempPath(dir, "zemmar2.exe");
    const std::vector<std::uint8_t> original = KnownBuild();
    WriteBytes(path, original);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    std::string error;
    EXPECT_FALSE(WriteExecutable(path, KnownBuild(150), &error));
    EXPECT_EQ(error, "Cannot write file \"" + path + "\": it is read-only.");
    EXPECT_TRUE(FileBytes(path) == original);
    EXPECT_EQ(FileMode(path), mode_t(0444));
}

// Guards against a failed write that leaves a cut-off executable or a stray temporary file.
TEST(PatchLogic, FailedWriteLeavesTheExecutable)
{
    QTemporaryDir dir;
    const std::string path = TempPath(dir, "zemmar2.exe");
    const std::vector<std::uint8_t> original = KnownBuild();
    WriteBytes(path, original);

    std::string error;
    bool written = true;
    {
        const TFileSizeLimit limit(4096);
        written = WriteExecutable(path, KnownBuild(150), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Cannot write file \"" + path + "\""), std::string::npos) << error;
    EXPECT_TRUE(FileBytes(path) == original);
    EXPECT_EQ(ListDirectory(dir.path().toStdString()), std::vector<std::string>{"zemmar2.exe"});
}

// Guards against a patched executable losing its mode (an executable that no longer runs).
TEST(PatchLogic, WrittenExecutableKeepsItsMode)
{
    QTemporaryDir dir;
    const std::string path = TempPath(dir, "Zemmar2.exe");
    WriteBytes(path, KnownBuild());
    ASSERT_EQ(::chmod(path.c_str(), 0751), 0);

    std::string error;
    const std::vector<std::uint8_t> patched = KnownBuild(50, 0xE9, 6);
    ASSERT_TRUE(WriteExecutable(path, patched, &error)) << error;
    EXPECT_TRUE(FileBytes(path) == patched);
    EXPECT_EQ(FileMode(path), mode_t(0751));
}

// Guards against misreading an executable this project did not write itself.
TEST(PatchLogic, ReadsTheInstalledExecutable)
{
    const std::string installation = JoinPath(ZM_TESTDATA_DIR, "installation");
    const std::string path = ResolvePath(installation, GameExeName);
    if (!FileExists(path))
        GTEST_SKIP() << "no test installation at " << installation;
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, image, &error)) << error;
    EXPECT_TRUE(IsKnownExeSize(image.size()));
    EXPECT_EQ(GrainStateText(image, GrainOffset), "100 grain");
    EXPECT_EQ(StartsStateText(image, StartsOffset), "Not Randomized");
}
