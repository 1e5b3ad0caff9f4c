#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Whole-file reads and writes. Errors are one sentence naming the file and the fault.

// out is left untouched on failure.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string* error);

// Writes a temporary file beside path, flushes it to disk and renames it over path, so the
// target is either the old or the new file, never a part of one. An existing target keeps its
// permissions; a link is written through to the file it names. A target the user may not write
// (no write bit in its mode, which holds for root as well, or write access denied) is refused
// with an error saying "it is read-only". On failure the temporary is removed and the target is
// left as it was.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* error);
bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error);
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error);

// One file of a set that belongs together (a mapset, an import).
struct TFileWrite {
    std::string path;
    const std::vector<std::uint8_t>* data = nullptr;
};

// Writes files that belong together, all or none: every target is checked as WriteFileAtomic
// checks it and every file is written to a temporary beside its target; only when all are on disk
// are they renamed into place, in order. A failure at any step puts back every file already
// replaced (a file that did not exist is removed again), so the targets hold wholly the old or
// wholly the new files. *error then names the failed file and says what was put back.
bool WriteFilesTogether(const std::vector<TFileWrite>& files, std::string* error);

// Tests only: called with the index of each file just before it is renamed into place, so that a
// test can make that rename fail. An empty function removes the hook.
void SetBeforeRenameHookForTests(std::function<void(std::size_t)> hook);
