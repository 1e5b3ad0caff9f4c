#pragma once
// The name parts file "names.txt": plain text lines sorted into prefixes, infixes and suffixes by
// the section headers "[Prefixes]", "[Infixes]" and "[Suffixes]".

#include <string>

#include "U_maptypes.h"

constexpr const char* NamePartsFileName = "names.txt";
constexpr int MaxNamePart = 10;  // prefix and suffix lines, counted before trimming
constexpr int MaxInfixPart = 3;  // infix lines, counted before trimming

struct TNameParts {
    TStringList Prefixes, Infixes, Suffixes;
};

// Lines split at CR LF, LF or CR, as a text file's lines.
TStringList SplitTextLines(const std::string& Text);
// Line without its leading and trailing blanks and control characters.
std::string TrimLine(const std::string& Line);
// Appends the entries of Lines to Parts: lines before the first header, empty lines, lines over
// the section's limit and parts still holding a double quote or a control character are
// skipped; prefixes and suffixes are kept trimmed, infixes as they stand (their blanks belong to
// the name).
void SortNameParts(const TStringList& Lines, TNameParts& Parts);
