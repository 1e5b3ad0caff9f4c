#pragma once
// Fixture of the map model's tests and the small hand-built file images they use.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <map>
#include <string>

#include "U_maptypes.h"

// Runs InitMapData before and DoneMapData after each test; seeds the generator.
class MapModelTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

// MapsStream := Slots zero records; ExtStreams[1..15] := empty ext files whose
// header bytes are (N * 16 + i) & 255, so each file's header is its own.
void MakeEmptyMapset(int Slots);

// A language file image: header "ZMLNG", then 320 entries laid out in order from
// byte 1292; entry n is Texts[n] when given (with its final NUL), else "e<n>" NUL.
TStream BuildLangFile(const std::map<int, std::string>& Texts);
std::int32_t LangOffset(const TStream& Lang, int Entry);
void SetLangOffset(TStream& Lang, int Entry, std::int32_t Value);

// Writes Data to Path, creating missing folders; fails the test on error.
void WriteTestFile(const std::string& Path, const TStream& Data);
TStream Filled(std::size_t Size, std::uint8_t Byte);

// Everything an edit may change: the planes, their memory copies, the file images with their
// change marks, the trader marks and the map picture.
struct TModelState {
  TMapCells Cells;
  TCellPlane Values, Domains;
  TStream Maps;
  std::array<TStream, 16> Ext;
  std::array<bool, 16> Dirty;
  std::array<bool, 7> TraderDirty;
  QImage Bitmap;
};
TModelState ModelState();
