// The new-style report on the fixture load, read back from the engine's
// Document (which designer starts each page, what the parts print) and from
// the parts themselves, run under a parent of the test's own.
#include "reports/newstylecommands.h"
#include "reports/newstylereports.h"
#include "reports/pagesettings.h"
#include "reports/pagesettingsrecord.h"
#include "reports/printphrases.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <platform/reportdocument.h>
#include <platform/reportrender.h>

#include "parthost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using platform::report::Document;
using platform::report::PageBreak;
using platform::report::Report;
using platform::report::Section;
using platform::report::SubReport;
using platform::report::TextBox;
using reports::ListingKind;

// QString lives in the global namespace, so GoogleTest finds this overload there by argument
// lookup and prints readable text when a comparison fails.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using Host = reports_tests::PartHost;

// The designer names that start each page, page by page.
std::vector<std::vector<QString>> pageStarts(const Document& doc)
{
    std::vector<std::vector<QString>> pages;
    for (int i = 0; i < doc.pageCount(); ++i)
        pages.push_back(doc.marksOnPage(i));
    return pages;
}

// Returns the zero-based page of the given occurrence, counted across all pages in order, or -1 if
// there are fewer. Two occurrences on one page count separately.
int pageOf(const Document& doc, const QString& mark, int occurrence = 1)
{
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const QString& m : doc.marksOnPage(i))
            if (m == mark && --occurrence == 0)
                return i;
    return -1;
}

// Compares whole text items, so a caption that was cut short or printed inside a longer text does
// not match.
bool hasText(const Document& doc, const QString& text)
{
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const QString& t : doc.textsOnPage(i))
            if (t == text)
                return true;
    return false;
}

class NewStyleReport : public reports_testkit::ReportsTest {
protected:
    // The base set-up comes first, then the fixture load, then the page settings. Each test thus
    // starts with two containers and the first one current, and changes the shared viewer state
    // from there.
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports::LoadPageSettings(1);
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 1;
    }
    GkHandle container(int n) const { return results::FindDiagramOuter(common::ContainerDiagramId(n)); }
    GkHandle product(int p) const { return results::FindDiagramOuter(common::ProductDiagramId(p)); }
    // The kernel file as saved now: equal bytes, equal load.
    std::string kernelBytes() const
    {
        const std::string file = root().string() + "/kernel.bin";
        // The file is overwritten on each call. A failed save is reported here, so stale bytes
        // from an earlier call cannot pass unnoticed.
        EXPECT_EQ(GkFileSave(fixture().file, file.c_str()), 0);
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// The marks expected on the opening page of a single-container report, in print order. Later
// containers of a full order start without rptMainMaster.
const std::vector<QString> kFirstPage { "rptMainMaster", "rptMasterZQMVG", "rptFirstPgBody", "rptDiagramType1" };

TEST_F(NewStyleReport, SingleContainerPrintsEachPartFromANewPageAndNoEmptyPageAfterTheLast)
{
    // Picks the second container, so that a report which always took the first would fail on the
    // "2/2" text.
    results::viewerState().CurrentContainer = 2;

    const Document doc = reports::BuildNewStyleReport(reports::ReportScope::CurrentContainer);

    const std::vector<std::vector<QString>> expected { kFirstPage, { "rptAxle" },
        { "rptProductsHdr", "rptProductsBody" }, { "rptPiecesHdr", "rptPiecesBody" },
        { "rptPrdByVolHdr", "rptPrdByVolBody" }, { "rptDescHdr", "rptDescBody" } };
    // Comparing the complete list checks the order of the parts and the page count together: an
    // empty page at the end would add a seventh entry.
    EXPECT_EQ(pageStarts(doc), expected);
    EXPECT_TRUE(hasText(doc, "text20-26 # 2/2"));
}

TEST_F(NewStyleReport, MasterKeepsOneRowPerContainerOrOneForASingleContainer)
{
    struct Case {
        const char* name;
        int16_t single, lastLoad, display;
        std::vector<int16_t> loads;
    };
    // single uses -1 for yes and 0 for no. In the first case display 2 picks the container and the
    // last load of 3 adds no rows; in the second, 0 with a last load of 3 gives the loads 1, 2 and
    // 3.
    const Case cases[] = {
        { "single container 2 of 3", -1, 3, 2, { 2 } },
        { "full order of 3", 0, 3, 1, { 1, 2, 3 } },
        { "full order without containers", 0, 0, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports::rptMainMaster master;
        master.setReportType(1);
        master.PrintSingleOrder = c.single;
        master.getLastLoad = c.lastLoad;
        master.setDisplayLoad = c.display;

        const Document doc = master.run();

        // An assertion rather than an expectation, because the loop below dereferences one row for
        // each expected load.
        ASSERT_EQ(master.rows().Count(), static_cast<int>(c.loads.size()));
        // Row keys are strings counted from 1, whatever the load number: the single-container case
        // finds load 2 under key "1".
        for (std::size_t i = 0; i < c.loads.size(); ++i)
            EXPECT_EQ(master.rows().Item(QString::number(i + 1))->LoadID, c.loads[i]);
        if (c.loads.empty()) {
            EXPECT_EQ(doc.pageCount(), 0);
        }
    }
}

TEST_F(NewStyleReport, ReportTypeOtherThanOneOrTwoPrintsNothing)
{
    reports::rptMainMaster master;
    // Everything else is set as for a printable order of two loads, so the type alone accounts for
    // the empty document.
    master.setReportType(3);
    master.getLastLoad = 2;
    master.setDisplayLoad = 1;

    EXPECT_EQ(master.run().pageCount(), 0);
}

TEST_F(NewStyleReport, FullOrderStartsEveryContainerOnANewPage)
{
    const Document doc = reports::BuildNewStyleReport(reports::ReportScope::FullOrder);

    // Six pages for each of the two containers. Page indexes start at 0, so the second container
    // opens on index 6.
    ASSERT_EQ(doc.pageCount(), 12);
    EXPECT_EQ(pageOf(doc, "rptFirstPgBody", 2), 6);
    EXPECT_EQ(doc.marksOnPage(6), (std::vector<QString> { "rptMasterZQMVG", "rptFirstPgBody", "rptDiagramType1" }));
    EXPECT_TRUE(hasText(doc, "text20-26 # 1/2"));
    EXPECT_TRUE(hasText(doc, "text20-26 # 2/2"));
    EXPECT_TRUE(hasText(doc, "12"));
}

TEST_F(NewStyleReport, WithPageBreaksOffOnlyThePiecesListingStartsAPage)
{
    // The second argument, -1, turns the page breaks off.
    const Document doc = reports::BuildNewStyleReport(reports::ReportScope::CurrentContainer, -1);

    const int pieces = pageOf(doc, "rptPiecesHdr");
    EXPECT_EQ(doc.marksOnPage(pieces).front(), "rptPiecesHdr");
    // Pieces open the page right after the products body, while the volume and description
    // listings run on below them on that same page.
    EXPECT_EQ(pieces, pageOf(doc, "rptProductsBody") + 1);
    EXPECT_EQ(pageOf(doc, "rptPrdByVolHdr"), pieces);
    EXPECT_EQ(pageOf(doc, "rptDescHdr"), pieces);
    EXPECT_EQ(pageOf(doc, "rptAxle"), pageOf(doc, "rptProductsHdr")); // run on after the first page
}

// The English row captions of the axle page are wider than their labels at the
// designed size: they print whole on their one line, in a smaller size.
TEST_F(NewStyleReport, TheAxlePagesEnglishCaptionsPrintWhole)
{
    // Row 0 of the phrases must load, shown by -1, before the part runs; otherwise the captions
    // checked below would not be the English ones.
    ASSERT_EQ(reports::LoadPrintPhrases(0), -1);
    auto host = std::make_unique<Host>(std::make_unique<reports::rptAxle>());
    host->setValue("getCurLoad", 1);

    const Document doc = host->run();

    for (const char* caption : { "Boundary Between Sections 1 and 2", "Boundary Between Sections 2 and 3",
                                 "Inside Weight per section (kg)", "Axle Support Locations (mm)",
                                 "Total Weight per Axle (kg)" })
        EXPECT_TRUE(hasText(doc, caption)) << caption;
    const auto& label = *host->part<Report>().findControlAs<platform::report::Label>("lblBdry12");
    // The label must have shrunk below 11 points to fit its caption, yet not below 8.
    EXPECT_LT(label.style.points, 11);
    EXPECT_GE(label.style.points, 8) << "still readable";
    // Saves a picture of the page when SCREENSHOT_DIR is set; the checks above do not depend on
    // it.
    if (std::getenv("SCREENSHOT_DIR"))
        platform::report::pageImage(doc, 0, 96).save(QString(std::getenv("SCREENSHOT_DIR")) + "/axle-page.png");
}

TEST_F(NewStyleReport, ContainerBodySwitchesItsPageBreaksByTheSettings)
{
    struct Case {
        const char* name;
        int16_t pageBreaks, single, curLoad, lastLoad, axle, desc, sku;
        uint8_t buildup;
        // The first character stands for PageBreak1. In "11100011" breaks 4, 5 and 6 are off;
        // showing the SKU listing as well turns on 4, and hiding the description instead turns off
        // 7.
        const char* active; // PageBreak1..8 as 0/1
    };
    const Case cases[] = {
        { "single, description last", 0, -1, 1, 2, -1, -1, 0, 0, "11100011" },
        { "single, SKU last", 0, -1, 1, 2, -1, -1, -1, 0, "11110011" },
        { "single, neither", 0, -1, 1, 2, -1, 0, 0, 0, "11100001" },
        { "full order, not the last", 0, 0, 1, 2, -1, -1, 0, 0, "11110011" },
        { "full order, the last", 0, 0, 2, 2, -1, -1, 0, 0, "11100011" },
        { "page breaks off", -1, -1, 1, 2, -1, -1, -1, 1, "00100000" },
        { "build-up, no axle", 0, -1, 1, 2, 0, -1, 0, 1, "10100111" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The part takes these values from shared settings and the viewer state, so they are set
        // before it is created and run. Each case gets a new host, so no break keeps its state
        // from the case before.
        reports::pageSettings().ShowAxle = c.axle;
        reports::pageSettings().ShowDescription = c.desc;
        reports::pageSettings().ShowSKU = c.sku;
        results::viewerState().BuildupMode = c.buildup;
        auto host = std::make_unique<Host>(std::make_unique<reports::rptMasterZQMVG>());
        host->setValue("getCurLoad", c.curLoad);
        host->setValue("getLastLoad", c.lastLoad);
        host->setValue("PageBreaks", c.pageBreaks);
        host->setValue("PrintSingleOrder", c.single);

        host->run();

        std::string active;
        for (int i = 1; i <= 8; ++i)
            active += host->part<Report>().findControlAs<PageBreak>(QString("PageBreak%1").arg(i))->enabled ? '1' : '0';
        EXPECT_EQ(active, c.active);
    }
}

TEST_F(NewStyleReport, FullOrderLeavesBuildUpPagesOutAndBuildupModeAsItWas)
{
    results::viewerState().BuildupMode = 1;
    results::viewerState().ShowPanelLabel = -1;
    // Gives container 1 four diagram rows, of which the second has view mode 23 and the others 1.
    // Row 1 also carries the build-up caption.
    for (int k = 1; k <= 4; ++k) {
        results::diagramTable().setCell(k, results::DiagramTable::DiagramId, common::ContainerDiagramId(1));
        results::diagramTable().setCell(k, results::DiagramTable::ViewMode, k == 2 ? 23 : 1);
    }
    results::diagramTable().setCell(1, results::DiagramTable::BuildupCaption, 1);

    const Document full = reports::BuildNewStyleReport(reports::ReportScope::FullOrder);
    // Copied before the single-container run, so the later check speaks for the full order alone.
    const uint8_t afterFull = results::viewerState().BuildupMode;
    const Document single = reports::BuildNewStyleReport(reports::ReportScope::CurrentContainer);

    EXPECT_EQ(pageOf(full, "rptBuildup"), -1);
    EXPECT_EQ(afterFull, 1);
    // The same viewer state yields build-up pages for a single container, which shows that the
    // full order left them out because of its scope and not for lack of diagrams.
    EXPECT_EQ(pageOf(single, "rptBuildup"), 1);
    EXPECT_EQ(pageOf(single, "rptDiagramType2a"), 1);
    EXPECT_EQ(pageOf(single, "rptDiagramType2b"), 2);
    EXPECT_TRUE(hasText(single, "P4914 #1/2"));
    EXPECT_TRUE(hasText(single, "P4915 #2/2"));
}

TEST_F(NewStyleReport, AfterAnyRunTheLoadIsAsBefore)
{
    results::viewerState().BuildupMode = 2;
    for (int k = 1; k <= 4; ++k) {
        results::diagramTable().setCell(k, results::DiagramTable::DiagramId, common::ContainerDiagramId(1));
        // Rows 1 to 4 get the view modes 22 to 25.
        results::diagramTable().setCell(k, results::DiagramTable::ViewMode, 21 + k);
        results::diagramTable().setCell(k, results::DiagramTable::BuildupCaption, k == 1 ? 1 : 0);
        results::diagramTable().setCell(k, results::DiagramTable::SequenceStop, 3);
    }
    // Taken after the table is prepared, so that nothing but the two report runs lies between the
    // two snapshots.
    const std::string before = kernelBytes();

    reports::BuildNewStyleReport(reports::ReportScope::CurrentContainer);
    reports::BuildLoadSequenceReport({ { 2, 3 }, { 4, 5 } });

    EXPECT_EQ(kernelBytes(), before);
    // A result of 0 means that no context of this name remains on the load after the runs.
    EXPECT_EQ(GkLoadFindContextByString(common::currentLoad(), "nqContextARObject", 5005), 0);
}

TEST_F(NewStyleReport, LoadingSequenceStepShowsItsStopAndCountsUpToIt)
{
    // Two steps make two pages; the checks below read the second, built from the pair 4 and 5.
    const Document doc = reports::BuildLoadSequenceReport({ { 2, 3 }, { 4, 5 } });

    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.marksOnPage(1).front(), "rptLoadSeq");
    const std::vector<QString> second = doc.textsOnPage(1);
    // Gives the index of the first matching text, so the checks can compare print order and read
    // the value printed right after a caption.
    auto at = [&](const QString& text) { return std::find(second.begin(), second.end(), text) - second.begin(); };
    EXPECT_EQ(second[static_cast<std::size_t>(at("P1982") + 1)], "4"); // SeqIndex, then "of" and the step count
    EXPECT_LT(at("2"), at("P2349"));
    EXPECT_EQ(second[static_cast<std::size_t>(at("P2349") + 1)], "5"); // items loaded
    // Products counted before stop 5: three of product 1, two of product 2, none of the pallet load.
    const auto row1 = at("Carton A"), row2 = at("Carton B"), row3 = at("Pallet C");
    // The count is the text right after the product name. It stops short of stop 5, so the pallet
    // load still shows 0.
    EXPECT_EQ(second[static_cast<std::size_t>(row1 + 1)], "3");
    EXPECT_EQ(second[static_cast<std::size_t>(row2 + 1)], "2");
    EXPECT_EQ(second[static_cast<std::size_t>(row3 + 1)], "0");
}

TEST_F(NewStyleReport, QueuedStepsTakeTheirCountFromTheDirection)
{
    reports::rptMainMaster master;
    master.setReportType(2);
    master.setDisplayLoad = 1;
    // Three stops are queued here, but the count that getLastLoad must show after the run is the 6
    // passed to getStepsDirection, not 3.
    master.getSeqStops(1, 2, 3);
    master.getStepsDirection(2, 6);

    master.run();

    EXPECT_EQ(master.getLastLoad, 6);
    EXPECT_EQ(master.getCurSeqLoad(), 1);
}

TEST(NewStyleRows, CustomReportVersionIsOneOrTwo)
{
    // Pairs of the value set and the value read back: 0, 3 and -1 lie outside the range and read
    // as 1, while 1 and 2 come back unchanged.
    const std::pair<int16_t, int16_t> cases[] = { { 0, 1 }, { 3, 1 }, { -1, 1 }, { 1, 1 }, { 2, 2 } };
    for (const auto& [set, read] : cases) {
        reports::cProduct product;
        product.setCRVer(set);
        EXPECT_EQ(product.getCRVer(), read) << set;
    }
}

} // namespace
