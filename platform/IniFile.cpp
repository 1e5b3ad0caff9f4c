/*
 * Loads a settings file into a list of sections, each a list of lines that keep their raw text, so
 * lines that are never written come back unchanged. The constructor splits the text on '\n', drops
 * a trailing '\r', and starts a new section at each bracketed header; lines before the first
 * header go into a leading unnamed section. Reads and writes all locate keys through FindKey.
 * WriteString rewrites a found line's raw text or inserts a new line. UpdateFile joins every raw
 * line with the detected line ending, and refuses when an existing file could not be loaded.
 */
#include "IniFile.h"

#include "FileIO.h"
#include "Text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {
std::string Trim(const std::string& s)
{
    // Only space and tab count as blanks here; any other whitespace stays part of names and
    // values.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// "[name]" -> name; false for any other line.
bool SectionHeader(const std::string& line, std::string& name)
{
    const std::string t = Trim(line);
    // A bare "[]" passes with an empty name, and FindKey then skips that section as it skips the
    // leading block.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return false;
    name = Trim(t.substr(1, t.size() - 2));
    return true;
}
} // namespace

TIniFile::TIniFile(std::string path) : Path(std::move(path))
{
    // The leading unnamed section exists even for an empty or missing file, so Sections.back()
    // below always has a target.
    Sections.push_back(Section{});
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(Path, bytes, &error)) {
        // A missing file is a first start; one that exists but cannot be read must not be written over.
        std::error_code ec;
        // With an error_code, exists() gives false when it cannot tell, so such a file is treated
        // as missing and may be written later.
        if (std::filesystem::exists(std::filesystem::path(Path), ec))
            LoadError = error;
        return;
    }
    const std::string text(bytes.begin(), bytes.end());
    // "\r\n" stays unless the file has a '\n' and no "\r\n" at all; mixed endings and a single
    // unbroken line keep CRLF.
    if (text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos)
        Eol = "\n";

    std::size_t pos = 0;
    // Text ending in '\n' yields no extra empty line: for "a=1\n", pos becomes 4 == size after the
    // first line.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        pos = end + 1;

        Line line;
        line.raw = raw;
        std::string name;
        if (SectionHeader(raw, name)) {
            Sections.push_back(Section{name, {line}});
            continue;
        }
        const std::string t = Trim(raw);
        // The '=' is found in the untrimmed line, and both sides are trimmed: "  Width = 640 "
        // gives key "Width", value "640".
        const std::size_t eq = raw.find('=');
        // Lines starting with ';' or '#' after blanks stay plain lines even when they contain '='.
        if (!t.empty() && t[0] != ';' && t[0] != '#' && eq != std::string::npos) {
            line.isKey = true;
            line.key = Trim(raw.substr(0, eq));
            line.value = Trim(raw.substr(eq + 1));
        }
        Sections.back().lines.push_back(line);
    }
}

// Sections of the same name are searched in file order, and the first matching key wins.
const TIniFile::Line* TIniFile::FindKey(const std::string& section, const std::string& key) const
{
    for (const Section& s : Sections) {
        if (s.name.empty() || !SameNameIgnoringCase(s.name, section))
            continue;
        for (const Line& l : s.lines)
            if (l.isKey && SameNameIgnoringCase(l.key, key))
                return &l;
    }
    return nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    const Line* l = FindKey(section, key);
    return l ? l->value : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    Line* line = const_cast<Line*>(FindKey(section, key));
    if (line) {
        line->value = value;
        // The line is rebuilt from the key as spelled in the file, so its spacing is lost: "Width
        // = 640" set to 800 becomes "Width=800".
        line->raw = line->key + "=" + value;
        return;
    }
    Line added;
    added.isKey = true;
    added.key = key;
    added.value = value;
    added.raw = key + "=" + value;
    // A new key goes into the first section with a matching name, since the loop returns there.
    for (Section& s : Sections) {
        if (s.name.empty() || !SameNameIgnoringCase(s.name, section))
            continue;
        // After the section's last non-blank line, so blank separators stay between sections.
        auto at = s.lines.end();
        // Stopping at begin() + 1 keeps the insert after the header. For [header, "a=1", "", ""]
        // the iterator steps back over both blanks and inserts at index 2.
        while (at != s.lines.begin() + 1 && Trim((at - 1)->raw).empty())
            --at;
        s.lines.insert(at, added);
        return;
    }
    // A missing section is appended at the end with its name spelled as the caller gave it and no
    // blank line before it.
    Line header;
    header.raw = "[" + section + "]";
    Sections.push_back(Section{section, {header, added}});
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    const Line* l = FindKey(section, key);
    if (!l || l->value.empty())
        return def;
    std::string s = l->value;
    bool negative = false;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    int base = 10;
    if (!s.empty() && s[0] == '$') {
        base = 16;
        s.erase(0, 1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.erase(0, 2);
    }
    // Requiring a hex digit here rejects a bare sign or prefix, and stops strtoll from skipping
    // blanks or taking a second sign, as in "- 5" or "--5".
    if (s.empty() || !std::isxdigit(static_cast<unsigned char>(s[0])))
        return def;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, base);
    // Trailing text such as "12px" gives def, and so does a value beyond long long, which sets
    // errno.
    if (errno != 0 || *end != '\0')
        return def;
    // v is never negative here, so negating cannot overflow. "-$80000000" gives v = 2147483648 and
    // then INT_MIN, which is accepted; "$80000000" exceeds INT_MAX and gives def.
    const long long signedValue = negative ? -v : v;
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return def;
    return int(signedValue);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    // Always written in decimal, so a value read from "$FF" is written back as "255".
    WriteString(section, key, std::to_string(value));
}

bool TIniFile::SectionExists(const std::string& section) const
{
    return std::any_of(Sections.begin(), Sections.end(),
                       [&](const Section& s) { return !s.name.empty() && SameNameIgnoringCase(s.name, section); });
}

bool TIniFile::UpdateFile(std::string* error)
{
    if (!LoadError.empty()) {
        if (error)
            *error = LoadError + " The settings were not written over it.";
        return false;
    }
    std::string text;
    // Every line, the last included, gets Eol, so the written file ends with a line break even
    // when the one read did not.
    for (const Section& s : Sections)
        for (const Line& l : s.lines)
            text += l.raw + Eol;
    return WriteFileAtomic(Path, text, error);
}
