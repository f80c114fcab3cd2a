// The Add Order road of the main window: stored solutions chosen by the user
// become orders of the open catalogue, each with one picture and one page a
// container, its register section, its entry in the order description and its
// row; a file that gives no pages leaves no copy, no section and no row.

#include "webpub/frmwebpub.h"

#include "webpub/frmedit.h"
#include "webpub/frmprogress.h"
#include "webpub/pagepictures.h"
#include "webpub/sitemap.h"
#include "webpub/webpages.h"

#include "reports/exportpage.h"
#include "reports/orderdata.h"
#include "reports/outputrecords.h"
#include "reports/printphrases.h"
#include "reports/solutionxml.h"
#include "results/loadcounts.h"
#include "results/outertree.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/qttext.h"
#include "common/viewersettings.h"
#include "common/waitcursor.h"

#include <platform/files.h>
#include <platform/paths.h>
#include <platform/text.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTime>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace webpub {

namespace {

namespace fs = std::filesystem;
using platform::text::toLowerAscii;
using platform::text::toUpperAscii;

// Both limits are inclusive: buildPages refuses a solution from 21 containers or 21 input boxes
// on, before any picture is made. Its container loop counts from 1 and uses that number as the
// index into record.pages, so the highest index it writes is 20.
constexpr int kMaxContainers = 20, kMaxInputBoxes = 20;
constexpr int kPictureWidth = 748;
constexpr int32_t kChooseSolutionsFlags = 524804; // explorer style, several files, no read-only box

// The clock lives in a function-local static, so setFailedLogClock and LogFailedPage share one
// object. An empty function means the real date and time; setting an empty one brings them back.
std::function<std::string()>& failedLogClock()
{
    static std::function<std::string()> clock;
    return clock;
}

void info(const std::string& text)
{
    common::BeepMsgBox(text, common::MB_OK, common::MB_ICONINFORMATION, common::programTitle());
}

// The normal pointer while a dialog of the road is up, the hourglass again after.
class NormalPointer {
public:
    // Override cursors form a stack in Qt, so one restore is not enough when several are nested.
    // The loop pops them until none is left and counts them; the destructor pushes the same number
    // back, which keeps the later restores of the outer holders in balance.
    NormalPointer()
    {
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
            ++m_held;
        }
    }
    ~NormalPointer()
    {
        for (int i = 0; i < m_held; ++i)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    int m_held = 0;
};

// The name the page composition prints where the solution's file name stands.
std::string pageTitleOf(const std::string& loadFileName)
{
    // "ORDER12.NLF" gives "order12" and "a.b.nlf" gives "a.b", as the last dot counts. A name with
    // no dot, or with its only dot in front (".nlf"), comes back unchanged and keeps its letter
    // case; an empty name becomes eight blanks.
    if (loadFileName.empty())
        return std::string(8, ' ');
    const std::size_t dot = loadFileName.rfind('.');
    return dot != std::string::npos && dot >= 1 ? toLowerAscii(loadFileName.substr(0, dot)) : loadFileName;
}

// The publisher's flag of the export state while its pictures are composed.
class PublisherPages {
public:
    // The flag is set in the constructor and cleared in the destructor because buildPages has
    // several early returns; each of them must leave PageMode at 0. The old value is not kept, so
    // two of these objects must not be nested.
    PublisherPages() { reports::publishJob().PageMode = -1; }
    ~PublisherPages() { reports::publishJob().PageMode = 0; }
    PublisherPages(const PublisherPages&) = delete;
    PublisherPages& operator=(const PublisherPages&) = delete;
};

// Loads the copied solution, writes a picture and a page for each container, then adds the order
// to webpages.xml. It stops with false at the first step that fails and undoes nothing itself: the
// copy and the page number are handled by refuseOrder, the loaded solution by BuildOrderPages.
bool buildPages(PageBuildRecordData& record, bool quiet, long rowsBefore, const std::function<std::string()>& describe)
{
    if (!OpenSolutionForPages(record.loadFilePath))
        return false;
    BuildDiagramNameTable();
    results::ViewerState& state = results::viewerState();
    if (state.ContainerCount > kMaxContainers || results::CountInputBoxes() > kMaxInputBoxes) {
        if (!quiet)
            info("(" + toUpperAscii(record.loadFileName) + ") " + common::GetPhrase(1775) + "\n" +
                 common::GetPhrase(1776));
        return false;
    }
    common::ReadViewerLabelSettings();
    // Here -1 is the answer that lets the work go on; any other value ends it.
    if (reports::LoadPrintPhrases(0) != -1)
        return false;
    reports::PublisherFileNameText() = pageTitleOf(record.loadFileName);
    PublisherPages flag;
    const std::string pageFolder = CurrentCatalogue().context().pageFolder();
    record.containerCount = std::max<int16_t>(0, state.ContainerCount);
    for (int16_t i = 1; i <= record.containerCount; ++i) {
        // The container to draw is handed over in the shared viewer state, not as an argument, so
        // it must be set before SetupPagePicture runs.
        state.CurrentContainer = i;
        if (!SetupPagePicture())
            return false;
        if (common::GetStringProp(results::FindDiagramOuter(i), common::PropObjectRecord).empty())
            return false;
        reports::ClearCollectedLoads();
        // The stem joins the order's page stem and the container number: with the stem "p12",
        // container 2 gets "p12_2.html" and "p12_2.jpg". The bare names go into the record, while
        // the page folder is put in front only for writing.
        const std::string stem = record.pageStem + "_" + std::to_string(i);
        record.pages[static_cast<std::size_t>(i)] = {stem + ".html", stem + ".jpg"};
        int32_t height = 0;
        // The picture comes before the page because this call fills in height, which
        // WriteContainerPage needs. The record has room for one size only, so after the loop it
        // holds the height of the last container's picture.
        if (!SavePagePicture(pageFolder + stem + ".jpg", height))
            return false;
        record.pictureWidth = kPictureWidth;
        record.pictureHeight = static_cast<uint32_t>(std::max(0, height));
        if (!WriteContainerPage(stem + ".jpg", pageFolder + stem + ".html", kPictureWidth, height))
            return false;
    }
    // The description is asked for only once the pages exist, so a user is not made to type a text
    // for a solution that fails earlier. It must also come while the solution is still loaded,
    // since ChoosePageDescription reads its properties.
    record.description = describe();
    reports::ClearCollectedLoads();
    reports::CollectOrderData(record.loadFileName);
    const std::string xml = pageFolder + "webpages.xml";
    // The test must precede the write, which may create the file. With webpages.xml present and 4
    // rows in the list the order is written as number 5 in mode 2; without the file it is written
    // as number 1 in mode 1, whatever the row count.
    const bool append = common::fileExists(xml);
    return reports::WriteOrderXml(append ? static_cast<int32_t>(rowsBefore + 1) : 1, append ? 2 : 1, xml);
}

} // namespace

void setFailedLogClock(std::function<std::string()> clock)
{
    failedLogClock() = std::move(clock);
}

bool LogFailedPage(const std::string& path)
{
    const std::string now =
        failedLogClock() ? failedLogClock()() : todayText() + " " + QTime::currentTime().toString("HH:mm:ss").toStdString();
    // Binary mode keeps the "\r\n" below as written on every platform, and append mode keeps
    // earlier entries. A log that cannot be opened or flushed gives false; refuseOrder goes on
    // regardless.
    std::ofstream log(CurrentCatalogue().folder + "failed.log", std::ios::binary | std::ios::app);
    log << now << " Couldn't Create Web Page, No Solution found in Load file. Load File=" << path << "\r\n";
    return static_cast<bool>(log.flush());
}

std::string NumberedCommonHeader(const std::string& text)
{
    // When no caption can be made from the register file, the plain text is used, so the caller
    // gets a description either way.
    return MakeDefaultCaption(CurrentCatalogue().context().registerFile(), text).value_or(text);
}

void FrmWebPub::cmdAddClick()
{
    common::WaitCursor wait;
    CurrentCatalogueRecord& c = CurrentCatalogue();
    // Without an open catalogue the user must first create one; cancelling that ends the click
    // before any solution is asked for. On success the labels show the new name with a page count
    // of 0.
    if (!c.open()) {
        if (!OfferNewCatalogue())
            return;
        m_webName[1]->setText(common::QtText(c.name + "/0"));
        m_path[1]->setText(common::PathText(c.folder));
    }
    const std::string path = getNLF();
    std::error_code ec;
    if (c.open() && !fs::is_directory(c.folder + "catalogue", ec))
        fs::create_directories(c.folder + "catalogue", ec);
    if (!path.empty()) {
        // The window stays disabled while orders are added, because AddOrderFiles processes events
        // between files and a click could otherwise start this method again. The index and the
        // site map are written once after the whole batch, from the rows and entries that
        // acceptOrder added.
        setEnabled(false);
        if (common::fileDialogParams().MultiSelect)
            AddOrderFiles();
        else
            AddOrderFile(path);
        setEnabled(true);
        activateWindow();
        WriteCurrentCatalogueIndex(common::appFolder());
        WriteSiteMap(c.folder, c.name, m_list->topLevelItemCount(), c.prefix, pageEntries());
        m_outOfDate = false;
    }
    setFocus();
}

std::string FrmWebPub::getNLF()
{
    // The dialog parameters are one shared object. cmdAddClick reads MultiSelect and AddOrderFiles
    // reads FileList from it after this method returns, so no other dialog may run in between.
    common::FileDialogParams& d = common::fileDialogParams();
    d = common::FileDialogParams{};
    d.Filter = common::GetPhrase(3738) + "|*.nlf";
    d.Flags = kChooseSolutionsFlags;
    d.DialogTitle = common::GetPhrase(6869);
    d.DefaultExt = ".nlf";
    d.InitDir = common::pathTable().PrivateFolder;
    d.Mode = 2;
    // The common dialog's name buffer has no counterpart here: a selection of
    // any number of files is taken whole.
    d.MaxFileSize = 16384;
    NormalPointer pointer;
    // A true answer means the dialog was left without a choice; the empty path then makes
    // cmdAddClick skip the adding and the rewriting of the index.
    if (common::ShowFileDialog(this))
        return {};
    return d.FullPath;
}

bool FrmWebPub::OfferNewCatalogue()
{
    const std::string text = common::GetPhrase(6730) + "\n" + common::GetPhrase(6731) + "\n" +
                             common::GetPhrase(6732) + "\n\n" + common::GetPhrase(6733) + "\n" +
                             common::GetPhrase(6734) + "\n" + common::GetPhrase(6969);
    info(text);
    return CreateCatalogueByDialog();
}

// Uses a file dialog to ask for a folder name and repeats until the name is free or the user
// cancels. The parameters are reset in each round, so a refused name is not offered again. Nothing
// is written to disk before a name has passed the checks.
bool FrmWebPub::CreateCatalogueByDialog()
{
    CurrentCatalogueRecord& c = CurrentCatalogue();
    static const int kTitles[] = {6747, 6748, 6749};
    for (;;) {
        common::FileDialogParams& d = common::fileDialogParams();
        d = common::FileDialogParams{};
        d.Filter = common::GetPhrase(6707) + "|*.txt";
        d.Flags = 4;
        d.DialogTitle = common::GetPhrase(kTitles[std::clamp<int>(c.kind, 1, 3) - 1]);
        d.DefaultExt = ".txt";
        d.Mode = 1;
        d.InitDir = c.rootFolder;
        d.FileName = results::UniqueFolderName(c.rootFolder, "MyCatalog");
        {
            NormalPointer pointer;
            if (common::ShowFileDialog(this))
                return false;
        }
        // A global catalogue may lie anywhere, so the folder picked in the dialog becomes its
        // root. The other kinds keep their fixed root and take only the name from the dialog.
        if (c.kind == kGlobalCatalogue)
            c.rootFolder = d.Folder;
        // The name is lowered first so that ".TXT" is cut off too; dots that remain become blanks.
        // "My.Cat.TXT" turns into "my.cat" and then "my cat".
        std::string name = toLowerAscii(d.FileTitle);
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
            name = name.substr(0, name.rfind('.'));
        name = common::DotsToBlanks(name);
        std::error_code ec;
        const auto existing = platform::paths::findShipped(c.rootFolder, name);
        // The name must be a single path component before it is joined to the root, and no entry
        // of that name may exist there in any letter case. Otherwise the user is told and the
        // dialog opens again.
        if (platform::paths::isPlainComponent(name) && !(existing && fs::exists(*existing, ec))) {
            c.name = name;
            c.folder = c.rootFolder + name + "/";
            fs::create_directories(c.folder + "catalogue", ec);
            // Name and folder were set before the folder was made, so a failure clears both; the
            // record must not point at a catalogue that could not be created. The list entry is
            // added only after this check.
            if (ec) {
                common::ShowRunTimeError(75, c.folder + ": " + ec.message());
                c.name.clear();
                c.folder.clear();
                return false;
            }
            AddCurrentCatalogueToList(name);
            return true;
        }
        info("(" + toUpperAscii(name) + ") " + common::GetPhrase(6868) + "\n" + common::GetPhrase(6867));
        c.name.clear();
        c.folder.clear();
    }
}

// Copies the chosen file into the catalogue under an unused name, classifies the copy and takes a
// page number. A failed copy does not end it: it is marked unreadable and CheckAndBuildPages turns
// it down. False means only that no number could be taken, and taken then keeps its starting
// value.
bool FrmWebPub::prepareOrder(const std::string& chosen, PageBuildRecordData& record, TakenNumber& taken)
{
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    record = PageBuildRecordData{};
    std::string folder, file;
    common::SplitPath(chosen, folder, file);
    record.loadFileName = toLowerAscii(UniqueCopyName(file, c.folder));
    record.loadFilePath = c.folder + record.loadFileName;
    if (!platform::paths::isPlainComponent(record.loadFileName) ||
        !platform::files::copyAtomic(chosen, record.loadFilePath))
        record.loadKind = kUnreadableLoadFile;
    else
        record.loadKind = static_cast<uint8_t>(ClassifyLoadFile(record.loadFilePath));
    results::FreeInputKernelFile();
    const auto number = TakePageNumber(c.context().registerFile());
    if (!number)
        return false;
    taken = *number;
    record.pageStem = toLowerAscii(c.prefix + std::to_string(taken.number));
    record.date = todayText();
    return true;
}

// Undoes prepareOrder after a failure at any later step: the number goes back if one was taken,
// the failure is logged under the path the user chose, and the copy is removed. The name is
// checked again so that the removal stays inside the catalogue's folder.
void FrmWebPub::refuseOrder(const std::string& chosen, const PageBuildRecordData& record, const TakenNumber& taken)
{
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    if (taken.number > 0)
        GivePageNumberBack(c.context().registerFile(), taken);
    LogFailedPage(chosen);
    std::error_code ec;
    if (platform::paths::isPlainComponent(record.loadFileName))
        fs::remove(c.folder + record.loadFileName, ec);
}

bool FrmWebPub::acceptOrder(PageBuildRecordData& record, long pageNumber)
{
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    const PageEntryValues values{record.loadFileName,
                                 record.description,
                                 record.date,
                                 static_cast<long>(record.pictureWidth),
                                 static_cast<long>(record.pictureHeight),
                                 record.pageStem,
                                 record.containerCount};
    // The register is written first, and the row and the entry follow only if that worked. List
    // and entries must grow together, because cmdAddClick hands the list's row count and the
    // entries to WriteSiteMap side by side.
    if (!WritePageEntry(c.context().registerFile(), c.kind, pageNumber, values, EntryOrder::Catalogue))
        return false;
    const PageEntry entry{record.description, static_cast<int16_t>(pageNumber), record.loadFileName, record.date,
                          record.containerCount};
    appendRow(entry);
    pageEntries().push_back(entry);
    setNameLabel();
    return true;
}

void FrmWebPub::AddOrderFile(const std::string& path)
{
    PageBuildRecordData& record = PageBuildRecord();
    TakenNumber taken;
    // The steps run from left to right and stop at the first failure, so one call to refuseOrder
    // covers all three.
    if (!prepareOrder(path, record, taken) || !CheckAndBuildPages(record, false) ||
        !acceptOrder(record, taken.number))
        refuseOrder(path, record, taken);
}

void FrmWebPub::AddOrderFiles()
{
    // The first item is the folder and the file names follow, so three items mean two files and
    // fewer than two items mean nothing to do. The list is copied because the dialog parameters
    // are shared and may be reset.
    const std::vector<std::string> names = common::fileDialogParams().FileList;
    if (names.size() < 2)
        return;
    m_lastProgress = std::make_unique<FrmProgress>(this);
    FrmProgress& progress = *m_lastProgress;
    progress.start(6702, true);
    const long n = static_cast<long>(names.size()) - 1;
    long failed = 0;
    for (long i = 1; i <= n; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        progress.step(i, n, name);
        // The current file is counted as added until it fails: at file 5 with 2 failures so far,
        // the title shows 3 and 2.
        progress.fra3Progress()->setTitle(
            progress.fra3Progress()->title() +
            common::QtText("     (" + common::GetPhrase(6735) + std::to_string(i - failed) + ", " +
                           common::GetPhrase(6736) + std::to_string(failed) + ")"));
        const std::string path = names[0] + name;
        PageBuildRecordData& record = PageBuildRecord();
        TakenNumber taken;
        // The quiet flag keeps boxes and questions away during a batch; the result of each file
        // appears in the status line instead, and one failure does not stop the files after it.
        if (prepareOrder(path, record, taken) && CheckAndBuildPages(record, true) &&
            acceptOrder(record, taken.number)) {
            progress.lblcStatus()->setStyleSheet("color: #0000FF;");
            progress.setStatus(common::GetPhrase(1771));
        } else {
            ++failed;
            progress.lblcStatus()->setStyleSheet("color: #FF0000;");
            progress.setStatus(common::GetPhrase(6942));
            refuseOrder(path, record, taken);
        }
        QCoreApplication::processEvents();
    }
    progress.hide();
}

// Decides by the kind found in prepareOrder. Two kinds get their own message, other kinds that are
// no stored solution are refused without a box here, and a stored solution is built. With quiet
// set, the result alone tells the caller.
bool FrmWebPub::CheckAndBuildPages(PageBuildRecordData& record, bool quiet)
{
    if (record.loadKind == kKernelFile || record.loadKind == kDisplayPalletFile) {
        if (!quiet)
            info(" (" + toUpperAscii(record.loadFileName) + ") is not a valid CARGOVANE Load File\n" +
                 common::GetPhrase(6877));
        return false;
    }
    if (record.loadKind != kStoredSolution)
        return false;
    const bool built = BuildOrderPages(record, quiet);
    if (quiet || built)
        return built;
    info("(" + toUpperAscii(record.loadFileName) + ") " + common::GetPhrase(1777) + "\n" + common::GetPhrase(6877));
    return false;
}

bool FrmWebPub::BuildOrderPages(PageBuildRecordData& record, bool quiet)
{
    const bool built = buildPages(record, quiet, m_list->topLevelItemCount(), [this, quiet] {
        return ChoosePageDescription(quiet);
    });
    // The loaded solution is released after success and failure alike, and only after buildPages
    // has returned, since the description callback still reads from it.
    results::FreeInputKernelFile();
    return built;
}

std::string FrmWebPub::ChoosePageDescription(bool quiet)
{
    // Column 2 of the catalogue takes the product code, any other value the product name; the same
    // choice picks the default caption at the end. Blanks around the text are trimmed, so a blank
    // field counts as empty.
    const bool byCode = CurrentCatalogue().descColumn == 2;
    const GkHandle input = common::FindOuterByKey("nqInput");
    const std::string source =
        platform::text::trim(common::GetStringProp(input, byCode ? common::PropProductCode : common::PropProductName));
    // The user is asked only outside a batch and only when the solution has no text of its own.
    // Saying no, cancelling or typing nothing falls through to the numbered default caption.
    if (!quiet && source.empty()) {
        if (common::BeepMsgBox(common::GetPhrase(1793) + "\n" + common::GetPhrase(1798), common::MB_YESNO,
                               common::MB_ICONQUESTION, common::programTitle()) == common::IDYES) {
            std::string typed;
            NormalPointer pointer;
            if (AskDescription(common::GetPhrase(1801), std::string(), typed, this) && !typed.empty())
                return typed;
        }
    }
    if (!source.empty())
        return source;
    return NumberedCommonHeader(common::GetPhrase(byCode ? 6878 : 6879));
}

} // namespace webpub
