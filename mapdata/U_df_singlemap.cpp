/*
 * Builds and parses single-map files, and names and picks snapshot files. EncodeSingleMap checks
 * its input, then appends the map name, a NUL and the encoded county names to a copy of the block.
 * DecodeSingleMap splits the trailer at its first NUL and keeps the first 17 names. A snapshot
 * name is SnapshotPrefix, then a decimal SnapshotStamp, then the extension; ChooseLatestSnapshot
 * reads each candidate's stamp back through StampOf.
 */
#include "U_df_singlemap.h"

#include <charconv>

#include "Paths.h"
#include "U_df_lang.h"

namespace {

constexpr const char* SnapshotStart = "Snap_";
constexpr const char* SnapshotEnd = ".zmmap";

// A map name as part of one file-name component, one to one: "_" and every
// character a file name cannot hold become "_" and two hex digits, so that no
// two maps share a snapshot name. A name without them stays as it is, so its
// older snapshots are still found.
std::string SnapshotNamePart(const std::string& Name) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Part;
  for (const char c : Name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // An escaped byte becomes '_' followed by its high and low hex digits, so ':' (0x3A) becomes
    // "_3A"; bytes from 0x80 up pass unchanged.
    if (c == '_' || c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) {
      Part += '_';
      Part += Hex[u >> 4];
      Part += Hex[u & 0xF];
    } else {
      Part += c;
    }
  }
  return Part;
}

// The stamp of a snapshot name of the prefix; 0 when the name is none.
std::int64_t StampOf(const std::string& Name, const std::string& Prefix) {
  const std::size_t End = std::char_traits<char>::length(SnapshotEnd);
  // At least one character must stand between prefix and extension, hence the <=; any mismatch
  // returns 0, which the chooser never accepts.
  if (Name.size() <= Prefix.size() + End || Name.compare(0, Prefix.size(), Prefix) != 0 ||
      Name.compare(Name.size() - End, End, SnapshotEnd) != 0)
    return 0;
  const char* First = Name.data() + Prefix.size();
  const char* Last = Name.data() + Name.size() - End;
  std::int64_t Stamp = 0;
  const auto [Ptr, Fault] = std::from_chars(First, Last, Stamp);
  // from_chars takes a leading minus but no plus sign or spaces, and the whole span must parse, so
  // "12a" or a value beyond 64 bits gives 0.
  return Fault == std::errc() && Ptr == Last ? Stamp : 0;
}

}  // namespace

bool EncodeSingleMap(const TStream& Block, const std::string& MapName,
                     const TStringList& CountyNames, TStream& File, std::string& Error) {
  if (Block.size() != std::size_t(MapBlockSize)) {
    Error = "A map block holds " + std::to_string(MapBlockSize) + " bytes, not " +
            std::to_string(Block.size()) + ".";
    return false;
  }
  if (CountyNames.size() != std::size_t(SingleMapCountyNames)) {
    Error = "A single-map file holds " + std::to_string(SingleMapCountyNames) +
            " county names, not " + std::to_string(CountyNames.size()) + ".";
    return false;
  }
  if (MapName.find('\0') != std::string::npos) {
    Error = "The map name holds a NUL byte, which would end it in the file.";
    return false;
  }
  const std::string Fault = NameListFault(CountyNames, "the county names");
  if (!Fault.empty()) {
    Error = Fault;
    return false;
  }
  // After the check above the map name holds no NUL, so the trailer's first NUL is the one
  // DecodeSingleMap splits at.
  const std::string Trailer = MapName + '\0' + EncodeNameList(CountyNames);
  TStream Encoded = Block;
  Encoded.insert(Encoded.end(), Trailer.begin(), Trailer.end());
  // The result is built aside and swapped in, so File changes only on success.
  File.swap(Encoded);
  return true;
}

bool DecodeSingleMap(const TStream& File, const std::string& FileName, TSingleMap& Map,
                     std::string& Error) {
  const std::string Shown = "The map file \"" + FileName + "\"";
  if (File.size() < std::size_t(MapBlockSize)) {
    Error = Shown + " holds " + std::to_string(File.size()) + " bytes; its map block needs " +
            std::to_string(MapBlockSize) + ".";
    return false;
  }
  const std::string Trailer(File.begin() + MapBlockSize, File.end());
  TSingleMap Read;
  const std::size_t Nul = Trailer.find('\0');
  // Without a NUL the map name is empty and the whole trailer holds county names.
  if (Nul != std::string::npos) Read.MapName = Trailer.substr(0, Nul);
  TStringList Names = DecodeNameList(Nul == std::string::npos ? Trailer : Trailer.substr(Nul + 1));
  if (Names.size() < std::size_t(SingleMapCountyNames)) {
    Error = Shown + " names " + std::to_string(Names.size()) +
            " counties after its map name (from byte " + std::to_string(MapBlockSize) +
            "); it needs " + std::to_string(SingleMapCountyNames) + ".";
    return false;
  }
  Names.resize(SingleMapCountyNames);
  Read.Block.assign(File.begin(), File.begin() + MapBlockSize);
  Read.CountyNames = std::move(Names);
  Map = std::move(Read);
  return true;
}

std::int64_t SnapshotStamp(const QDateTime& Local) {
  // Ms counts from the start of the epoch day: a moment two and a half days later gives Ms
  // 216000000, so Stamp is 216000000 / 864 = 250000 with remainder 0.
  const std::int64_t Days = Local.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay();
  const std::int64_t Ms = Days * 86400000 + Local.time().msecsSinceStartOfDay();
  // Ms * 100000 / 86400000 = Ms / 864, rounded with halves to even.
  std::int64_t Stamp = Ms / 864, Rest = Ms % 864;
  // Division truncates toward zero, so before the epoch day a negative remainder is moved into
  // 0..863 and the quotient lowered by one, which makes Stamp the floor.
  if (Rest < 0) {
    Rest += 864;
    --Stamp;
  }
  // A remainder above 432 rounds up; exactly 432 rounds up only when Stamp is odd.
  if (Rest * 2 > 864 || (Rest * 2 == 864 && Stamp % 2 != 0)) ++Stamp;
  return Stamp;
}

std::string SnapshotPrefix(const std::string& MapName) {
  return SnapshotStart + SnapshotNamePart(MapName) + "_";
}

std::string SnapshotFileName(const std::string& MapName, std::int64_t Stamp) {
  return SnapshotPrefix(MapName) + std::to_string(Stamp) + SnapshotEnd;
}

std::optional<std::string> ChooseLatestSnapshot(const TStringList& Names,
                                                const std::string& MapName) {
  const std::string Prefix = SnapshotPrefix(MapName);
  std::optional<std::string> Choice;
  std::int64_t Best = 0;
  for (const std::string& Name : Names) {
    const std::int64_t Stamp = StampOf(Name, Prefix);
    // Strict > keeps the first of equal stamps, and because Best starts at 0, every name that
    // StampOf rejects is dropped.
    if (Stamp > Best) {
      Best = Stamp;
      Choice = Name;
    }
  }
  return Choice;
}

std::optional<std::string> FindLatestSnapshot(const std::string& Dir, const std::string& MapName) {
  TStringList Files;
  for (const std::string& Name : ListDirectory(Dir))
    if (FileExists(JoinPath(Dir, Name))) Files.push_back(Name);
  const std::optional<std::string> Choice = ChooseLatestSnapshot(Files, MapName);
  if (!Choice) return std::nullopt;
  return JoinPath(Dir, *Choice);
}
