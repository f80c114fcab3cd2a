#include "platform/files.h"

#include "together.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

void setError(std::string* error, const std::string& what, int code)
{
    if (error)
        *error = what + ": " + std::strerror(code);
}

void setError(std::string* error, const std::string& what)
{
    setError(error, what, errno);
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

// The target's name when entry is a temporary of a save of it whose process
// has ended ("<name>.tmp<pid>.<6 characters>", see temporaryPrefix); empty
// otherwise. A temporary of a live process is no leftover.
std::string_view targetOfEndedSave(std::string_view entry)
{
    if (entry.size() < 13 || entry[entry.size() - 7] != '.')
        return {};
    const std::size_t pidEnd = entry.size() - 7;
    std::size_t pidStart = pidEnd;
    while (pidStart > 0 && entry[pidStart - 1] >= '0' && entry[pidStart - 1] <= '9')
        --pidStart;
    if (pidStart == pidEnd || pidStart < 5 || entry.substr(pidStart - 4, 4) != ".tmp")
        return {};
    long pid = 0;
    const auto parsed = std::from_chars(entry.data() + pidStart, entry.data() + pidEnd, pid);
    if (parsed.ec != std::errc() || parsed.ptr != entry.data() + pidEnd || pid <= 0)
        return {};
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
        return {};
    return entry.substr(0, pidStart - 4);
}

// Removes the temporary files that killed saves (between writing and
// renaming) of the named targets left in folder. Read with readdir and no
// path built per entry: this runs after every save, in folders of a thousand files.
void removeLeftTemporaries(const std::filesystem::path& folder, const std::set<std::string, std::less<>>& names)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view target = targetOfEndedSave(e->d_name);
        if (!target.empty() && names.contains(target))
            ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(dir);
}

void removeLeftTemporaries(const std::filesystem::path& file)
{
    removeLeftTemporaries(folderOf(file), {file.filename().string()});
}

// The temporary of a save of file, with the mode of the file it replaces (so
// a private settings file stays private); -1 with error set when it cannot be made.
int openTemporaryFor(const std::filesystem::path& file, std::string& tmp, std::string* error)
{
    struct stat old {};
    const bool replacing = ::stat(file.c_str(), &old) == 0;
    const int fd = createTemporary(file, replacing ? 0600 : 0644, tmp);
    if (fd < 0) {
        setError(error, "cannot create a file in " + folderOf(file).string());
        return -1;
    }
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
        setError(error, "cannot create a file in " + folderOf(file).string());
        const int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return -1;
    }
    return fd;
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
    std::string tmp;
    const int fd = openTemporaryFor(file, tmp, error);
    if (fd < 0)
        return false;
    bool ok = true;
    if (!writeAll(fd, bytes.data(), bytes.size())) {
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

AtomicBatch::~AtomicBatch()
{
    flush();
}

void AtomicBatch::fail(const std::string& what)
{
    if (!m_failed)
        m_firstError = what;
    m_failed = true;
}

bool AtomicBatch::write(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error)
{
    if (m_waiting.size() >= kFlushEvery)
        flush();
    std::string why, tmp;
    const int fd = openTemporaryFor(file, tmp, &why);
    if (fd >= 0 && !writeAll(fd, bytes.data(), bytes.size())) {
        setError(&why, "cannot write " + file.string());
        ::close(fd);
        ::unlink(tmp.c_str());
    } else if (fd >= 0) {
        m_waiting.push_back({file, std::move(tmp), fd});
        return true;
    }
    fail(why);
    if (error)
        *error = why;
    return false;
}

bool AtomicBatch::write(const std::filesystem::path& file, std::string_view bytes, std::string* error)
{
    return write(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
}

bool AtomicBatch::copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error)
{
    const auto bytes = readAll(from);
    if (!bytes) {
        fail("cannot read " + from.string());
        if (error)
            *error = "cannot read " + from.string();
        return false;
    }
    return write(to, std::span<const uint8_t>(*bytes), error);
}

void AtomicBatch::flush()
{
    if (m_waiting.empty())
        return;
    std::vector<int> fds, codes;
    for (const Waiting& w : m_waiting) {
        fds.push_back(w.fd);
        codes.push_back(injected(SaveStep::Sync) ? errno : 0); // the hook is called from this thread only
    }
    detail::forEachTogether(fds.size(), [&](std::size_t i) {
        if (codes[i] == 0 && ::fsync(fds[i]) != 0)
            codes[i] = errno;
    });
    // In the order given, so a target saved twice ends with its second contents.
    std::map<std::filesystem::path, std::set<std::string, std::less<>>> placed;
    for (std::size_t i = 0; i < m_waiting.size(); ++i) {
        const Waiting& w = m_waiting[i];
        std::string why;
        if (codes[i] != 0)
            setError(&why, "cannot write " + w.file.string(), codes[i]);
        if (::close(w.fd) != 0 && why.empty())
            setError(&why, "cannot write " + w.file.string());
        if (why.empty() && (injected(SaveStep::Rename) || std::rename(w.temporary.c_str(), w.file.c_str()) != 0))
            setError(&why, "cannot replace " + w.file.string());
        if (why.empty()) {
            placed[folderOf(w.file)].insert(w.file.filename().string());
        } else {
            ::unlink(w.temporary.c_str());
            fail(why);
        }
    }
    m_waiting.clear();
    for (const auto& [folder, names] : placed) {
        syncFolder(folder);
        removeLeftTemporaries(folder, names);
    }
}

bool AtomicBatch::commit(std::string* error)
{
    flush();
    const bool ok = !m_failed;
    if (!ok && error)
        *error = m_firstError;
    m_failed = false;
    m_firstError.clear();
    return ok;
}

void setSaveFaultHook(std::function<int(SaveStep)> hook)
{
    faultHook() = std::move(hook);
}

} // namespace platform::files
