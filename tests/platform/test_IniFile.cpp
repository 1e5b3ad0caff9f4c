/*
 * Tests TIniFile's reading and rewriting of settings files in a temporary directory. Lookups
 * ignore letter case. An update keeps every line it does not change in its place and order, adds
 * new keys at the end of their section and new sections at the end of the file, and keeps the
 * file's line-end style. Integers that do not parse whole give the default. Each test writes its
 * file with WriteFileAtomic, builds a TIniFile on it, calls the Write methods and then UpdateFile,
 * and reads the bytes back. Failure cases check that UpdateFile returns false, names the path in
 * its error and leaves the existing file as it was.
 */
#include "ChildProcess.h"
#include "FileIO.h"
#include "IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
// A failed read counts as a test failure and gives an empty string, so the comparison that follows
// fails too.
std::string ReadText(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes, nullptr));
    return std::string(bytes.begin(), bytes.end());
}

class IniFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    // Always writes ZmEdit.ini, so a second call in the same test replaces the first file.
    std::string Write(const std::string& text)
    {
        const std::string p = PathOf("ZmEdit.ini");
        EXPECT_TRUE(WriteFileAtomic(p, text, nullptr));
        return p;
    }
    QTemporaryDir dir;
};
} // namespace

// Guards against settings written by another tool in other letter case not being found.
TEST_F(IniFileTest, SectionAndKeyMatchWithoutRegardToCase)
{
    // The value "C:/Games/Zemmar " ends in a blank, but the read gives it without one, so values
    // are trimmed.
    TIniFile ini(Write("[Path]\r\nzchrpath = C:/Games/Zemmar \r\nPL8=gfx\r\n"));
    EXPECT_EQ(ini.ReadString("PATH", "ZCHRPATH", "-"), "C:/Games/Zemmar");
    EXPECT_EQ(ini.ReadString("path", "pl8", "-"), "gfx");
    EXPECT_EQ(ini.ReadString("Path", "missing", "-"), "-");
    EXPECT_EQ(ini.ReadString("Other", "pl8", "-"), "-");
    EXPECT_TRUE(ini.SectionExists("pAtH"));
    EXPECT_FALSE(ini.SectionExists("LangFile"));
}

// Guards against a settings update dropping or reordering what the program does not know about.
TEST_F(IniFileTest, UpdateKeepsEveryOtherLineInOrder)
{
    const std::string path = Write("; written by hand\r\n"
                                   "[Path]\r\n"
                                   "zchrpath=/old\r\n"
                                   "pl8=/old/PL8\r\n"
                                   "\r\n"
                                   "[Window]\r\n"
                                   "left=10\r\n"
                                   "\r\n"
                                   "[LangFile]\r\n"
                                   "textfile=Zm.ENG\r\n");
    TIniFile ini(path);
    // The existing line keeps the file's own spelling "zchrpath" and only takes the new value.
    ini.WriteString("PATH", "ZchrPath", "/new");
    // "top" is a new key, so it goes after "left", the last key of [Window], and before the blank
    // line that ends the section.
    ini.WriteInteger("window", "top", 20);
    ini.WriteString("Extra", "k", "v");
    std::string error;
    ASSERT_TRUE(ini.UpdateFile(&error)) << error;
    EXPECT_EQ(ReadText(path), "; written by hand\r\n"
                              "[Path]\r\n"
                              "zchrpath=/new\r\n"
                              "pl8=/old/PL8\r\n"
                              "\r\n"
                              "[Window]\r\n"
                              "left=10\r\n"
                              "top=20\r\n"
                              "\r\n"
                              "[LangFile]\r\n"
                              "textfile=Zm.ENG\r\n"
                              "[Extra]\r\n"
                              "k=v\r\n");
    // A fresh object reads the rewritten file, so the round trip is checked and not just what the
    // first object holds in memory.
    TIniFile again(path);
    EXPECT_EQ(again.ReadString("path", "zchrpath", ""), "/new");
    EXPECT_EQ(again.ReadInteger("Window", "top", 0), 20);
}

// Guards against a first start (no settings file yet) failing instead of creating the file.
TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreated)
{
    const std::string path = PathOf("new.ini");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Path", "zchrpath", ""), "");
    EXPECT_EQ(ini.ReadInteger("Path", "n", 7), 7);
    ini.WriteString("Path", "zchrpath", "/games");
    ASSERT_TRUE(ini.UpdateFile(nullptr));
    // With no file to follow, the new file gets CRLF line ends.
    EXPECT_EQ(ReadText(path), "[Path]\r\nzchrpath=/games\r\n");
}

// Guards against a file with Unix line ends being rewritten with mixed ones.
TEST_F(IniFileTest, KeepsUnixLineEnds)
{
    const std::string path = Write("[a]\nx=1\n");
    TIniFile ini(path);
    ini.WriteString("A", "y", "2");
    ASSERT_TRUE(ini.UpdateFile(nullptr));
    EXPECT_EQ(ReadText(path), "[a]\nx=1\ny=2\n");
}

// Guards against garbage or overflowing numbers being read as some number instead of the default.
TEST_F(IniFileTest, ReadIntegerFallsBackToDefault)
{
    // "$1F" gives 31 and "0x10" gives 16, so both hex forms are read. "99999999999" does not fit
    // an int, and "12abc" has trailing garbage, so both give the default -1.
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12}, {"-5", -5}, {" 7 ", 7}, {"$1F", 31}, {"0x10", 16}, {"", -1},
        {"abc", -1}, {"12abc", -1}, {"99999999999", -1}, {"-", -1}, {"$", -1},
    };
    std::string text = "[N]\r\n";
    // Keys are written as k0 to k10 but read as K0 to K10, which also checks case.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        text += "k" + std::to_string(i) + "=" + cases[i].value + "\r\n";
    TIniFile ini(Write(text));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini.ReadInteger("n", "K" + std::to_string(i), -1), cases[i].expected) << "value " << cases[i].value;
}

// Guards against a failed settings write being reported as success.
TEST_F(IniFileTest, UpdateFileReportsFailure)
{
    ASSERT_TRUE(WriteFileAtomic(PathOf("plain"), std::string("[a]\r\n"), nullptr));
    // Neither path can be written: the first is the directory itself, the second lies below a
    // plain file.
    for (const std::string& path : {dir.path().toStdString(), PathOf("plain/below.ini")}) {
        TIniFile ini(path);
        ini.WriteString("Path", "zchrpath", "/x");
        std::string error;
        EXPECT_FALSE(ini.UpdateFile(&error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_EQ(ReadText(PathOf("plain")), "[a]\r\n");
}

// Guards against an existing but unreadable settings file being replaced by the changed keys alone.
TEST_F(IniFileTest, UnreadableFileIsNotWrittenOver)
{
    const std::string path = Write("[Path]\r\nzchrpath=/keep\r\n");
    // Mode 0200 lets the file be written but not read, so the object built on it sees no settings.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0777), 0);
    EXPECT_TRUE(InChild(true, [&] {
        TIniFile ini(path);
        ini.WriteString("Path", "pl8", "/x");
        std::string error;
        return !ini.UpdateFile(&error) && error.find(path) != std::string::npos;
    }));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Once the file can be read again, its bytes are still the original ones.
    EXPECT_EQ(ReadText(path), "[Path]\r\nzchrpath=/keep\r\n");
}
