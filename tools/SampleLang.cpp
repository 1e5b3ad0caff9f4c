/*
 * Builds the sample language file image in memory. It writes the header, zero-fills up to
 * LangMinSize, then appends a numbered filler text for each entry and records that text's start in
 * the offset table. The trader, county and map name lists then replace their entries through
 * SetLangNameListOf. Out is only touched once every list is accepted.
 */
#include "SampleLang.h"

#include <array>

#include "U_df_lang.h"

namespace {

constexpr char Header[LangHeaderSize + 1] = "ZM SAMPLE EN";

// Stores Offset little-endian in the four table bytes of Entry, so 0x1234 becomes 34 12 00 00;
// Lang must already reach that slot.
void PutOffset(TStream& Lang, int Entry, std::size_t Offset) {
  for (int i = 0; i < 4; ++i)
    Lang[LangHeaderSize + 4 * Entry + i] = std::uint8_t(Offset >> (8 * i));
}

}  // namespace

TStringList SampleTraderNames() { return {"Hadran", "Mirela", "Osgar", "Telva", "Brun", "Ysolde"}; }

// Entry 0 is always "No Man's Land"; county c takes head (c*5+Slot*3)%21 and tail (c+Slot)%8, so
// slot 0, county 1 gives "Fenford".
TStringList SampleCountyNames(int Slot) {
  static const std::array<const char*, 21> Heads{"Ash",  "Bel", "Cor", "Dun", "Eld", "Fen", "Gal",
                                                 "Har",  "Ivy", "Kel", "Lor", "Mor", "Nor", "Oak",
                                                 "Pel",  "Rav", "Sal", "Tor", "Ul",  "Vel", "Wyn"};
  static const std::array<const char*, 8> Tails{"mere", "ford", "holt", "wick",
                                                "dale", "moor", "gate", "stead"};
  TStringList Names{"No Man's Land"};
  for (int c = 1; c < CountyNamesPerMap; ++c)
    Names.push_back(std::string(Heads[(c * 5 + Slot * 3) % Heads.size()]) +
                    Tails[(c + Slot) % Tails.size()]);
  return Names;
}

bool BuildSampleLangFile(const std::vector<SamplePlan>& Plans, TStream& Out, std::string& Error) {
  TStream Lang(Header, Header + LangHeaderSize);
  Lang.resize(LangMinSize, 0);
  for (int Entry = 0; Entry < LangEntryCount; ++Entry) {
    // The offset is the size before the append, so it points at the first byte of this entry's
    // text.
    PutOffset(Lang, Entry, Lang.size());
    const std::string Text = "Sample text " + std::to_string(Entry);
    Lang.insert(Lang.end(), Text.begin(), Text.end());
    Lang.push_back(0);
  }
  TStringList Maps, Counties;
  // Each slot adds CountyNamesPerMap names, so slot k's counties start at k*CountyNamesPerMap in
  // the combined list.
  for (int Slot = 0; Slot < int(Plans.size()); ++Slot) {
    Maps.push_back(Plans[Slot].Name);
    const TStringList Names = SampleCountyNames(Slot);
    Counties.insert(Counties.end(), Names.begin(), Names.end());
  }
  // The first rejected list stops the chain with Error set and leaves Out as it was.
  if (!SetLangNameListOf(Lang, LangEntryTraderNames, SampleTraderNames(), Error) ||
      !SetLangNameListOf(Lang, LangEntryCountyNames, Counties, Error) ||
      !SetLangNameListOf(Lang, LangEntryMapNames, Maps, Error))
    return false;
  Out.swap(Lang);
  return true;
}
