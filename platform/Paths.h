#pragma once

#include <string>
#include <vector>

// File names come from a case-insensitive file system: every lookup goes through ResolvePath.
// Paths are UTF-8, joined with '/'.

// dir + "/" + relative ("PL8/map01.pl8", '/' or '\\' separated), each component replaced by the
// name of an existing entry that matches it without regard to ASCII case (an exact match wins);
// components from the first one that does not exist on are kept as given.
std::string ResolvePath(const std::string& dir, const std::string& relative);

bool FileExists(const std::string& path);      // a regular file (or a link to one)
bool DirectoryExists(const std::string& path); // a directory (or a link to one)
// a + "/" + b; an empty side gives the other; a trailing '/' of a is not doubled.
std::string JoinPath(const std::string& a, const std::string& b);
// Directory of the running executable, without a trailing '/'.
std::string ProgramDirectory();
// Replaces ProgramDirectory() in tests; an empty string restores the real one.
void SetProgramDirectoryForTests(const std::string& dir);
// Names of the entries of dir, sorted; empty when dir cannot be read.
std::vector<std::string> ListDirectory(const std::string& dir);
// Creates dir and missing parents; true when it exists as a directory afterwards.
bool CreateDirectoryPath(const std::string& path);
// A plain name for inside one directory: non-empty, no '/', '\\' or ':', not "." or "..",
// no control characters.
bool IsBareFileName(const std::string& name);
