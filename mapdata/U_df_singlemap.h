#pragma once
// The editor's single-map file and its snapshots. A single-map file is a map
// block (the slot's record and ext block, MapBlockSize bytes) followed by the
// name trailer: the map name, NUL, then the names of counties 0..16, each
// followed by NUL. There is no magic number or length field; the reader knows
// nothing but the fixed offsets, so it checks the whole file before it gives
// anything back. Used by the editor's file commands and by the importer.

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>

#include "U_maptypes.h"

// County names the trailer holds after the map name (counties 0..16).
constexpr int SingleMapCountyNames = 17;
constexpr const char* SingleMapExtension = "zmmap";

// A decoded single-map file.
struct TSingleMap {
  TStream Block;            // MapBlockSize bytes: record, then ext block
  std::string MapName;
  TStringList CountyNames;  // counties 0..16
};

// File := Block, the map name, NUL, then the county names as a name list
// (EncodeNameList: separated and ended by NUL, a name holding ";" or a double
// quote written quoted with its ";" as NUL). Names of any length are written.
// Refuses, leaving File alone, a Block that is not MapBlockSize bytes, a list
// that does not hold 17 names, or a name holding NUL.
bool EncodeSingleMap(const TStream& Block, const std::string& MapName,
                     const TStringList& CountyNames, TStream& File, std::string& Error);

// Reads a whole single-map file: the map name is the trailer's text before its
// first NUL (empty when it has none), the rest is read as a name list
// (DecodeNameList: NUL separates, quoted names are taken whole). A comma is
// part of a name. Refuses, leaving Map alone, a file shorter than MapBlockSize
// or a trailer with fewer than 17 county names; names after the 17th are
// ignored. FileName only names the file in Error.
bool DecodeSingleMap(const TStream& File, const std::string& FileName, TSingleMap& Map,
                     std::string& Error);

// ---- Snapshots ----

// The stamp of a snapshot taken at the local wall-clock time Local: days since
// 30 December 1899 with the time of day as fraction, times 100000, rounded
// (halves to even). One unit is 0.864 seconds.
std::int64_t SnapshotStamp(const QDateTime& Local);

// "Snap_" + map name + "_": the start of every snapshot name of a map. In the
// map name '_', '/', '\\', ':' and control characters become '_' and their two
// hex digits ("Isle_West" gives "Isle_5FWest", "Isle:West" "Isle_3AWest"), so no
// map name leads out of the folder and each map finds only its own snapshots.
std::string SnapshotPrefix(const std::string& MapName);
// SnapshotPrefix + stamp in decimal + ".zmmap".
std::string SnapshotFileName(const std::string& MapName, std::int64_t Stamp);

// Of the file names Names (in listing order), the snapshot of MapName with the
// greatest stamp: names that begin with the prefix literally and end in
// ".zmmap", whose text between is a signed 64-bit decimal number above 0. On
// equal stamps the first listed wins. nullopt when none qualifies.
std::optional<std::string> ChooseLatestSnapshot(const TStringList& Names,
                                                const std::string& MapName);
// ChooseLatestSnapshot over the regular files of Dir; the full path, or
// nullopt when there is none.
std::optional<std::string> FindLatestSnapshot(const std::string& Dir, const std::string& MapName);
