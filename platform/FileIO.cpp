#include "FileIO.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::function<void(std::size_t)>& BeforeRenameHook()
{
    static std::function<void(std::size_t)> hook;
    return hook;
}

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

std::string Fault(int err)
{
    return std::strerror(err);
}

// Closes the descriptor and removes the file unless released (path cleared).
struct TempFile {
    int fd = -1;
    std::string path;
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

bool WriteAll(int fd, const std::uint8_t* p, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// What one file of a write is to hold.
struct Content {
    const std::string* path;
    const std::uint8_t* data;
    std::size_t size;
};

// One target of a write, checked, with its new content on disk until it is renamed into place
// and, while a later rename may still fail, the old file kept beside it.
struct Target {
    std::string given; // as the caller named it, for messages
    fs::path file;     // the file itself, also when given through a link
    bool existed = false;
    mode_t mode = 0;   // the old file's, or the default for a new one
    TempFile temp;
    TempFile old;
    bool replaced = false;
};

std::string Prefix(const Target& t)
{
    return "Cannot write file \"" + t.given + "\": ";
}

fs::path DirOf(const fs::path& file)
{
    const fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// A mode without any write bit is the user's read-only mark; root's rights do not override it.
bool IsReadOnly(const fs::path& file, mode_t mode)
{
    if ((mode & 0222) == 0)
        return true;
    return ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

bool Inspect(const std::string& path, Target& t, std::string& fault)
{
    t.given = path;
    t.file = fs::path(path);
    std::error_code ec;
    // Writing through a link replaces the file it names, not the link.
    if (fs::is_symlink(fs::symlink_status(t.file, ec))) {
        const fs::path real = fs::canonical(t.file, ec);
        if (!ec)
            t.file = real;
    }
    struct stat st {};
    t.existed = ::stat(t.file.c_str(), &st) == 0;
    if (t.existed && !S_ISREG(st.st_mode)) {
        fault = Prefix(t) + (S_ISDIR(st.st_mode) ? "it is a directory." : "it is not a regular file.");
        return false;
    }
    // The rename below would replace a protected file without a word; refuse it instead.
    if (t.existed && IsReadOnly(t.file, st.st_mode)) {
        fault = Prefix(t) + "it is read-only.";
        return false;
    }
    if (t.existed) {
        t.mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        t.mode = 0666 & ~mask;
    }
    return true;
}

// Writes the bytes into a new temporary beside file, with the mode, flushed to disk.
bool WriteTemp(const Target& t, const char* tag, const std::uint8_t* data, std::size_t size, TempFile& temp,
               std::string& fault)
{
    std::string templ = (DirOf(t.file) / ("." + t.file.filename().string() + tag + ".XXXXXX")).string();
    temp.fd = ::mkstemp(templ.data());
    if (temp.fd < 0) {
        fault = Prefix(t) + Fault(errno) + ".";
        return false;
    }
    temp.path = templ;
    if (::fchmod(temp.fd, t.mode) != 0 || !WriteAll(temp.fd, data, size) || ::fsync(temp.fd) != 0) {
        fault = Prefix(t) + Fault(errno) + ".";
        return false;
    }
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) {
        fault = Prefix(t) + Fault(errno) + ".";
        return false;
    }
    return true;
}

// Keeps the old file for a put-back: a hard link to it, or a copy where links are not supported.
bool KeepOld(Target& t, std::string& fault)
{
    std::string name = (DirOf(t.file) / ("." + t.file.filename().string() + ".old.XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        fault = Prefix(t) + Fault(errno) + ".";
        return false;
    }
    ::close(fd);
    // mkstemp only found a free name; the link takes it.
    if (::unlink(name.c_str()) == 0 && ::link(t.file.c_str(), name.c_str()) == 0) {
        t.old.path = name;
        return true;
    }
    const int linkErr = errno;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(t.file.string(), bytes, nullptr)) {
        fault = Prefix(t) + "its old content cannot be kept for a put-back: " + Fault(linkErr) + ".";
        return false;
    }
    return WriteTemp(t, ".old", bytes.data(), bytes.size(), t.old, fault);
}

bool Replace(Target& t, std::string& fault)
{
    if (::rename(t.temp.path.c_str(), t.file.c_str()) != 0) {
        fault = Prefix(t) + Fault(errno) + ".";
        return false;
    }
    t.temp.path.clear();
    t.replaced = true;
    return true;
}

// Puts the replaced targets back, last first. Returns what could not be put back, else empty; an
// old file that could not be put back stays on disk under its kept name.
std::string PutBack(std::vector<Target>& targets)
{
    std::string faults;
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
        if (!t->replaced)
            continue;
        const bool back = t->existed ? ::rename(t->old.path.c_str(), t->file.c_str()) == 0
                                     : ::unlink(t->file.c_str()) == 0;
        if (back) {
            t->old.path.clear();
            continue;
        }
        faults += " \"" + t->given + "\" (" + Fault(errno) + ")";
        if (t->existed) {
            faults += ", its old content is kept in \"" + t->old.path + "\"";
            t->old.path.clear();
        }
        faults += ".";
    }
    return faults;
}

// Makes the renames in a directory durable; a failure leaves the new files in place, so it is not
// reported.
void SyncDirectory(const fs::path& dir)
{
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool WriteAllOrNone(const std::vector<Content>& files, std::string* error)
{
    const bool several = files.size() > 1;
    const std::string unchanged = several ? " No file was changed." : "";
    std::vector<Target> targets(files.size());
    std::string fault;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!Inspect(*files[i].path, targets[i], fault)) {
            SetError(error, fault + unchanged);
            return false;
        }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!WriteTemp(targets[i], "", files[i].data, files[i].size, targets[i].temp, fault)) {
            SetError(error, fault + unchanged);
            return false;
        }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Nothing can fail after the last rename, so the last file needs no put-back copy.
        const bool last = i + 1 == targets.size();
        bool done = !targets[i].existed || last || KeepOld(targets[i], fault);
        if (done && BeforeRenameHook())
            BeforeRenameHook()(i);
        done = done && Replace(targets[i], fault);
        if (!done) {
            const std::string lost = PutBack(targets);
            if (i == 0)
                SetError(error, fault + unchanged);
            else if (lost.empty())
                SetError(error, fault + " The files replaced before it were put back.");
            else
                SetError(error, fault + " Not every file replaced before it could be put back:" + lost);
            return false;
        }
    }
    std::set<fs::path> dirs;
    for (const Target& t : targets)
        dirs.insert(DirOf(t.file));
    for (const fs::path& dir : dirs)
        SyncDirectory(dir);
    return true;
}
} // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "Cannot read file \"" + path + "\": " + Fault(errno) + ".");
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        SetError(error, "Cannot read file \"" + path + "\": " + Fault(err ? err : EINVAL) + ".");
        return false;
    }
    std::vector<std::uint8_t> data;
    data.reserve(std::size_t(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            SetError(error, "Cannot read file \"" + path + "\": " + Fault(err) + ".");
            return false;
        }
        if (n == 0)
            break;
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    out.swap(data);
    return true;
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    return WriteAllOrNone({{&path, static_cast<const std::uint8_t*>(data), size}}, error);
}

bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error)
{
    return WriteFileAtomic(path, data.data(), data.size(), error);
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error)
{
    return WriteFileAtomic(path, text.data(), text.size(), error);
}

bool WriteFilesTogether(const std::vector<TFileWrite>& files, std::string* error)
{
    std::vector<Content> contents;
    for (const TFileWrite& file : files) {
        if (!file.data) {
            SetError(error, "Cannot write file \"" + file.path + "\": no content was given. No file was changed.");
            return false;
        }
        contents.push_back({&file.path, file.data->data(), file.data->size()});
    }
    return WriteAllOrNone(contents, error);
}

void SetBeforeRenameHookForTests(std::function<void(std::size_t)> hook)
{
    BeforeRenameHook() = std::move(hook);
}
