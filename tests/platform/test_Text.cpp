#include "Text.h"

#include <gtest/gtest.h>

// Guards against game-file bytes above 127 changing on their way through a window.
TEST(Text, EveryByteSurvivesLatin1RoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    const QString shown = BytesToQString(all);
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(shown[0xE9], QChar(0xE9));
    EXPECT_EQ(QStringToBytes(shown), all);
}

// Guards against non-ASCII file names being mangled, or read as Latin-1.
TEST(Text, PathsAreUtf8)
{
    const std::string path = "/games/Zemmar \xC3\xA9t\xC3\xA9";
    EXPECT_EQ(PathToQString(path), QString::fromUtf8("/games/Zemmar \xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(PathToQString(path).size(), 17); // 19 if read as Latin-1
    EXPECT_EQ(QStringToPath(PathToQString(path)), path);
}

// Guards against names matching across other than ASCII letter case, or failing to match within it.
TEST(Text, SameNameIgnoringCase)
{
    EXPECT_TRUE(SameNameIgnoringCase("zm_maps.dat", "ZM_MAPS.DAT"));
    EXPECT_TRUE(SameNameIgnoringCase("", ""));
    EXPECT_FALSE(SameNameIgnoringCase("map01.pl8", "map01.pl"));
    EXPECT_FALSE(SameNameIgnoringCase("map_1", "map-1"));
    EXPECT_FALSE(SameNameIgnoringCase("@", "`")); // neighbours of the letters fold to nothing
    EXPECT_FALSE(SameNameIgnoringCase("[", "{"));
    EXPECT_FALSE(SameNameIgnoringCase("\xC3\x89", "\xC3\xA9"));
}

// Guards against the blank Qt draws for a carriage return starting every line of a label or message
// whose lines break with a line feed and a carriage return.
TEST(Text, ShownTextMakesEachLineBreakOne)
{
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"Add \n\rRemove", "Add \nRemove"},
        {"a\r\nb", "a\nb"},
        {"a\nb\rc", "a\nb\nc"},
        {"a\n\r\n\rb", "a\n\nb"}, // two breaks, one empty line between
        {"a\n\nb", "a\n\nb"},
        {"end\n\r", "end\n"},
        {"Br\xE9lan", QString::fromLatin1("Br\xE9lan")},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownText(c.bytes), c.shown) << c.bytes;
}
