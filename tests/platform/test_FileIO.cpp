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

// Guards against a file the user made read-only being replaced without a word: the rename of a
// temporary ignores the file's own mode, and root ignores it too.
TEST_F(FileIOTest, ReadOnlyTargetIsRefused)
{
    const std::string target = PathOf("Zm.ENG");
    const std::string link = PathOf("link.ENG");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    for (const mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0555), mode_t(0000)}) {
        for (const std::string& given : {target, link}) {
            SCOPED_TRACE(std::to_string(mode) + " " + given);
            ::chmod(target.c_str(), 0644);
            ASSERT_TRUE(WriteFileAtomic(target, std::string("protected"), nullptr));
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
            std::string error;
            EXPECT_FALSE(WriteFileAtomic(given, std::string("new"), &error));
            EXPECT_EQ(error, "Cannot write file \"" + given + "\": it is read-only.");
            ::chmod(target.c_str(), 0644);
            EXPECT_EQ(ReadOrFail(target), Bytes("protected"));
            EXPECT_EQ(ListDirectory(Dir()), (std::vector<std::string>{"Zm.ENG", "link.ENG"}));
        }
    }
    // A user without root rights may not replace another user's file in a directory open to all.
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(Dir().c_str(), 0777), 0);
    if (::geteuid() == 0) {
        EXPECT_TRUE(InChild(true, [&] {
            std::string error;
            return !WriteFileAtomic(target, std::string("new"), &error)
                && error == "Cannot write file \"" + target + "\": it is read-only.";
        }));
        EXPECT_EQ(ReadOrFail(target), Bytes("protected"));
    }
    ASSERT_EQ(::chmod(Dir().c_str(), 0755), 0);
}

namespace {
// Three targets of a set: a new file, and two existing ones with modes of their own.
class FileSetTest : public FileIOTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteFileAtomic(PathOf("b.dat"), std::string("old b"), nullptr));
        ASSERT_EQ(::chmod(PathOf("b.dat").c_str(), 0640), 0);
        ASSERT_TRUE(WriteFileAtomic(PathOf("c.dat"), std::string("old c, longer"), nullptr));
        ASSERT_EQ(::chmod(PathOf("c.dat").c_str(), 0604), 0);
    }
    std::vector<TFileWrite> Set() const
    {
        return {{PathOf("a.dat"), &newA}, {PathOf("b.dat"), &newB}, {PathOf("c.dat"), &newC}};
    }
    mode_t ModeOf(const std::string& name) const
    {
        struct stat st {};
        return ::stat(PathOf(name).c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    }
    // Nothing changed: no a.dat, b.dat and c.dat old with their modes, no temporary left.
    void ExpectOld() const
    {
        EXPECT_EQ(ListDirectory(Dir()), (std::vector<std::string>{"b.dat", "c.dat"}));
        EXPECT_EQ(ReadOrFail(PathOf("b.dat")), Bytes("old b"));
        EXPECT_EQ(ReadOrFail(PathOf("c.dat")), Bytes("old c, longer"));
        EXPECT_EQ(ModeOf("b.dat"), mode_t(0640));
        EXPECT_EQ(ModeOf("c.dat"), mode_t(0604));
    }
    const std::vector<std::uint8_t> newA = Bytes("new a"), newB = Bytes("new b"), newC = Bytes(std::string(8192, 'c'));
};
} // namespace

// Guards against a set write that leaves stray files or drops the modes of the files it replaces.
TEST_F(FileSetTest, WritesEveryFile)
{
    std::string error;
    ASSERT_TRUE(WriteFilesTogether(Set(), &error)) << error;
    EXPECT_EQ(ListDirectory(Dir()), (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
    EXPECT_EQ(ReadOrFail(PathOf("a.dat")), newA);
    EXPECT_EQ(ReadOrFail(PathOf("b.dat")), newB);
    EXPECT_EQ(ReadOrFail(PathOf("c.dat")), newC);
    EXPECT_EQ(ModeOf("b.dat"), mode_t(0640));
    EXPECT_EQ(ModeOf("c.dat"), mode_t(0604));
}

// Guards against a set of files that fails at its second or third file leaving the files before
// it new beside old ones: at every step the targets end wholly old, and the error names the file.
TEST_F(FileSetTest, FailureAtAnyStepLeavesEveryFileOld)
{
    // Replaces file index by a folder just before it is renamed into place.
    const auto folderAt = [this](std::size_t index) {
        SetBeforeRenameHookForTests([this, index](std::size_t i) {
            if (i != index)
                return;
            const std::string name = i == 1 ? "b.dat" : "c.dat";
            ::unlink(PathOf(name).c_str());
            ::mkdir(PathOf(name).c_str(), 0755);
        });
    };
    const struct {
        const char* what;
        std::function<bool(std::string&)> run; // false when the write failed
        const char* failed;                    // the file the error names
        const char* fault;                     // and what it says
    } cases[] = {
        {"second file read-only",
         [this](std::string& error) {
             ::chmod(PathOf("b.dat").c_str(), 0440);
             const bool written = WriteFilesTogether(Set(), &error);
             ::chmod(PathOf("b.dat").c_str(), 0640);
             return written;
         },
         "b.dat", "it is read-only. No file was changed."},
        {"third file's temporary cannot be written (disk full)",
         [this](std::string& error) {
             return InChild(false, [this, &error] {
                 std::signal(SIGXFSZ, SIG_IGN);
                 const rlimit limit{4096, 4096};
                 ::setrlimit(RLIMIT_FSIZE, &limit);
                 return WriteFilesTogether(Set(), &error);
             });
         },
         "c.dat", ""},
        {"second file's rename fails",
         [this, folderAt](std::string& error) {
             folderAt(1);
             const bool written = WriteFilesTogether(Set(), &error);
             SetBeforeRenameHookForTests({});
             ::rmdir(PathOf("b.dat").c_str());
             WriteFileAtomic(PathOf("b.dat"), std::string("old b"), nullptr);
             ::chmod(PathOf("b.dat").c_str(), 0640);
             return written;
         },
         "b.dat", "The files replaced before it were put back."},
        {"third file's rename fails",
         [this, folderAt](std::string& error) {
             folderAt(2);
             const bool written = WriteFilesTogether(Set(), &error);
             SetBeforeRenameHookForTests({});
             ::rmdir(PathOf("c.dat").c_str());
             WriteFileAtomic(PathOf("c.dat"), std::string("old c, longer"), nullptr);
             ::chmod(PathOf("c.dat").c_str(), 0604);
             return written;
         },
         "c.dat", "The files replaced before it were put back."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(c.run(error));
        ExpectOld();
        if (std::string(c.failed) == "c.dat" && std::string(c.fault).empty())
            continue; // the child's message stays in the child
        EXPECT_EQ(error.rfind("Cannot write file \"" + PathOf(c.failed) + "\": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}
