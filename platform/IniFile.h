#pragma once

#include <string>
#include <vector>

// The settings file held in memory: read whole at construction (a missing file is empty),
// changed in memory, written back whole by UpdateFile. Section and key names match without
// regard to ASCII case; every other line, and the order of all lines, is kept. A file that exists
// but cannot be read reads as empty and is never written over.
class TIniFile {
public:
    explicit TIniFile(std::string path);

    const std::string& FileName() const { return Path; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Decimal, or hexadecimal with "$" or "0x"; def when missing or not a number.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    void WriteInteger(const std::string& section, const std::string& key, int value);
    bool SectionExists(const std::string& section) const;

    // Writes the whole file through the atomic writer; false with a sentence in *error on failure.
    bool UpdateFile(std::string* error);

private:
    struct Line {
        std::string raw;   // the line as read, without its line break
        bool isKey = false;
        std::string key;   // trimmed, as spelled in the file
        std::string value; // trimmed
    };
    struct Section {
        std::string name;          // empty for the lines before the first section
        std::vector<Line> lines;   // header line first, except for the leading block
    };

    const Line* FindKey(const std::string& section, const std::string& key) const;

    std::string Path;
    std::string LoadError; // why an existing file could not be read
    std::string Eol = "\r\n";
    std::vector<Section> Sections;
};
