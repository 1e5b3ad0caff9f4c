#pragma once
// Several game files that belong together (the maps data file, the language
// file and an ext file of one import), written all or, as far as the disk
// allows, none: a map record must never sit on disk beside the old map's ext
// block.

#include <string>
#include <vector>

#include "U_maptypes.h"

struct TFileWrite {
  std::string Path;
  const TStream* Data = nullptr;
};

// Writes the files in order, each through the atomic writer. When one fails,
// the files written before it get back the bytes they held (a file that did
// not exist is removed again) and Error names the failed file and says whether
// the others were put back. A file that exists but cannot be read first is
// refused before anything is written, since it could not be put back.
bool WriteFilesTogether(const std::vector<TFileWrite>& Files, std::string& Error);
