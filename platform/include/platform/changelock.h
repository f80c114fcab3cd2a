#pragma once
// One change at a time to a file that the programs of several users change by
// reading it whole, changing it and writing it back (the registers of who is
// connected, the users file): a lock file beside it, "<file>.lock", held for
// the change. The lock is waited for a short while; a lock left by a program
// that died (its process gone, or older than the stale time) is taken over.
// When the lock cannot be had in time the change goes ahead without it, as it
// always did, rather than be lost: locked() tells.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

class QLockFile;

namespace platform {

namespace ini {
class Editor;
}

class ChangeLock {
public:
    explicit ChangeLock(const std::filesystem::path& file,
                        std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    bool locked() const { return m_locked; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
};

// One change of an INI file that several programs change (a register, a list):
// made under the file's change lock and saved once. False when the file could
// not be read or the change not saved (the file then stays as it was).
bool changeIniFile(const std::filesystem::path& file, const std::function<void(ini::Editor&)>& change);

} // namespace platform
