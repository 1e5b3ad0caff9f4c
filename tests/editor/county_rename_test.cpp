// Renaming a county or a map through the lists' popup and the real name dialog: the language
// entries 99 and 100 byte for byte, the lists and LangDirty; the dialog's keys, its refusal of
// names the language file cannot hold, and its height by name kind.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Controls.h"
#include "CountyListDriver.h"
#include "MapEditDriver.h"
#include "SampleNames.h"
#include "Text.h"
#include "U_df.h"
#include "U_main.h"
#include "U_nch.h"

namespace {
constexpr int LangEntries = 319;

std::vector<std::string> AllEntries()
{
    std::vector<std::string> entries(LangEntries);
    for (int e = 0; e < LangEntries; ++e)
        EXPECT_TRUE(GetLangEntry(e, entries[std::size_t(e)])) << "entry " << e;
    return entries;
}

// Entry text (no final NUL) with its Index-th NUL-separated name replaced by Name.
std::string WithName(const std::string& Entry, std::size_t Index, const std::string& Name)
{
    std::vector<std::string> names{""};
    for (char c : Entry)
        if (c == '\0')
            names.emplace_back();
        else
            names.back() += c;
    EXPECT_LT(Index, names.size());
    names[Index] = Name;
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i ? std::string(1, '\0') : std::string()) + names[i];
    return out;
}

// Every entry but Changed as it was, and Changed as Expected.
void ExpectEntries(const std::vector<std::string>& Before, int Changed, const std::string& Expected)
{
    const std::vector<std::string> after = AllEntries();
    for (int e = 0; e < LangEntries; ++e)
        if (e == Changed)
            EXPECT_EQ(after[std::size_t(e)], Expected) << "entry " << e;
        else
            EXPECT_EQ(after[std::size_t(e)], Before[std::size_t(e)]) << "entry " << e;
}

void Type(const char* Text)
{
    QTest::keyClicks(nchform->ed_name, Text);
}

void Paste(const QString& Text)
{
    QApplication::clipboard()->setText(Text);
    QTest::keyClick(nchform->ed_name, Qt::Key_V, Qt::ControlModifier);
}

void PressEnter()
{
    QTest::keyClick(nchform->ed_name, Qt::Key_Return);
}

class CountyRenameTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        std::string error;
        ASSERT_TRUE(WriteSampleNameParts(ProgramDir(), error)) << error;
        StartOnSample();
        ASSERT_FALSE(LangDirty);
    }
};
} // namespace

// A county rename must rewrite exactly its name in entry 99 (slot*20 + row, row 0 being no man's
// land's name), leave every other entry alone, and show the stored name in the list.
TEST_F(CountyRenameTest, CountyRenameRewritesItsNameInEntry99)
{
    for (int row : {3, 0}) {
        const std::vector<std::string> before = AllEntries();
        const std::string name = row ? "Ironholt" : "Wildlands";
        bool activeWhileOpen = false;
        ModalAnswer answer(nchform, [&] {
            activeWhileOpen = mainform->DialogActive;
            EXPECT_EQ(nchform->ed_name->text(), "") << "the field starts empty";
            EXPECT_EQ(nchform->ed_name->maxLength(), 20);
            Type(name.c_str());
            PressEnter();
        });
        ChooseCountyItem(row, mainform->p_changename);
        ASSERT_TRUE(answer.Shown()) << "row " << row;
        EXPECT_TRUE(activeWhileOpen);
        EXPECT_FALSE(mainform->DialogActive);
        ExpectEntries(before, LangEntryCountyNames,
                      WithName(before[LangEntryCountyNames], std::size_t(20 * CurrentMap + row), name));
        EXPECT_TRUE(LangDirty);
        EXPECT_EQ(mainform->ctybox->item(row)->text().toStdString(), name);
        EXPECT_EQ(CountyNames[std::size_t(row)], name);
        EXPECT_EQ(Counties[std::size_t(row)].Name, name);
    }
}

// A map rename must rewrite entry 100 with every map name, the new one in its slot, keep the map
// list's choice, and keep the 11-character limit.
TEST_F(CountyRenameTest, MapRenameRewritesEntry100)
{
    ClickList(mainform->mapbox, Qt::LeftButton, ListRowRect(mainform->mapbox, 4).center());
    ASSERT_EQ(CurrentMap, 4);
    const std::vector<std::string> before = AllEntries();
    ModalAnswer answer(nchform, [] {
        EXPECT_EQ(nchform->ed_name->maxLength(), 11);
        EXPECT_FALSE(nchform->bt_gen->isVisible()) << "no generator for map names";
        Type("Stormhavens!");
        EXPECT_EQ(nchform->ed_name->text(), "Stormhavens");
        QTest::mouseClick(nchform->Button1, Qt::LeftButton);
    });
    ChooseMapItem(1, mainform->p_changename);
    ASSERT_TRUE(answer.Shown());
    ExpectEntries(before, LangEntryMapNames, WithName(before[LangEntryMapNames], 4, "Stormhavens"));
    EXPECT_TRUE(LangDirty);
    EXPECT_EQ(mainform->mapbox->item(4)->text(), "Stormhavens");
    EXPECT_EQ(SelectedListRow(mainform->mapbox), 4);
    EXPECT_EQ(MapNames[4], "Stormhavens");
}

// Esc and "Cancel" must end the dialog without touching a name or the language file.
TEST_F(CountyRenameTest, EscAndCancelChangeNothing)
{
    const std::vector<std::string> before = AllEntries();
    const QString row2 = mainform->ctybox->item(2)->text();
    const std::vector<std::function<void()>> cancels{
        [] { QTest::keyClick(nchform->ed_name, Qt::Key_Escape); },
        [] { QTest::mouseClick(nchform->Button2, Qt::LeftButton); }};
    for (const auto& cancel : cancels) {
        ModalAnswer answer(nchform, [&] {
            Type("Lost");
            cancel();
        });
        ChooseCountyItem(2, mainform->p_changename);
        ASSERT_TRUE(answer.Shown());
        EXPECT_FALSE(mainform->DialogActive);
    }
    ExpectEntries(before, -1, "");
    EXPECT_FALSE(LangDirty);
    EXPECT_EQ(mainform->ctybox->item(2)->text(), row2);
}

// A ";" typed is dropped at once; one that arrives by pasting, like '"', a control character or a
// character outside Latin-1, must be refused at OK with the reason while the dialog stays open:
// the name lists of the language file could not hold it.
TEST_F(CountyRenameTest, NamesTheLanguageFileCannotHoldAreRefused)
{
    const std::vector<std::string> before = AllEntries();
    const QString refused[] = {"Fen;ford", "Fen\"ford", QString("Fen") + QChar(0x01) + "ford",
                               QString("Fen") + QChar(0x3A9) + "ford"};
    ModalAnswer answer(nchform, [&] {
        Type("Fen;ford");
        EXPECT_EQ(nchform->ed_name->text(), "Fenford") << "a typed ';' is dropped";
        for (const QString& text : refused) {
            nchform->ed_name->clear();
            Paste(text);
            ASSERT_EQ(nchform->ed_name->text(), text) << "the paste arrived";
            Script.ExpectMessage().Caption("Change Name");
            PressEnter();
            EXPECT_TRUE(nchform->isVisible()) << text.toStdString();
            Script.ExpectMessage().Caption("Change Name");
            QTest::mouseClick(nchform->Button1, Qt::LeftButton);
            EXPECT_TRUE(nchform->isVisible()) << text.toStdString();
        }
        nchform->ed_name->clear();
        Type("Fenford");
        PressEnter();
    });
    ChooseCountyItem(6, mainform->p_changename);
    ASSERT_TRUE(answer.Shown());
    ExpectEntries(before, LangEntryCountyNames,
                  WithName(before[LangEntryCountyNames], std::size_t(20 * CurrentMap + 6), "Fenford"));
}

// The generator row belongs to county names only, and only with a complete "names.txt": 158
// pixels high with "Random", 125 without.
TEST_F(CountyRenameTest, HeightAndRandomFollowTheNameKind)
{
    struct Case {
        const char* what;
        bool complete;
        std::function<void()> open;
        int height;
        bool random;
    };
    const Case cases[] = {
        {"county name", true, [] { ChooseCountyItem(2, mainform->p_changename); }, Tnchform::GenHeight, true},
        {"map name", true, [] { ChooseMapItem(0, mainform->p_changename); }, Tnchform::PlainHeight, false},
        {"county name without name parts", false, [] { ChooseCountyItem(2, mainform->p_changename); },
         Tnchform::PlainHeight, false},
    };
    for (const Case& c : cases) {
        if (!c.complete)
            nchform->FGenAvailable = false;
        ModalAnswer answer(nchform, [&] {
            EXPECT_EQ(nchform->frameGeometry().height(), c.height) << c.what;
            EXPECT_EQ(nchform->bt_gen->isVisible(), c.random) << c.what;
            EXPECT_FALSE(nchform->genpanel->isVisible()) << c.what;
            EXPECT_GE(nchform->Button1->geometry().bottom(), nchform->height() - 10) << c.what;
            if (c.random) {
                QTest::mouseClick(nchform->bt_gen, Qt::LeftButton);
                EXPECT_TRUE(nchform->genpanel->isVisible());
                EXPECT_FALSE(nchform->ed_name->text().isEmpty());
            }
            QTest::keyClick(nchform->ed_name, Qt::Key_Escape);
        });
        c.open();
        EXPECT_TRUE(answer.Shown()) << c.what;
    }
}
