#pragma once
// In place of CreateProcess, WaitForSingleObject and ShellExecute. A program is
// started with an argument vector and never through a shell, so no argument can
// change what is run. The started program outlives the object that started it;
// waiting polls the program while the caller's Qt events keep running.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
public:
    ChildProcess() = default;
    // Leaves the program running; it is reaped later if it ends first.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // program is a path, or a bare name looked up in PATH; each argument reaches
    // the program as given. workingFolder empty keeps ours. False (see error())
    // when it cannot be started; a started object cannot be started again.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingFolder = {});

    // Polls without blocking; false once the program has ended or was never started.
    bool isRunning();

    // Waits until the program ends or timeoutMs has passed (negative: no limit),
    // processing Qt events every pollMs while it waits. True when it has ended.
    bool waitForExit(int timeoutMs = -1, int pollMs = 20);

    // Its exit status once it has ended; -1 when a signal ended it.
    std::optional<int> exitCode() const { return m_exitCode; }
    int64_t pid() const { return m_pid; }
    const std::string& error() const { return m_error; }

private:
    int64_t m_pid = -1;
    std::optional<int> m_exitCode;
    std::string m_error;
};

// Opens a document (a file path) or an address ("http://...", "https://...",
// "mailto:...") with the desktop's handler for it, as ShellExecute's "open" did.
// False when nothing could open it.
bool openDocument(const std::string& pathOrUrl);

} // namespace platform
