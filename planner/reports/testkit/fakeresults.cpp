/*
 * Stands in for the results window in tests. It makes real diagram contexts in the current load,
 * answers questions from lists and flags the test sets beforehand, and records what it was asked
 * so the test can check it afterwards.
 */
#include "reports_testkit/fakeresults.h"

#include "reports/outputrecords.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

namespace reports_testkit {

namespace {


GkHandle container(int16_t n)
{
    const std::string key = "nqCargoVane" + std::to_string(n);
    return GkLoadFindOuterByString(common::currentLoad(), key.c_str(), common::PropKey);
}

} // namespace

void FakeResults::PrepareContainerContext(int16_t n, int16_t purpose)
{
    GkHandle outer = container(n);
    // A container number without an outer in the load is passed over silently.
    if (outer <= 0)
        return;
    if (purpose == 1) {
        // As the window does: the context of the container before goes first.
        const GkHandle old = GkLoadFindContextByString(common::currentLoad(), "nqContextExportWPP", common::PropKey);
        if (old > 0)
            GkLoadDeleteContext(old);
        common::NewDiagramContext(outer, "nqContextExportWPP", 640, 480, 0, 0);
        return;
    }
    const std::string key = "nqContextOrder" + std::to_string(n);
    common::NewDiagramContext(outer, key, 652, 373, 0, 0);
    for (const char* side : {"a", "b", "c", "d"})
        common::NewDiagramContext(outer, key + side, 326, 186, 0, 0);
    // Counts on the six face properties having consecutive ids.
    for (uint16_t face = 0; face < 6; ++face)
        GkSetShort(outer, static_cast<uint16_t>(common::PropShowFaceA + face), face < 3 ? 1 : 0);
}

bool FakeResults::AskMissingNameOrCode(int16_t column, std::string& text)
{
    // Recorded before the answer is looked up, so a cancelled question is listed too.
    askedColumns.push_back(column);
    if (nameAnswers.empty())
        return false;
    text = nameAnswers.front();
    nameAnswers.erase(nameAnswers.begin());
    return true;
}

bool FakeResults::EditTemplateProperties(reports::TemplateRecord& record)
{
    // The copy is taken before the edit and so shows the record as the dialog received it.
    templatesShown.push_back(record);
    if (acceptTemplate && templateEdit)
        templateEdit(record);
    // Accepted uses -1 for yes, whereas the return value is a plain bool.
    record.Accepted = acceptTemplate ? -1 : 0;
    return acceptTemplate;
}

void FakeResults::ShowSecondaryAction(const std::string& line1, const std::string& line2)
{
    progressShown = true;
    progressLines = {line1, line2};
}

} // namespace reports_testkit
