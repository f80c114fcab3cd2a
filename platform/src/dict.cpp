#include "platform/dict.h"

#include "platform/littleendian.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dict {
namespace {

constexpr std::string_view kMissing = "***";
constexpr std::size_t kWorkArea = 512;
constexpr std::size_t kHeaderBytes = 12;

std::string& dictionaryPath()
{
    static std::string path;
    return path;
}

// Closes the file when the look-up leaves, on every path.
class ReadOnlyFile {
public:
    // Opened without blocking, so a named pipe with no writer is refused at once
    // like every other name that is no regular file.
    explicit ReadOnlyFile(const char* path) : m_fd(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat st {};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ReadOnlyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Bytes read at offset, fewer at the end of the file or on an error.
    std::size_t readAt(uint64_t offset, uint8_t* into, std::size_t n) const
    {
        std::size_t done = 0;
        while (done < n) {
            ssize_t got = ::pread(m_fd, into + done, n - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    int m_fd;
};

uint32_t entryAt(const uint8_t* p)
{
    return fromLittleEndian<uint32_t>(p);
}

// Copies text and its terminator into buffer, cut to size - 1 bytes so even a
// "***" answer never runs past a small buffer; size is at least 2 here.
int16_t put(char* buffer, int16_t size, std::string_view text)
{
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}

// The second NUL-terminated string of the record bytes; it ends at its NUL or at
// the end of the bytes read.
std::string_view secondString(const uint8_t* bytes, std::size_t n)
{
    std::string_view record(reinterpret_cast<const char*>(bytes), n);
    std::size_t firstEnd = record.find('\0');
    if (firstEnd == std::string_view::npos)
        return {};
    std::string_view rest = record.substr(firstEnd + 1);
    return rest.substr(0, rest.find('\0'));
}

} // namespace

uint16_t SetLangFile(const char* path)
{
    if (!path || std::strlen(path) >= PATH_MAX)
        return 0;
    ReadOnlyFile file(path);
    if (!file.isOpen())
        return 0;
    uint8_t header[kHeaderBytes];
    std::size_t got = file.readAt(0, header, sizeof header);
    dictionaryPath() = path;
    return static_cast<uint16_t>(got);
}

// The look-up: table entries id+1 and id+2 give the record's start and end; the
// record is read through a 512-byte work area and cut to the caller's size - 1, so
// a long first string can leave no room for the text.
int16_t GetMessageString(int16_t id, char* buffer, int16_t size)
{
    if (!buffer)
        return 0;
    if (size < 2) {
        if (size == 1)
            buffer[0] = '\0';
        return 0;
    }
    // A missing phrase is one outcome whatever the cause: "***" and its length.
    if (dictionaryPath().empty() || id < kFirstPhrase || id > kLastPhrase)
        return put(buffer, size, kMissing);
    ReadOnlyFile file(dictionaryPath().c_str());
    if (!file.isOpen())
        return put(buffer, size, kMissing);
    uint8_t entries[kHeaderBytes];
    if (file.readAt(4u * static_cast<uint64_t>(id), entries, sizeof entries) < sizeof entries)
        return put(buffer, size, kMissing);
    int64_t start = entryAt(entries + 4);
    int64_t n = static_cast<int64_t>(entryAt(entries + 8)) - start;
    if (n <= 0)
        return put(buffer, size, kMissing);
    if (n >= size)
        n = size - 1;
    n = std::min<int64_t>(n, kWorkArea);
    uint8_t work[kWorkArea];
    std::size_t got = file.readAt(static_cast<uint64_t>(start), work, static_cast<std::size_t>(n));
    std::string_view text = secondString(work, got);
    return put(buffer, size, text.empty() ? kMissing : text);
}

std::string phraseText(int id)
{
    if (id < kFirstPhrase || id > kLastPhrase)
        return std::string(kMissing);
    char buffer[kWorkArea];
    GetMessageString(static_cast<int16_t>(id), buffer, static_cast<int16_t>(sizeof buffer));
    return std::string(buffer);
}

void resetForTests()
{
    dictionaryPath().clear();
}

} // namespace platform::dict
