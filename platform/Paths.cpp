/*
 * Resolves relative names against the directories that actually exist, matching each component
 * without regard to case. All std::filesystem calls use error codes, so a query fails with an
 * empty or false result instead of throwing. ResolvePath splits the relative part on either slash.
 * It then asks MatchEntry, which reads ListDirectory, for each component in turn. After the first
 * component that has no match, the rest are joined as given without listing. ProgramDirectory
 * prefers the test override, then Qt's application directory, then the target of /proc/self/exe.
 */
#include "Paths.h"

#include "Text.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Empty means no override is set.
std::string g_programDirOverride;

// Empty components from doubled, leading or trailing separators are dropped: "\PL8//map01.pl8/"
// gives {"PL8", "map01.pl8"}, so a leading slash does not make the result absolute.
std::vector<std::string> SplitComponents(const std::string& relative)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : relative) {
        if (c == '/' || c == '\\') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

// The existing entry of dir that names component; component itself when there is none.
std::string MatchEntry(const std::string& dir, const std::string& component, bool& found)
{
    found = false;
    // "." and ".." count as found without listing, so matching continues past them.
    if (component == "." || component == "..") {
        found = true;
        return component;
    }
    std::string folded;
    // The listing is sorted, so among several case-folded matches the first in byte order is
    // taken. For "Map01.pl8" with entries "MAP01.PL8" and "map01.PL8", "MAP01.PL8" is chosen,
    // unless an exact match exists.
    for (const std::string& name : ListDirectory(dir)) {
        if (name == component) {
            found = true;
            return name;
        }
        if (folded.empty() && SameNameIgnoringCase(name, component))
            folded = name;
    }
    found = !folded.empty();
    return found ? folded : component;
}
} // namespace

std::string ResolvePath(const std::string& dir, const std::string& relative)
{
    std::string result = dir;
    bool searching = true;
    for (const std::string& part : SplitComponents(relative)) {
        std::string name = part;
        if (searching) {
            bool found = false;
            // An empty dir lists the current directory while the result stays relative.
            name = MatchEntry(result.empty() ? "." : result, part, found);
            // Below a component that does not exist nothing can match, so listing stops for the
            // rest.
            searching = found;
        }
        result = JoinPath(result, name);
    }
    return result;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    // Only a trailing '/' is recognised; a trailing '\' still gets a '/' added.
    return a.back() == '/' ? a + b : a + "/" + b;
}

std::string ProgramDirectory()
{
    if (!g_programDirOverride.empty())
        return g_programDirOverride;
    if (QCoreApplication::instance())
        return QStringToPath(QCoreApplication::applicationDirPath());
    std::error_code ec;
    // Used only before a QApplication exists; "." when the link cannot be read.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

void SetProgramDirectoryForTests(const std::string& dir)
{
    g_programDirOverride = dir;
}

std::vector<std::string> ListDirectory(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir), ec);
    // A directory that cannot be opened leaves names empty, and an error midway stops with the
    // names gathered so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool CreateDirectoryPath(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
    // The result comes from a fresh check, so an already existing directory counts as success and
    // a file in the way as failure.
    return DirectoryExists(path);
}

bool IsBareFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 names are accepted.
        return c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F;
    });
}
