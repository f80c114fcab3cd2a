/*
 * Builds and outputs the reports of loading steps, either for all stops of a truck or for the
 * queued ones, forward or backward. The picture report is assembled first, which makes it the
 * shared CurrentReport, and WriteStepsReportPdf then writes that report and deletes it. The
 * sequence report takes another path: SequenceReportStops lists the stops and counts, and
 * RunSequenceReport passes them to the report code or to a runner set in its place.
 */
#include "results/stepreports.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QImage>
#include <QString>

#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "reports/newstylecommands.h"
#include "reports/pagepicturepdf.h"
#include "reports/reportpage.h"
#include "results/steppictures.h"
#include "results/stepqueue.h"

namespace results {
namespace {

using common::GetPhrase;

constexpr int32_t kPageWidth = 750, kPageHeight = 900;
constexpr const char* kStepsReportKey = "nqReportSteps";

// Empty until setSequenceReportRunner fills it, and an empty runner means the built-in report.
SequenceReportRunner& sequenceReportRunner()
{
    static SequenceReportRunner runner;
    return runner;
}

// Half the difference, halves to the even number.
std::size_t centring(std::size_t a, std::size_t b)
{
    // Lengths 20 and 17 give 1.5 and so 2; lengths 20 and 15 give 2.5 and also 2. This relies on
    // the default floating-point rounding mode.
    const double half = std::fabs(static_cast<double>(a) - static_cast<double>(b)) / 2.0;
    return static_cast<std::size_t>(std::nearbyint(half));
}

// Reverses a copy, so the queue itself keeps its order.
std::vector<cStep> queuedInOrder(const StepQueue& queue, StepDirection direction)
{
    std::vector<cStep> steps = queue.steps();
    if (direction == StepDirection::Backward)
        std::reverse(steps.begin(), steps.end());
    return steps;
}

// Positions count from 1: with 5 steps, position 1 backward is step 5 and position 5 is step 1.
int16_t stepAt(int16_t i, int16_t n, StepDirection direction)
{
    return direction == StepDirection::Forward ? i : static_cast<int16_t>(n + 1 - i);
}

// Removes the previous report under the same key first, so a later search by that key finds the
// new one.
GkHandle startReport()
{
    DeleteStepsReport();
    const GkHandle report = GkLoadNewReport(common::currentLoad());
    reports::reportPage().CurrentReport = report;
    common::SetStringProp(report, common::PropKey, kStepsReportKey);
    GkRptAddFont(report, 8, 16, 400, "Courier New");
    GkRptAddFont(report, 9, 18, 400, "Times New Roman");
    GkRptAddFont(report, 9, 16, 800, "Courier New");
    return report;
}

// Two steps a page: the step's three lines of text over its picture, drawn
// through a clone and a context kept under the step's number until the stepper
// closes.
void addStepToReport(GkHandle truck, int index, int16_t step, const std::string& stop, const std::string& line2,
                     const std::string& count, int32_t height)
{
    const GkHandle report = reports::reportPage().CurrentReport;
    const int32_t x = 10;
    // An even index goes to the upper half and an odd one to the lower. With a height of 300 the
    // upper step starts at 10 and the lower at 405.
    const int32_t y = 10 + (index % 2) * (height + 95);
    // The first step of a pair sets up its page; index 4 opens page 3. Indexes must therefore
    // arrive in order from 0.
    if (index % 2 == 0) {
        GkRptSetPageNo(report, index / 2 + 1);
        GkRptSetPageSize(report, kPageWidth, kPageHeight);
        GkRptSetPageOrg(report, 0, 0);
        GkRptSetMargins(report, 10, 10);
    }
    const std::string number = std::to_string(step);
    QImage area(kPageWidth, static_cast<int>(height), QImage::Format_RGB32);
    // Kept, because the report draws from this context below. The step number in both keys stops
    // one step from deleting another's clone.
    DrawStepPicture(truck, "nqSeqStop" + number, "nqContextSteps" + number, DrawnStopOf(stop), area, true);
    // Looked up again by key, since the drawing call returns a count and not the context.
    const GkHandle context =
        GkLoadFindContextByString(common::currentLoad(), ("nqContextSteps" + number).c_str(), common::PropKey);
    const std::string lines[3] = {GetPhrase(1982), line2, GetPhrase(2349) + "   " + count};
    // The lines sit 32, 53 and 74 below the step's top, clear of the picture that starts at 100.
    for (int k = 0; k < 3; ++k)
        GkRptDrawText(report, lines[k].c_str(), 0, 0, x, y + 32 + 21 * k, kPageWidth, 16);
    GkRptDrawLoad(report, context, x + 5, y + 100, 740, height - 10);
}

} // namespace

// Hands back the runner it replaces, so that a caller can restore it afterwards.
SequenceReportRunner setSequenceReportRunner(SequenceReportRunner runner)
{
    SequenceReportRunner old = std::move(sequenceReportRunner());
    sequenceReportRunner() = std::move(runner);
    return old;
}

// Pairs each stop with its count. Queued pairs carry the step number, while the others carry the
// value from the truck's stop list, and the two need not be equal.
std::vector<std::pair<int16_t, int16_t>> SequenceReportStops(const StepList& steps, const StepQueue& queue,
                                                            bool queued, StepDirection direction)
{
    std::vector<std::pair<int16_t, int16_t>> stops;
    if (queued) {
        for (const cStep& s : queuedInOrder(queue, direction))
            stops.emplace_back(s.Step, s.StepCount);
        return stops;
    }
    for (int16_t i = 1; i <= steps.size(); ++i) {
        const int16_t k = stepAt(i, steps.size(), direction);
        stops.emplace_back(StepWholeNumber(steps.stop(k)), StepWholeNumber(steps.count(k)));
    }
    return stops;
}

// A set runner takes the request whole and its result is returned; parent and queued are then
// unused.
bool RunSequenceReport(QWidget* parent, const SequenceReportRequest& request, bool queued)
{
    if (sequenceReportRunner())
        return sequenceReportRunner()(request);
    std::vector<reports::SequenceStep> steps;
    for (const auto& [stop, count] : request.stops)
        steps.push_back({stop, count});
    using Action = SequenceReportRequest::Action;
    const reports::SequenceOutput output = request.action == Action::Pdf ? reports::SequenceOutput::Pdf
        : request.action == Action::Print                                ? reports::SequenceOutput::Print
                                                                         : reports::SequenceOutput::Show;
    // The total is passed for queued steps; a full run passes 0.
    return reports::NewStyleLoadSequenceReport(parent, steps, queued ? request.totalSteps : 0, output,
                                               QString::fromStdString(request.pdfPath));
}

// Returns the page count of the new report, which stays current for the writing that follows.
int32_t AssembleAllStepsReport(const StepList& steps, StepDirection direction, int32_t height)
{
    const GkHandle report = startReport();
    const int16_t n = steps.size();
    for (int16_t i = 1; i <= n; ++i) {
        const int16_t k = stepAt(i, n, direction);
        // Step 3 of 12 reads "3", the phrase, "12"; k is the step's own number, so a backward
        // report counts down.
        const std::string rest = std::to_string(k) + " " + GetPhrase(3797) + " " + std::to_string(n);
        const std::string line2 = std::string(centring(GetPhrase(1982).size(), rest.size()), ' ') + rest;
        addStepToReport(steps.truck, i - 1, k, steps.stop(k), line2, steps.count(k), height);
    }
    return GkRptGetNumPages(report);
}

int32_t AssembleQueuedStepsReport(GkHandle truck, const StepQueue& queue, StepDirection direction, int32_t height)
{
    const GkHandle report = startReport();
    const std::vector<cStep> steps = queuedInOrder(queue, direction);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string number = std::to_string(steps[i].Step);
        // Whole-number division drops the half here: a difference of 3 gives 1 blank, where
        // centring would give 2.
        const std::size_t blanks = static_cast<std::size_t>(
            std::abs(static_cast<int>(GetPhrase(1982).size()) - static_cast<int>(number.size())) / 2);
        // The queue draws by step number, as its manager's preview does.
        addStepToReport(truck, static_cast<int>(i), steps[i].Step, std::to_string(steps[i].Step),
                        std::string(blanks, ' ') + number, std::to_string(steps[i].StepCount), height);
    }
    return GkRptGetNumPages(report);
}

// Consumes the current report: it is deleted whether or not the file could be written, so another
// PDF needs a new assembly.
bool WriteStepsReportPdf(int32_t pages, const std::string& path)
{
    const GkHandle report = reports::reportPage().CurrentReport;
    std::vector<reports::PdfPage> made;
    for (int32_t page = 1; page < pages; ++page)
        made.push_back({page, kPageWidth, kPageHeight});
    const bool ok =
        reports::WritePagePicturePdf(path, report, made, reports::ReportPdfInfo(common::PhraseText(3712)));
    GkLoadDeleteReport(report);
    reports::reportPage().CurrentReport = 0;
    return ok;
}

// Does nothing when no such report exists. CurrentReport is cleared only if it pointed at the
// deleted one, so another report stays current.
void DeleteStepsReport()
{
    const GkHandle report = GkLoadFindReportByString(common::currentLoad(), kStepsReportKey, common::PropKey);
    if (report <= 0)
        return;
    GkLoadDeleteReport(report);
    if (reports::reportPage().CurrentReport == report)
        reports::reportPage().CurrentReport = 0;
}

} // namespace results
