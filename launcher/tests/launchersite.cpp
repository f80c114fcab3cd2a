/*
 * Builds a launcher installation in a scratch folder for a test, starts the launcher in it and
 * plays the user's part. SetUp resets the process-wide state before it installs the scripted
 * message box and the modal runner; start then leaves the window in m_frame, and TearDown closes
 * it while those two are still in place. Tests that launch a program poll launcher::handshakeWatch
 * through finishLaunch or watchUntilDone.
 */
#include "launchersite.h"

#include "launcher/frmzqmdi.h"
#include "launcher/launchgate.h"
#include "launcher/launchprogram.h"
#include "launcher/session.h"

#include "common/globalsreset.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/propertyids.h"
#include "common/registers.h"
#include "common/singleinstance.h"

#include "platform/dict.h"
#include "platform/files.h"

#include "testsupport/examplesite.h"
#include "testsupport/shippeddictionary.h"

#include <scenecore/gk.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

void LauncherSite::SetUp()
{
    m_example = std::make_unique<testsupport::ExampleSite>(
        root(), std::vector<testsupport::SiteUser>{{"U01", "Uma", "private/u01"}, {"U02", "Bea", "private/u02"}});
    m_site = root() / "site";
    // The front menu's pictures, drawn by the build beside the staged dictionary.
    for (const char* picture : {"products.dib", "truck213_s1.dib", "truck213_s2.dib"})
        fs::copy_file(fs::path(testsupport::shippedDictionary()).parent_path() / picture, m_site / "system" / picture,
                      fs::copy_options::overwrite_existing);
    common::resetGlobalsForTests();
    platform::dict::resetForTests();
    launcher::launcherOpenMode() = 0;
    m_box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(m_box);
    // The runner takes the place of a dialog's own event loop: it counts the dialog and hands it
    // to m_dialog. That member is looked up at the time of the call, so a test may set it after
    // SetUp.
    common::setModalRunner([this](QDialog& dialog) {
        ++m_dialogs;
        if (m_dialog)
            m_dialog(dialog);
    });
}

void LauncherSite::TearDown()
{
    if (m_frame)
        m_frame->close();
    m_frame.reset();
    // The runner captures this fixture, so it must not stay installed once the fixture is gone.
    common::setModalRunner(nullptr);
    common::setMessageBoxBackend(nullptr);
    common::releaseInstance();
}

void LauncherSite::writeUsers(const std::vector<std::string>& users, bool withIds)
{
    std::string text = "[NetworkAdmin]\r\nNumofUsers=" + std::to_string(users.size()) + "\r\n";
    for (std::size_t i = 0; i < users.size(); ++i) {
        const std::string& u = users[i];
        // For "U02,Bea,private/u02" a is 3 and b is 7, which gives the ID "U02", the name "Bea"
        // and the folder from position 8 on. An entry needs both commas.
        const std::size_t a = u.find(','), b = u.find(',', a + 1);
        text += "[User" + std::to_string(i + 1) + "]\r\n";
        if (withIds)
            text += "ID=" + u.substr(0, a) + "\r\n";
        text += "Name=" + u.substr(a + 1, b - a - 1) + "\r\nPrivatePath=" + u.substr(b + 1) + "\r\n";
        fs::create_directories(m_site / u.substr(b + 1));
    }
    ASSERT_TRUE(platform::files::writeAtomic(m_site / "system/zqusers.nul", text));
}

bool LauncherSite::start(const std::vector<std::string>& args)
{
    try {
        // When RunLauncher throws, the assignment does not happen and m_frame keeps what it held.
        m_frame = launcher::RunLauncher(args);
        return true;
    } catch (const common::ProgramEnd&) {
        return false;
    }
}

void LauncherSite::answerWith(std::vector<int> answers)
{
    // A new box replaces the old one, so messages() no longer shows what was asked before this
    // call.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::move(answers));
    common::setMessageBoxBackend(m_box);
}

int16_t LauncherSite::connections() const
{
    return common::ReadRecordCount(site() + "system/zqconnect.nul");
}

void LauncherSite::writeFileText(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(platform::files::writeAtomic(path, text));
}

std::string LauncherSite::loadFile(const std::string& name, int type) const
{
    const std::string path = (root() / name).string();
    const GkHandle file = GkNewFile();
    GkSetWord(GkFileNewLoad(file), common::PropLoadType, static_cast<uint16_t>(type));
    EXPECT_EQ(GkFileSave(file, path.c_str()), 0);
    GkDeleteFile(file);
    return path;
}

bool LauncherSite::watchUntilDone()
{
    QElapsedTimer clock;
    clock.start();
    // The watch is looked up afresh on each pass, because handling events could remove it; without
    // a watch the result is false.
    while (launcher::handshakeWatch() && clock.elapsed() < 10000) {
        if (launcher::handshakeWatch()->tick())
            return true;
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool LauncherSite::finishLaunch()
{
    return !launcher::handshakeWatch() || watchUntilDone();
}
