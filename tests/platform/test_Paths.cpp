#include "FileIO.h"
#include "Paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* d : {"pl8", "Snapshots"})
            ASSERT_TRUE(CreateDirectoryPath(JoinPath(Dir(), d)));
        for (const char* f : {"ZM_MAPS.DAT", "zm.eng", "ZM.ENG", "pl8/Map01.PL8"})
            ASSERT_TRUE(WriteFileAtomic(JoinPath(Dir(), f), std::string("x"), nullptr));
    }
    std::string Dir() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};
} // namespace

// Guards against game files in other letter case not being found, or beating an exact-name match.
TEST_F(PathsTest, ResolvesComponentsIgnoringCaseExactFirst)
{
    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"zm_maps.dat", "ZM_MAPS.DAT"},
        {"ZM_MAPS.DAT", "ZM_MAPS.DAT"},
        {"PL8/map01.pl8", "pl8/Map01.PL8"},
        {"PL8\\MAP01.PL8", "pl8/Map01.PL8"},
        {"zm.eng", "zm.eng"},
        {"ZM.ENG", "ZM.ENG"},
        {"PL8/map02.pl8", "pl8/map02.pl8"},       // missing file: given spelling in the found folder
        {"New/Sub/a.txt", "New/Sub/a.txt"},       // missing folder: the rest kept as given
        {"snapshots", "Snapshots"},
        {"ZM_MAPS.DAT/x", "ZM_MAPS.DAT/x"},       // a file is no folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(Dir(), c.relative), Dir() + "/" + c.expected) << c.relative;
}

// Guards against doubled or missing separators in joined paths.
TEST(Paths, JoinPath)
{
    EXPECT_EQ(JoinPath("a", "b"), "a/b");
    EXPECT_EQ(JoinPath("a/", "b"), "a/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(JoinPath("a", ""), "a");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
}

// Guards against a name from a file or a user escaping the directory it is meant for.
TEST(Paths, IsBareFileName)
{
    for (const char* ok : {"map01.pl8", "Snap_Isle_2024.zmmap", "a b", "\xE9t\xE9.txt"})
        EXPECT_TRUE(IsBareFileName(ok)) << ok;
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "C:x", std::string("a\nb"), std::string("a\x7f"),
                                  std::string("a\0b", 3)})
        EXPECT_FALSE(IsBareFileName(bad)) << bad;
}

// Guards against existence checks confusing files with folders.
TEST_F(PathsTest, ExistenceListingAndCreation)
{
    EXPECT_TRUE(FileExists(JoinPath(Dir(), "ZM_MAPS.DAT")));
    EXPECT_FALSE(FileExists(JoinPath(Dir(), "pl8")));
    EXPECT_TRUE(DirectoryExists(JoinPath(Dir(), "pl8")));
    EXPECT_FALSE(DirectoryExists(JoinPath(Dir(), "ZM_MAPS.DAT")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_EQ(ListDirectory(Dir()), (std::vector<std::string>{"Snapshots", "ZM.ENG", "ZM_MAPS.DAT", "pl8", "zm.eng"}));
    EXPECT_TRUE(ListDirectory(JoinPath(Dir(), "none")).empty());
    EXPECT_TRUE(CreateDirectoryPath(JoinPath(Dir(), "a/b/c")));
    EXPECT_TRUE(DirectoryExists(JoinPath(Dir(), "a/b/c")));
    EXPECT_FALSE(CreateDirectoryPath(JoinPath(Dir(), "ZM_MAPS.DAT/sub")));
}

// Guards against tests reading the real settings beside the test program.
TEST(Paths, ProgramDirectoryOverride)
{
    const std::string real = ProgramDirectory();
    EXPECT_TRUE(DirectoryExists(real)) << real;
    SetProgramDirectoryForTests("/tmp/zm-fake");
    EXPECT_EQ(ProgramDirectory(), "/tmp/zm-fake");
    SetProgramDirectoryForTests("");
    EXPECT_EQ(ProgramDirectory(), real);
}
