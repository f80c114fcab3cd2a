/*
 * Starts the other programs from the launcher and gives the frame back when they are done. The
 * launch state and the file to open are set first; LaunchProgram has PlanLaunch turn them into a
 * program and one argument line, then takes one of two ways. Planner and viewer answer through the
 * user's settings file and are watched on a timer afterwards, so the call returns while they may
 * still run. Publisher and image editor are waited for until they end. The waiting loops call
 * turn, so the windows go on reacting.
 */
#include "launcher/launchprogram.h"

#include "launcher/launchercommandline.h"
#include "launcher/session.h"

#include "common/folders.h"
#include "common/frmlaunch.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/registers.h"
#include "common/zqfront.h"

#include "platform/ini.h"
#include "platform/process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace launcher {
namespace {

using namespace std::chrono_literals;

constexpr long kDefaultCatchUp = 20000, kImageEditorCatchUp = 60001;

std::string paddedId()
{
    std::string id = common::pathTable().UserId.substr(0, 3);
    id.resize(3, ' ');
    return id;
}

// Joins the pieces with a double quote between them and none at either end: {"203", "u01"} becomes
// 203"u01.
std::string quotedLine(const std::vector<std::string>& pieces)
{
    std::string line;
    for (const std::string& piece : pieces)
        line += (line.empty() ? "" : "\"") + piece;
    return line;
}

// The quote is the separator in the joined line, so a piece that holds one would be split in two
// by the reader. Such a plan is marked not passable and is never started.
bool holdsNoQuote(const std::vector<std::string>& pieces)
{
    return std::none_of(pieces.begin(), pieces.end(),
                        [](const std::string& piece) { return piece.find('"') != std::string::npos; });
}

// State and id come first, then at most one file, then the extra piece. A NIF mode wins over an
// import, and both win over fileToOpen; the import file goes to the planner alone. A planner start
// in import mode gives state, id, KPF path, "/ImportKPF".
std::vector<std::string> handshakePieces(int16_t state, const std::string& extraPiece)
{
    std::vector<std::string> pieces{std::to_string(state), paddedId()};
    const int16_t mode = launcherOpenMode();
    if (mode == kOpenNifFile || mode == kOpenNifUserFile) {
        pieces.insert(pieces.end(), {launcherFiles().nif, "/NIF"});
    } else if (state == kLaunchPlanner && mode == kOpenImportKpf) {
        pieces.insert(pieces.end(), {launcherFiles().kpf, "/ImportKPF"});
    } else if (!fileToOpen().empty()) {
        pieces.push_back(fileToOpen());
    }
    if (!extraPiece.empty())
        pieces.push_back(extraPiece);
    return pieces;
}

// One step of waiting. A function set in catchUpTurn replaces the event processing, which lets a
// caller count or steer the turns.
void turn()
{
    if (catchUpTurn())
        catchUpTurn()();
    else
        QApplication::processEvents();
}

void showFrame(QWidget* frame)
{
    if (!frame)
        return;
    frame->setEnabled(true);
    frame->show();
    frame->raise();
    frame->activateWindow();
}

std::string commandText(const LaunchPlan& plan)
{
    std::string text = plan.program;
    for (const std::string& argument : plan.arguments)
        text += " " + argument;
    return text;
}

void tellNotStarted(const std::string& lead, const LaunchPlan& plan)
{
    common::BeepMsgBox(lead + " (" + commandText(plan) + ")", common::MB_OK, common::MB_ICONINFORMATION,
                       common::GetPhrase(48));
}

long catchUpTurns(int16_t state)
{
    return state == kLaunchImageEditor ? kImageEditorCatchUp : CatchupTimeTurns(kDefaultCatchUp, 8);
}

// True once the settings hold the number 0. Text that is empty or not a number counts as loaded as
// well, because atol gives 0 for it.
bool programLoaded(const std::string& settings)
{
    return std::atol(common::ReadProgramLoaded(settings).c_str()) == 0;
}

bool runWithHandshake(QWidget* frame, const LaunchPlan& plan)
{
    const std::string settings = common::pathTable().UserSettingsPath;
    // Written before the child starts; done later, it could overwrite what the child has already
    // answered.
    common::WriteHandshakeStart(settings);
    auto child = std::make_unique<platform::ChildProcess>();
    if (frame)
        frame->setEnabled(false);
    if (!plan.passable || !child->start(plan.program, plan.arguments)) {
        if (frame)
            frame->setEnabled(true);
        tellNotStarted("Problem Launching", plan);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Ends when the child reports itself loaded, when it exits or when the time limit is reached.
    // A child still running at the limit is treated like a loaded one.
    while (!programLoaded(settings) && child->isRunning() && clock.elapsed() < launchTimes().loadedLimit.count()) {
        turn();
        std::this_thread::sleep_for(50ms);
    }
    // The path has already gone out in the arguments; cleared here, it is not passed again by the
    // next launch.
    fileToOpen().clear();
    if (frame)
        frame->setEnabled(true);
    if (!child->isRunning()) {
        // Ended before or right after its window came up: its last word counts.
        if (common::ReadConnected(settings) == common::kConnectedEnd && frame)
            frame->close();
        else
            showFrame(frame);
        return true;
    }
    if (frame)
        frame->hide();
    // The watch takes over the child and replaces any earlier watch. From here on its timer
    // decides when the frame returns.
    handshakeWatch() = std::make_unique<HandshakeWatch>(frame, std::move(child));
    return true;
}

// Returns after the child has ended. The notice stays up for the catch-up turns, then notice and
// frame are hidden until the program closes.
bool runAndWait(QWidget* frame, int16_t state, const LaunchPlan& plan, common::frmLaunch& notice)
{
    platform::ChildProcess child;
    if (!plan.passable || !child.start(plan.program, plan.arguments)) {
        tellNotStarted(common::GetPhrase(785), plan);
        showFrame(frame);
        return false;
    }
    if (frame)
        frame->setEnabled(false);
    CatchUp(catchUpTurns(state));
    notice.hide();
    if (frame)
        frame->hide();
    // Polls instead of blocking, so that events are still handled during the wait.
    while (child.isRunning()) {
        turn();
        std::this_thread::sleep_for(10ms);
    }
    showFrame(frame);
    turn();
    return true;
}

} // namespace

int16_t& launchState()
{
    static int16_t state = kLaunchNothing;
    return state;
}

std::string& fileToOpen()
{
    static std::string file;
    return file;
}

LaunchTimes& launchTimes()
{
    static LaunchTimes times;
    return times;
}

std::function<void()>& catchUpTurn()
{
    static std::function<void()> counted;
    return counted;
}

// Takes the number of turns from the ini file, where a negative or absent value means the default.
// One is added in each case: "-1" with a default of 20000 gives 20001, "0" gives 1 and "500" gives
// 501.
long CatchupTimeTurns(long defaultTurns, std::size_t bufferSize)
{
    const std::string text = platform::ini::getString(common::pathTable().SystemFolder + "NORQPACK.INI", "Other",
                                                      "CatchupTime", "-1", bufferSize);
    const long turns = std::atol(text.c_str());
    return (turns < 0 ? defaultTurns : turns) + 1;
}

void CatchUp(long turns)
{
    // The count alone would last as long as the machine makes it; the clock puts an upper limit on
    // the wait.
    QElapsedTimer clock;
    clock.start();
    for (long t = 0; t < turns && clock.elapsed() < launchTimes().catchUpLimit.count(); ++t)
        turn();
}

// Languages 1 to 6 pick a build by position, 1 and 2 sharing one: 3 gives depthshotF32. Any other
// number gives the plain depthshot32.
std::string ImageEditorProgram(int language)
{
    static constexpr const char* kBuilds[] = {"depthshotE32", "depthshotE32", "depthshotF32",
                                              "depthshotS32", "depthshotG32", "depthshotV32"};
    return language >= 1 && language <= 6 ? kBuilds[language - 1] : "depthshot32";
}

std::unique_ptr<HandshakeWatch>& handshakeWatch()
{
    static std::unique_ptr<HandshakeWatch> watch;
    return watch;
}

// Works out what to start without starting it. An unknown state gives no plan, which LaunchProgram
// answers with a beep.
std::optional<LaunchPlan> PlanLaunch(int16_t state, const std::string& extraPiece)
{
    const common::PathTable& p = common::pathTable();
    std::vector<std::string> pieces;
    LaunchPlan plan;
    switch (state) {
    case kLaunchPlanner:
    case kLaunchViewer:
        plan.program = p.ExeFolder + (state == kLaunchPlanner ? "loadplanner" : "solutionviewer");
        plan.handshake = true;
        pieces = handshakePieces(state, extraPiece);
        break;
    case kLaunchPublisher:
        plan.program = p.ExeFolder + "webpublisher";
        pieces = {"203", paddedId()};
        break;
    case kLaunchImageEditor:
        // The build of the site's language when it is installed (none is ever
        // copied over the plain one: the program folder may be read-only).
        plan.program = p.ExeFolder + ImageEditorProgram(p.Language);
        if (!common::fileExists(plan.program))
            plan.program = p.ExeFolder + "depthshot32";
        pieces = {"/DSH:" + p.ImagesFolder};
        break;
    default: return std::nullopt;
    }
    plan.passable = holdsNoQuote(pieces);
    // The whole line travels as a single argument, so the started program has to split it at the
    // quotes itself.
    plan.arguments = {quotedLine(pieces)};
    return plan;
}

HandshakeWatch::HandshakeWatch(QWidget* frame, std::unique_ptr<platform::ChildProcess> child)
    : m_frame(frame), m_child(std::move(child)), m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(500);
    // Capturing this is sound because the watch owns the timer: the connection goes when the watch
    // does.
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { tick(); });
    m_timer->start();
}

HandshakeWatch::~HandshakeWatch() = default;

bool HandshakeWatch::running() const
{
    return m_timer->isActive();
}

// Returns true once the watch is over, and on every later call. A child that asks for the menu, or
// is gone without having written the end value, brings the frame back; the end value closes it.
bool HandshakeWatch::tick()
{
    if (!m_timer->isActive())
        return true;
    const int connected = common::ReadConnected(common::pathTable().UserSettingsPath);
    const bool gone = !m_child->isRunning();
    if (connected != common::kConnectedShowMenu && connected != common::kConnectedEnd && !gone)
        return false;
    // Stopped before the frame is touched, so that the answer is acted on once.
    m_timer->stop();
    if (connected == common::kConnectedEnd) {
        if (m_frame)
            m_frame->close();
    } else {
        showFrame(m_frame);
    }
    return true;
}

bool LaunchProgram(QWidget* frame, const std::string& caption, const std::string& subCaption,
                   const std::string& extraPiece)
{
    const int16_t state = launchState();
    if (state == kLaunchNothing)
        return false;
    const std::optional<LaunchPlan> plan = PlanLaunch(state, extraPiece);
    if (!plan) {
        common::MessageBeep();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the pointer on either way out. It is declared before the notice and so is destroyed
    // after it.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    common::frmLaunch notice(common::PhraseText(48) + " " + common::PhraseText(1245), frame);
    notice.lblMessage->setText(common::QtText(common::GetPhrase(4024) + "  " + caption));
    notice.lblLaunch->setText(common::QtText(subCaption));
    notice.show();
    turn();
    return plan->handshake ? runWithHandshake(frame, *plan) : runAndWait(frame, state, *plan, notice);
}

bool LaunchSolutionViewer(QWidget* frame, int16_t dialogChoice, const std::string& caption,
                          const std::string& subCaption)
{
    // The stored value is the reverse of the choice: 1 is written as "2", anything else as "1".
    platform::ini::writeString(common::pathTable().UserSettingsPath, "Main-Viewer", "SolDialog",
                               dialogChoice == 1 ? "2" : "1");
    launchState() = kLaunchViewer;
    // Keeps a file picked earlier off the viewer's command line.
    fileToOpen().clear();
    return LaunchProgram(frame, caption, subCaption, "");
}

bool LaunchWebPublisher(QWidget* frame, const std::string& caption, const std::string& subCaption)
{
    if (!common::ConnectPublisherUser())
        return false;
    launchState() = kLaunchPublisher;
    const bool started = LaunchProgram(frame, caption, subCaption, "");
    // LaunchProgram waits for the publisher to end, so the connection lasts for its whole run. It
    // is also removed when the start failed.
    common::RemoveConnection(1, common::pathTable().UserId);
    return started;
}

} // namespace launcher
