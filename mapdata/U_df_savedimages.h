#pragma once
// A copy of the mapset's file images (maps data file, ext files, language file), taken when a
// mapset is loaded or saved, so that the editor can tell later whether anything would be lost.
// Every edit writes into these images at once (the cell writers, the name lists, the ext tools),
// so a byte comparison catches each change without a mark kept in every command.

#include <array>

#include "U_maptypes.h"

struct TMapsetImageCopy {
  TStream Maps;
  std::array<TStream, 16> Ext;  // [1..15]
  TStream Lang;
};

// MapsStream, ExtStreams and LangStream as they stand.
TMapsetImageCopy CopyMapsetImages();
// MapsStream, ExtStreams and LangStream equal Copy byte for byte.
bool MapsetImagesEqual(const TMapsetImageCopy& Copy);
