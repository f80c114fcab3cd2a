/*
 * Starts the administration program: it loads paths and language, reads the calling user from the
 * command line, gathers what the log-on check needs and creates the main frame. Setup paths come
 * first because the later steps build file names from the path table. The frame is returned to the
 * caller, who owns it; a refused log-on ends the program with code 1.
 */
#include "admin/siteadmin.h"

#include "admin/adminpasswordstore.h"
#include "admin/frmna.h"
#include "admin/siteadminstart.h"

#include "common/folders.h"
#include "common/help.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/registryaccess.h"
#include "common/singleinstance.h"
#include "common/startup.h"

#include <QApplication>
#include <QCursor>

#include <ctime>

namespace admin {
namespace {

// The clock lives in a function static, so setClockForTests can replace it through the returned
// reference.
Clock& clock()
{
    static Clock now = [] { return std::chrono::system_clock::now(); };
    return now;
}

// Joins the arguments with single blanks: "AB" and "x" become "AB x". No arguments give an empty
// line, which is read as no calling user.
std::string wholeLine(const std::vector<std::string>& args)
{
    std::string line;
    for (const std::string& arg : args)
        line += (line.empty() ? "" : " ") + arg;
    return line;
}

std::string servicePasswordOfToday()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(clock()());
    std::tm local{};
    localtime_r(&now, &local);
    return BuildServicePassword(local.tm_mday, local.tm_mon + 1);
}

// Gives the bare file name, to which the caller adds the help folder.
std::string glossaryHelpFile()
{
    for (const common::HelpTopic& topic : common::helpTopicTable())
        if (topic.topic == "Glossaries")
            return topic.file;
    return {};
}

struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

SiteAdminState& siteAdminState()
{
    static SiteAdminState state;
    return state;
}

// An empty function puts the system clock back.
void setClockForTests(Clock now)
{
    clock() = now ? std::move(now) : [] { return std::chrono::system_clock::now(); };
}

std::unique_ptr<frmNA> RunSiteAdmin(const std::vector<std::string>& args)
{
    LogOnCheck check;
    std::string callingUser;
    {
        // The block ends the wait pointer before the frame runs its log-on, which is why the check
        // and the user are declared outside it.
        WaitPointer wait;
        common::ActivatePrevInstance("siteadmin", common::GetProgramFolder());
        common::LoadSetupPaths();
        common::PathTable& p = common::pathTable();
        p.TempFolder = common::GetTempFolder();
        common::CheckRegionalSettings();
        common::InitLanguage();
        const SiteAdminCommandLine command = ReadSiteAdminCommandLine(wholeLine(args), p.SystemFolder);
        siteAdminState().HasCallingUser = command.HasCallingUser;
        if (command.HasCallingUser) {
            p.UserId = command.UserId;
            p.UserSettingsPath = command.UserSettingsFile;
            callingUser = command.UserId;
        }
        common::programHelpFile() = p.HelpFolder + glossaryHelpFile();
        common::programTitle() = kSiteAdminTitle;
        check.storeFile = adminPasswordStorePath();
        check.store = ReadAdminPassword(check.storeFile);
        check.serviceLogon = ServiceLogonEnabled(common::appFolder() + "zqsetup.ini");
        if (check.serviceLogon)
            check.servicePassword = servicePasswordOfToday();
    }
    auto frame = std::make_unique<frmNA>(std::move(check), callingUser);
    if (!frame->Form_Load())
        common::EndProgram(1, "log-on refused");
    return frame;
}

} // namespace admin
