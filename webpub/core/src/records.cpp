/*
 * Holds the publisher's shared state (the open catalogue, the publish job and the page-build data)
 * and derives page prefixes, list entries, the index page and progress steps from it. Each record
 * is one static object handed out by reference, so a change made through one caller is seen by the
 * others. FillPageList belongs before WriteCurrentCatalogueIndex, which writes whatever entries
 * were read last.
 */
#include "webpub/records.h"

#include "webpub/webpages.h"

#include "common/cataloguelist.h"
#include "common/phrases.h"
#include "common/viewersettings.h"

#include <platform/ini.h>
#include <platform/text.h>

#include <algorithm>

namespace webpub {

namespace {

constexpr int kPhraseOf = 1024;

} // namespace

std::string PagePrefix(uint8_t kind, const std::string& userId)
{
    if (kind == kSharedCatalogue)
        return "share";
    if (kind == kGlobalCatalogue)
        return "global";
    std::string prefix;
    for (char c : userId)
        if (c != ' ')
            prefix += c;
    return platform::text::toLowerAscii(prefix);
}

CurrentCatalogueRecord& CurrentCatalogue()
{
    static CurrentCatalogueRecord record;
    return record;
}

void ResetCurrentCatalogue()
{
    CurrentCatalogueRecord& c = CurrentCatalogue();
    c = CurrentCatalogueRecord{};
    // The root has to be set first because the list file's path is built from it.
    c.rootFolder = common::CatalogueRootFolder(kPrivateCatalogue);
    c.listFile = common::CatalogueListFile(c.rootFolder);
    c.descColumn = static_cast<uint8_t>(common::ReadDescColumn() == 2 ? 2 : 1);
}

PublishJobRecord& PublishJob()
{
    static PublishJobRecord record;
    return record;
}

PageBuildRecordData& PageBuildRecord()
{
    static PageBuildRecordData record;
    return record;
}

void resetPublisherRecords()
{
    CurrentCatalogue() = CurrentCatalogueRecord{};
    PublishJob() = PublishJobRecord{};
    PageBuildRecord() = PageBuildRecordData{};
}

bool AddCatalogueToList(const PublishJobRecord& job)
{
    return common::AddCatalogueToList(job.kind, job.listFile, job.name, job.folder);
}

bool AddCurrentCatalogueToList(const std::string& name)
{
    const CurrentCatalogueRecord& c = CurrentCatalogue();
    // The root must end in a slash: "/r/" and "Autumn" give "/r/Autumn/". A global catalogue keeps
    // the folder already in the record.
    const std::string folder = c.kind == kGlobalCatalogue ? c.folder : c.rootFolder + name + "/";
    return common::AddCatalogueToList(c.kind, c.listFile, name, folder);
}

bool FillPageList()
{
    const std::string file = CurrentCatalogue().context().registerFile();
    // Leaving before the assignment below keeps the entries of the previous read.
    if (platform::ini::getInt(file, "general", "Number", 0) <= 0)
        return false;
    pageEntries() = ReadPageEntries(file);
    return true;
}

bool WriteCurrentCatalogueIndex(const std::string& programFolder)
{
    // Nothing to list counts as success, and a page already on disk stays as it is.
    if (pageEntries().empty())
        return true;
    return WriteCatalogueIndex(CurrentCatalogue().context(), static_cast<long>(pageEntries().size()), pageEntries(),
                               programFolder);
}

bool WriteCatalogueIndex(const std::string& programFolder)
{
    const PublishJobRecord& job = PublishJob();
    return WriteCatalogueIndex(job.context(), job.orderCount, pageEntries(), programFolder);
}

ProgressStep ProgressFor(long step, long steps)
{
    ProgressStep p;
    if (steps <= 0)
        return p;
    p.percent = static_cast<int>(std::max(1L, step * 100 / steps));
    p.caption = std::to_string(step) + " " + common::GetPhrase(kPhraseOf) + " " + std::to_string(steps);
    // With 500 steps the window shows at 1, 150, 300 and 500. With 3 steps the middle marks fall
    // on 0 and 1, so it shows at 1 and 3.
    p.showWindow = step == 1 || step == steps * 3 / 10 || step == steps * 6 / 10 || step == steps;
    return p;
}

} // namespace webpub
