#include "reports/callerexports.h"

#include "reports/busyresultswindow.h"
#include "waitcursor.h"
#include "reports/newstylefiles.h"
#include "reports/orderdata.h"
#include "reports/pagesettingsrecord.h"
#include "reports/pictureexport.h"
#include "reports/solutiontext.h"

#include <common/commandline.h>
#include <common/filedialog.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <platform/ini.h>
#include <platform/text.h>
#include <results/viewerstate.h>


#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace reports {

namespace {

namespace fs = std::filesystem;

// The pictures of the new-style report, written by the report engine. A page it
// could not write has been told; the pictures written before it are answered.
std::vector<CallerAnswerPicture> reportEnginePictures(int16_t all, const std::string& textPath)
{
    WriteReportJpegsForCaller(all, textPath);
    const CallerPictureList& list = callerPictureList();
    std::vector<CallerAnswerPicture> pictures;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(std::max<int16_t>(list.Count, 0)) && k < list.Rows.size(); ++k)
        pictures.push_back({list.Rows[k].FileName, list.Rows[k].ContainerKey, list.Rows[k].LastOfContainer});
    return pictures;
}

CallerPictureWriter& pictureWriter()
{
    static CallerPictureWriter writer;
    return writer;
}

// Every write looks for the exchange file again: the calling program may have
// put one into the link folder meanwhile. What the write returns is not looked at:
// the calling program reads what is there.
void writeLink(const char* section, const std::string& key, const std::string& value)
{
    platform::ini::writeString(common::LinkExchangeFile(), section, key, platform::text::lineBreaksToBlanks(value));
}

void writeReturn(const std::string& key, const std::string& value)
{
    writeLink("returns", key, value);
}

std::string withoutLastFour(const std::string& path)
{
    return path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
}

void removeFile(const std::string& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

void writeOrderIni(const std::string& path, const std::vector<std::string>& pictures)
{
    if (!WriteSolutionInfoIni(path, pictures, true))
        common::ShowRunTimeError(75, path + ": the order could not be written");
}

} // namespace

void setCallerPictureWriter(CallerPictureWriter writer)
{
    pictureWriter() = std::move(writer);
}

std::string CallerAnswerTextPath()
{
    const common::PathTable& paths = common::pathTable();
    std::string name;
    std::error_code ec;
    if (!paths.NifPath.empty() && paths.NifPath.find('.') != std::string::npos && fs::exists(paths.NifPath, ec)) {
        const std::string file = common::FileNamePart(paths.NifPath);
        name = platform::text::toLowerAscii(file.substr(0, file.find('.')));
    }
    if (name.empty())
        name = "test";
    return paths.TempFolder + name + ".txt";
}

void ExportCurrentLoadForCaller()
{
    common::PathTable& paths = common::pathTable();
    results::ViewerState& state = results::viewerState();
    const std::string text = CallerAnswerTextPath();
    paths.ExportFile = text;
    CollectLoadData();
    PageSettings& settings = pageSettings();
    const int16_t exportVersion = settings.AsciiVersion;
    const long asked = platform::ini::getInt(common::LinkExchangeFile(), "general", "ASCIIVersion", 1);
    settings.AsciiVersion = asked == 2 ? 2 : 1;
    const bool written = WriteSolutionTextList();
    settings.AsciiVersion = exportVersion;
    if (!written)
        common::ShowRunTimeError(75, text + ": the solution text could not be written");

    const std::string picture = withoutLastFour(text) + ".jpg";
    {
        BusyResultsWindow busy(3627);
        paths.ExportFile = picture;
        state.OutputState = results::kOutputReportWithText;
        graphicsExport(8);
    }
    writeReturn("txt", text);
    writeReturn("jpeg", picture);
    state.OutputState = results::kOutputNone;
}

void ExportFullOrderForCaller()
{
    WaitCursor wait;
    const std::string text = CallerAnswerTextPath();
    removeFile(text);
    std::vector<std::string> pictures;
    {
        BusyResultsWindow busy(1790);
        ExportContainerReportJpegs(text, pictures, -1);
        // The INI form numbers its containers from 1.
        pictures.insert(pictures.begin(), std::string());
        writeOrderIni(text, pictures);
    }
    writeReturn("trucks", std::to_string(pictures.size() - 1));
    writeReturn("txt", text);
    for (std::size_t i = 1; i < pictures.size(); ++i)
        writeReturn("jpeg" + std::to_string(i), pictures[i]);
    results::viewerState().OutputState = results::kOutputNone;
}

void ExportPicturesForCaller(int16_t mode)
{
    WaitCursor wait;
    const results::ViewerState& state = results::viewerState();
    const std::string text = CallerAnswerTextPath();
    removeFile(text);
    std::vector<CallerAnswerPicture> written;
    {
        BusyResultsWindow busy(1790);
        written = pictureWriter() ? pictureWriter()(mode, text) : reportEnginePictures(mode, text);
        writeOrderIni(text, std::vector<std::string>(static_cast<std::size_t>(std::max<int16_t>(state.ContainerCount, 0)) + 1));
    }
    writeReturn("TotalPics", std::to_string(written.size()));
    writeReturn("trucks", std::to_string(mode != 0 ? state.ContainerCount : 1));
    if (mode == 0)
        writeReturn("CurrentLoad", std::to_string(state.CurrentContainer));
    writeReturn("txt", text);
    for (std::size_t n = 1; n <= written.size(); ++n) {
        const CallerAnswerPicture& row = written[n - 1];
        writeReturn("jpeg" + std::to_string(n), row.FileName);
        writeReturn("TruckKey" + std::to_string(n), std::to_string(row.ContainerKey));
        writeReturn("LastTruck" + std::to_string(n), std::to_string(row.LastOfContainer));
    }
    results::viewerState().OutputState = results::kOutputNone;
}

void ExportForCaller()
{
    const common::LinkState& link = common::linkState();
    if (link.ReportOutType != 0)
        ExportPicturesForCaller(link.ReturnType);
    else if (link.ReturnType == 1)
        ExportFullOrderForCaller();
    else
        ExportCurrentLoadForCaller();
    writeLink("general", "returnType", "0");
}

} // namespace reports
