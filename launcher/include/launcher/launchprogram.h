#pragma once
// How the launcher starts the suite's programs: the planner (200) and the
// solution viewer (201) with the [zqFront] hand-shake, the web publisher (203)
// and the outside 3-D image editor (601) waited for until they end. A program
// started by another gets the whole line after its name as one argument
// ("200\"u01\"<file>").
//
// The hand-shake: ProgramLoaded and Connected are set to 1 in one locked write
// before the program starts, so its answer can never be overwritten; the wait for
// its "0" ends too when the program ends or after a time limit; then the frame
// hides and a watch reads Connected every 500 ms: 2 shows the frame again, 0
// ends the launcher, and any other value once the program has gone counts as 2,
// so a program that died never leaves the launcher hidden.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace platform {
class ChildProcess;
}

namespace launcher {

enum LaunchState : int16_t {
    kLaunchNothing = 0,
    kLaunchPlanner = 200,
    kLaunchViewer = 201,
    kLaunchPublisher = 203,
    kLaunchImageEditor = 601,
};
int16_t& launchState();
// The load file the front menu chose; cleared after each hand-shake.
std::string& fileToOpen();

struct LaunchPlan {
    std::string program;
    std::vector<std::string> arguments;
    bool handshake = false; // 200 and 201
    // False when a piece holds a double quote itself: the line cannot be passed,
    // and the start is refused as a failed one.
    bool passable = true;
};

// What a state starts and with which argument; nothing for a state that starts
// no program.
std::optional<LaunchPlan> PlanLaunch(int16_t state, const std::string& extraPiece);

// The limits of the waits; tests shorten them.
struct LaunchTimes {
    std::chrono::milliseconds loadedLimit{120000}; // the wait for ProgramLoaded = 0
    std::chrono::milliseconds catchUpLimit{3000}; // the turns given a publisher before hiding
};
LaunchTimes& launchTimes();

// One turn of the event loop while a started program catches up before the
// frame hides (QApplication::processEvents unless a test counts them).
std::function<void()>& catchUpTurn();
// [Other] CatchupTime of the system folder's NORQPACK.INI (the number its text
// starts with, read into a buffer of bufferSize) plus one; absent or negative,
// defaultTurns plus one.
long CatchupTimeTurns(long defaultTurns, std::size_t bufferSize);
// That many catch-up turns, never longer than launchTimes().catchUpLimit.
void CatchUp(long turns);

// The program folder's build of the 3-D image editor for a language
// ("depthshotE32" for 1 and 2, F, S, G, V for 3 to 6); the plain
// "depthshot32" for any other language.
std::string ImageEditorProgram(int language);

// Watches Connected while the started program runs (the front menu's timer).
class HandshakeWatch {
public:
    HandshakeWatch(QWidget* frame, std::unique_ptr<platform::ChildProcess> child);
    ~HandshakeWatch();
    // One reading: true once it is done (the frame shown again or closed).
    bool tick();
    bool running() const;

private:
    QWidget* m_frame;
    std::unique_ptr<platform::ChildProcess> m_child;
    std::unique_ptr<QTimer> m_timer;
};
// The watch of the last hand-shake, while one runs.
std::unique_ptr<HandshakeWatch>& handshakeWatch();

// Starts what launchState() names, the launch notice shown meanwhile. False when
// nothing was started (told: a failed start; a beep: a state without a program).
bool LaunchProgram(QWidget* frame, const std::string& caption, const std::string& subCaption,
                   const std::string& extraPiece);

// The solution viewer with its dialog choice (1 the solution list, else the open dialog).
bool LaunchSolutionViewer(QWidget* frame, int16_t dialogChoice, const std::string& caption,
                          const std::string& subCaption);
// The web publisher, registered as its user while it runs.
bool LaunchWebPublisher(QWidget* frame, const std::string& caption, const std::string& subCaption);

} // namespace launcher
