#pragma once
// The language file: its check, the reading and rebuilding of entries, the one
// name-list codec and the name lists of the map model. Every routine on an
// image has a form taking the image (for the importer's own images) and a form
// working on LangStream.

#include <string>

#include "U_maptypes.h"

extern TStream LangStream;
extern TStringList AllCountyNames, MapNames, CountyNames, TraderNames;
extern bool LangDirty;

// Header of at least LangMinSize bytes, 320 offsets ascending from LangMinSize
// and inside the file, entries 4, 99 and 100 ending in NUL, 1..MaxMapSlots map
// names.
bool CheckLangFile(const TStream& Data, const std::string& FileName, std::string& Error);

// The name lists a language file holds.
struct TLangNames {
  TStringList MapNames;        // entry 100
  TStringList AllCountyNames;  // entry 99, padded to MapNames.size() * 20 with empty names
  TStringList TraderNames;     // entry 4
};
// CheckLangFile, then the name lists of Data.
bool DecodeLangFile(const TStream& Data, const std::string& FileName, TLangNames& Names,
                    std::string& Error);
// Reads FileName (ReadGameFile) and decodes it; nothing global changes.
bool ReadLangFile(const std::string& FileName, TStream& Data, TLangNames& Names,
                  std::string& Error);
// LangStream, MapNames, AllCountyNames and TraderNames := the given ones.
void SetLangFile(TStream Data, TLangNames Names);
// ReadLangFile, then SetLangFile; nothing changes on failure. LangDirty is the caller's.
bool LoadLanguageFile(const std::string& FileName, std::string& Error);
// Number of map slots: the map names of entry 100.
int MapSlotCount();

// Text of entry 0..318 without its final byte; false (Text untouched) for
// another entry or an image whose offsets do not hold it.
bool GetLangEntry(int Entry, std::string& Text);
bool GetLangEntryOf(const TStream& Lang, int Entry, std::string& Text);
// Rebuilds the image with Text (the whole entry, ending in NUL) for entry
// 0..318; false with nothing changed for another entry, a Text not ending in
// NUL or an image whose offsets do not hold the entry.
bool ReplaceLangEntry(int Entry, const std::string& Text);
bool ReplaceLangEntryOf(TStream& Lang, int Entry, const std::string& Text);

// The one name-list codec between a language entry and a string list.
// Entry text (without its final NUL) to names: NUL and ";" separate; a name
// that begins with a double quote runs to the closing one ("" inside is one ").
TStringList DecodeNameList(const std::string& EntryText);
// Names to a whole entry: joined with NUL, a name holding ";" or a double
// quote written quoted, a lone empty name as "", a final NUL appended.
std::string EncodeNameList(const TStringList& List);
// List := the names of an entry; empty when the entry cannot be read.
void GetLangNameList(int Entry, TStringList& List);
bool GetLangNameListOf(const TStream& Lang, int Entry, TStringList& List);
// Rewrites an entry from List (EncodeNameList): names of any length, those
// holding ";" or a double quote quoted. Refuses, changing nothing, a name
// holding NUL (NameListFault) or an image without the entry.
bool SetLangNameList(int Entry, const TStringList& List, std::string& Error);
bool SetLangNameListOf(TStream& Lang, int Entry, const TStringList& List, std::string& Error);
// Empty when every name of List can be written into a NUL-separated list and
// read back unchanged; else a sentence naming the first that cannot (one
// holding NUL), What naming the list.
std::string NameListFault(const TStringList& List, const std::string& What);
// A name the user may type: no ";", '"', NUL or control character, at most
// MaxLength bytes. The name dialog's check; names read from files are not held to it.
bool ValidName(const std::string& Name, int MaxLength, std::string& Error);

// Renames county County (0..19) of slot Map in AllCountyNames, Counties,
// CountyNames (when it holds the county) and entry 99; LangDirty := true.
// Refuses a name SetLangNameList refuses or a slot/county the lists do not hold.
bool SetCountyName(int Map, int County, const std::string& Name, std::string& Error);
