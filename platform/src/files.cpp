#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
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

std::function<int(SaveStep)>& faultHook()
{
    static std::function<int(SaveStep)> hook;
    return hook;
}

// True, with errno set, when a test has the step fail.
bool injected(SaveStep step)
{
    if (!faultHook())
        return false;
    const int code = faultHook()(step);
    if (code == 0)
        return false;
    errno = code;
    return true;
}

bool writeAll(int fd, const uint8_t* data, std::size_t size)
{
    if (faultHook()) {
        const int code = faultHook()(SaveStep::Write);
        if (code != 0) {
            // A full disk takes part of the data before it refuses the rest.
            (void)!::write(fd, data, size / 2);
            errno = code;
            return false;
        }
    }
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

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    const auto parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// "<name>.tmp<pid>." starts every temporary file of a save of name, so a later
// save can tell which process left one behind.
std::string temporaryPrefix(const std::filesystem::path& file, long pid)
{
    return file.filename().string() + ".tmp" + std::to_string(pid) + ".";
}

// A new file of a name no other save uses (O_EXCL: never an existing file, nor
// a link planted in its place); -1 with errno when none can be made.
int createTemporary(const std::filesystem::path& file, mode_t mode, std::string& tmp)
{
    if (injected(SaveStep::Create))
        return -1;
    static std::atomic<unsigned> counter{0};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::string base = (folderOf(file) / temporaryPrefix(file, ::getpid())).string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t seed = static_cast<uint64_t>(now.tv_nsec) * 2654435761u + counter.fetch_add(1) * 40503u;
        std::string suffix(6, '0');
        for (char& c : suffix) {
            c = digits[seed % 36];
            seed /= 36;
        }
        tmp = base + suffix;
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the rename itself durable; a folder that cannot be synced (some file
// systems refuse) still holds the renamed file, so this is no failure of the save.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

// Removes the temporary files of earlier saves of this target whose process
// has ended (killed between writing and renaming); a live one is left alone.
void removeLeftTemporaries(const std::filesystem::path& file)
{
    const std::string name = file.filename().string() + ".tmp";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() <= name.size() + 8 || entry.compare(0, name.size(), name) != 0)
            continue;
        const std::size_t dot = entry.find('.', name.size());
        if (dot == std::string::npos || entry.size() != dot + 7 || dot == name.size())
            continue;
        long pid = 0;
        const auto parsed = std::from_chars(entry.data() + name.size(), entry.data() + dot, pid);
        if (parsed.ec != std::errc() || parsed.ptr != entry.data() + dot || pid <= 0)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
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
    // A replaced file keeps its mode, so a private settings file stays private.
    struct stat old {};
    const bool replacing = ::stat(file.c_str(), &old) == 0;
    std::string tmp;
    int fd = createTemporary(file, replacing ? 0600 : 0644, tmp);
    if (fd < 0) {
        setError(error, "cannot create a file in " + folderOf(file).string());
        return false;
    }
    bool ok = true;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
        setError(error, "cannot create a file in " + folderOf(file).string());
        ok = false;
    }
    if (ok && !writeAll(fd, bytes.data(), bytes.size())) {
        setError(error, "cannot write " + file.string());
        ok = false;
    }
    if (ok && (injected(SaveStep::Sync) || ::fsync(fd) != 0)) {
        setError(error, "cannot write " + file.string());
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        setError(error, "cannot write " + file.string());
        ok = false;
    }
    if (ok && (injected(SaveStep::Rename) || std::rename(tmp.c_str(), file.c_str()) != 0)) {
        setError(error, "cannot replace " + file.string());
        ok = false;
    }
    if (!ok) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return false;
    }
    syncFolder(folderOf(file));
    removeLeftTemporaries(file);
    return true;
}

bool writeAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error)
{
    return writeAtomic(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                       error);
}

bool copyAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error)
{
    const auto bytes = readAll(from);
    if (!bytes) {
        if (error)
            *error = "cannot read " + from.string();
        return false;
    }
    return writeAtomic(to, std::span<const uint8_t>(*bytes), error);
}

void setSaveFaultHook(std::function<int(SaveStep)> hook)
{
    faultHook() = std::move(hook);
}

} // namespace platform::files
