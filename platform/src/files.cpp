#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

void setError(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Up to size bytes, fewer when the file shrank meanwhile.
std::optional<std::vector<uint8_t>> readUpTo(int fd, std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& file, std::size_t limit)
{
    // Opened without blocking and checked before any read: a named pipe with no
    // writer, a device or a folder is no file, and must not stop the program.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<std::vector<uint8_t>> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= limit)
        bytes = readUpTo(fd, static_cast<std::size_t>(st.st_size));
    ::close(fd);
    return bytes;
}

std::optional<std::string> readText(const std::filesystem::path& file, std::size_t limit)
{
    auto bytes = readAll(file, limit);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool writeAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error)
{
    // The temporary file sits beside the target so the rename stays on one file system.
    std::string tmp = file.string() + ".tmp" + std::to_string(::getpid());
    // A replaced file keeps its mode, so a private settings file stays private.
    struct stat old {};
    bool replacing = ::stat(file.c_str(), &old) == 0;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0644);
    if (fd < 0) {
        setError(error, "cannot create " + tmp);
        return false;
    }
    bool ok = (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes.data(), bytes.size()) &&
        ::fsync(fd) == 0;
    if (!ok)
        setError(error, "cannot write " + tmp);
    if (::close(fd) != 0 && ok) {
        setError(error, "cannot close " + tmp);
        ok = false;
    }
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
        setError(error, "cannot replace " + file.string());
        ok = false;
    }
    if (!ok)
        ::unlink(tmp.c_str());
    return ok;
}

bool writeAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error)
{
    return writeAtomic(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                       error);
}

} // namespace platform::files
