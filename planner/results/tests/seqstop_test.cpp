/*
 * Exercises the window that steps through a vehicle's loading stops, the queue of chosen steps
 * with its manager window, and the reports made from them. Tests store a stop list on the truck
 * first, then build a stepper, a manager or a plain step list over it. Classic reports are
 * assembled as pages in the load and become reportPage().CurrentReport, while new-style ones are
 * handed to a runner as a list of (stop, items) pairs. Queue, printer, current report and dialog
 * backends are shared by the whole process, so state left by one test could reach the next.
 */
#include "results/seqstop.h"
#include "results/frmstepsq.h"

#include "common/diagrams.h"
#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/printer.h"
#include "common/propertyids.h"
#include "reports/reportpage.h"
#include "reports_testkit/reportstest.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include <platform/dict.h>
#include <platform/files.h>
#include <testsupport/shippeddictionary.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers the print dialog without showing it and keeps the flags of each request, so that a test
// can check both what was asked and how often.
class AcceptingPrintDialog : public common::PrintDialogBackend {
public:
    common::PrintDialogAnswer show(QWidget*, QPrinter&, const common::PrintDialogRequest& request) override
    {
        flags.push_back(request.flags);
        return {true, 0, 0};
    }
    std::vector<int32_t> flags;
};

class SeqStopTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        // The queue outlives a single stepper and a single test, so steps queued earlier must go
        // before the sizes are checked.
        stepperQueue().clear();
        common::pathTable().PrivateFolder = root().string() + "/";
        common::pathTable().TempFolder = root().string() + "/";
        common::pathTable().UserId = "abc";
        truck = results::FindDiagramOuter(common::ContainerDiagramId(1));
        // The sequence as the results window applies it: the reverse of the
        // inners' own order, which the sequence list keeps.
        common::SetStringProp(truck, common::PropSequenceList, "1@2@3@4@5@6@");
        // Inner 0 gets number 5 and inner 5 gets 0. The closing test relies on this: it expects
        // inner i to have number i again, which can't be true by accident.
        for (int16_t i = 0; i < 6; ++i)
            GkInnerSetSequenceNo(GkOuterGetInner(truck, i), 5 - i);
        // Kernel extents, so that the pictures show the packages side by side.
        for (const char* key : {"nqCargoVane1", "nqProduct1", "nqProduct2", "nqProduct5"}) {
            const GkHandle outer = common::FindOuterByKey(key);
            // Properties 1001 to 1003 take the values of 1004 to 1006, each from the id three
            // higher.
            for (uint16_t id = 1001; id <= 1003; ++id)
                GkSetDouble(outer, id, common::GetDoubleProp(outer, static_cast<uint16_t>(id + 3)));
        }
        // Each inner starts where the one before it ended: x grows by the package's property 1004,
        // so the six form one row along the first axis.
        int32_t x = 0;
        for (int16_t i = 0; i < 6; ++i) {
            const GkHandle inner = GkOuterGetInner(truck, i);
            GkInnerSetPos(inner, x, 0, 0);
            x += static_cast<int32_t>(common::GetDoubleProp(GkInnerGetOuter(inner), 1004));
        }
    }
    void TearDown() override
    {
        // The runner set by captureRequests() holds a pointer to this fixture, so it must be taken
        // away before the fixture is destroyed.
        results::setSequenceReportRunner({});
        common::setPrintDialogBackend(nullptr);
        ReportsTest::TearDown();
    }

    static results::StepQueue& stepperQueue() { return results::stepperQueue(); }

    void setStops(const std::string& list) { common::SetStringProp(truck, common::PropStopList, list); }

    // The number of pages of a PDF file.
    static int pdfPages(const std::string& path)
    {
        const std::string bytes = *platform::files::readText(path);
        int pages = 0;
        // Counts the page objects by their /Type entry. Blanks may stand between the key and its
        // value, so "/Type/Page" and "/Type /Page" both count. This relies on the page
        // dictionaries being written uncompressed.
        for (std::size_t at = bytes.find("/Type"); at != std::string::npos; at = bytes.find("/Type", at + 1)) {
            std::size_t name = at + 5;
            // The cast is needed because isspace is undefined for negative values, and a PDF holds
            // bytes above 127.
            while (name < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[name])))
                ++name;
            // "/Page" itself, not "/Pages" (the page tree).
            if (bytes.compare(name, 5, "/Page") == 0 && name + 5 < bytes.size() && bytes[name + 5] != 's')
                ++pages;
        }
        return pages;
    }

    std::vector<std::string> prompts() const
    {
        std::vector<std::string> out;
        for (const auto& shown : m_box->shown())
            out.push_back(shown.prompt);
        return out;
    }

    // The new-style reports' requests, kept instead of run.
    const std::vector<results::SequenceReportRequest>& captureRequests()
    {
        // Returning true reports the request as carried out, so the stepper goes on as after a
        // real report.
        results::setSequenceReportRunner([this](const results::SequenceReportRequest& r) {
            m_requests.push_back(r);
            return true;
        });
        // A reference to the member, not a copy: a test can take it before it acts and still see
        // the requests that arrive later.
        return m_requests;
    }

    GkHandle truck = 0;

private:
    std::vector<results::SequenceReportRequest> m_requests;
};

TEST_F(SeqStopTest, StopsAreCountedAndNextAndBackWrap)
{
    // In a list that does not open with "@", an entry counts once an "@" closes it, so the 3 at
    // the end is dropped. Blanks round an entry are removed.
    EXPECT_EQ(results::ParseStopList("  1@ 2 @3"), (std::vector<std::string>{"1", "2"}));
    setStops("1@3@");
    results::frmSeqStop stepper(truck);
    ASSERT_EQ(stepper.stopCount(), 2);
    EXPECT_EQ(stepper.currentStep(), 1);
    // The counts run on from stop to stop instead of starting afresh: with six inners numbered 0
    // to 5, stop 1 has 2 items loaded and stop 3 has 4.
    EXPECT_EQ(stepper.countText(1), "2");
    EXPECT_EQ(stepper.countText(2), "4");
    EXPECT_EQ(stepper.lblcTitle->text().toStdString(), "P19836  /  P19842  /  P1982 1 P3797 2");
    stepper.next();
    EXPECT_EQ(stepper.currentStep(), 2);
    stepper.next();
    EXPECT_EQ(stepper.currentStep(), 1);
    stepper.back();
    EXPECT_EQ(stepper.currentStep(), 2);
    // Saving a picture is an extra for looking at the window; without SCREENSHOT_DIR the step is
    // skipped and the checks are the same.
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        stepper.grab().save(QString(dir) + "/frmSeqStop.png");
}

// Grown, the stepper draws the step again at the picture's new size; its design
// size stays its least.
TEST_F(SeqStopTest, AGrownStepperDrawsTheStepAtThePicturesNewSize)
{
    setStops("1@3@");
    results::frmSeqStop stepper(truck);
    stepper.show();
    const QSize least = stepper.Pic3D->size();
    EXPECT_EQ(least, QSize(640, 400));

    stepper.resize(stepper.size() + QSize(320, 200));
    // Lets the pending resize and layout events run, since the sizes read below depend on them.
    QApplication::processEvents();

    EXPECT_EQ(stepper.Pic3D->size(), least + QSize(320, 200));
    // The label alone could grow round an old drawing; equal sizes show that the step was drawn
    // anew for the larger area.
    EXPECT_EQ(stepper.Pic3D->pixmap().size(), stepper.Pic3D->size());
    EXPECT_EQ(stepper.currentStep(), 1);
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        stepper.grab().save(QString(dir) + "/frmSeqStop-grown.png");
}

// In English the queue's columns read as what they hold: the place in the queue
// (not the "Yes" of the message buttons) and the step.
TEST_F(SeqStopTest, TheQueuesColumnsAreHeadedInEnglishByPlaceAndStep)
{
    ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);
    setStops("1@3@5@");

    results::frmStepsQ manager(truck, stepperQueue());

    EXPECT_EQ(manager.lstgSteps->headerItem()->text(0).toStdString(), "No.");
    EXPECT_EQ(manager.lstgSteps->headerItem()->text(1).toStdString(), "Queued Steps");
}

// The vehicle builder opens each stop with "@"; the last stop is a stop too.
TEST_F(SeqStopTest, StopListAsTheVehicleBuilderWritesItCountsEveryStop)
{
    setStops("@1@3");

    results::frmSeqStop stepper(truck);

    ASSERT_EQ(stepper.stopCount(), 2);
    EXPECT_EQ(stepper.countText(1), "2");
    EXPECT_EQ(stepper.countText(2), "4");
}

TEST_F(SeqStopTest, NoStopsOpensEmpty)
{
    // A list of nothing but blanks counts as no stops. Step 0 then stands for "no step", and
    // next() must stay there rather than wrap to 1.
    setStops("  ");
    results::frmSeqStop stepper(truck);
    EXPECT_EQ(stepper.stopCount(), 0);
    EXPECT_EQ(stepper.currentStep(), 0);
    stepper.next();
    EXPECT_EQ(stepper.currentStep(), 0);
    EXPECT_FALSE(stepper.cmdMgr->isEnabled());
}

TEST_F(SeqStopTest, QueueKeepsOneOfEachStepInQueueingOrder)
{
    setStops("1@3@5@");
    results::frmSeqStop stepper(truck);
    // Step 2 is queued twice but kept once, then step 1 follows. The queue therefore holds 2
    // before 1, in the order of queueing and not of stepping.
    stepper.next();
    stepper.queueStep();
    stepper.queueStep();
    stepper.back();
    stepper.queueStep();
    ASSERT_EQ(stepperQueue().size(), 2u);
    EXPECT_EQ(stepperQueue().steps()[0].Step, 2);
    // Step 2 is stop 3 of the list, where 4 items are loaded.
    EXPECT_EQ(stepperQueue().steps()[0].StepCount, 4);
    EXPECT_EQ(stepperQueue().steps()[1].Step, 1);
    EXPECT_TRUE(stepper.cmdMgr->isEnabled());

    results::frmStepsQ manager(truck, stepperQueue());
    EXPECT_EQ(manager.windowTitle().toStdString(), "P1985     (P19862)");
    EXPECT_EQ(manager.lstgSteps->topLevelItem(1)->text(1).toStdString(), "1");
    // With no row selected deleteStep removes nothing. The call after selectRow(0) takes step 2
    // away, which leaves step 1 alone in the queue.
    manager.lstgSteps->clearSelection();
    manager.deleteStep();
    manager.selectRow(0);
    manager.deleteStep();
    ASSERT_EQ(stepperQueue().size(), 1u);
    EXPECT_EQ(stepperQueue().steps()[0].Step, 1);
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        manager.grab().save(QString(dir) + "/frmStepsQ.png");
    manager.deleteAll();
    EXPECT_TRUE(stepperQueue().empty());
    manager.deleteStep();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"P1989", "P1988"}));
}

// Without a window: the vehicle's stops counted off screen, and the report's
// (stop, items) pairs of all or the queued steps in either direction.
TEST_F(SeqStopTest, TheStepsAndTheirReportPairsComeWithoutAWindow)
{
    setStops("1@3@5@");
    const results::StepList steps = results::CountedSteps(truck);
    results::StepQueue queue;
    queue.add(2, 4);
    queue.add(1, 2);
    using Pairs = std::vector<std::pair<int16_t, int16_t>>;
    struct Row {
        const char* name;
        bool queued;
        results::StepDirection direction;
        Pairs expected;
    };
    // For all steps a pair starts with the stop's own number, for queued ones with the step's
    // place in the list: the second step is {3, 4} in the first row but {2, 4} once queued.
    // Backward reverses the order at hand, which for the queue is the order of adding.
    const Row rows[] = {
        {"all forward", false, results::StepDirection::Forward, {{1, 2}, {3, 4}, {5, 6}}},
        {"all backward", false, results::StepDirection::Backward, {{5, 6}, {3, 4}, {1, 2}}},
        {"queued forward", true, results::StepDirection::Forward, {{2, 4}, {1, 2}}},
        {"queued backward", true, results::StepDirection::Backward, {{1, 2}, {2, 4}}},
    };

    EXPECT_EQ(steps.counts, (std::vector<std::string>{"2", "4", "6"}));
    // Handle 0 stands for no vehicle and gives an empty list instead of an error.
    EXPECT_TRUE(results::CountedSteps(0).stops.empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(results::SequenceReportStops(steps, queue, row.queued, row.direction), row.expected);
    }
    // Two steps a page after the report's page 0; the report is the current one
    // until it is deleted by its key.
    EXPECT_EQ(results::AssembleQueuedStepsReport(truck, queue, results::StepDirection::Forward, 400), 2);
    EXPECT_NE(reports::reportPage().CurrentReport, 0);
    results::DeleteStepsReport();
    EXPECT_EQ(reports::reportPage().CurrentReport, 0);
}

TEST_F(SeqStopTest, ClassicReportPdfAndPrint)
{
    setStops("1@3@5@");
    results::frmSeqStop stepper(truck);
    // Three steps at two a page need pages 1 and 2, and the returned 3 counts page 0 as well.
    EXPECT_EQ(stepper.assembleAllRpt(results::StepDirection::Backward, 400), 3);
    const GkHandle report = reports::reportPage().CurrentReport;
    EXPECT_NE(GkRptGetPage(report, 1), 0);
    EXPECT_NE(GkRptGetPage(report, 2), 0);

    const std::string pdf = root().string() + "/steps.pdf";
    m_fileDialog->answer({0, "", pdf, 1});
    // m_box is replaced along with the backend, because prompts() reads from m_box; the script
    // holds one answer for each of the two prompts the export brings.
    m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{7, 7});
    common::setMessageBoxBackend(m_box);
    stepper.exportPdf(false, results::StepDirection::Forward);
    // The three steps fill two sheets; page 0, which the assembly counted above, adds none.
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"P1815", "P2482"}));
    EXPECT_EQ(reports::reportPage().CurrentReport, 0);
    // A name so long that no file beside it can take a longer one: the export
    // fails, and the file there stays as it was.
    const std::string kept = root().string() + "/" + std::string(247, 's') + ".pdf";
    std::ofstream(kept, std::ios::binary) << "before";
    m_fileDialog->answer({0, "", kept, 1});
    stepper.exportPdf(false, results::StepDirection::Forward);
    EXPECT_EQ(platform::files::readText(kept).value_or(""), "before");
    // A search that may start no later than position 0 matches the beginning alone, so this checks
    // the prefix and leaves the rest of the message open.
    EXPECT_EQ(prompts().back().rfind("The PDF file could not be written", 0), 0u);

    writeSettings("[Printing]\nNCOPY=2\n");
    auto dialog = std::make_shared<AcceptingPrintDialog>();
    common::setPrintDialogBackend(dialog);
    const std::string printed = root().string() + "/printed.pdf";
    // Sends the print job to a file, so that the test needs no printer and can look for the
    // result.
    common::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    common::currentPrinter().setOutputFileName(QString::fromStdString(printed));
    stepper.print(false, results::StepDirection::Forward);
    EXPECT_EQ(dialog->flags, (std::vector<int32_t>{0x40105}));
    EXPECT_EQ(common::currentPrinter().copyCount(), 2);
    EXPECT_TRUE(fs::exists(printed));
    // The current printer is shared, so the output file name is taken back before other tests use
    // it.
    common::currentPrinter().setOutputFileName({});
}

TEST_F(SeqStopTest, NewStyleGetsTheStopsAndAsksOnce)
{
    setStops("1@3@");
    // Style 1 sends reports to the runner instead of assembling classic pages, so it is set before
    // the stepper is built.
    results::viewerState().ReportStyle = 1;
    const std::vector<results::SequenceReportRequest>& requests = captureRequests();
    results::frmSeqStop stepper(truck);
    stepper.next();
    stepper.queueStep();
    stepper.back();
    stepper.queueStep();
    m_fileDialog->answer({0, "", root().string() + "/new.pdf", 1});
    m_box = std::make_shared<common::ScriptedMessageBox>(std::vector<int>{7});
    common::setMessageBoxBackend(m_box);
    stepper.exportPdf(true, results::StepDirection::Backward);
    stepper.preview(false, results::StepDirection::Backward);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].action, results::SequenceReportRequest::Action::Pdf);
    // Steps were queued as 2, then 1, so backward gives 1, then 2. The preview below takes all
    // steps instead and names them by their stops, 3 and 1.
    EXPECT_EQ(requests[0].stops, (std::vector<std::pair<int16_t, int16_t>>{{1, 2}, {2, 4}}));
    EXPECT_EQ(requests[0].totalSteps, 2);
    EXPECT_EQ(requests[1].stops, (std::vector<std::pair<int16_t, int16_t>>{{3, 4}, {1, 2}}));
    EXPECT_EQ(requests[1].caption, "P1813");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"P2482"}));
}

// A stop stored beyond the report's 16-bit stops (a damaged or edited load) is
// drawn and reported at the end of the range, never converted unchecked.
TEST_F(SeqStopTest, AStopBeyondTheRangeIsHeldAtItsEnd)
{
    setStops("1@99999999999@-1e@");
    results::viewerState().ReportStyle = 1;
    const std::vector<results::SequenceReportRequest>& requests = captureRequests();
    results::frmSeqStop stepper(truck);
    // Moves to the stop that is out of range, so that drawing it is tried as well as reporting it.
    stepper.next();

    stepper.preview(false, results::StepDirection::Forward);

    ASSERT_EQ(stepper.stopCount(), 3);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].stops.size(), 3u);
    EXPECT_EQ(requests[0].stops[0].first, 1);
    // 99999999999 is held at 32767, the largest 16-bit value, while "-1e" is read as far as it is
    // a number and gives -1.
    EXPECT_EQ(requests[0].stops[1].first, 32767);
    EXPECT_EQ(requests[0].stops[2].first, -1);
}

TEST_F(SeqStopTest, ClosingLeavesNoStepObjectsAndRestoresTheSequence)
{
    setStops("1@3@");
    // No report style has this value, so the 2 found later proves that the closed callback ran and
    // got the style set last.
    int16_t handedStyle = -1;
    {
        results::frmSeqStop stepper(truck);
        stepper.closed = [&](int16_t style) { handedStyle = style; };
        stepper.queueStep();
        // Both kinds of report are assembled before closing, so that the cleanup has to cope with
        // what the queued report and the full one leave in the load.
        stepper.assembleQueRpt(results::StepDirection::Forward, 400);
        stepper.assembleAllRpt(results::StepDirection::Forward, 400);
        stepper.setReportStyle(2);
        stepper.close();
    }
    EXPECT_EQ(handedStyle, 2);
    const GkHandle load = common::currentLoad();
    for (const char* key : {"nqSeqStop", "nqSeqStop1", "nqSeqStop2", "nqSeqStopCount"})
        EXPECT_EQ(common::FindOuterByKey(key), 0) << key;
    for (const char* key : {"nqContextSteps", "nqContextSteps1", "nqContextSteps2"})
        EXPECT_LE(GkLoadFindContextByString(load, key, common::PropKey), 0) << key;
    EXPECT_LE(GkLoadFindReportByString(load, "nqReportSteps", common::PropKey), 0);
    // The setup gave inner i the number 5 - i; after closing, the order kept in the truck's
    // sequence list holds again, with its entry 1 as number 0.
    for (int16_t i = 0; i < 6; ++i)
        EXPECT_EQ(GkInnerGetSequenceNo(GkOuterGetInner(truck, i)), i);
}

// The report being shown has one handle: a report another window made current
// while the stepper was open stays, only the stepper's own goes.
TEST_F(SeqStopTest, ClosingDeletesOnlyItsOwnReportWhenAnotherIsCurrent)
{
    setStops("1@3@");
    const GkHandle load = common::currentLoad();
    GkHandle other = 0;
    {
        results::frmSeqStop stepper(truck);
        stepper.assembleAllRpt(results::StepDirection::Forward, 400);
        other = GkLoadNewReport(load);
        common::SetStringProp(other, common::PropKey, "nqReportZQ");
        // Replaces the stepper's handle while its report is still in the load. The stepper must
        // therefore find its own report by key when closing, not delete whatever is current.
        reports::reportPage().CurrentReport = other;

        stepper.close();
    }

    EXPECT_LE(GkLoadFindReportByString(load, "nqReportSteps", common::PropKey), 0);
    // The other report is looked up by key, so this proves that it still exists in the load and
    // not merely that its handle was kept.
    EXPECT_EQ(GkLoadFindReportByString(load, "nqReportZQ", common::PropKey), other);
    EXPECT_EQ(reports::reportPage().CurrentReport, other);
}

} // namespace
