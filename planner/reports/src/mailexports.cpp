/*
 * Mails the help desk from the program. The text is either a short form made of phrases or a list
 * of the installation's paths, and a fresh save of the open kernel file goes with it when there is
 * one. The folders come from the shared path table, and a call from the results window also
 * rebuilds the report first, changing the shared viewer and annotation state. CheckMailClient
 * stands apart from this path: it reports the state of the default mail client and logs why it
 * cannot be used.
 */
#include "reports/mailexports.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/registryaccess.h"
#include "common/setupfile.h"
#include "reports/annotationstate.h"
#include "reports/classicreport.h"
#include "reports/resultsservices.h"
#include "results/viewerstate.h"

#include <platform/files.h>
#include <platform/mail.h>
#include <platform/mailcompose.h>
#include <platform/text.h>

namespace reports {
namespace {

constexpr int16_t kHelpRequest = 1;

std::string registryLower(const char* name)
{
    std::string value;
    common::ReadRegistryValue(common::kSuiteKey, name, value);
    return platform::text::toLowerAscii(platform::text::trim(value));
}

} // namespace

std::string ProgramReleaseText()
{
    return "1.0";
}

int16_t CheckMailClient()
{
    // Returns 0 for a usable client and then writes no log. State 1 means there is no client; any
    // other value is logged as one without Simple MAPI.
    const platform::mail::Client client = platform::mail::defaultClient();
    const int16_t state = static_cast<int16_t>(platform::mail::clientState(client));
    if (state == 0)
        return state;
    const std::string log = state == 1
        ? "Email Client does not exist\r\nSOFTWARE\\Clients\\Mail ----> Local_Machine\r\n"
        : "Email Client is not Simple MAPI enabled\r\nSOFTWARE\\Clients\\Mail " + client.name +
            " ----> Local_Machine\r\n";
    // The folder is joined without a separator, so it has to end in one; the same holds for
    // TempFolder in MailHelpDesk.
    platform::files::writeAtomic(common::pathTable().SystemFolder + "DMail.log", log);
    return state;
}

std::string HelpDeskText(int16_t kind)
{
    const auto& p = common::pathTable();
    std::vector<std::string> lines;
    // Kind 1 gives three phrases. Any other kind gives the list of paths and settings; there a
    // user id "anna" yields the line "ANNA's Private Path=".
    if (kind == kHelpRequest) {
        lines = {common::GetPhrase(2689), common::GetPhrase(2688), common::GetPhrase(2687)};
    } else {
        lines = {
            "Program Path=" + common::appFolder(),
            "System Path=" + p.SystemFolder,
            "My Temp Path =" + p.TempFolder,
            "Trucks Path=" + p.RavoZererFolder,
            "Images Path=" + p.ImagesFolder,
            "Dictionary Path=" + p.DictionaryFolder,
            "Dictionary Language File=" + p.DictionaryFileName,
            "Shared WPP Path=" + p.SharedWebFolder,
            "Global WPP Path=" + p.GlobalWebFolder,
            "Pallet Load Path=" + p.PalletLoadsFolder,
            "Product Database Path=" + p.UserDatabaseFolder,
            platform::text::toUpperAscii(p.UserId) + "'s Private Path=" + p.PrivateFolder,
            "Program running Release=" + ProgramReleaseText(),
            "Version=" + common::GetPhrase(1245),
        };
        // The registry and client lines appear for type 1 alone, while the setup line below calls
        // any nonzero type Client/Server.
        if (p.InstallType == 1) {
            lines.push_back("Bin Path=" + registryLower("BinPath"));
            lines.push_back("App (Reg) Path=" + registryLower("AppPath"));
            lines.push_back("Client Program Release=" + common::GetProgramRelease());
            lines.push_back("Client1 Path=" + p.BinFolder);
            lines.push_back("Client2 Path=" + common::appFolder());
        }
        lines.push_back(p.InstallType != 0 ? "Setup Type = Client/Server Installation"
                                           : "Setup Type = Central Location Installation");
        lines.push_back("Installation Language = " +
                        common::LanguageName(common::GetSetupLanguage(common::appFolder())));
        lines.push_back("");
        lines.push_back(common::GetPhrase(2691));
        lines.push_back(common::GetPhrase(2690));
    }
    lines.push_back("");
    lines.push_back(common::GetPhrase(2684));
    lines.push_back("");
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void MailHelpDesk(int16_t kind, QWidget* owner, bool fromResults)
{
    const auto& p = common::pathTable();
    const std::string inputData = p.TempFolder + "zqinputdata.nlf";
    std::error_code ec;
    // A file left by an earlier call must not go with this mail.
    std::filesystem::remove(inputData, ec);
    auto& handles = common::inputFileHandles();
    // Stays false with no kernel file open or when the save fails; the mail then goes without the
    // input data.
    bool saved = false;
    if (handles.KernelFile != 0) {
        if (fromResults) {
            // All this has to come before the save, so that the file holds the state after the
            // window's update and the rebuilt report.
            results::viewerState().OutputState = 1;
            if (ResultsServices* services = resultsServices())
                services->mvUpdateNLF();
            annotationState().KeepAnnotations = -1;
            BuildClassicReport(1, 0);
            DeleteAnnotationPool();
        }
        // GkFileSave gives 0 on success.
        saved = GkFileSave(handles.KernelFile, inputData.c_str()) == 0;
    }

    platform::mail::Message message;
    message.recipient = common::GetPhrase(2694);
    message.subject = common::GetPhrase(kind == kHelpRequest ? 2695 : 2692);
    message.text = HelpDeskText(kind) + "   ";
    if (saved)
        message.attachments.push_back(inputData);
    // Here the error code overload gives false, not an exception, for a settings path that cannot
    // be examined.
    if (kind != kHelpRequest && std::filesystem::is_regular_file(p.UserSettingsPath, ec))
        message.attachments.push_back(p.UserSettingsPath);
    // The saved input data is not removed after sending; it stays in the temporary folder until
    // the next call clears it.
    const platform::mail::Outcome outcome = platform::mail::composeAndSend(owner, message);
    // Cancelling in the mail client is a normal end and shows no message.
    if (outcome.error != 0 && outcome.error != platform::mail::kUserCancelled)
        common::ShowRunTimeError(outcome.error, outcome.text);
}

} // namespace reports
