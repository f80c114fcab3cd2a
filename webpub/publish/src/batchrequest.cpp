/*
 * Carries one publishing request from the request file to a finished page set. RunBatchRequest
 * reads the request into the shared job record, makes the catalogue's folder ready, holds a guard
 * on the catalogue while PublishRequest works, and writes an answer only on failure.
 * PublishRequest stores the load file, takes a page number, writes the container pages and their
 * register entry, and then builds the index and site map from the register before the order
 * description is added. The steps hand back answer codes, and the first one that is not 0 ends the
 * work.
 */
#include "webpub/batchrequest.h"

#include "webpub/pagepictures.h"
#include "webpub/pageregister.h"
#include "webpub/sitemap.h"
#include "webpub/webpages.h"

#include "reports/orderdata.h"
#include "reports/publisherrequest.h"
#include "reports/solutionxml.h"
#include "results/storedsolution.h"

#include "common/cataloguelist.h"
#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/registers.h"
#include "common/viewersettings.h"

#include <platform/files.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text.h>

#include <QCoreApplication>

#include <filesystem>

namespace webpub {

namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

constexpr const char* kRequest = "newpage";
constexpr int kPhraseCodeCaption = 6902, kPhraseNameCaption = 6903;
constexpr int kYields = 4;

// Containers count from 1, so the second picture is "wppmvg2.jpg" in the temporary folder.
std::string picturePath(long i)
{
    return common::pathTable().TempFolder + "wppmvg" + std::to_string(i) + ".jpg";
}

// A request file that is missing still gets its answer, in a file that then holds only [returns].
// When the file cannot be opened for editing, the code reaches the caller of RunBatchRequest
// alone.
void answer(const std::string& requestFile, int code, const std::string& holder = {})
{
    std::optional<ini::Editor> edit = ini::Editor::open(requestFile);
    if (!edit)
        return;
    edit->writeString("returns", "error", std::to_string(code));
    if (code == kAnswerSharedInUse || code == kAnswerGlobalLocked)
        edit->writeString("returns", "name", holder);
    edit->save();
}

// The base name of a path as the requester may give it, "" when it is no
// plain file name.
std::string baseName(const std::string& path)
{
    // Both kinds of slash end a folder part: "../../y.nlf" gives "y.nlf", and a path that ends in
    // a slash gives "".
    const std::size_t cut = path.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    return platform::paths::isPlainComponent(name) ? name : std::string();
}

// The catalogue's folder below its base: an existing one in any letter case,
// else the name as given.
std::string catalogueFolderIn(const std::string& base, const std::string& name)
{
    // The directory check keeps a plain file of the same name from being taken for the catalogue.
    if (const auto found = platform::paths::findShipped(base, name); found && fs::is_directory(*found))
        return found->string() + "/";
    return base + name + "/";
}

// The catalogue's guard from taking to the end of the run, an exception too: a
// shared catalogue's record in the publisher register, a global one's lock.
class CatalogueGuard {
public:
    // Keeps a reference, so the job must outlive the guard, and its kind, name and folder must not
    // change in between: the destructor reads them again to find what to release.
    explicit CatalogueGuard(const PublishJobRecord& job) : m_job(job) {}
    ~CatalogueGuard()
    {
        // A refused take() leaves m_held false, so another user's connection or lock is not
        // removed here.
        if (!m_held)
            return;
        if (m_job.kind == kSharedCatalogue)
            common::RemoveCatalogueConnection(m_job.name);
        else
            common::ClearCatalogueLock(m_job.folder);
    }
    // A copy would release the same catalogue a second time.
    CatalogueGuard(const CatalogueGuard&) = delete;
    CatalogueGuard& operator=(const CatalogueGuard&) = delete;

    // 0 when taken (or none is needed), else the answer with the holder's name.
    int take(std::string& holder)
    {
        if (m_job.kind == kSharedCatalogue) {
            if (common::FindCatalogueConnection(m_job.name, holder))
                return kAnswerSharedInUse;
            common::AddCatalogueConnection(m_job.name);
        } else if (m_job.kind == kGlobalCatalogue) {
            // The check must come before the lock is written, since writing first would hide the
            // present holder.
            if (!common::CheckCatalogueLock(m_job.folder, holder))
                return kAnswerGlobalLocked;
            common::WriteCatalogueLock(m_job.name, m_job.folder);
        } else {
            return kAnswerDone;
        }
        // Set before the event loop runs, so that the catalogue is released even if an exception
        // comes out of the rounds below.
        m_held = true;
        for (int i = 0; i < kYields; ++i)
            QCoreApplication::processEvents();
        return kAnswerDone;
    }

private:
    const PublishJobRecord& m_job;
    bool m_held = false;
};

} // namespace

// The checks run in a fixed order and the first that fails gives the answer: a request with
// neither name nor solution is answered with 1, not 2. The job is reset first, so nothing of an
// earlier request remains in the shared record.
int ReadPublishRequest(const ini::Profile& request, PublishJobRecord& job)
{
    const common::PathTable& paths = common::pathTable();
    job = PublishJobRecord{};
    job.name = request.getString(kRequest, "Name", "");
    // The name becomes part of a folder path, so "../x" is refused like an empty name.
    if (job.name.empty() || !platform::paths::isPlainComponent(job.name))
        return kAnswerNoName;
    job.loadFilePath = request.getString(kRequest, "nlf", "");
    if (job.loadFilePath.empty())
        return kAnswerNoSolution;
    // An empty result is no refusal; storedCopyName then gives the copy a numbered name.
    job.loadFileName = baseName(request.getString(kRequest, "nlfname", ""));
    const long containers = request.getInt(kRequest, "numtrks", 0);
    if (containers <= 0)
        return kAnswerNoContainers;
    for (long i = 1; i <= containers; ++i)
        if (!common::fileExists(picturePath(i)))
            return kAnswerPictureMissing;
    // The cap follows the picture check: a request for 120 containers needs all 120 pictures to
    // get this far, and the job then carries 100.
    job.containerCount = static_cast<int16_t>(std::min(containers, 100L));
    job.pictureWidth = request.getInt(kRequest, "picWidth", 0);
    job.pictureHeight = request.getInt(kRequest, "picHeight", 0);
    job.version = static_cast<int16_t>(request.getInt(kRequest, "version", 1));
    // Only the low byte counts, so 258 is read as 2. Values other than 2 and 3 mean a private
    // catalogue.
    const long mode = request.getInt(kRequest, "mode", 1) & 0xff;
    job.kind = mode == 2 ? kSharedCatalogue : mode == 3 ? kGlobalCatalogue : kPrivateCatalogue;
    job.prefix = PagePrefix(job.kind, paths.UserId);
    job.date = todayText();
    job.descColumn = static_cast<uint8_t>(common::ReadDescColumn() == 2 ? 2 : 1);
    // For a global catalogue the given path is the catalogue's folder itself and the name is not
    // appended; the other kinds look the name up below their root folder. The list file stays
    // under the global root in both respects, whatever the path is.
    if (job.kind == kGlobalCatalogue) {
        const std::string path = platform::text::trim(request.getString(kRequest, "path", ""));
        if (path.empty() || path.front() != '/')
            return kAnswerNoGlobalPath;
        // A backslash is a character of a folder's name here: the folder still
        // gets its slash.
        job.baseFolder = job.folder = path.back() == '/' ? path : path + '/';
        job.listFile = common::CatalogueListFile(common::CatalogueRootFolder(kGlobalCatalogue));
    } else {
        job.baseFolder = common::CatalogueRootFolder(job.kind);
        job.folder = catalogueFolderIn(job.baseFolder, job.name);
        job.listFile = common::CatalogueListFile(job.baseFolder);
    }
    return kAnswerDone;
}

namespace {

// Step 10: a new catalogue is listed and its folders made; an existing one
// must be there.
int prepareCatalogue(const PublishJobRecord& job)
{
    std::error_code ec;
    if (job.version == 1) {
        AddCatalogueToList(job);
        fs::create_directories(job.folder + "catalogue", ec);
    }
    // Decides for new and existing catalogues alike, so a folder that could not be created shows
    // up here as answer 9 without a look at ec.
    return fs::is_directory(job.folder + "catalogue", ec) ? kAnswerDone : kAnswerFileFailed;
}

// The name under which the load file is stored in the catalogue's folder, or "" when the register
// yields no number.
std::string storedCopyName(const PublishJobRecord& job, const std::string& registerFile)
{
    if (!job.loadFileName.empty())
        return UniqueCopyName(job.loadFileName, job.folder);
    // A copy named by number never replaces a load file a page still uses.
    for (;;) {
        // Each round asks for another number: with "wpp1u01.nlf" already there for user u01, the
        // next round offers "wpp2u01.nlf".
        const auto number = NextLoadFileNumber(registerFile);
        if (!number)
            return {};
        const std::string name =
            platform::text::toLowerAscii("wpp" + std::to_string(*number) + common::pathTable().UserId + ".nlf");
        if (!common::fileExists(job.folder + name))
            return name;
    }
}

// Only the chosen column is looked at: with column 2 and an empty code the caption is made from
// the code phrase and a number, even when a product name was given.
std::string captionOf(const PublishJobRecord& job, const std::string& productName, const std::string& productCode,
                      const std::string& registerFile)
{
    const bool byCode = job.descColumn == 2;
    const std::string& text = byCode ? productCode : productName;
    if (!text.empty())
        return text;
    return MakeDefaultCaption(registerFile, common::GetPhrase(byCode ? kPhraseCodeCaption : kPhraseNameCaption))
        .value_or(std::string());
}

// Step 4: each container's picture and page.
bool writeContainerPages(const PublishJobRecord& job, long page)
{
    // Prefix "share" and page 1 give "share1", hence "share1_1.jpg" and "share1_1.html" for the
    // first container.
    const std::string stem = platform::text::toLowerAscii(job.prefix + std::to_string(page));
    for (long i = 1; i <= job.containerCount; ++i) {
        const std::string picture = stem + "_" + std::to_string(i) + ".jpg";
        // The picture goes first, so a page is written only when the picture it shows is in place.
        if (!platform::files::copyAtomic(picturePath(i), job.context().pageFolder() + picture))
            return false;
        if (!WriteContainerPage(picture, job.context().pageFolder() + stem + "_" + std::to_string(i) + ".html", job.pictureWidth,
                                job.pictureHeight))
            return false;
    }
    return true;
}


} // namespace

int WriteOrderDescription(const PublishJobRecord& job)
{
    if (!OpenSolutionForPages(job.loadFilePath))
        return kAnswerUnreadableSolution;
    // TakePageNumber has already run for this order, so the register holds the number of the order
    // being described; the second order of a catalogue gets id 2.
    const long order = ini::getInt(job.context().registerFile(), "general", "Number", 0);
    BuildDiagramNameTable();
    // The collected loads are shared, so those of an earlier order must go before this one is
    // collected.
    reports::ClearCollectedLoads();
    reports::CollectOrderData(job.loadFileName);
    const std::string description = job.context().pageFolder() + "webpages.xml";
    const bool appended = common::fileExists(description);
    // The arguments 2 and 1 stand for appending and for a new document. A new document starts with
    // id 1 whatever number the register holds.
    const bool written = reports::WriteOrderXml(appended ? static_cast<int32_t>(order) : 1, appended ? 2 : 1,
                                                description);
    results::FreeInputKernelFile();
    return written ? kAnswerDone : kAnswerFileFailed;
}

// The order of steps decides what a failure leaves behind. Until the register entry is written,
// the page number is given back; after that the order counts as published, so a failing index,
// site map or description returns its code while pages and entry stay. An unreadable solution is
// therefore answered with 5 after its pages are written.
int PublishRequest(PublishJobRecord& job, const std::string& productName, const std::string& productCode)
{
    const std::string registerFile = job.context().registerFile();
    // Replaces the requested name by the one really stored, which the register entry and the order
    // description both use.
    job.loadFileName = storedCopyName(job, registerFile);
    if (job.loadFileName.empty() || !platform::files::copyAtomic(job.loadFilePath, job.folder + job.loadFileName))
        return kAnswerFileFailed;
    const auto taken = TakePageNumber(registerFile);
    if (!taken)
        return kAnswerFileFailed;
    job.caption = captionOf(job, productName, productCode, registerFile);
    const PageEntryValues entry{job.loadFileName, job.caption, job.date, job.pictureWidth, job.pictureHeight,
                                job.prefix + std::to_string(taken->number), job.containerCount};
    if (!writeContainerPages(job, taken->number) ||
        !WritePageEntry(registerFile, job.kind, taken->number, entry, EntryOrder::Batch)) {
        GivePageNumberBack(registerFile, *taken);
        return kAnswerFileFailed;
    }
    // Read back from the register, so that index, site map and order count cover the earlier
    // orders together with the new one.
    pageEntries() = ReadPageEntries(registerFile);
    job.orderCount = static_cast<long>(pageEntries().size());
    if (!WriteCatalogueIndex(common::appFolder()) ||
        !WriteSiteMap(job.folder, job.name, job.orderCount, job.prefix, pageEntries()))
        return kAnswerFileFailed;
    return WriteOrderDescription(job);
}

int RunBatchRequest()
{
    const std::string requestFile = reports::PublisherRequestPath();
    PublishJobRecord& job = PublishJob();
    const ini::Profile request = ini::Profile::read(requestFile);
    int code = ReadPublishRequest(request, job);
    if (code == kAnswerDone)
        code = prepareCatalogue(job);
    std::string holder;
    if (code == kAnswerDone) {
        // The block ends before the answer is written, so the catalogue is already released when
        // the requester finds an error.
        CatalogueGuard guard(job);
        code = guard.take(holder);
        if (code == kAnswerDone)
            code = PublishRequest(job, request.getString(kRequest, "pn", ""), request.getString(kRequest, "pc", ""));
    }
    if (code != kAnswerDone)
        answer(requestFile, code, holder);
    return code;
}

} // namespace webpub
