/*
 * Carries one custom report from the menu click to the opened document. RunCustomReport finds the
 * template, loads its settings into the shared templateRecord(), has writeHandOverFiles put text
 * and pictures into the temporary folder, asks for a target path and fills the template with what
 * readSolutionText and addPictures collect. The order matters: the record steers both the writing
 * and the reading back, and the files must stay until their contents have been read. A RunScope
 * therefore spans the run and cleans up on each way out.
 */
#include "reports/customreports.h"

#include "reports/orderdata.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/pagesettingsrecord.h"
#include "reports/pictureexport.h"
#include "reports/reportsummary.h"
#include "reports/resultsservices.h"
#include "reports/solutiontext.h"
#include "customreportfiles.h"
#include "dialogparts.h"

#include "results/viewerstate.h"

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/val.h"

#include "platform/docxfiller.h"
#include "platform/files.h"
#include "platform/imagewriter.h"
#include "platform/ini.h"
#include "platform/lines.h"
#include "platform/process.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QStandardPaths>
#include <QWidget>

#include <filesystem>

namespace reports {

using common::QtText;
using common::StoredText;

namespace {

namespace fs = std::filesystem;

// The error a run reports when the document cannot be made or saved.
constexpr int kFileAccessError = 75;
// Two minutes; a converter that has not finished by then counts as failed.
constexpr int kConversionTimeoutMs = 120000;

// Handed out by reference so that setDocumentOpener can replace the one instance. An opener with
// empty members means the desktop's own way of opening files.
DocumentOpener& installedOpener()
{
    static DocumentOpener opener;
    return opener;
}

ConverterFinder& installedFinder()
{
    static ConverterFinder finder;
    return finder;
}

// The two members are tested separately, so an opener may supply just one of them and keep the
// default for the other.
bool openerAvailable()
{
    const DocumentOpener& o = installedOpener();
    return o.available ? o.available() : !QStandardPaths::findExecutable("xdg-open").isEmpty();
}

bool openDocumentFile(const std::string& path)
{
    const DocumentOpener& o = installedOpener();
    return o.open ? o.open(path) : platform::openDocument(path);
}

// An empty result means that no converter was found.
std::string findConverter()
{
    const ConverterFinder& f = installedFinder();
    return f ? f() : QStandardPaths::findExecutable("soffice").toStdString();
}

// The folder and the name are simply joined, so TempFolder must end with its separator.
std::string temp(const char* name)
{
    return common::pathTable().TempFolder + name;
}

int tell(const std::string& prompt, int icon)
{
    return common::BeepMsgBox(prompt, common::MB_OK, icon, common::GetPhrase(3845));
}

// However the run ends: the hand-over files gone (once written), the results
// window enabled with the focus, the pointer back.
class RunScope {
public:
    RunScope()
    {
        if (ResultsServices* s = resultsServices())
            s->EnableResultsWindow(false);
        // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor, which
        // the destructor makes.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunScope()
    {
        if (m_filesWritten)
            DeleteHandOverFiles();
        if (ResultsServices* s = resultsServices()) {
            s->EnableResultsWindow(true);
            if (QWidget* w = s->resultsWindow())
                w->activateWindow();
        }
        QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor and enable the window a second time.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    void filesWritten() { m_filesWritten = true; }

private:
    bool m_filesWritten = false;
};

// The template's section of the list, read with the run's own defaults; the
// record keeps its values when no section names the template.
void loadRunRecord(const QString& caption)
{
    const std::string file = common::pathTable().UserSettingsPath;
    TemplateRecord& r = templateRecord();
    // Stays 0 when no section matches and becomes -1 once one has been read; writeHandOverFiles
    // sets it back to 0 after the pictures.
    r.InProgress = 0;
    const int32_t count = StoredTemplateCount();
    for (int32_t n = 1; n <= count; ++n) {
        const std::string section = "Template" + std::to_string(n);
        const std::string name = platform::ini::getString(file, section, "Name", "");
        // The caption comes from the menu in upper case, so the comparison ignores case. The first
        // matching section wins.
        if (QtText(name).compare(caption, Qt::CaseInsensitive) != 0)
            continue;
        auto number = [&](const char* key, long def) { return platform::ini::getInt(file, section, key, def); };
        r.Name = name;
        r.Width = common::Val(platform::ini::getString(file, section, "Width", "1"));
        r.Height = common::Val(platform::ini::getString(file, section, "Height", "1"));
        // The defaults here differ from those of the manager's list: a section without Type gives
        // 0 here and 2 there. A type of 0 is then handled as a report with one picture, since the
        // code tests only for 1.
        r.Units = static_cast<uint8_t>(number("Units", 0));
        r.ReportType = static_cast<int16_t>(number("Type", 0));
        r.PictureType = static_cast<uint8_t>(number("Picture", 0));
        r.ViewKind1 = static_cast<int16_t>(number("cvType1", 0));
        r.ViewKind2 = static_cast<int16_t>(number("cvType2", 0));
        r.VersionStamp = static_cast<int16_t>(number("VersionStamp", 1));
        r.InProgress = -1;
        return;
    }
}

// The solution text in the template's layout version, and the pictures.
bool writeHandOverFiles()
{
    common::PathTable& paths = common::pathTable();
    results::ViewerState& state = results::viewerState();
    // ExportFile is shared state that names the target of the next export: first the text file,
    // then the picture file, and empty again at the end.
    paths.ExportFile = temp("norqword.txt");
    CollectReportSummary(state.CurrentContainer);
    CollectLoadData();
    PageSettings& settings = pageSettings();
    // The user's page settings are borrowed for a single call. The old version goes back before
    // the result is tested, so a failed write restores it too.
    const int16_t kept = settings.AsciiVersion;
    settings.AsciiVersion = templateRecord().VersionStamp;
    const bool written = WriteSolutionTextList();
    settings.AsciiVersion = kept;
    if (!written) {
        common::ShowRunTimeError(kFileAccessError, paths.ExportFile + ": the solution text could not be written");
        return false;
    }
    // Set for the picture export alone and returned to kOutputNone afterwards. A report type of 1
    // means two pictures, any other type one.
    state.OutputState = templateRecord().ReportType == 1 ? results::kOutputCustomTwo : results::kOutputCustomOne;
    paths.ExportFile = temp("norqword.pcx");
    graphicsExport(8);
    paths.ExportFile.clear();
    templateRecord().InProgress = 0;
    state.OutputState = results::kOutputNone;
    return true;
}

// Values from 1 in file order; after the 33 order values, one block a product.
platform::docx::FillData readSolutionText(const std::string& path, int16_t version)
{
    platform::docx::FillData data;
    // An unreadable file counts as empty text, which gives fewer than 33 values and so no
    // products.
    const std::string text = platform::files::readText(path).value_or("");
    platform::text::LineSplitter lines(text);
    while (const auto line = lines.next())
        data.values.push_back(platform::text::cp1252ToUtf8(line->content));
    constexpr std::size_t kOrderValues = 33;
    // The block size has to agree with the layout version the text was written in, or the values
    // of one product would slide into the next.
    const std::size_t perProduct = version == 2 ? 17 : 12;
    if (data.values.size() < kOrderValues)
        return data;
    // The last of the 33 order values holds the number of products. A negative number is raised to
    // 0 first, because converting it to an unsigned type would be undefined.
    const auto products = static_cast<std::size_t>(std::max(0.0, common::Val(data.values[kOrderValues - 1])));
    for (std::size_t k = 0; k < products; ++k) {
        // In version 1 the blocks start at index 33, 45, 57 and so on. With 50 values and 3
        // products the second block is cut to 5 values and the third, starting past the end, is
        // dropped.
        const std::size_t first = kOrderValues + k * perProduct;
        if (first >= data.values.size())
            break;
        const std::size_t last = std::min(first + perProduct, data.values.size());
        data.products.emplace_back(data.values.begin() + static_cast<long>(first),
                                   data.values.begin() + static_cast<long>(last));
    }
    return data;
}

// Encodes in memory without a file. If nothing could be written the result is empty, and
// addPictures leaves the picture out.
std::vector<uint8_t> pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::image::toFixedPalette(picture).save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The JPEG files as written, or for PCX pictures a PNG copy of each, which a
// document can show.
void addPictures(platform::docx::FillData& data)
{
    const TemplateRecord& r = templateRecord();
    const bool two = r.ReportType == 1;
    const std::vector<QImage>& rendered = CustomReportPictures();
    for (int k = 1; k <= (two ? 2 : 1); ++k) {
        // The stem serves both as the file name and as the key in data.pictures: norqword1 and
        // norqword2 for two pictures, plain norqword for one.
        const std::string stem = two ? "norqword" + std::to_string(k) : "norqword";
        platform::docx::Picture picture;
        if (r.PictureType == 1) {
            picture = {platform::files::readAll(temp((stem + ".jpg").c_str())).value_or(std::vector<uint8_t>{}), "jpg",
                       "image/jpeg"};
        } else if (static_cast<std::size_t>(k) <= rendered.size()) {
            picture = {pngBytes(rendered[static_cast<std::size_t>(k - 1)]), "png", "image/png"};
        }
        // A missing JPEG or rendered picture simply gets no entry; the run goes on without it.
        if (!picture.bytes.empty())
            data.pictures[stem] = std::move(picture);
    }
}

// A binary template converted once into a package beside it.
std::optional<fs::path> convertedTemplate(const fs::path& dot)
{
    // For letter.dot this looks for letter.docx in the template folder, by the same rules as for a
    // stored name.
    return FindTemplateFile(dot.stem().string() + ".docx");
}

bool convertTemplate(const fs::path& dot, const std::string& converter)
{
    // A profile of its own keeps the conversion apart from an office session the user may have
    // open, which would otherwise hold the default profile.
    const std::string profile = "-env:UserInstallation=file://" + temp("soffice-profile");
    platform::ChildProcess child;
    const bool ran = child.start(converter, {profile, "--headless", "--convert-to", "docx", "--outdir",
                                             dot.parent_path().string(), dot.string()}) &&
        child.waitForExit(kConversionTimeoutMs) && child.exitCode() == 0;
    // An exit code of 0 is not enough: the package must also be found in the template folder,
    // because RunCustomReport looks it up there again.
    if (ran && convertedTemplate(dot))
        return true;
    common::ShowRunTimeError(kFileAccessError, dot.string() + ": the template could not be converted");
    return false;
}

// Returns an empty path when the dialog is cancelled. The dialog parameters are shared with other
// callers, so they are reset before being filled in. A file already at the chosen path is removed
// here, before the template is filled.
std::string askDocumentPath(QWidget* owner)
{
    common::FileDialogParams& p = common::fileDialogParams();
    p = common::FileDialogParams{};
    p.Filter = common::GetPhrase(650) + " (*.docx)|*.docx";
    p.DefaultExt = ".docx";
    p.Flags = 6;
    p.DialogTitle = common::GetPhrase(651);
    p.InitDir = common::pathTable().CustomReportsFolder;
    p.Mode = 1;
    // The dialog opens in the custom report folder, made when the installation has none yet.
    std::error_code ignored;
    fs::create_directories(p.InitDir, ignored);
    if (common::ShowFileDialog(owner) || p.FullPath.empty())
        return {};
    fs::remove(p.FullPath, ignored);
    return p.FullPath;
}

// The document already exists at this point, so a failure to open it is only reported, with the
// path so that the user can find it.
void openFinishedDocument(const std::string& path)
{
    if (!openerAvailable())
        tell(common::GetPhrase(1744) + "\n" + path, common::MB_ICONINFORMATION);
    else if (!openDocumentFile(path))
        tell(common::GetPhrase(4092) + "\n" + path, common::MB_ICONINFORMATION);
}

bool isBinaryTemplate(const fs::path& file)
{
    // The whole extension must match, so .dotx does not count as binary.
    return platform::text::equalsNoCase(file.extension().string(), ".dot");
}

} // namespace

// Returns the previous opener so that the caller can put it back later.
DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    return std::exchange(installedOpener(), std::move(opener));
}

ConverterFinder setConverterFinder(ConverterFinder finder)
{
    return std::exchange(installedFinder(), std::move(finder));
}

void RunCustomReport(const CustomReportMenu& menu, int index, QWidget* owner)
{
    // Index 0 belongs to the manager and is refused here like any number above 15. This comes
    // before the RunScope, so a click without an item changes nothing.
    QAction* item = index >= 1 && index <= 15 ? menu.items[static_cast<std::size_t>(index)] : nullptr;
    if (!item)
        return;
    RunScope scope;
    const std::string noWordProcessor = "Print Custom Report requires at least Word 97 to work.";
    if (results::viewerState().WordReportMode < 2) {
        tell(noWordProcessor, common::MB_ICONEXCLAMATION);
        return;
    }
    // The data holds the real name; the visible text has each ampersand doubled and serves only
    // when there is no data.
    const QString caption = item->data().toString().isEmpty() ? item->text() : item->data().toString();
    std::optional<fs::path> templ = FindTemplateFile(StoredText(caption));
    if (!templ) {
        // Appended piece by piece: "(" + std::string&& trips GCC 12's -Wrestrict.
        std::string prompt = "(";
        prompt.append(StoredText(caption)).append(") ").append(common::GetPhrase(649));
        tell(prompt, common::MB_ICONINFORMATION);
        item->setVisible(false);
        return;
    }
    std::string converter;
    // The converter is looked up only for a binary template that has no package yet. A filled
    // converter string therefore tells the later step that a conversion is due.
    if (isBinaryTemplate(*templ) && !convertedTemplate(*templ) && (converter = findConverter()).empty()) {
        tell(noWordProcessor, common::MB_ICONEXCLAMATION);
        return;
    }

    // Has to come before writeHandOverFiles, which takes the layout version and the report type
    // from the record.
    loadRunRecord(caption);
    // Marked before the writing starts, so files from a run that fails halfway are removed as
    // well.
    scope.filesWritten();
    if (!writeHandOverFiles())
        return;
    std::string document = askDocumentPath(owner);
    // Cancelling the dialog does not end the run; the document goes to the temporary folder
    // instead. This name is not in the list of DeleteHandOverFiles, so the document outlives the
    // run.
    if (document.empty())
        document = temp("kcr2313.docx");
    if (isBinaryTemplate(*templ)) {
        if (!converter.empty() && !convertTemplate(*templ, converter))
            return;
        // From here on the package stands in for the binary template, whether just converted or
        // left by an earlier run.
        templ = convertedTemplate(*templ);
    }
    platform::docx::FillData data = readSolutionText(temp("norqword.txt"), templateRecord().VersionStamp);
    addPictures(data);
    std::string error;
    if (!templ || !platform::docx::fillTemplate(*templ, document, data, &error)) {
        common::ShowRunTimeError(kFileAccessError, error);
        return;
    }
    openFinishedDocument(document);
}

} // namespace reports
