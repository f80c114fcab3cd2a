/*
 * Keeps the records that the output code shares, each a function-local static built on first use
 * and handed out by reference. A write through an accessor therefore stays visible to later
 * callers until resetOutputRecords puts the defaults back.
 */
#include "reports/outputrecords.h"

namespace reports {

PublishJob& publishJob()
{
    static PublishJob record;
    return record;
}

WebMailExport& webMailExport()
{
    static WebMailExport record;
    return record;
}

LastExportNames& lastExportNames()
{
    static LastExportNames record;
    return record;
}

TemplateRecord& templateRecord()
{
    static TemplateRecord record;
    return record;
}

int16_t& PreviewPage()
{
    static int16_t page = 0;
    return page;
}

void resetOutputRecords()
{
    publishJob() = PublishJob{};
    webMailExport() = WebMailExport{};
    lastExportNames() = LastExportNames{};
    templateRecord() = TemplateRecord{};
    PreviewPage() = 0;
}

} // namespace reports
