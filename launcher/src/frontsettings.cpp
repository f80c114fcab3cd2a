/*
 * Serves the front menu's settings with three things: the screen width, a desktop shortcut that
 * starts the launcher for the current user, and a support mail. The shortcut and the mail take
 * their data from the shared path table, so the user must be set up first. MakeDesktopShortcut
 * writes a desktop entry whose switches the launcher's command line reader understands.
 * SendSupportMail wraps the text from SupportMailText in a message, hands it to the mail composer
 * and reports failures to the user.
 */
#include "launcher/frontsettings.h"


#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/registryaccess.h"
#include "common/setupfile.h"

#include "platform/files.h"
#include "platform/mailcompose.h"
#include "platform/text.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <filesystem>

namespace launcher {
namespace {

namespace fs = std::filesystem;
using platform::text::toLowerAscii;
using platform::text::trim;

constexpr int kShortcutNotWritten = 9973; // a desktop entry could not be written

// Desktop-entry text: a string value with its escapes, and an argument of the
// Exec key quoted as the format asks (the string escapes come on top).
std::string entryValue(const std::string& text)
{
    std::string value;
    for (char c : text) {
        // A raw line break would end the key and start a new line in the entry, so it is written
        // as an escape, and a backslash is doubled to stay itself. Carriage returns and tabs
        // become plain blanks.
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r' || c == '\t')
            value += ' ';
        else
            value += c;
    }
    return value;
}

// Two layers of escaping are applied in this order: first the quoting of the argument, then the
// string escapes over the result. A quote in the argument becomes backslash and quote, and
// entryValue then doubles that backslash. A percent sign is doubled because a single one starts a
// field code in Exec, so "50%" is written as "50%%".
std::string execArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return entryValue(quoted + "\"");
}

std::string registryLower(const char* name)
{
    std::string value;
    common::ReadRegistryValue(common::kSuiteKey, name, value);
    return toLowerAscii(trim(value));
}

} // namespace

int CurrentScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Zero stands for no screen, so callers must not divide by the result unchecked.
    return screen ? screen->geometry().width() : 0;
}

std::string DesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
}

std::string MakeDesktopShortcut(int entry)
{
    // Entry 4 makes a shortcut that opens the launcher for the user, entry 5 one that also starts
    // automatically. Other numbers do nothing and return an empty path, as do the failures below,
    // which are reported first.
    if (entry != 4 && entry != 5)
        return {};
    const common::PathTable& p = common::pathTable();
    std::string name = common::GetPhrase(683);
    if (entry == 5)
        name += " " + common::GetPhrase(270);
    // A slash in the phrase would be taken as a folder separator once the name becomes part of the
    // path.
    for (char& c : name)
        if (c == '/')
            c = ' ';
    const std::string folder = DesktopFolder();
    const std::string path = (fs::path(folder) / (name + ".desktop")).string();
    std::error_code error;
    // The error code overload keeps a missing or unreadable folder from throwing; it ends in the
    // message instead.
    if (folder.empty() || !fs::is_directory(folder, error)) {
        common::BeepMsgBox(common::GetPhrase(kShortcutNotWritten) + "\n" + path, common::MB_OK, common::MB_ICONCRITICAL,
                           common::GetPhrase(48));
        return {};
    }
    const std::string id = toLowerAscii(trim(p.UserId));
    // Name is converted because desktop entries are UTF-8. The switch and id must match what
    // ReadLauncherCommandLine expects by length: "/useid=" with a three-character id makes 10
    // characters and "/autostart=" makes 14.
    const std::string text = "[Desktop Entry]\nType=Application\nName=" + entryValue(platform::text::cp1252ToUtf8(name)) +
        "\nExec=" + execArgument(p.ExeFolder + "launchgate") + " " + (entry == 4 ? "/useid=" : "/autostart=") + id +
        "\nIcon=launchgate\nTerminal=false\n";
    std::string reason;
    // The reason is filled in for the message, so that the user sees why the entry was not written
    // as well as where.
    if (!platform::files::writeAtomic(path, text, &reason)) {
        common::BeepMsgBox(common::GetPhrase(kShortcutNotWritten) + "\n" + path + "\n" + reason, common::MB_OK,
                           common::MB_ICONCRITICAL, common::GetPhrase(48));
        return {};
    }
    // Desktops start only entries marked executable.
    fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, error);
    common::BeepMsgBox("'" + common::GetPhrase(683) + "' " + common::GetPhrase(686) + "\n" +
                           common::GetPhrase(entry == 4 ? 687 : 688),
                       common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(48));
    return path;
}

// Kind 1 gives a short text without system details. Every other kind lists the folders, the
// version and the set-up, so a new path worth knowing in support belongs in that branch. Both end
// with the same closing phrase, and each entry gets its own line break.
std::string SupportMailText(int kind)
{
    const common::PathTable& p = common::pathTable();
    std::vector<std::string> lines;
    if (kind == 1) {
        lines = {common::GetPhrase(2688), common::GetPhrase(2687), ""};
    } else {
        lines = {
            "Program Path=" + common::appFolder(),
            "System Path=" + p.SystemFolder,
            "My Temp Path =" + p.TempFolder,
            "Trucks Path=" + p.RavoZererFolder,
            "Images Path=" + p.ImagesFolder,
            "Dictionary Path=" + p.DictionaryFolder,
            "Dictionary Language File=" + p.DictionaryPath,
            "Shared WPP Path=" + p.SharedWebFolder,
            "Global WPP Path=" + p.GlobalWebFolder,
            "Pallet Load Path=" + p.PalletLoadsFolder,
            "Product Database Path=" + p.UserDatabaseFolder,
            platform::text::toUpperAscii(trim(p.UserId)) + "'s Private Path=" + p.PrivateFolder,
            "version = " + common::GetPhrase(1245),
        };
        // Registry paths and the two client folders are listed only for install type 1; type 0 is
        // the central installation.
        if (p.InstallType == 1) {
            lines.insert(lines.end(), {"Bin Path=" + registryLower("BinPath"), "App (Reg) Path=" + registryLower("AppPath"),
                                       "Client Program Release=" + common::GetProgramRelease(),
                                       "Client1 Path=" + p.BinFolder, "Client2 Path=" + common::appFolder()});
        }
        lines.push_back(p.InstallType == 0 ? "Setup Type = Central Location Installation"
                                           : "Setup Type = Client/Server Installation");
        lines.push_back("Installation Language = " + common::LanguageName(common::GetSetupLanguage(common::appFolder())));
        lines.insert(lines.end(), {"", common::GetPhrase(2690), ""});
    }
    lines.insert(lines.end(), {common::GetPhrase(2684), ""});
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void SendSupportMail(QWidget* owner, int kind)
{
    platform::mail::Message message;
    message.recipient = common::GetPhrase(2694);
    message.subject = common::GetPhrase(kind == 1 ? 2695 : 2692);
    message.text = SupportMailText(kind) + "   ";
    // The user's settings file goes along only with the mails that also carry the path listing.
    if (kind != 1)
        message.attachments.push_back(common::pathTable().UserSettingsPath);
    const platform::mail::Outcome outcome = platform::mail::composeAndSend(owner, message);
    // Cancelling in the composer is the user's own choice and is passed over in silence, like
    // success.
    if (outcome.error == 0 || outcome.error == platform::mail::kUserCancelled)
        return;
    using platform::mail::Failure;
    // Failures to reach or enter the mail service are shown as a logon failure with the composer's
    // text; the rest go to the general run-time error display with their number.
    if (outcome.failure == Failure::NoClient || outcome.failure == Failure::Unreachable ||
        outcome.failure == Failure::LoginRefused)
        common::BeepMsgBox("Logon Failure: " + outcome.text, common::MB_OK, common::MB_ICONCRITICAL,
                           common::GetPhrase(3845));
    else
        common::ShowRunTimeError(outcome.error, outcome.text);
}

} // namespace launcher
