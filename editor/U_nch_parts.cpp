/*
 * Turns the text of the name parts file into three lists. SplitTextLines cuts the text into lines.
 * SortNameParts trims each line and switches section on a header line. It appends every other line
 * to the current section's list when the line passes the storability and length tests.
 */
#include "U_nch_parts.h"

namespace {
bool IsBlankOrControl(char c)
{
    // Every byte up to space counts as trimmable, including tab, CR, LF and NUL; the unsigned cast
    // keeps Latin-1 letters (0x80 and up) from being trimmed.
    return static_cast<unsigned char>(c) <= ' ';
}

// The name dialog refuses a name holding a double quote or a control character, so a part with
// one would only ever build names that OK turns down.
bool Storable(const std::string& Part)
{
    for (const char c : Part) {
        const unsigned char u = static_cast<unsigned char>(c);
        // DEL (0x7F) is a control character although it lies above space.
        if (c == '"' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

enum class Section { None, Prefixes, Infixes, Suffixes };

Section HeaderOf(const std::string& Trimmed)
{
    if (Trimmed == "[Prefixes]")
        return Section::Prefixes;
    if (Trimmed == "[Infixes]")
        return Section::Infixes;
    if (Trimmed == "[Suffixes]")
        return Section::Suffixes;
    return Section::None;
}
} // namespace

TStringList SplitTextLines(const std::string& Text)
{
    TStringList lines;
    std::string line;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // A CR followed by LF ends one line, not two, so "a\r\nb" gives "a" and "b", while
            // "a\n\nb" keeps an empty middle line.
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // A final line break adds no empty last line: "a\n" gives just "a".
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string TrimLine(const std::string& Line)
{
    std::size_t first = 0, last = Line.size();
    while (first < last && IsBlankOrControl(Line[first]))
        ++first;
    while (last > first && IsBlankOrControl(Line[last - 1]))
        --last;
    return Line.substr(first, last - first);
}

void SortNameParts(const TStringList& Lines, TNameParts& Parts)
{
    Section current = Section::None;
    for (const std::string& line : Lines) {
        const std::string trimmed = TrimLine(line);
        // Headers are matched after trimming, so " [Prefixes] " still switches section; a header
        // line is never stored as a part.
        if (const Section header = HeaderOf(trimmed); header != Section::None) {
            current = header;
            continue;
        }
        // Infixes are tested untrimmed because they are stored untrimmed; lines before the first
        // header reach the None case and are dropped.
        if (trimmed.empty() || !Storable(current == Section::Infixes ? line : trimmed))
            continue;
        switch (current) {
        case Section::None:
            break;
        case Section::Prefixes:
            // The limit counts the untrimmed line: "  Northwood" is 11 bytes and is dropped,
            // though it trims to 9.
            if (line.size() <= std::size_t(MaxNamePart))
                Parts.Prefixes.push_back(trimmed);
            break;
        case Section::Infixes:
            if (line.size() <= std::size_t(MaxInfixPart))
                Parts.Infixes.push_back(line);
            break;
        case Section::Suffixes:
            if (line.size() <= std::size_t(MaxNamePart))
                Parts.Suffixes.push_back(trimmed);
            break;
        }
    }
}
