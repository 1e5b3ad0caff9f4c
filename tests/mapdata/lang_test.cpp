#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "MapModelFixture.h"
#include "U_df.h"

namespace {

std::string Nul(const std::string& Text) { return Text + std::string(1, '\0'); }

// Map names, twenty county names a map (some fewer) and six traders.
TStream SampleLang(int Maps, int CountyNames) {
  TStringList MapList, Counties;
  for (int m = 0; m < Maps; ++m) MapList.push_back("Map " + std::to_string(m));
  for (int c = 0; c < CountyNames; ++c) Counties.push_back("C" + std::to_string(c));
  return BuildLangFile({{4, EncodeNameList({"T1", "T2", "T3", "T4", "T5", "T6"})},
                        {99, EncodeNameList(Counties)},
                        {100, EncodeNameList(MapList)}});
}

class LangTest : public MapModelTest {
protected:
  void SetUp() override {
    MapModelTest::SetUp();
    TLangNames Names;
    std::string Error;
    ASSERT_TRUE(DecodeLangFile(SampleLang(3, 60), "Zm.ENG", Names, Error)) << Error;
    SetLangFile(SampleLang(3, 60), Names);
  }
};

}  // namespace

// Guards against an entry read with its final NUL, from the wrong offsets, or beyond the table.
TEST(LangEntries, GetLangEntryOf) {
  const TStream Lang = BuildLangFile({{7, std::string("A\0B\0", 4)}, {318, Nul("last")}});
  std::string Text;
  ASSERT_TRUE(GetLangEntryOf(Lang, 7, Text));
  EXPECT_EQ(Text, std::string("A\0B", 3));
  ASSERT_TRUE(GetLangEntryOf(Lang, 0, Text));
  EXPECT_EQ(Text, "e0");
  ASSERT_TRUE(GetLangEntryOf(Lang, 318, Text));
  EXPECT_EQ(Text, "last");
  Text = "kept";
  EXPECT_FALSE(GetLangEntryOf(Lang, 319, Text));
  EXPECT_FALSE(GetLangEntryOf(Lang, -1, Text));
  EXPECT_FALSE(GetLangEntryOf(TStream(100, 0), 1, Text));
  TStream Broken = Lang;
  SetLangOffset(Broken, 8, 1 << 30);
  EXPECT_FALSE(GetLangEntryOf(Broken, 7, Text));
  EXPECT_EQ(Text, "kept");
}

// Guards against the rebuild shifting the wrong offsets or losing bytes before or after the entry.
TEST(LangEntries, ReplaceLangEntryGrowsShrinksAndKeeps) {
  const std::map<int, std::string> Texts = {{99, Nul("abcdef")}, {100, Nul("M")}};
  struct Case {
    int Entry;
    std::string Text;
  } Cases[] = {{99, Nul("abcdefghi")}, {99, Nul("")},  {99, Nul("uvwxyz")},
               {0, Nul("first entry grows")}, {318, Nul("x")}, {100, Nul("Map")}};
  for (const Case& c : Cases) {
    TStream Lang = BuildLangFile(Texts);
    auto WantTexts = Texts;
    WantTexts[c.Entry] = c.Text;
    ASSERT_TRUE(ReplaceLangEntryOf(Lang, c.Entry, c.Text)) << c.Entry;
    EXPECT_TRUE(Lang == BuildLangFile(WantTexts)) << c.Entry << " " << c.Text;
  }
  // Three bytes longer: offsets after the entry move by three, the ones up to it stay.
  const TStream Old = BuildLangFile(Texts);
  TStream Lang = Old;
  ASSERT_TRUE(ReplaceLangEntryOf(Lang, 99, Nul("abcdefghi")));
  for (int i = 0; i < 320; ++i) EXPECT_EQ(LangOffset(Lang, i), LangOffset(Old, i) + (i >= 100 ? 3 : 0)) << i;
  EXPECT_EQ(Lang.back(), Old.back());
  EXPECT_EQ(Lang.size(), Old.size() + 3);
}

// Guards against a rebuild from a bad request or a broken image corrupting the file.
TEST(LangEntries, ReplaceLangEntryRefusesWithoutChange) {
  const TStream Old = BuildLangFile({});
  TStream Descending = Old;
  SetLangOffset(Descending, 200, LangOffset(Old, 199) - 1);
  struct Case {
    TStream Lang;
    int Entry;
    std::string Text;
  } Cases[] = {{Old, 319, Nul("x")}, {Old, -1, Nul("x")}, {Old, 5, "no nul"}, {Old, 5, ""},
               {Descending, 5, Nul("x")}, {TStream(1291, 0), 5, Nul("x")}};
  for (Case& c : Cases) {
    const TStream Before = c.Lang;
    EXPECT_FALSE(ReplaceLangEntryOf(c.Lang, c.Entry, c.Text)) << c.Entry;
    EXPECT_TRUE(c.Lang == Before);
  }
}

// Guards against the name-list codec splitting, quoting or keeping empty names wrongly.
TEST(NameLists, DecodeNameList) {
  struct Case {
    std::string Text;
    TStringList Names;
  } Cases[] = {
      {std::string("A\0B\0", 4), {"A", "B", ""}},
      {"", {}},
      {"A", {"A"}},
      {" A ", {" A "}},
      {std::string("A\0\0B", 4), {"A", "", "B"}},
      {std::string("\0", 1), {"", ""}},
      {"\"\"", {""}},
      {"A;B", {"A", "B"}},
      {std::string("\"a\0b\"\0c", 7), {"a;b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"open", {"open"}},
      {std::string("\"ab\"cd\0e", 8), {"abcd", "e"}},
  };
  for (const Case& c : Cases) EXPECT_EQ(DecodeNameList(c.Text), c.Names) << c.Text;
}

// Guards against the writer's quoting or final NUL, which the game and the reader rely on.
TEST(NameLists, EncodeNameListRoundTrips) {
  struct Case {
    TStringList Names;
    std::string Entry;
  } Cases[] = {
      {{"A", "B", ""}, std::string("A\0B\0\0", 5)},
      {{}, std::string("\0", 1)},
      {{""}, std::string("\"\"\0", 3)},
      {{"", ""}, std::string("\0\0", 2)},
      {{"a;b", "c"}, std::string("\"a\0b\"\0c\0", 8)},
      {{"x\"y"}, std::string("\"x\"\"y\"\0", 7)},
      {{"Isle Arvend", "Empty Map"}, std::string("Isle Arvend\0Empty Map\0", 22)},
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(EncodeNameList(c.Names), c.Entry);
    EXPECT_EQ(DecodeNameList(c.Entry.substr(0, c.Entry.size() - 1)), c.Names);
  }
}

// Guards against the name dialog's check taking a name too long, or with ";", '"' or a control byte.
TEST(NameLists, ValidName) {
  struct Case {
    std::string Name;
    int Limit;
    bool Ok;
  } Cases[] = {{"Norbeck", 20, true},         {"", 11, true},
               {"Eleven Char", 11, true},     {"Twelve Chars", 11, false},
               {std::string(20, 'x'), 20, true}, {std::string(21, 'x'), 20, false},
               {"a;b", 20, false},            {"say \"x\"", 20, false},
               {std::string("a\0b", 3), 20, false}, {"tab\there", 20, false},
               {"del\x7f", 20, false},        {"caf\xe9", 20, true}};
  for (const Case& c : Cases) {
    std::string Error;
    EXPECT_EQ(ValidName(c.Name, c.Limit, Error), c.Ok) << c.Name;
    EXPECT_EQ(Error.empty(), c.Ok) << Error;
  }
}

// Guards against the list writer refusing, cutting or writing unquoted a name holding ";" or a
// double quote or past the name dialog's limits, and against a NUL getting into an entry.
TEST_F(LangTest, SetLangNameListWritesAnyNameInTheQuotedForm) {
  struct Case {
    int Entry;
    TStringList Names;
    std::string Text;  // the entry as the file holds it
  } Cases[] = {
      {100, {"A", "a;b"}, std::string("A\0\"a\0b\"\0", 8)},
      {100, {"say \"x\""}, std::string("\"say \"\"x\"\"\"\0", 12)},
      {100, {"Twelve Chars", ""}, std::string("Twelve Chars\0\0", 14)},
      {99, {std::string(24, 'c')}, std::string(24, 'c') + '\0'},
      {4, {"line\nbreak", "x,y"}, std::string("line\nbreak\0x,y\0", 15)},
  };
  for (const Case& c : Cases) {
    std::string Error;
    ASSERT_TRUE(SetLangNameList(c.Entry, c.Names, Error)) << Error;
    std::string Entry;
    ASSERT_TRUE(GetLangEntry(c.Entry, Entry));
    EXPECT_EQ(Entry + '\0', c.Text);
    TStringList Back;
    GetLangNameList(c.Entry, Back);
    EXPECT_EQ(Back, c.Names);
  }
  EXPECT_FALSE(LangDirty);  // the callers mark it
  const TStream Before = LangStream;
  std::string Error;
  EXPECT_FALSE(SetLangNameList(99, {"A", std::string("a\0b", 3)}, Error));
  EXPECT_NE(Error.find("NUL"), std::string::npos) << Error;
  EXPECT_TRUE(LangStream == Before);
}

// Guards against a rewrite changing the form of a quoted name the game's file already holds.
TEST_F(LangTest, SetLangNameListKeepsNamesTheEntryAlreadyHolds) {
  std::string Error;
  const std::string Quoted("\"Mad \"\"Ox\"\" Vale\"\0", 18);
  ASSERT_TRUE(ReplaceLangEntry(100, Quoted + std::string("B\0", 2)));
  TStringList Names;
  GetLangNameList(100, Names);
  ASSERT_EQ(Names, (TStringList{"Mad \"Ox\" Vale", "B"}));
  Names[1] = "Renamed";
  ASSERT_TRUE(SetLangNameList(100, Names, Error)) << Error;
  std::string Entry;
  ASSERT_TRUE(GetLangEntry(100, Entry));
  EXPECT_EQ(Entry, Quoted + "Renamed");
}

// Guards against a county rename missing a copy, writing a NUL, or refusing a name from a file.
TEST_F(LangTest, SetCountyNameRenamesEveryCopy) {
  CountyNames = TStringList(17, "old");
  std::string Error;
  ASSERT_TRUE(SetCountyName(1, 3, "Norbeck", Error)) << Error;
  EXPECT_TRUE(LangDirty);
  EXPECT_EQ(AllCountyNames[23], "Norbeck");
  EXPECT_EQ(Counties[3].Name, "Norbeck");
  EXPECT_EQ(CountyNames[3], "Norbeck");
  TStringList Entry99;
  GetLangNameList(99, Entry99);
  EXPECT_EQ(Entry99, AllCountyNames);
  EXPECT_EQ(Entry99[22], "C22");

  LangDirty = false;
  const TStream Before = LangStream;
  const TStringList Names = AllCountyNames;
  struct Case {
    int Map, County;
    std::string Name;
  } Cases[] = {{1, 3, std::string("a\0b", 3)}, {1, 20, "X"}, {1, -1, "X"},
               {3, 0, "X"},                     {-1, 5, "X"}};
  for (const Case& c : Cases) {
    EXPECT_FALSE(SetCountyName(c.Map, c.County, c.Name, Error)) << c.Map << "/" << c.County;
    EXPECT_TRUE(LangStream == Before);
    EXPECT_EQ(AllCountyNames, Names);
    EXPECT_FALSE(LangDirty);
  }
  // A name past the dialog's limit, holding ";" or a quote, as a county exchange carries it over.
  const std::string Long = "Hill;Top \"of\" the North";
  ASSERT_TRUE(SetCountyName(1, 3, Long, Error)) << Error;
  EXPECT_EQ(Counties[3].Name, Long);
  GetLangNameList(99, Entry99);
  EXPECT_EQ(Entry99[23], Long);
}

// Guards against a bad language file being taken, or taken without a message naming it.
TEST(LangFileCheck, RefusesBadFiles) {
  const TStream Good = SampleLang(6, 120);
  auto With = [&](auto Change) {
    TStream Lang = Good;
    Change(Lang);
    return Lang;
  };
  struct Case {
    const char* What;
    TStream Lang;
  } Cases[] = {
      {"short", TStream(Good.begin(), Good.begin() + 1291)},
      {"descending", With([](TStream& l) { SetLangOffset(l, 50, LangOffset(l, 49) - 1); })},
      {"beyond the end", With([](TStream& l) { SetLangOffset(l, 319, std::int32_t(l.size() + 1)); })},
      {"inside the table", With([](TStream& l) { SetLangOffset(l, 0, 1000); })},
      {"negative", With([](TStream& l) { SetLangOffset(l, 0, -5); })},
      {"entry 99 without NUL", With([](TStream& l) { l[LangOffset(l, 100) - 1] = 'x'; })},
      {"entry 4 empty", With([](TStream& l) { SetLangOffset(l, 4, LangOffset(l, 5)); })},
      {"entry 100 without NUL", With([](TStream& l) { l[LangOffset(l, 101) - 1] = 'x'; })},
      {"61 maps", SampleLang(61, 20)},
      {"no maps", BuildLangFile({{100, Nul("")}})},
  };
  std::string Error;
  ASSERT_TRUE(CheckLangFile(Good, "/g/Zm.ENG", Error)) << Error;
  ASSERT_TRUE(CheckLangFile(SampleLang(60, 0), "/g/Zm.ENG", Error)) << Error;
  for (const Case& c : Cases) {
    Error.clear();
    EXPECT_FALSE(CheckLangFile(c.Lang, "/g/Zm.ENG", Error)) << c.What;
    EXPECT_NE(Error.find("/g/Zm.ENG"), std::string::npos) << c.What << ": " << Error;
  }
}

// Guards against a short county list indexing past its end, and a failed load changing the lists.
TEST_F(MapModelTest, LoadLanguageFilePadsCountyNamesAndIsAllOrNothing) {
  QTemporaryDir Temp;
  const std::string Dir = Temp.path().toStdString();
  WriteTestFile(Dir + "/ZM.eng", SampleLang(6, 25));
  std::string Error;
  ASSERT_TRUE(LoadLanguageFile(Dir + "/Zm.ENG", Error)) << Error;
  EXPECT_EQ(MapSlotCount(), 6);
  EXPECT_EQ(MapNames[5], "Map 5");
  ASSERT_EQ(AllCountyNames.size(), 120u);
  EXPECT_EQ(AllCountyNames[24], "C24");
  EXPECT_EQ(AllCountyNames[25], "");
  EXPECT_EQ(TraderNames, (TStringList{"T1", "T2", "T3", "T4", "T5", "T6"}));
  std::string Entry99;
  ASSERT_TRUE(GetLangEntry(99, Entry99));
  EXPECT_EQ(DecodeNameList(Entry99).size(), 25u);  // the image itself is not padded

  const TStream Before = LangStream;
  WriteTestFile(Dir + "/bad.eng", SampleLang(61, 0));
  EXPECT_FALSE(LoadLanguageFile(Dir + "/bad.eng", Error));
  EXPECT_NE(Error.find("bad.eng"), std::string::npos) << Error;
  EXPECT_FALSE(LoadLanguageFile(Dir + "/none.eng", Error));
  EXPECT_TRUE(LangStream == Before);
  EXPECT_EQ(MapSlotCount(), 6);
  EXPECT_EQ(AllCountyNames.size(), 120u);
}
