/*
 * Writes a set of files all or none. It first reads every target's current bytes, or notes that
 * the target does not exist, and only then writes each file atomically in order. When one write
 * fails, PutBack restores the files already written, newest first, and collects any faults it
 * meets while doing so.
 */
#include "FileSetWriter.h"

#include <filesystem>
#include <optional>

#include "FileIO.h"
#include "Paths.h"

namespace {

// What a target held before: nullopt when it was no file.
struct TOldContent {
  std::string Path;
  std::optional<TStream> Data;
};

// Puts the first Count targets back; empty on success, else the faults.
std::string PutBack(const std::vector<TOldContent>& Old, std::size_t Count) {
  std::string Faults;
  // Counts i down from Count - 1 to 0. With Count 0 the body never runs and the result is empty.
  for (std::size_t i = Count; i-- > 0;) {
    std::string Error;
    if (Old[i].Data) {
      if (!WriteFileAtomic(Old[i].Path, *Old[i].Data, &Error)) Faults += " " + Error;
    } else {
      std::error_code Code;
      std::filesystem::remove(Old[i].Path, Code);
      if (Code) Faults += " \"" + Old[i].Path + "\" could not be removed: " + Code.message() + ".";
    }
  }
  return Faults;
}

}  // namespace

bool WriteFilesTogether(const std::vector<TFileWrite>& Files, std::string& Error) {
  std::vector<TOldContent> Old;
  for (const TFileWrite& File : Files) {
    TOldContent Content{File.Path, std::nullopt};
    if (FileExists(File.Path)) {
      TStream Data;
      std::string Fault;
      if (!ReadWholeFile(File.Path, Data, &Fault)) {
        Error = Fault + " It could not be put back after a failed write, so no file was written.";
        return false;
      }
      Content.Data = std::move(Data);
    }
    Old.push_back(std::move(Content));
  }
  for (std::size_t i = 0; i < Files.size(); ++i) {
    std::string Fault;
    if (WriteFileAtomic(Files[i].Path, *Files[i].Data, &Fault)) continue;
    // Only the i files before the failed one were written. If file 2 fails, files 1 and 0 are put
    // back.
    const std::string Faults = PutBack(Old, i);
    // An empty fault list means the put-back worked; with i == 0 nothing had been written at all.
    Error = Faults.empty()
                ? Fault + (i == 0 ? " No file was changed." : " The files written before it were put back.")
                : Fault + " The files written before it could not all be put back:" + Faults;
    return false;
  }
  return true;
}
