/*
 * Carries out the print, preview, copy and load-sequence commands of the new-style report. A
 * command loads a page settings set, fills a fresh rptMainMaster from its arguments and the shared
 * viewer state, runs it to a Document and hands that to an output. The settings have to be loaded
 * before the run, because the pages read them while they are filled. BuildNewStyleReport and
 * BuildLoadSequenceReport load no settings and catch no exceptions, so both are left to their
 * callers.
 */
#include "reports/newstylecommands.h"

#include "newstyledesigner.h"
#include "reports/reportoutput.h"
#include "reports/classicprint.h"
#include "reports/newstylereports.h"
#include "reports/pagepicturepdf.h"
#include "reports/pagesettings.h"

#include "common/messagebox.h"
#include "results/viewerstate.h"

#include <platform/reportrender.h>


#include <exception>
#include <functional>

namespace reports {

using platform::report::Document;

namespace {

// Full-order runs show no build-up pages; BuildupMode comes back on every way out.
class BuildupModeGuard {
public:
    explicit BuildupModeGuard(bool fullOrder)
        : m_saved(results::viewerState().BuildupMode)
    {
        // The old value was saved before this write, so the destructor puts back what the viewer
        // had; for the current container it writes the same value again.
        if (fullOrder)
            results::viewerState().BuildupMode = 0;
    }
    ~BuildupModeGuard() { results::viewerState().BuildupMode = m_saved; }
    BuildupModeGuard(const BuildupModeGuard&) = delete;
    BuildupModeGuard& operator=(const BuildupModeGuard&) = delete;

private:
    uint8_t m_saved;
};

void configure(rptMainMaster& master, ReportScope scope, int16_t pageBreaks)
{
    const results::ViewerState& viewer = results::viewerState();
    master.setReportType(1);
    master.getLastLoad = viewer.ContainerCount;
    master.setDisplayLoad = viewer.CurrentContainer;
    master.PrintSingleOrder = scope == ReportScope::FullOrder ? 0 : -1;
    master.PageBreaks = pageBreaks;
}

// Runs the action with the results window disabled; an error is told to the
// user and the window is enabled again on every way out.
bool guarded(const std::function<bool()>& action)
{
    // Declared outside the try block, so it still lives while a handler shows its message and the
    // window is enabled after that.
    ResultsWindowBusy busy;
    try {
        return action();
    } catch (const std::exception& e) {
        common::ShowRunTimeError(0, e.what());
    } catch (...) {
        common::ShowRunTimeError(0, "");
    }
    return false;
}

PreviewLook look(const rptMainMaster& master)
{
    const PreviewPlacement& p = master.previewPlacement();
    return { p.caption, p.widthTwips, p.heightTwips, p.maximised };
}

} // namespace

Document BuildNewStyleReport(ReportScope scope, int16_t pageBreaks, int16_t displayLoad)
{
    BuildupModeGuard buildup(scope == ReportScope::FullOrder);
    rptMainMaster master;
    configure(master, scope, pageBreaks);
    // Zero keeps the viewer's current container that configure has set. WriteReportJpegsForCaller
    // passes a container number to step through containers without moving the viewer.
    if (displayLoad != 0)
        master.setDisplayLoad = displayLoad;
    return master.run();
}

void NewStylePrint(QWidget* owner, ReportScope scope)
{
    guarded([&] {
        LoadPageSettings(1);
        return PrintWithDialog(owner, BuildNewStyleReport(scope));
    });
}

void NewStylePreview(QWidget* owner, ReportScope scope)
{
    guarded([&] {
        LoadPageSettings(1);
        BuildupModeGuard buildup(scope == ReportScope::FullOrder);
        // The master is built here and not through BuildNewStyleReport, which returns just the
        // Document: the caption has to be set before the run, and the preview placement is read
        // from the same master afterwards.
        rptMainMaster master;
        configure(master, scope, 0);
        master.setCaption = common::PhraseText(3774);
        const Document doc = master.run();
        ShowReportPreview(owner, doc, look(master));
        return true;
    });
}

bool NewStyleCopy()
{
    return guarded([] {
        LoadPageSettings(2);
        return platform::report::copyToClipboard(BuildNewStyleReport(ReportScope::CurrentContainer, -1));
    });
}

namespace {

void configureSequence(rptMainMaster& master, const std::vector<SequenceStep>& steps, int16_t queuedStops)
{
    master.setReportType(2);
    master.setDisplayLoad = results::viewerState().CurrentContainer;
    master.PrintSingleOrder = 0;
    master.PageBreaks = 0;
    // The master counts steps from 1, so steps[0] is handed over as number 1; an empty vector
    // hands over none.
    for (std::size_t i = 0; i < steps.size(); ++i)
        master.getSeqStops(static_cast<int16_t>(i + 1), steps[i].stop, steps[i].count);
    // The same test picks the caption in NewStyleLoadSequenceReport, so direction and title change
    // together.
    if (queuedStops > 0)
        master.getStepsDirection(2, queuedStops);
}

} // namespace

Document BuildLoadSequenceReport(const std::vector<SequenceStep>& steps, int16_t queuedStops)
{
    rptMainMaster master;
    configureSequence(master, steps, queuedStops);
    return master.run();
}

bool NewStyleLoadSequenceReport(QWidget* owner, const std::vector<SequenceStep>& steps, int16_t queuedStops,
                                SequenceOutput output, const QString& pdfPath)
{
    return guarded([&] {
        LoadPageSettings(1);
        rptMainMaster master;
        configureSequence(master, steps, queuedStops);
        master.setCaption = common::PhraseText(queuedStops > 0 ? 1814 : 1813);
        const Document doc = master.run();
        // Showing counts as success once the preview call returns, while printing and PDF writing
        // pass on their own result.
        switch (output) {
        case SequenceOutput::Show: ShowReportPreview(owner, doc, look(master)); return true;
        case SequenceOutput::Print: return PrintWithDialog(owner, doc);
        case SequenceOutput::Pdf:
            return platform::report::writePdf(doc, pdfPath, master.setCaption, ReportPdfInfo(master.setCaption).creator);
        }
        // The cases above all return, so this is reached just for an output value that has no
        // case.
        return false;
    });
}

} // namespace reports
