#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads and writes. Errors are one sentence naming the file and the fault.

// out is left untouched on failure.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string* error);

// Writes a temporary file beside path, flushes it to disk and renames it over path, so the
// target is either the old or the new file, never a part of one. An existing target keeps its
// permissions; a link is written through to the file it names. On failure the temporary is
// removed and the target is left as it was.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* error);
bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error);
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error);
