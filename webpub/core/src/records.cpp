#include "webpub/records.h"

#include "common/cataloguelist.h"
#include "common/phrases.h"
#include "common/viewersettings.h"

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

ProgressStep ProgressFor(long step, long steps)
{
    ProgressStep p;
    if (steps <= 0)
        return p;
    p.percent = static_cast<int>(std::max(1L, step * 100 / steps));
    p.caption = std::to_string(step) + " " + common::GetPhrase(kPhraseOf) + " " + std::to_string(steps);
    p.showWindow = step == 1 || step == steps * 3 / 10 || step == steps * 6 / 10 || step == steps;
    return p;
}

} // namespace webpub
