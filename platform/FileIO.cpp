#include "FileIO.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

std::string Fault(int err)
{
    return std::strerror(err);
}

// Closes the descriptor and removes the temporary unless released.
struct TempFile {
    int fd = -1;
    std::string path;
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
    const std::string prefix = "Cannot write file \"" + path + "\": ";
    std::error_code ec;
    // Writing through a link replaces the file it names, not the link.
    fs::path target = fs::path(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path real = fs::canonical(target, ec);
        if (!ec)
            target = real;
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        SetError(error, prefix + (S_ISDIR(st.st_mode) ? "it is a directory." : "it is not a regular file."));
        return false;
    }
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";

    TempFile tmp;
    std::string templ = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    tmp.fd = ::mkstemp(templ.data());
    if (tmp.fd < 0) {
        SetError(error, prefix + Fault(errno) + ".");
        return false;
    }
    tmp.path = templ;

    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(tmp.fd, mode) != 0 || !WriteAll(tmp.fd, static_cast<const std::uint8_t*>(data), size)
        || ::fsync(tmp.fd) != 0) {
        SetError(error, prefix + Fault(errno) + ".");
        return false;
    }
    const int fd = tmp.fd;
    tmp.fd = -1;
    if (::close(fd) != 0) {
        SetError(error, prefix + Fault(errno) + ".");
        return false;
    }
    if (::rename(tmp.path.c_str(), target.c_str()) != 0) {
        SetError(error, prefix + Fault(errno) + ".");
        return false;
    }
    tmp.path.clear();
    // Make the rename itself durable; a failure here leaves the new file in place, so it is not reported.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& data, std::string* error)
{
    return WriteFileAtomic(path, data.data(), data.size(), error);
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error)
{
    return WriteFileAtomic(path, text.data(), text.size(), error);
}
