#include "platform/changelock.h"

#include <QLockFile>
#include <QString>

namespace platform {
namespace {

// No change holds its file for longer than this; a lock file older than it
// belongs to a program that stopped in the middle.
constexpr int kStaleAfterMs = 30000;

} // namespace

ChangeLock::ChangeLock(const std::filesystem::path& file, std::chrono::milliseconds wait)
    : m_lock(std::make_unique<QLockFile>(QString::fromStdString(file.string() + ".lock")))
{
    m_lock->setStaleLockTime(kStaleAfterMs);
    m_locked = m_lock->tryLock(static_cast<int>(wait.count()));
}

ChangeLock::~ChangeLock()
{
    if (m_locked)
        m_lock->unlock();
}

} // namespace platform
