// The name parts file "names.txt" and the name generator of the name dialog: the section and
// length rules of the loader, and the generator's clash check, length rule and word breaks with
// a seeded random generator.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DialogsHook.h"
#include "EditorFixture.h"
#include "Paths.h"
#include "Random.h"
#include "SampleNames.h"
#include "U_nch.h"
#include "U_nch_parts.h"

namespace {
std::string Joined(const TStringList& List)
{
    std::string out;
    for (const std::string& s : List)
        out += "<" + s + ">";
    return out;
}

// A name dialog of its own on a program folder of its own, with scripted dialogs.
class NameGenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Program.isValid());
        SetProgramDirectoryForTests(Program.path().toStdString());
        Form = new Tnchform;
        Form->ed_name->setMaxLength(MaxCountyNameLength);
    }
    void TearDown() override
    {
        delete Form;
        SetProgramDirectoryForTests("");
    }
    void WriteNames(const std::string& Text) const
    {
        WriteFileText(JoinPath(Program.path().toStdString(), "names.txt"), Text);
    }
    void UseParts(TStringList Prefixes, TStringList Infixes, TStringList Suffixes) const
    {
        Form->FPrefixes = std::move(Prefixes);
        Form->FInfixes = std::move(Infixes);
        Form->FSuffixes = std::move(Suffixes);
        Form->FGenAvailable = true;
    }
    std::string Name() const { return Form->ed_name->text().toStdString(); }

    QTemporaryDir Program;
    ScopedScriptedDialogs Script;
    Tnchform* Form = nullptr;
};
} // namespace

// Lines sorted into the wrong list, limits counted after trimming, repeated sections starting a
// new list, or infix blanks lost would all change the names the generator offers.
TEST(NamePartsTest, LinesAreSortedBySectionAndLimit)
{
    struct Case {
        const char* what;
        TStringList lines;
        const char* prefixes;
        const char* infixes;
        const char* suffixes;
    };
    const Case cases[] = {
        {"ten characters before trimming fit", {"[Prefixes]", "  Stone   "}, "<Stone>", "", ""},
        {"eleven do not", {"[Prefixes]", "  Stone    "}, "", "", ""},
        {"suffixes share the limit", {"[Suffixes]", "abcdefghij", "abcdefghijk"}, "", "", "<abcdefghij>"},
        {"an infix keeps its blank", {"[Infixes]", "of "}, "", "<of >", ""},
        {"an infix of four characters is skipped", {"[Infixes]", "of  "}, "", "", ""},
        {"lines before the first header are ignored", {"Ash", "[Suffixes]", "ford"}, "", "", "<ford>"},
        {"blank and control-only lines are ignored", {"[Prefixes]", "", "   ", "\t\x01", "Ash"}, "<Ash>", "", ""},
        {"a repeated section adds to its list",
         {"[Prefixes]", "Ash", "[Suffixes]", "ford", "[Prefixes]", "Bel", "Ash"}, "<Ash><Bel><Ash>", "", "<ford>"},
        {"headers are found after trimming", {" \t[Infixes]\x02 ", "en"}, "", "<en>", ""},
        {"headers are case-sensitive", {"[Prefixes]", "[suffixes]", "ford"}, "<[suffixes]><ford>", "", ""},
        {"a control character counts before trimming", {"[Prefixes]", "Stonewall\t\t"}, "", "", ""},
    };
    for (const Case& c : cases) {
        TNameParts parts;
        SortNameParts(c.lines, parts);
        EXPECT_EQ(Joined(parts.Prefixes), c.prefixes) << c.what;
        EXPECT_EQ(Joined(parts.Infixes), c.infixes) << c.what;
        EXPECT_EQ(Joined(parts.Suffixes), c.suffixes) << c.what;
    }
}

// A text file written on another system must give the same lines: CR LF, LF and CR all end one.
TEST(NamePartsTest, LinesEndAtCrLfLfOrCr)
{
    EXPECT_EQ(Joined(SplitTextLines("a\r\nb\nc\rd")), "<a><b><c><d>");
    EXPECT_EQ(Joined(SplitTextLines("a\r\n\r\nb\r\n")), "<a><><b>");
    EXPECT_EQ(Joined(SplitTextLines("")), "");
}

// The generator is offered only with prefixes and suffixes both; a missing file is no error.
TEST_F(NameGenTest, LoadingOffersTheGeneratorOnlyWithPrefixesAndSuffixes)
{
    struct Case {
        const char* what;
        const char* text; // nullptr: no file
        bool available;
    };
    const Case cases[] = {
        {"no file", nullptr, false},
        {"prefixes only", "[Prefixes]\r\nAsh\r\n", false},
        {"suffixes only", "[Suffixes]\r\nford\r\n", false},
        {"both", "[Prefixes]\r\nAsh\r\n[Suffixes]\r\nford\r\n", true},
    };
    for (const Case& c : cases) {
        QFile::remove(QString::fromStdString(JoinPath(Program.path().toStdString(), "names.txt")));
        if (c.text)
            WriteNames(c.text);
        Form->LoadNameParts();
        EXPECT_EQ(Form->FGenAvailable, c.available) << c.what;
    }
    EXPECT_TRUE(Script.Calls.empty());
}

// A part holding a double quote or a control character would make "Random" offer a name that OK
// then refuses: such parts are left out when the file is read, and every name offered is taken.
TEST_F(NameGenTest, PartsTheNameCannotHoldAreLeftOut)
{
    WriteNames(std::string("[Prefixes]\r\nAsh\r\nBel\"a\r\nCo\x01r\r\nDun\t\r\n")
               + "[Infixes]\r\ne\tn\r\n\"\r\nof \r\n"
               + "[Suffixes]\r\nford\r\nho\x7Flt\r\n\"ton\"\r\nwi" + std::string(1, '\0') + "ck\r\n");
    Form->LoadNameParts();
    EXPECT_EQ(Joined(Form->FPrefixes), "<Ash><Dun>"); // a trailing tab is trimmed away first
    EXPECT_EQ(Joined(Form->FInfixes), "<of >");
    EXPECT_EQ(Joined(Form->FSuffixes), "<ford>");
    Form->FNameKind = 1;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Form->show();
        RandSeed(seed);
        QTest::mouseClick(Form->bt_gen, Qt::LeftButton);
        QTest::mouseClick(Form->Button1, Qt::LeftButton);
        EXPECT_EQ(Form->result(), QDialog::Accepted) << "seed " << seed << ": " << Name();
        EXPECT_FALSE(Form->isVisible());
    }
    EXPECT_TRUE(Script.Calls.empty());
}

// The sample installation's own "names.txt" has to offer the generator, or the demo has no
// "Random"; writing it must not replace a file the user keeps there.
TEST_F(NameGenTest, TheSampleNamePartsOfferTheGenerator)
{
    std::string error;
    ASSERT_TRUE(WriteSampleNameParts(Program.path().toStdString(), error)) << error;
    Form->LoadNameParts();
    EXPECT_TRUE(Form->FGenAvailable);
    EXPECT_FALSE(Form->FInfixes.empty());
    // A file of the user's own stays as it is.
    WriteNames("[Prefixes]\r\nMine\r\n[Suffixes]\r\nown\r\n");
    ASSERT_TRUE(WriteSampleNameParts(Program.path().toStdString(), error)) << error;
    Form->LoadNameParts();
    EXPECT_EQ(Form->FPrefixes, TStringList{"Mine"});
}

// "Random" must build a name from the lists, show the re-roll panel, and, with one seed, give one
// name again (tests and users can repeat what they saw).
TEST_F(NameGenTest, RandomBuildsANameFromThePartsAndShowsTheRerolls)
{
    UseParts({"Ash", "Bel", "Cor"}, {"en"}, {"ford", "holt"});
    Form->show();
    RandSeed(11);
    QTest::mouseClick(Form->bt_gen, Qt::LeftButton);
    EXPECT_TRUE(Form->genpanel->isVisible());
    const std::string first = Name();
    EXPECT_EQ(first, Form->FPrefix + Form->FInfix + Form->FSuffix);
    RandSeed(11);
    QTest::mouseClick(Form->bt_gen, Qt::LeftButton);
    EXPECT_EQ(Name(), first);
    // Each re-roll touches its own part only.
    const std::string infix = Form->FInfix, suffix = Form->FSuffix;
    QTest::mouseClick(Form->bt_pre, Qt::LeftButton);
    EXPECT_EQ(Form->FInfix, infix);
    EXPECT_EQ(Form->FSuffix, suffix);
    Form->hide();
}

// A prefix and suffix equal but for case ("Ashash") must be re-rolled away whenever the suffix
// list has another entry, whichever part was rolled.
TEST_F(NameGenTest, EqualPrefixAndSuffixAreRerolledAway)
{
    UseParts({"Ash"}, {}, {"ash", "ford"});
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        RandSeed(seed);
        Form->bt_genClick();
        EXPECT_EQ(Name(), "Ashford") << "seed " << seed;
        Form->bt_sufClick();
        EXPECT_EQ(Name(), "Ashford") << "seed " << seed;
    }
}

// Lists that offer no other part must not hang the generator: the clash check ends and a name
// is still built.
TEST_F(NameGenTest, AClashTheListsCannotResolveStillEnds)
{
    UseParts({"Ash"}, {}, {"ASH"});
    RandSeed(3);
    for (int code = 0; code <= 3; ++code) {
        Form->FPrefix = "Ash";
        Form->FSuffix = "ASH";
        Form->BuildName(code);
        EXPECT_EQ(Name(), "AshASH") << "code " << code;
    }
}

// Names over 20 characters must lose the infix first and never reach the field; when no roll
// fits, the field keeps its text and the user is told.
TEST_F(NameGenTest, TheLengthRuleDropsTheInfixThenGivesUp)
{
    UseParts({"Abcdefghij"}, {"xyz"}, {"klmnopqrst"});
    Form->FPrefix = "Abcdefghij";
    Form->FInfix = "xyz";
    Form->FSuffix = "klmnopqrst";
    Form->BuildName(2);
    EXPECT_EQ(Name(), "Abcdefghijklmnopqrst");

    UseParts({"Abcdefghijk"}, {}, {"lmnopqrstuv"});
    Form->ed_name->setText("kept");
    Script.ExpectMessage().Caption("Names").Text("Could not create a name. All results too long.");
    RandSeed(5);
    Form->bt_genClick();
    EXPECT_EQ(Name(), "kept");
}

// ";" in a part is a word break: it becomes a blank and the next letter a capital, as does a
// letter after a blank already there; a ";" must never reach the name.
TEST_F(NameGenTest, WordBreaksBecomeBlanksBeforeCapitals)
{
    struct Case {
        const char *prefix, *infix, *suffix, *name;
    };
    const Case cases[] = {
        {"New;", "", "haven", "New Haven"},
        {"Vale", "of ", "dale", "Valeof Dale"},
        {"port;", ";", "royal", "port  Royal"},
        {"Ash", "", "ford;", "Ashford "},
        {"Le;", "", "\xE9toile", "Le \xE9toile"},
    };
    for (const Case& c : cases) {
        UseParts({c.prefix}, {c.infix}, {c.suffix});
        Form->FPrefix = c.prefix;
        Form->FInfix = c.infix;
        Form->FSuffix = c.suffix;
        Form->BuildName(2);
        EXPECT_EQ(Form->ed_name->text(), QString::fromLatin1(c.name)) << c.prefix << c.infix << c.suffix;
    }
}

// Seven names of ten go without an infix; a generator that always or never adds one is wrong.
TEST_F(NameGenTest, AboutSevenRollsInTenHaveNoInfix)
{
    UseParts({"Ash"}, {"en"}, {"ford"});
    RandSeed(42);
    int empty = 0;
    for (int i = 0; i < 2000; ++i) {
        Form->RollInfix();
        empty += Form->FInfix.empty() ? 1 : 0;
    }
    EXPECT_GT(empty, 1300);
    EXPECT_LT(empty, 1500);
    UseParts({"Ash"}, {}, {"ford"});
    for (int i = 0; i < 50; ++i) {
        Form->RollInfix();
        EXPECT_EQ(Form->FInfix, "");
    }
}
