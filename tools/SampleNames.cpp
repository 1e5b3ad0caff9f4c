/*
 * Holds the text of the name parts file and writes it beside the programs only when none exists
 * there yet, creating the folder first.
 */
#include "SampleNames.h"

#include "FileIO.h"
#include "Paths.h"

std::string SampleNamePartsText() {
  // Three bracketed sections with one part per line and CRLF line ends.
  return "[Prefixes]\r\n"
         "Ash\r\nBrack\r\nCald\r\nDrum\r\nElm\r\nFarn\r\nGlen\r\nHollow\r\nNew;\r\nRed\r\n"
         "[Infixes]\r\n"
         "en\r\nor\r\nwy\r\n"
         "[Suffixes]\r\n"
         "barrow\r\nbury\r\ncombe\r\nfield\r\nhaven\r\nley\r\nmere\r\nstow\r\nton\r\nwick\r\n";
}

bool WriteSampleNameParts(const std::string& ProgramDir, std::string& Error) {
  if (!CreateDirectoryPath(ProgramDir)) {
    Error = "Cannot create the folder \"" + ProgramDir + "\".";
    return false;
  }
  const std::string Path = ResolvePath(ProgramDir, "names.txt");
  // A file of the user's own beside the programs is theirs to keep.
  if (FileExists(Path)) return true;
  // WriteFileAtomic receives Error and reports its own failure through it.
  return WriteFileAtomic(Path, SampleNamePartsText(), &Error);
}
