#pragma once
// Whole-file reads with a size bound, and the one way the suite saves a file:
// a temporary file of a unique name beside the target, written whole, synced,
// renamed over the target and the folder synced, so a failed or interrupted
// save leaves the old file whole and no temporary file behind.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::files {

constexpr std::size_t kDefaultReadLimit = 256u * 1024u * 1024u;

// nullopt when the file cannot be read, is no regular file (a named pipe, a
// device, a folder) or is larger than limit. Never blocks on a pipe.
std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& file, std::size_t limit = kDefaultReadLimit);
std::optional<std::string> readText(const std::filesystem::path& file, std::size_t limit = kDefaultReadLimit);

// False when the save failed; the target is then as it was and the temporary
// file is gone. error, when given, names the file and the system's reason
// ("cannot write /x/a.NLF: No space left on device"). Temporary files that a
// killed save left beside the target are removed by the next save of that target.
[[nodiscard]] bool writeAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);
[[nodiscard]] bool writeAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// The whole of from saved as to through writeAtomic; false (to as it was) when
// from cannot be read or to cannot be written.
[[nodiscard]] bool copyAtomic(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);

// Many saves in one run (the hundreds of pages a catalogue sort writes), each
// as safe as writeAtomic: the new contents go to a temporary beside the
// target, are synced, and only then renamed over it, so after a crash at any
// moment every target is either as it was or wholly new, never torn. What a
// batch saves: its temporaries are synced together (a few journal commits
// for all of them, not one each), each folder is synced once per flush, not
// after every file, and swept of the temporaries of killed saves of the
// batch's targets once per flush.
// A target shows its new contents from the next flush on: commit(), the
// moment kFlushEvery saves are waiting, or the batch's end. Until then it
// reads as it was. A batch dropped without commit() still places, syncs and
// sweeps everything it was given; only commit() says whether all of it went.
// Not for use from several threads at once.
class AtomicBatch {
public:
    static constexpr std::size_t kFlushEvery = 128; // bounds the descriptors held open

    AtomicBatch() = default;
    ~AtomicBatch();
    AtomicBatch(const AtomicBatch&) = delete;
    AtomicBatch& operator=(const AtomicBatch&) = delete;

    // False (error as writeAtomic's, the target as it was) when the temporary
    // cannot be made or written; a later failure to sync or place it is told by commit().
    [[nodiscard]] bool write(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);
    [[nodiscard]] bool write(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);
    [[nodiscard]] bool copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
    // Every waiting save placed and its folder synced. False when any save of
    // the batch since the last commit failed (that target as it was); error
    // names the first. The batch can be used again after it.
    [[nodiscard]] bool commit(std::string* error = nullptr);

private:
    struct Waiting {
        std::filesystem::path file;
        std::string temporary;
        int fd;
    };
    void flush();
    void fail(const std::string& what);

    std::vector<Waiting> m_waiting;
    std::string m_firstError;
    bool m_failed = false;
};

// The steps of a save, for tests that make one fail where the system would.
enum class SaveStep { Create, Write, Sync, Rename };
// Called before each step: a non-zero errno makes that step fail with it (a
// Write step then writes half its bytes first, as a full disk does). Null
// removes the hook. For tests only; not thread-safe.
void setSaveFaultHook(std::function<int(SaveStep)> hook);

// The hook for the lifetime of the object, however a test ends.
class ScopedSaveFault {
public:
    explicit ScopedSaveFault(std::function<int(SaveStep)> hook) { setSaveFaultHook(std::move(hook)); }
    ~ScopedSaveFault() { setSaveFaultHook(nullptr); }
    ScopedSaveFault(const ScopedSaveFault&) = delete;
    ScopedSaveFault& operator=(const ScopedSaveFault&) = delete;
};

} // namespace platform::files
