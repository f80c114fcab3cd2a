#include "reports/mailexports.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/registryaccess.h"
#include "common/setupfile.h"
#include "reports/annotationstate.h"
#include "reports/busyresultswindow.h"
#include "reports/classicpdf.h"
#include "reports/classicreport.h"
#include "reports/newstylefiles.h"
#include "reports/outputrecords.h"
#include "reports/pictureexport.h"
#include "reports/reportpage.h"
#include "reports/resultsservices.h"
#include "reports/solutionexport.h"
#include "results/viewerstate.h"

#include <platform/files.h>
#include <platform/mail.h>
#include <platform/mailcompose.h>
#include <platform/text.h>

#include <QApplication>
#include <QCoreApplication>

namespace reports {
namespace {

constexpr int16_t kHelpRequest = 1;
constexpr int16_t kReportPage = 1;
constexpr int16_t kJpegFormat = 8;

std::string beforeFirstDot(const std::string& name)
{
    return name.substr(0, name.find('.'));
}

// A file name as the value of an HTML attribute in double quotes.
std::string htmlAttribute(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string quoted(const std::string& value)
{
    return "\"" + value + "\"";
}

// The mail's temporary files go however the mail ends.
class TemporaryFiles {
public:
    explicit TemporaryFiles(std::vector<std::string> paths) : m_paths(std::move(paths)) {}
    ~TemporaryFiles()
    {
        std::error_code ignored;
        for (const std::string& path : m_paths)
            std::filesystem::remove(path, ignored);
    }
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

private:
    std::vector<std::string> m_paths;
};

void sendMail(QWidget* owner, platform::mail::Message& message)
{
    const platform::mail::Outcome outcome = platform::mail::composeAndSend(owner, message);
    if (outcome.error != 0 && outcome.error != platform::mail::kUserCancelled)
        common::ShowRunTimeError(outcome.error, outcome.text);
}

std::string mailPicture(int16_t container)
{
    return webMailExport().MailStem + std::to_string(container) + ".jpg";
}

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
    const platform::mail::Client client = platform::mail::defaultClient();
    const int16_t state = static_cast<int16_t>(platform::mail::clientState(client));
    if (state == 0)
        return state;
    const std::string log = state == 1
        ? "Email Client does not exist\r\nSOFTWARE\\Clients\\Mail ----> Local_Machine\r\n"
        : "Email Client is not Simple MAPI enabled\r\nSOFTWARE\\Clients\\Mail " + client.name +
            " ----> Local_Machine\r\n";
    // The log is for support, and the state goes back to the caller; a log that
    // cannot be written goes to the error stream.
    std::string error;
    if (!platform::files::writeAtomic(common::pathTable().SystemFolder + "DMail.log", log, &error))
        std::cerr << error << ": " << log;
    return state;
}

std::string HelpDeskText(int16_t kind)
{
    const auto& p = common::pathTable();
    std::vector<std::string> lines;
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
    bool saved = false;
    if (handles.KernelFile != 0) {
        if (fromResults)
            RebuildClassicReportForSave();
        saved = GkFileSave(handles.KernelFile, inputData.c_str()) == 0;
    }

    platform::mail::Message message;
    message.recipient = common::GetPhrase(2694);
    message.subject = common::GetPhrase(kind == kHelpRequest ? 2695 : 2692);
    message.text = HelpDeskText(kind) + "   ";
    if (saved)
        message.attachments.push_back(inputData);
    if (kind != kHelpRequest && std::filesystem::is_regular_file(p.UserSettingsPath, ec))
        message.attachments.push_back(p.UserSettingsPath);
    sendMail(owner, message);
}

void ExportPicture(int16_t kind, int16_t format)
{
    common::PathTable& paths = common::pathTable();
    if (webMailExport().ToSetFile != -1)
        paths.ExportFile = paths.LoadFilePath;
    BusyResultsWindow busy(3627);
    results::viewerState().OutputState = kind == kReportPage ? results::kOutputReportPicture
                                                             : results::kOutputDiagramPicture;
    const bool newStylePages = kind == kReportPage && (format == 2 || format == kJpegFormat) &&
        results::viewerState().ReportStyle == 1;
    if (newStylePages) {
        ExportNewReportPicture(format);
        return;
    }
    const bool ownExport = webMailExport().ToSetFile != -1; // not a picture of a mail or web page
    if (graphicsExport(format) != 0 && ownExport && kind != kReportPage && ExportWithText())
        WriteTextBesidePicture(paths.ExportFile);
}

int16_t ChooseWebPageFile()
{
    const common::PathTable& paths = common::pathTable();
    ExportName& pair = lastExportNames().WebPage;
    if (pair.Folder.empty() && paths.LoadFilePath.find('.') != std::string::npos)
        common::SplitPath(paths.LoadFilePath, pair.Folder, pair.FileName);
    if (!pair.Folder.empty())
        pair.FileName = beforeFirstDot(pair.FileName);
    else
        pair.Folder = paths.PrivateFolder;
    ExportName proposal = pair;
    proposal.FileName = platform::text::toLowerAscii(pair.FileName);
    const std::string chosen = AskExportFile(proposal, 1745, "|*.HTML", 1297, ".htm");
    QCoreApplication::processEvents();
    if (chosen.empty())
        return 0;
    std::string folder, fileName;
    common::SplitPath(chosen, folder, fileName);
    const std::string name = platform::text::toLowerAscii(beforeFirstDot(fileName));
    WebMailExport& web = webMailExport();
    web.HtmlPath = folder + platform::text::toLowerAscii(fileName);
    web.PicturePath = folder + name + ".jpg";
    pair.FileName = name;
    pair.Folder = folder;
    return -1;
}

std::string WebPageText(int16_t kind)
{
    const WebMailExport& web = webMailExport();
    std::vector<std::string> lines = {
        "<html>",
        "<head>",
        "<title>" + common::GetPhrase(kind == kReportPage ? 4671 : 4672) + "</title>",
        "</head>",
        "",
        "<body bgcolor=" + quoted("#FFFFFF") + ">",
        "",
    };
    if (kind == kReportPage && results::viewerState().ReportStyle == 1) {
        lines.push_back("<p>");
        for (int16_t k = 1; k <= web.PageCount && k < static_cast<int16_t>(web.PageNames.size()) &&
             k < static_cast<int16_t>(web.PageSizes.size());
             ++k) {
            lines.push_back("<img src=" + quoted(htmlAttribute(web.PageNames[k])) +
                            " width=" + quoted(std::to_string(web.PageSizes[k].Width)) +
                            " height=" + quoted(std::to_string(web.PageSizes[k].Height)) + ">");
        }
        lines.push_back("</p>");
    } else {
        std::string folder, picture;
        common::SplitPath(web.PicturePath, folder, picture);
        const ReportPage& page = reportPage();
        lines.push_back("<p><img src=" + quoted(htmlAttribute(platform::text::toLowerAscii(picture))) +
                        " width=" + quoted(std::to_string(page.ReportPageWidth)) +
                        " height=" + quoted(std::to_string(page.ReportPageHeight)) + "></p>");
    }
    lines.push_back("</body>");
    lines.push_back("</html>");
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

int16_t ExportWebPage(int16_t kind)
{
    WebMailExport& web = webMailExport();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    web.ToSetFile = -1;
    if (ChooseWebPageFile() == 0) {
        web.ToSetFile = 0;
        QApplication::restoreOverrideCursor();
        return 0;
    }
    web.Kind = static_cast<uint8_t>(kind);
    ExportPicture(kind, kJpegFormat);
    web.ToSetFile = 0;
    QApplication::restoreOverrideCursor();
    if (!platform::files::writeAtomic(web.HtmlPath, WebPageText(kind))) {
        common::ShowRunTimeError(75, web.HtmlPath + ": the web page could not be written");
        return 0;
    }
    return -1;
}

int16_t ExportContainerPictures(int16_t kind)
{
    results::ViewerState& state = results::viewerState();
    WebMailExport& web = webMailExport();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    web.ToSetFile = -1;
    web.HtmlPath.clear();
    web.Kind = static_cast<uint8_t>(kind);
    web.MailStem = common::pathTable().PrivateFolder + "zqweb";
    const int16_t container = state.CurrentContainer;
    const int16_t layout = state.iPRNSEL;
    state.iPRNSEL = 11;
    for (int16_t i = 1; i <= state.ContainerCount; ++i) {
        state.CurrentContainer = i;
        if (ResultsServices* services = resultsServices())
            services->PrepareContainerContext(i, 1);
        web.PicturePath = mailPicture(i);
        ExportPicture(kind, kJpegFormat);
    }
    web.ToSetFile = 0;
    state.CurrentContainer = container;
    state.iPRNSEL = layout;
    if (const GkHandle context =
            GkLoadFindContextByString(common::currentLoad(), "nqContextExportWPP", common::PropKey))
        GkLoadDeleteContext(context);
    QApplication::restoreOverrideCursor();
    return -1;
}

void EmailPictures(int16_t kind, QWidget* owner)
{
    const int16_t count = std::max<int16_t>(results::viewerState().ContainerCount, 0);
    std::vector<std::string> pictures;
    webMailExport().MailStem = common::pathTable().PrivateFolder + "zqweb";
    for (int16_t i = 1; i <= count; ++i)
        pictures.push_back(mailPicture(i));
    const TemporaryFiles temporary(pictures);
    ExportContainerPictures(kind);
    QCoreApplication::processEvents();

    platform::mail::Message message;
    message.subject = common::GetPhrase(kind == kReportPage ? 1291 : 1293);
    message.text = common::GetPhrase(kind == kReportPage ? 1292 : 1294) + std::string(count + 1, ' ');
    message.attachments = pictures;
    sendMail(owner, message);
}

void EmailReportPdf(QWidget* owner)
{
    const std::string pdf = common::pathTable().TempFolder + "zqOrder.pdf";
    const TemporaryFiles temporary({pdf});
    const bool written = ExportClassicReportPdf(pdf, 2);
    QCoreApplication::processEvents();
    if (!written)
        return;
    platform::mail::Message message;
    message.subject = common::GetPhrase(1291);
    message.text = common::GetPhrase(1292) +
        std::string(std::max<int16_t>(results::viewerState().ContainerCount, 0) + 1, ' ');
    message.attachments = {pdf};
    sendMail(owner, message);
}

} // namespace reports
