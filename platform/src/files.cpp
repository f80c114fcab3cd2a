#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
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

} // namespace

std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& file, std::size_t limit)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > limit)
        return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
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
    bool ok = (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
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
    return writeAtomic(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
}

} // namespace platform::files
