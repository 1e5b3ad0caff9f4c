#include "ChildProcess.h"
#include "FileIO.h"
#include "Paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {
std::vector<std::uint8_t> Bytes(const std::string& s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

std::vector<std::uint8_t> ReadOrFail(const std::string& path)
{
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(path, out, &error)) << error;
    return out;
}

class FileIOTest : public ::testing::Test {
protected:
    std::string Dir() const { return dir.path().toStdString(); }
    std::string PathOf(const std::string& name) const { return JoinPath(Dir(), name); }
    QTemporaryDir dir;
};
} // namespace

// Guards against a shorter new file leaving the old file's tail behind.
TEST_F(FileIOTest, AtomicWriteReplacesWholeFileAndKeepsPermissions)
{
    const std::string target = PathOf("ZM_MAPS.DAT");
    ASSERT_TRUE(WriteFileAtomic(target, std::string("old contents, long"), nullptr));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target, Bytes("new"), &error)) << error;
    EXPECT_EQ(ReadOrFail(target), Bytes("new"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ListDirectory(Dir()), std::vector<std::string>{"ZM_MAPS.DAT"});
}

// Guards against writing over a link replacing the link instead of the file it names.
TEST_F(FileIOTest, AtomicWriteGoesThroughLink)
{
    const std::string real = PathOf("real.dat");
    const std::string link = PathOf("link.dat");
    ASSERT_TRUE(WriteFileAtomic(real, std::string("a"), nullptr));
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomic(link, std::string("b"), nullptr));
    EXPECT_EQ(ReadOrFail(real), Bytes("b"));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Guards against a failed save leaving a half-written game file or a stray temporary behind.
TEST_F(FileIOTest, FailedWriteLeavesTargetUntouched)
{
    const std::string target = PathOf("map01.pl8");
    const std::string original = "original bytes";
    ASSERT_TRUE(WriteFileAtomic(target, original, nullptr));
    const std::vector<std::string> before = ListDirectory(Dir());

    // 1. The directory is not writable.
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(Dir().c_str(), 0555), 0);
    EXPECT_TRUE(InChild(true, [&] {
        std::string error;
        return !WriteFileAtomic(target, std::string("replacement"), &error) && error.find(target) != std::string::npos;
    }));
    ASSERT_EQ(::chmod(Dir().c_str(), 0755), 0);
    EXPECT_EQ(ReadOrFail(target), Bytes(original));
    EXPECT_EQ(ListDirectory(Dir()), before);

    // 2. The disk runs full midway (a file size limit stands in for it).
    EXPECT_TRUE(InChild(false, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        return !WriteFileAtomic(target, std::string(4096, 'x'), &error) && error.find(target) != std::string::npos;
    }));
    EXPECT_EQ(ReadOrFail(target), Bytes(original));
    EXPECT_EQ(ListDirectory(Dir()), before);
}

// Guards against a directory standing where the file should go being removed or half-replaced.
TEST_F(FileIOTest, TargetThatIsADirectoryIsRefused)
{
    const std::string target = PathOf("ZM_MAPS.DAT");
    ASSERT_TRUE(CreateDirectoryPath(target));
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, std::string("x"), &error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_NE(error.find("directory"), std::string::npos) << error;
    EXPECT_TRUE(DirectoryExists(target));
    EXPECT_EQ(ListDirectory(Dir()), std::vector<std::string>{"ZM_MAPS.DAT"});
}

// Guards against a failed read clobbering what the caller held, or failing without a reason.
TEST_F(FileIOTest, ReadFailureLeavesOutputAndNamesFile)
{
    std::vector<std::uint8_t> out{1, 2, 3};
    for (const std::string& path : {PathOf("missing.dat"), Dir()}) {
        std::string error;
        EXPECT_FALSE(ReadWholeFile(path, out, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

// Guards against binary data being cut at a NUL byte or altered on the way through.
TEST_F(FileIOTest, BinaryRoundTrip)
{
    std::vector<std::uint8_t> data(70000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i * 7);
    const std::string target = PathOf("bin");
    ASSERT_TRUE(WriteFileAtomic(target, data, nullptr));
    EXPECT_EQ(ReadOrFail(target), data);
    ASSERT_TRUE(WriteFileAtomic(target, nullptr, 0, nullptr));
    EXPECT_TRUE(ReadOrFail(target).empty());
}
