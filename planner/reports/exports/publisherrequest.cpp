/*
 * Hands the loaded solution to a separate publisher program and reads back its answer.
 * WritePublisherRequest puts a copy of the solution, a numbered JPEG for each container and an ini
 * request into the temporary folder. RunWebPublisher starts the program, keeps the viewer's
 * windows hidden while it runs and, except in mode 2, looks for an error in the same ini file. The
 * publishing job carries the product data through these steps and brings back failures from
 * graphicsExport. The commands do all this between registering the user and removing the
 * registration.
 */
#include "reports/publisherrequest.h"

#include "reports/cataloguechooser.h"
#include "reports/classicreport.h"
#include "reports/outputrecords.h"
#include "reports/pictureexport.h"
#include "reports/resultsservices.h"

#include <common/filedialog.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/registers.h>
#include <common/viewersettings.h>
#include <platform/ini.h>
#include <platform/process.h>
#include <platform/text.h>
#include <results/viewerstate.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <system_error>

namespace reports {

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;
using platform::text::lineBreaksToBlanks;

constexpr int kTitle = 3845;

std::string tempFile(const std::string& name)
{
    return common::pathTable().TempFolder + name;
}

void removeFile(const std::string& path)
{
    // With an error code passed in, remove reports a failure there instead of throwing; a file
    // that does not exist is no error at all.
    std::error_code ignored;
    fs::remove(path, ignored);
}

void pumpEvents(int times)
{
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

// The name (column 1) or code (column 2) the catalogue shows, asked for when
// missing; No or Cancel leaves it empty.
void askMissingDescription(int16_t column, std::string& value)
{
    // The caller has trimmed the value, so one made of blanks counts as missing too.
    if (!value.empty())
        return;
    const std::string question = column == 1 ? common::GetPhrase(1802) + "\n" + common::GetPhrase(1848)
                                             : common::GetPhrase(1897) + "\n" + common::GetPhrase(1891);
    if (common::BeepMsgBox(question, common::MB_YESNO, common::MB_ICONQUESTION, common::programTitle()) !=
        common::IDYES)
        return;
    std::string answer;
    // Without the services, or when the question is not answered, value stays empty and the
    // request is still written.
    if (ResultsServices* services = resultsServices(); services && services->AskMissingNameOrCode(column, answer))
        value = answer;
}

// The solution as the publisher reads it, with the report and its annotations.
// A stale copy of an earlier hand-over must never be published in its place.
bool saveSolutionCopy()
{
    const std::string path = tempFile("wppmvg.nlf");
    removeFile(path);
    // Has to come before the save, or the copy would lack the rebuilt report.
    RebuildClassicReportForSave();
    const GkStatus status = GkFileSave(common::inputFileHandles().KernelFile, path.c_str());
    common::LastKernelStatus() = status;
    if (status == 0)
        return true;
    common::BeepMsgBox(common::GetPhrase(4376) + " (" + path + ")", common::MB_OK, common::MB_ICONCRITICAL,
                       common::GetPhrase(kTitle));
    return false;
}

// One picture a container in publisher mode; false at the first that could not
// be saved (its message has been shown).
bool writeContainerPictures(PublishJob& job, int16_t count)
{
    results::ViewerState& state = results::viewerState();
    // graphicsExport works on the viewer's shared state, so the selection and layout are put aside
    // here. A failure ends the loop through its condition, not by a return, so they are restored
    // in that case too.
    const int16_t container = state.CurrentContainer;
    const int16_t layout = state.iPRNSEL;
    state.iPRNSEL = 11;
    const std::string picture = tempFile("wppmvg.jpg");
    for (int16_t i = 1; i <= count && job.SaveFailed == 0; ++i) {
        state.CurrentContainer = i;
        if (ResultsServices* services = resultsServices())
            services->PrepareContainerContext(i, 1);
        // Makes graphicsExport save to wppmvg.jpg without a dialog and put the outcome into
        // SaveFailed, which the loop condition reads.
        job.PageMode = -1;
        state.OutputState = results::kOutputReportPicture;
        // Neither picture of an earlier hand-over may stand in for this one.
        const std::string numbered = tempFile("wppmvg" + std::to_string(i) + ".jpg");
        removeFile(picture);
        removeFile(numbered);
        // The format is not used on this path: in page mode graphicsExport writes JPEG.
        graphicsExport(0);
        std::error_code ec;
        // Each container is saved under the same name, so the file is renamed before the next
        // pass: container 3 becomes wppmvg3.jpg.
        if (job.SaveFailed == 0 && fs::exists(picture, ec))
            fs::rename(picture, numbered, ec);
    }
    // Left set, it would send the user's next ordinary export to the temporary file instead of a
    // dialog.
    job.PageMode = 0;
    state.OutputState = results::kOutputNone;
    state.CurrentContainer = container;
    state.iPRNSEL = layout;
    return job.SaveFailed == 0;
}

// Each key takes one line of the ini file, so line breaks in the texts become blanks; a break
// would cut the value short. The catalogue path is added only in mode 3.
ini::SectionKeys requestKeys(const PublishJob& job)
{
    const common::PathTable& paths = common::pathTable();
    ini::SectionKeys keys = {
        {"version", std::to_string(job.JobVersion)},
        {"mode", std::to_string(job.JobMode)},
        {"name", lineBreaksToBlanks(job.CatalogueName)},
        {"nlf", lineBreaksToBlanks(tempFile("wppmvg.nlf"))},
        {"nlfname", lineBreaksToBlanks(common::FileNamePart(paths.LoadFilePath))},
        {"pn", lineBreaksToBlanks(job.JobProductName)},
        {"pc", lineBreaksToBlanks(job.JobProductCode)},
    };
    if (job.JobMode == 3)
        keys.emplace_back("path", lineBreaksToBlanks(job.CataloguePath));
    keys.emplace_back("picwidth", std::to_string(job.PicWidth));
    keys.emplace_back("picheight", std::to_string(job.PicHeight));
    keys.emplace_back("numtrks", job.NumTrks);
    return keys;
}

void deleteExportContext()
{
    const GkHandle load = common::currentLoad();
    if (const GkHandle context = GkLoadFindContextByString(load, "nqContextExportWPP", common::PropKey); context > 0)
        GkLoadDeleteContext(context);
}

// Error 5 has a text of its own. The others share an opening phrase: 1 to 3 add a reason, 4 adds
// the catalogue and its holder, or a stock phrase when the holder is empty, and an unknown number
// adds nothing.
std::string publisherErrorText(long error, const std::string& catalogue, const std::string& holder)
{
    if (error == 5)
        return common::GetPhrase(4681);
    std::string text = common::GetPhrase(4675) + " ";
    switch (error) {
    case 1: text += common::GetPhrase(4676); break;
    case 2: text += common::GetPhrase(4677); break;
    case 3: text += common::GetPhrase(4678); break;
    case 4:
        text += "\n" + common::GetPhrase(4679) + "; " + catalogue + "\n" + common::GetPhrase(4680) + " " +
                (holder.empty() ? common::GetPhrase(4674) : holder);
        break;
    default: break;
    }
    return text;
}

void setViewerWindowsHidden(int16_t flag)
{
    if (ResultsServices* services = resultsServices())
        services->SetViewerWindowsHidden(flag);
}

// The publisher commands run between the user's registration and its removal.
template <class Command>
void asPublisherUser(Command command)
{
    // Without a registration the command does not run, and there is nothing to remove.
    if (!common::ConnectPublisherUser())
        return;
    command();
    common::RemoveConnection(1, common::pathTable().UserId);
}

} // namespace

// The user id in the name keeps the requests of users who share a temporary folder apart. Writer
// and reader both take the path from here, so they agree on the file.
std::string PublisherRequestPath()
{
    return tempFile(common::pathTable().UserId + "wpp.ini");
}

bool WritePublisherRequest(PublishJob& job)
{
    // A picture that failed in an earlier hand-over must not block this one.
    job.SaveFailed = 0;
    job.PageMode = 0;
    const GkHandle input = GkLoadFindOuterByString(common::currentLoad(), "nqInput", common::PropKey);
    job.JobProductName = platform::text::trim(common::GetStringProp(input, common::PropProductName));
    job.JobProductCode = platform::text::trim(common::GetStringProp(input, common::PropProductCode));
    // The catalogue shows either names or codes, so only the one it shows is asked for; the other
    // may stay empty.
    const int16_t column = common::ReadDescColumn();
    askMissingDescription(column, column == 1 ? job.JobProductName : job.JobProductCode);
    const int16_t count = results::viewerState().ContainerCount;
    job.NumTrks = std::to_string(count);

    // The pictures are made only once the solution copy has been saved.
    bool written = saveSolutionCopy() && writeContainerPictures(job, count);
    if (written) {
        const std::string request = PublisherRequestPath();
        removeFile(request);
        written = ini::writeSection(request, "newpage", requestKeys(job));
        if (!written)
            common::ShowRunTimeError(75, request + ": the publisher's request could not be written");
        pumpEvents(4);
        // RunWebPublisher reads a missing "returns" section as error 0, so an answer from an
        // earlier run must not be left here to be taken for the new one.
        ini::deleteSection(request, "returns");
    }
    // Runs after a failure as well, so the export context does not stay in the load.
    deleteExportContext();
    return written;
}

// Any mode but 2 expects a request that WritePublisherRequest has just written.
void RunWebPublisher(int16_t mode)
{
    const common::PathTable& paths = common::pathTable();
    // Started from beside this program, as every sister program is.
    const std::string program = paths.ExeFolder + "webpublisher";
    // The suite's command line: the start mode, a double quote and the user id.
    const std::string line = std::string(mode == 2 ? "203" : "204") + '"' + paths.UserId;
    {
        platform::ChildProcess publisher;
        if (publisher.start(program, {line})) {
            setViewerWindowsHidden(-1);
            publisher.waitForExit(-1);
        } else {
            common::BeepMsgBox(common::GetPhrase(785) + " " + common::GetPhrase(4673), common::MB_OK,
                               common::MB_ICONINFORMATION, common::GetPhrase(kTitle));
        }
    }
    // Reached whether or not the program started, so the windows are shown again in both cases.
    setViewerWindowsHidden(0);
    // Mode 2 opens the publisher without a request, so there is no answer to read. If the program
    // did not start in another mode, the error reads as 0 and no second message follows.
    if (mode != 2) {
        const std::string request = PublisherRequestPath();
        const long error = ini::getInt(request, "returns", "error", 0);
        if (error != 0) {
            const std::string holder = platform::text::trim(ini::getString(request, "returns", "name", "", 51));
            common::BeepMsgBox(publisherErrorText(error, publishJob().CatalogueName, holder), common::MB_OK,
                               common::MB_ICONCRITICAL, common::GetPhrase(kTitle));
        }
    }
    if (ResultsServices* services = resultsServices())
        if (QWidget* window = services->resultsWindow())
            window->activateWindow();
    QCoreApplication::processEvents();
}

void WebPublisherCommand()
{
    asPublisherUser([] { RunWebPublisher(2); });
}

void AddToCatalogueCommand(int16_t type, QWidget* owner)
{
    // The chooser leaves its choice in the publishing job; an empty catalogue name ends the
    // command without a request.
    asPublisherUser([&] {
        ShowCatalogueChooser(type, owner);
        PublishJob& job = publishJob();
        job.JobVersion = 2;
        if (!job.CatalogueName.empty() && WritePublisherRequest(job))
            RunWebPublisher(1);
    });
}

void NewCatalogueCommand(int16_t type, QWidget* owner)
{
    asPublisherUser([&] {
        const std::string name = NewCatalogue(type, owner);
        // Leaves only the lambda, so asPublisherUser still removes the registration.
        if (name.empty())
            return;
        PublishJob& job = publishJob();
        job.JobVersion = 1;
        job.CatalogueName = name;
        // The type becomes the request's mode, so type 3 also makes requestKeys add the catalogue
        // path.
        job.JobMode = static_cast<uint8_t>(type);
        if (WritePublisherRequest(job))
            RunWebPublisher(1);
    });
}

} // namespace reports
