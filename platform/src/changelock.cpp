#include "platform/changelock.h"

#include "platform/ini.h"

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

bool changeIniFile(const std::filesystem::path& file, const std::function<void(ini::Editor&)>& change)
{
    ChangeLock lock(file);
    std::optional<ini::Editor> edit = ini::Editor::open(file);
    if (!edit)
        return false;
    change(*edit);
    return edit->save();
}

} // namespace platform
