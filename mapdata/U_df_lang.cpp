/*
 * Holds the loaded language file image and its name lists as globals, and edits images entry by
 * entry. An image is a header, then one little-endian 32-bit offset per entry; each entry runs
 * from its offset to the next and ends in NUL. Loading runs ReadGameFile, CheckLangFile,
 * DecodeLangFile and then SetLangFile, so the globals change only once the whole file has passed.
 * Every rewrite goes through ReplaceLangEntryOf, which rebuilds the image and moves the later
 * offsets. Name lists pass through DecodeNameList and EncodeNameList.
 */
#include "U_df_lang.h"

#include <QtEndian>

#include <algorithm>

#include "U_df_files.h"
#include "U_df_stats.h"

TStream LangStream;
TStringList AllCountyNames, MapNames, CountyNames, TraderNames;
bool LangDirty = false;

namespace {

constexpr char NameSeparator = ';';
constexpr char Quote = '"';

std::int32_t OffsetOf(const TStream& Lang, int Entry) {
  // Callers make sure the image holds at least LangMinSize bytes before reading an offset, so the
  // offset table itself is always inside the image.
  return qFromLittleEndian<std::int32_t>(Lang.data() + LangHeaderSize + 4 * Entry);
}

void SetOffset(TStream& Lang, int Entry, std::int32_t Value) {
  qToLittleEndian<std::int32_t>(Value, Lang.data() + LangHeaderSize + 4 * Entry);
}

// The last entry has no following offset to mark its end, so only entries 0 to LangEntryCount - 2
// can be read or replaced.
bool ReadableEntry(int Entry) { return Entry >= 0 && Entry < LangEntryCount - 1; }

// Start and end (exclusive) of an entry whose offsets lie in order inside the file.
bool EntryBounds(const TStream& Lang, int Entry, std::size_t& Start, std::size_t& End) {
  if (!ReadableEntry(Entry) || Lang.size() < std::size_t(LangMinSize)) return false;
  const std::int32_t s = OffsetOf(Lang, Entry), e = OffsetOf(Lang, Entry + 1);
  // An offset below LangMinSize would point into the header or the offset table.
  if (s < LangMinSize || e < s || std::size_t(e) > Lang.size()) return false;
  Start = std::size_t(s);
  End = std::size_t(e);
  return true;
}

// Offsets ascending from LangMinSize and inside the file; Error names the first that is not.
bool OffsetsInOrder(const TStream& Lang, std::string& Fault) {
  // Starting at LangMinSize keeps entry 0 out of the table. Equal neighbouring offsets pass, which
  // gives an entry of zero bytes.
  std::int32_t Previous = LangMinSize;
  for (int i = 0; i < LangEntryCount; ++i) {
    const std::int32_t o = OffsetOf(Lang, i);
    if (o < Previous || std::size_t(o) > Lang.size()) {
      Fault = "the offset of entry " + std::to_string(i) + " (byte " +
              std::to_string(LangHeaderSize + 4 * i) + ") is " + std::to_string(o) + ", outside " +
              std::to_string(Previous) + " to " + std::to_string(Lang.size());
      return false;
    }
    Previous = o;
  }
  return true;
}

bool NeedsQuotes(const std::string& Name) {
  return Name.find(NameSeparator) != std::string::npos || Name.find(Quote) != std::string::npos;
}

std::string Quoted(const std::string& Name) {
  std::string q(1, Quote);
  for (char c : Name) {
    if (c == Quote) q += Quote;
    q += c;
  }
  return q + Quote;
}

}  // namespace

// ---- The file ----

bool CheckLangFile(const TStream& Data, const std::string& FileName, std::string& Error) {
  const std::string File = "The language file \"" + FileName + "\"";
  if (Data.size() < std::size_t(LangMinSize)) {
    Error = File + " holds " + std::to_string(Data.size()) + " bytes; header and offsets need " +
            std::to_string(LangMinSize) + ".";
    return false;
  }
  std::string Fault;
  if (!OffsetsInOrder(Data, Fault)) {
    Error = "In the language file \"" + FileName + "\", " + Fault + ".";
    return false;
  }
  for (int Entry : {LangEntryTraderNames, LangEntryCountyNames, LangEntryMapNames}) {
    std::size_t Start = 0, End = 0;
    // End == Start is tested first so that Data[End - 1] is never read before the entry. An entry
    // of zero bytes fails here.
    if (!EntryBounds(Data, Entry, Start, End) || End == Start || Data[End - 1] != 0) {
      Error = File + ": entry " + std::to_string(Entry) + " does not end in NUL.";
      return false;
    }
  }
  TStringList Maps;
  GetLangNameListOf(Data, LangEntryMapNames, Maps);
  // The map name count is the slot count (MapSlotCount), so it must be at least 1 and at most
  // MaxMapSlots.
  if (Maps.empty() || Maps.size() > std::size_t(MaxMapSlots)) {
    Error = File + " names " + std::to_string(Maps.size()) + " maps in entry " +
            std::to_string(LangEntryMapNames) + "; a mapset holds 1 to " +
            std::to_string(MaxMapSlots) + ".";
    return false;
  }
  return true;
}

bool DecodeLangFile(const TStream& Data, const std::string& FileName, TLangNames& Names,
                    std::string& Error) {
  if (!CheckLangFile(Data, FileName, Error)) return false;
  TLangNames Read;
  GetLangNameListOf(Data, LangEntryMapNames, Read.MapNames);
  GetLangNameListOf(Data, LangEntryCountyNames, Read.AllCountyNames);
  GetLangNameListOf(Data, LangEntryTraderNames, Read.TraderNames);
  // Every slot gets its twenty county names, so slot*20 + county always indexes.
  const std::size_t Counties = Read.MapNames.size() * CountyNamesPerMap;
  if (Read.AllCountyNames.size() < Counties) Read.AllCountyNames.resize(Counties);
  Names = std::move(Read);
  return true;
}

bool ReadLangFile(const std::string& FileName, TStream& Data, TLangNames& Names,
                  std::string& Error) {
  TStream Read;
  TLangNames Decoded;
  // Both results go into temporaries, so Data and Names stay as they were when the read or the
  // check fails.
  if (!ReadGameFile(FileName, Read, Error) || !DecodeLangFile(Read, FileName, Decoded, Error))
    return false;
  Data.swap(Read);
  Names = std::move(Decoded);
  return true;
}

void SetLangFile(TStream Data, TLangNames Names) {
  LangStream = std::move(Data);
  MapNames = std::move(Names.MapNames);
  AllCountyNames = std::move(Names.AllCountyNames);
  TraderNames = std::move(Names.TraderNames);
}

bool LoadLanguageFile(const std::string& FileName, std::string& Error) {
  TStream Data;
  TLangNames Names;
  if (!ReadLangFile(FileName, Data, Names, Error)) return false;
  SetLangFile(std::move(Data), std::move(Names));
  return true;
}

int MapSlotCount() { return int(MapNames.size()); }

// ---- Entries ----

bool GetLangEntry(int Entry, std::string& Text) { return GetLangEntryOf(LangStream, Entry, Text); }

bool GetLangEntryOf(const TStream& Lang, int Entry, std::string& Text) {
  std::size_t Start = 0, End = 0;
  if (!EntryBounds(Lang, Entry, Start, End) || End == Start) return false;
  // The final byte, the entry's NUL, is left out.
  Text.assign(Lang.begin() + Start, Lang.begin() + (End - 1));
  return true;
}

bool ReplaceLangEntry(int Entry, const std::string& Text) {
  return ReplaceLangEntryOf(LangStream, Entry, Text);
}

bool ReplaceLangEntryOf(TStream& Lang, int Entry, const std::string& Text) {
  std::string Fault;
  std::size_t Start = 0, End = 0;
  // Text must keep the entry's NUL terminator. The whole table is checked so that shifting the
  // later offsets cannot take them out of order.
  if (Text.empty() || Text.back() != '\0' || !EntryBounds(Lang, Entry, Start, End) ||
      !OffsetsInOrder(Lang, Fault))
    return false;
  // An entry of 10 bytes replaced by 14 gives Delta +4, and every later offset grows by 4.
  const long long Delta = (long long)Text.size() - (long long)(End - Start);
  // Offsets are 32-bit signed, so the new image must stay addressable by them.
  if ((long long)Lang.size() + Delta > INT32_MAX) return false;
  TStream New;
  New.reserve(std::size_t((long long)Lang.size() + Delta));
  New.insert(New.end(), Lang.begin(), Lang.begin() + Start);
  New.insert(New.end(), Text.begin(), Text.end());
  New.insert(New.end(), Lang.begin() + End, Lang.end());
  // Offsets up to and including Entry's own stay valid, because the bytes before Start are copied
  // unchanged. The later offsets are read from the old image and written into the new one.
  for (int i = Entry + 1; i < LangEntryCount; ++i)
    SetOffset(New, i, std::int32_t(OffsetOf(Lang, i) + Delta));
  Lang.swap(New);
  return true;
}

// ---- Name lists ----

TStringList DecodeNameList(const std::string& EntryText) {
  std::string Text = EntryText;
  // Turning NUL into ";" lets both act as the same separator; a NUL inside a quoted name thus
  // reads back as ";".
  std::replace(Text.begin(), Text.end(), '\0', NameSeparator);
  TStringList List;
  std::size_t p = 0;
  const std::size_t n = Text.size();
  while (p < n) {
    std::string Name;
    // Quoted text: "" adds one quote, a lone quote closes the name, and an unclosed quote runs to
    // the end. For the text "a;b"x;c this gives a;bx and c.
    if (Text[p] == Quote) {
      for (++p; p < n; ++p) {
        if (Text[p] != Quote) {
          Name += Text[p];
        } else if (p + 1 < n && Text[p + 1] == Quote) {
          Name += Quote;
          ++p;
        } else {
          ++p;
          break;
        }
      }
    }
    // Text after a closing quote stays with its name, so later names keep their places.
    while (p < n && Text[p] != NameSeparator) Name += Text[p++];
    List.push_back(std::move(Name));
    if (p < n && ++p == n) List.emplace_back();  // a final ";" adds an empty name
  }
  return List;
}

std::string EncodeNameList(const TStringList& List) {
  std::string Text;
  // Without the quotes, one empty name would encode as a bare NUL and decode as an empty list; ""
  // decodes back to one empty name.
  if (List.size() == 1 && List[0].empty()) {
    Text = {Quote, Quote};
  } else {
    for (std::size_t i = 0; i < List.size(); ++i) {
      if (i > 0) Text += NameSeparator;
      Text += NeedsQuotes(List[i]) ? Quoted(List[i]) : List[i];
    }
  }
  Text += '\0';
  // The replacement also turns ";" inside quoted names into NUL; DecodeNameList turns it back
  // before parsing, so the round trip holds.
  std::replace(Text.begin(), Text.end(), NameSeparator, '\0');
  return Text;
}

void GetLangNameList(int Entry, TStringList& List) { GetLangNameListOf(LangStream, Entry, List); }

bool GetLangNameListOf(const TStream& Lang, int Entry, TStringList& List) {
  std::string Text;
  if (!GetLangEntryOf(Lang, Entry, Text)) {
    List.clear();
    return false;
  }
  List = DecodeNameList(Text);
  return true;
}

bool SetLangNameList(int Entry, const TStringList& List, std::string& Error) {
  return SetLangNameListOf(LangStream, Entry, List, Error);
}

bool SetLangNameListOf(TStream& Lang, int Entry, const TStringList& List, std::string& Error) {
  const std::string Fault = NameListFault(List, "language entry " + std::to_string(Entry));
  if (!Fault.empty()) {
    Error = Fault;
    return false;
  }
  if (!ReplaceLangEntryOf(Lang, Entry, EncodeNameList(List))) {
    Error = "The language file image holds no entry " + std::to_string(Entry) + " to rewrite.";
    return false;
  }
  return true;
}

std::string NameListFault(const TStringList& List, const std::string& What) {
  // Every other byte survives the codec (quoted where needed); a NUL would split its name.
  for (std::size_t k = 0; k < List.size(); ++k)
    if (List[k].find('\0') != std::string::npos)
      return "Name " + std::to_string(k) + " of " + What +
             " holds a NUL byte, which separates names.";
  return {};
}

bool ValidName(const std::string& Name, int MaxLength, std::string& Error) {
  const std::string Shown = "The name \"" + Name + "\"";
  // std::max makes a negative MaxLength act as 0, so every non-empty name fails.
  if (Name.size() > std::size_t(std::max(MaxLength, 0))) {
    Error = Shown + " has " + std::to_string(Name.size()) + " characters; at most " +
            std::to_string(MaxLength) + " fit.";
    return false;
  }
  for (char c : Name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Typed names may not hold these characters, although the codec could quote them.
    if (c == NameSeparator || c == Quote) {
      Error = Shown + " contains '" + std::string(1, c) + "', which a typed name may not hold.";
      return false;
    }
    if (u < 0x20 || u == 0x7F) {
      Error = Shown + " contains the control character " + std::to_string(u) + ".";
      return false;
    }
  }
  return true;
}

bool SetCountyName(int Map, int County, const std::string& Name, std::string& Error) {
  // The product is taken in long long so that a large Map cannot overflow int before the bounds
  // check.
  const long long Index = (long long)Map * CountyNamesPerMap + County;
  if (Map < 0 || County < 0 || County >= CountyNamesPerMap ||
      Index >= (long long)AllCountyNames.size()) {
    Error = "Map slot " + std::to_string(Map) + " has no county " + std::to_string(County) + ".";
    return false;
  }
  // The new list is encoded on a copy, so a refused rewrite leaves AllCountyNames, Counties and
  // CountyNames unchanged.
  TStringList Names = AllCountyNames;
  Names[std::size_t(Index)] = Name;
  if (!SetLangNameList(LangEntryCountyNames, Names, Error)) return false;
  AllCountyNames.swap(Names);
  LangDirty = true;
  Counties[County].Name = Name;
  if (std::size_t(County) < CountyNames.size()) CountyNames[County] = Name;
  return true;
}
