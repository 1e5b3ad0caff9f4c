/*
 * Helpers for the map model's tests: setup and teardown of the global model, empty map and ext
 * file images, language file images with little-endian offset tables, writing files, and taking a
 * copy of the model state for comparison.
 */
#include "MapModelFixture.h"

#include <QtEndian>

#include <filesystem>

#include "FileIO.h"
#include "Random.h"
#include "U_df.h"

void MapModelTest::SetUp() {
  InitMapData();
  // A fixed seed makes random choices repeat from run to run.
  RandSeed(12345);
}

void MapModelTest::TearDown() { DoneMapData(); }

void MakeEmptyMapset(int Slots) {
  MapsStream.assign(std::size_t(Slots) * MapRecordSize, 0);
  for (int N = 1; N <= ExtFileCount; ++N) {
    ExtStreams[N].assign(ExtFileSize, 0);
    // Header byte i of ext file N is (N * 16 + i) cut to a byte, e.g. file 2, byte 3 is 35.
    for (int i = 0; i < ExtHeaderSize; ++i) ExtStreams[N][i] = std::uint8_t(N * 16 + i);
  }
}

TStream BuildLangFile(const std::map<int, std::string>& Texts) {
  TStream Lang(LangMinSize, 0);
  const std::string Magic = "ZMLNG";
  std::copy(Magic.begin(), Magic.end(), Lang.begin());
  for (int n = 0; n < LangEntryCount; ++n) {
    // The offset is written before the text is appended, so each entry starts where the previous
    // one ended.
    SetLangOffset(Lang, n, std::int32_t(Lang.size()));
    const auto Given = Texts.find(n);
    // A given text is copied as it stands, so it ends in NUL only when the caller includes one.
    const std::string Text =
        Given != Texts.end() ? Given->second : "e" + std::to_string(n) + std::string(1, '\0');
    Lang.insert(Lang.end(), Text.begin(), Text.end());
  }
  return Lang;
}

std::int32_t LangOffset(const TStream& Lang, int Entry) {
  // The offset table starts at LangHeaderSize with four little-endian bytes per entry.
  return qFromLittleEndian<std::int32_t>(Lang.data() + LangHeaderSize + 4 * Entry);
}

void SetLangOffset(TStream& Lang, int Entry, std::int32_t Value) {
  qToLittleEndian<std::int32_t>(Value, Lang.data() + LangHeaderSize + 4 * Entry);
}

void WriteTestFile(const std::string& Path, const TStream& Data) {
  std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
  std::string Error;
  // A failed ASSERT returns from this function only; the caller goes on.
  ASSERT_TRUE(WriteFileAtomic(Path, Data, &Error)) << Error;
}

TStream Filled(std::size_t Size, std::uint8_t Byte) { return TStream(Size, Byte); }

TModelState ModelState() {
  return {MapCells, ExtCellValues, ExtDomainMap, MapsStream, ExtStreams, ExtDirty, TraderListDirty, MapBitmap};
}
