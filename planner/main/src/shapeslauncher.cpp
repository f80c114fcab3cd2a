/*
 * Starts the separate shapes program and waits for it while this program's events go on being
 * handled. LaunchShapesProgram checks the start code, shows a notice, starts the child, hides the
 * calling frame and brings it back when the child ends. It returns true once the child has started
 * and ended, whatever the child did, and false for a bad code or a failed start.
 */
#include "planner/shapeslauncher.h"

#include "common/frmlaunch.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/qttext.h"

#include "loadrecords/numbers.h"
#include "platform/ini.h"
#include "platform/process.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <chrono>
#include <thread>

namespace planner {
namespace {

constexpr long kDefaultCatchup = 12000;

void pump()
{
    if (shapesEventPump())
        shapesEventPump()();
}

void showFrame(QWidget* frame)
{
    if (!frame)
        return;
    frame->setEnabled(true);
    frame->show();
    frame->activateWindow();
}

} // namespace

bool IsShapesStartCode(int16_t code)
{
    return (code >= 602 && code <= 607) || code == 610;
}

// A negative setting falls back to 12000. One is added, so a setting of 0 still gives one pass and
// the default gives 12001.
long CatchupPasses()
{
    const std::string text =
        platform::ini::getString(common::pathTable().UserSettingsPath, "Other", "CatchupTime", "12000", 8);
    long passes = static_cast<long>(loadrecords::Val(text));
    if (passes < 0)
        passes = kDefaultCatchup;
    return passes + 1;
}

// Returned by reference so that the pass can be replaced; an empty function turns pumping off.
std::function<void()>& shapesEventPump()
{
    static std::function<void()> pass = [] { QApplication::processEvents(); };
    return pass;
}

bool LaunchShapesProgram(const std::string& message, const std::string& caption, QWidget* frame, int16_t code)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, the early returns included; override cursors stack, so
    // each set needs its own restore.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (!IsShapesStartCode(code)) {
        common::MessageBeep();
        return false;
    }
    common::frmLaunch notice(common::PhraseText(1245) + " " + common::PhraseText(48), frame);
    notice.lblMessage->setText(common::QtText(common::GetPhrase(4024) + "  " + message));
    notice.lblLaunch->setText(common::QtText(caption));
    notice.show();
    pump();
    const auto& paths = common::pathTable();
    const std::string program = paths.ExeFolder + "shapes";
    // Code and user go as one argument with a quote mark between them: code 610 and user ABC give
    // 610"ABC.
    const std::string argument = std::to_string(code) + '"' + paths.UserId;
    platform::ChildProcess wizard;
    if (!wizard.start(program, {argument})) {
        notice.hide();
        common::BeepMsgBox(common::GetPhrase(1096) + " (" + program + " " + argument + ")", common::MB_OK,
                           common::MB_ICONINFORMATION, common::GetPhrase(2643));
        showFrame(frame);
        return false;
    }
    // Keeps the notice up and painted while the child gets going; the length is counted in passes,
    // not in time.
    for (long pass = CatchupPasses(); pass > 0; --pass)
        pump();
    notice.hide();
    if (frame) {
        frame->setEnabled(false);
        frame->hide();
    }
    // The short sleep keeps the wait from using a whole processor, while pumping keeps the windows
    // alive.
    while (wizard.isRunning()) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    showFrame(frame);
    pump();
    return true;
}

} // namespace planner
