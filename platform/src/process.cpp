/*
 * Starts child programs and follows them without blocking, and opens documents or addresses
 * through the desktop. A ChildProcess starts one program; isRunning polls it and stores its exit
 * code, and waitForExit repeats that poll while it keeps the Qt event loop served. An object
 * destroyed before its program is known to have ended hands the pid to a shared list, which the
 * next start of any ChildProcess clears of ended programs.
 */
#include "platform/process.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// Programs whose objects went while they still ran. They stay our children, so
// they are reaped here when they end, and leave no zombie behind.
std::vector<pid_t>& orphans()
{
    static std::vector<pid_t> pids;
    return pids;
}

void reapOrphans()
{
    auto& pids = orphans();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        // Zero means the child still runs and stays listed. A pid means it was just reaped and -1
        // that there is nothing to wait for, so both are dropped.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

int statusToExitCode(int status)
{
    // A program ended by a signal has no exit code of its own and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool looksLikeAddress(const std::string& s)
{
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:", "file://"}) {
        if (s.rfind(scheme, 0) == 0)
            return true;
    }
    return false;
}

} // namespace

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_exitCode)
        orphans().push_back(static_cast<pid_t>(m_pid));
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder)
{
    reapOrphans();
    // The pid is kept after the program ends, so a second start is refused even then; a failed
    // start leaves it unset and may be tried again.
    if (m_pid > 0) {
        m_error = "already started";
        return false;
    }
    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    // The argument pointers point into strings, so that vector must be complete before they are
    // taken and must outlive the spawn call.
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not read.
    if (rc != 0) {
        m_error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    m_pid = pid;
    return true;
}

bool ChildProcess::isRunning()
{
    if (m_pid <= 0 || m_exitCode)
        return false;
    int status = 0;
    pid_t r = ::waitpid(static_cast<pid_t>(m_pid), &status, WNOHANG);
    if (r == 0)
        return true;
    // A successful waitpid reaps the child and its pid may be used again, so the stored exit code
    // keeps later calls from waiting on it.
    m_exitCode = r > 0 ? statusToExitCode(status) : -1;
    return false;
}

bool ChildProcess::waitForExit(int timeoutMs, int pollMs)
{
    using Clock = std::chrono::steady_clock;
    // A negative timeout waits without limit, as the deadline is then not consulted; zero polls
    // once.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (isRunning()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timeoutMs >= 0 && Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs > 0 ? pollMs : 1));
    }
    // False here means that no program was ever started.
    return m_pid > 0;
}

bool openDocument(const std::string& pathOrUrl)
{
    if (pathOrUrl.empty())
        return false;
    // A local path is made absolute against the current folder, since a file URL has no notion of
    // a relative one.
    QUrl url = looksLikeAddress(pathOrUrl)
        ? QUrl(QString::fromUtf8(pathOrUrl))
        : QUrl::fromLocalFile(QFileInfo(QFile::decodeName(pathOrUrl.c_str())).absoluteFilePath());
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace platform
