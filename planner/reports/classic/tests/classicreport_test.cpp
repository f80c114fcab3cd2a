// The classic report's page sequence, its annotation pool, the full-order run
// and the multi-page export form.
#include "reports/annotationstate.h"
#include "reports/classicreport.h"
#include "reports/exportpage.h"
#include "reports/fullorderrun.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"

#include "classicfixture.h"
#include "pagedump.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reports_tests;

class ClassicReport : public reports_testkit::ReportsTest {
protected:
    // The viewer state is global, so writing these values before each test also undoes what an
    // earlier test left in them. Layout 1 is also the value the full-order test expects to find
    // restored after its run.
    void SetUp() override
    {
        ReportsTest::SetUp();
        common::pathTable().ImagesFolder = programFolder() + "images/";
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
        results::viewerState().OutputState = results::kOutputPrint;
    }
    // Read again at each call instead of being kept in a member, because a build can make another
    // report the current one, as the export build does with nqReportExport.
    GkHandle report() const { return reports::reportPage().CurrentReport; }
    // The y of the first non-empty text of page 1: the summary's first line,
    // one line (18) below the top of the block.
    int32_t firstTextTop() const
    {
        // A dumped item reads like "text (0,116,748,12) ... |words|". Two bars in a row mean an
        // empty text and are skipped. The number after the first comma is the y, and stoi stops at
        // the next comma, so this item would give 116.
        for (const std::string& line : dumpReportPage(report(), 1)) {
            if (line.rfind("text ", 0) == 0 && line.find("||") == std::string::npos)
                return std::stoi(line.substr(line.find(',') + 1));
        }
        // No expected top is negative, so a page without text fails the comparison instead of
        // passing by chance.
        return -1;
    }
};

// Page numbers start at 0 and page 0 carries no label, hence the empty first entry: labels(2) is
// "", "P7240 #1", "P7240 #2".
std::vector<std::string> labels(int count)
{
    std::vector<std::string> result{""};
    for (int k = 1; k <= count; ++k)
        result.push_back("P7240 #" + std::to_string(k));
    return result;
}

void deleteFixtureProducts()
{
    for (const char* key : {"nqProduct1", "nqProduct2", "nqProduct5"})
        GkLoadDeleteOuter(GkLoadFindOuterByString(common::currentLoad(), key, common::PropKey));
}

// Expected pages are one header, one axle page unless ShowAxle=0, and one page per started block
// of 45 for the listing and again for each optional listing. With 46 products, axle and
// description that is 1 + 1 + 2 + 2 = 6, and product 46 stands alone on page 4, the second listing
// page.
TEST_F(ClassicReport, ListingsTakeOnePagePerBlockOfFortyFive)
{
    struct Case {
        const char* name;
        const char* settings;
        int products; // -1: none at all; else the fixture's 1, 2, 5 and then 3, 4, 6 .. products
        int builtPages;
        int lastRowPage; // a page that shows the last product's row and not the one before, 0: none
    };
    const Case cases[] = {
        {"no products", "ShowAxle=0\ndesc=0", -1, 2, 0},
        {"three, axle and description", "", 5, 4, 0},
        {"forty-five", "", 45, 4, 0},
        {"forty-six", "", 46, 6, 4},
        {"ninety-one", "", 91, 8, 5},
        {"all optional pages off", "ShowAxle=0\ndesc=0\nShowSKU=0", 5, 2, 0},
        {"SKU listing on", "desc=0\nShowSKU=1", 46, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(std::string("[Printing]\n") + c.settings);
        buildFixture();
        // Without products the build still makes a second page, and the check below makes sure it
        // shows no row numbered 1.
        if (c.products < 0) {
            deleteFixtureProducts();
        } else {
            // The fixture already holds 1, 2 and 5, so the gap is filled first and the rest
            // follows from 6. For 5 products the second range, 6 to 5, is empty.
            addProducts(3, 4);
            addProducts(6, c.products);
        }

        reports::BuildClassicReport(1, -1);

        EXPECT_EQ(pageLabels(report()), labels(c.builtPages));
        if (c.products < 0) {
            EXPECT_FALSE(pageShowsNumber(report(), 2, 1));
        }
        if (c.lastRowPage != 0) {
            EXPECT_TRUE(pageShowsNumber(report(), c.lastRowPage, c.products));
            // Finding the last product alone would not prove the page break. The product before it
            // must be missing, which shows that the row opened a new block.
            EXPECT_FALSE(pageShowsNumber(report(), c.lastRowPage, c.products - 1));
        }
        EXPECT_EQ(reports::reportPage().ReportPageHeight, 1080);
    }
}

// The first summary line sits at 18 when nothing stands above it. The date line adds 20 even when
// its text is empty, a logo adds 100, and a top margin of 25.4 mm, one inch, adds 100. A logo file
// that cannot be found takes no room and turns ShowLogo back to 0.
TEST_F(ClassicReport, HeaderStartsBelowTheLogoTheDateAndTheMargins)
{
    struct Case {
        const char* name;
        std::string settings;
        int32_t top;
        int16_t showLogo;
    };
    const std::string logo = programFolder() + "images/pictures/norq_cargovane_256c.bmp";
    const Case cases[] = {
        {"nothing above", "", 18, 0},
        {"empty date text", "ShowDate=1\nShowDateText=", 38, 0},
        {"logo", "Logo=1\nLogoFile=" + logo, 118, -1},
        {"missing logo", "Logo=1\nLogoFile=" + programFolder() + "none.bmp", 18, 0},
        {"top margin of an inch", "TPMAR=25.4", 118, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings("[Printing]\n" + c.settings);
        buildFixture();

        reports::BuildClassicReport(1, 0);

        EXPECT_EQ(firstTextTop(), c.top);
        EXPECT_EQ(reports::pageSettings().ShowLogo, c.showLogo);
    }
}

// Margins are held in hundredths of an inch whichever unit the user works in. 12.7 mm and 0.5 in
// both give 50, and 31.75 mm and 1.25 in both give 125. The unit also decides which keys are read,
// those with or without -IN.
TEST_F(ClassicReport, MarginsAreLeftInPageUnits)
{
    for (bool inch : {false, true}) {
        SCOPED_TRACE(inch ? "inch" : "metric");
        useInch(inch);
        writeSettings(inch ? "[Printing]\nTPMAR-IN=0.5\nLTMAR-IN=1.25" : "[Printing]\nTPMAR=12.7\nLTMAR=31.75");
        buildFixture();

        reports::BuildClassicReport(1, 0);

        EXPECT_EQ(reports::pageSettings().TopMargin, 50);
        EXPECT_EQ(reports::pageSettings().LeftMargin, 125);
        EXPECT_EQ(reports::reportPage().ReportPageHeight, 900);
    }
}

TEST_F(ClassicReport, FullOrderNumbersEachContainersPagesFromOne)
{
    writeSettings("[Printing]\ndesc=0");
    buildFixture();
    useContainers(3);
    results::ViewerState& state = results::viewerState();
    // A middle container is chosen so that its return after the run cannot be mistaken for the
    // first or last one the loop visits.
    state.CurrentContainer = 2;
    // The page count of one container serves as the stride: header, axle page and one listing page
    // make 3, so the containers start at pages 1, 4 and 7.
    const int16_t perContainer = reports::CalcPageCount(reports::kClassicBlock, 1);
    ASSERT_EQ(perContainer, 3);

    {
        reports::FullOrderRun run;
        run.forEachContainer([&](int16_t j) {
            EXPECT_EQ(state.iPRNSEL, 12);
            EXPECT_EQ(state.FullOrderIndex, j);
            reports::BuildClassicReport(static_cast<int16_t>(perContainer * (j - 1) + 1), -1);
        });
        // The order contexts exist as long as the run object lives, so this has to be checked
        // inside the scope. The closing brace ends the run, and the restored viewer values are
        // checked after it.
        EXPECT_NE(GkLoadFindContextByString(common::currentLoad(), "nqContextOrder3b", common::PropKey), 0);
    }

    // The label restarts at 1 for each container although the report's own page numbers run on to
    // 9.
    std::vector<std::string> expected{""};
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 3; ++k)
            expected.push_back("P7240 #" + std::to_string(k));
    EXPECT_EQ(pageLabels(report()), expected);
    EXPECT_EQ(state.CurrentContainer, 2);
    EXPECT_EQ(state.iPRNSEL, 1);
    EXPECT_EQ(state.FullOrderIndex, 0);
}

TEST_F(ClassicReport, FullOrderRunCleansUpAlsoWhenItsBodyThrows)
{
    buildFixture();
    useContainers(3);

    EXPECT_THROW(
        {
            reports::FullOrderRun run;
            run.forEachContainer([](int16_t j) {
                // The throw comes in the second of three containers, so cleanup depends on the
                // run's destructor during unwinding. It must cope with an order that was only
                // partly processed.
                if (j == 2)
                    throw std::runtime_error("stopped");
            });
        },
        std::runtime_error);

    expectOrderCleanedUp(3);
    EXPECT_EQ(results::viewerState().FullOrderIndex, 0);
}

// Counts the annotations on a page by asking each item for its anchor point. Both coordinates
// start at -1, and an item that leaves either of them there is not counted.
int annotationsOn(GkHandle report, int32_t page)
{
    int count = 0;
    const GkHandle handle = GkRptGetPage(report, page);
    // The item index starts at 0 and the first null handle ends the page.
    for (int32_t i = 0; GkHandle item = GkRptPageGetItem(handle, i); ++i) {
        int32_t anchorX = -1, anchorY = -1;
        GkRptPageAnnoGetInfo(item, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, &anchorX, &anchorY);
        count += anchorX >= 0 && anchorY >= 0;
    }
    return count;
}

void addAnnotation(GkHandle report, const char* text)
{
    // No page is passed, so the annotation lands on the report's current page. A test that cares
    // about the page sets it first.
    GkRptDrawAnno(report, text, 16, "Arial", 16, 0, 100, 100, 200, 40, 65535, 0, 0, 200, 160);
}

TEST_F(ClassicReport, RebuildBeforeSaveCarriesTheAnnotationsToTheLastPage)
{
    buildFixture();
    reports::BuildClassicReport(1, -1);
    GkRptSetPageNo(report(), 1);
    addAnnotation(report(), "first");
    addAnnotation(report(), "second");
    reports::AnnotationState& anno = reports::annotationState();

    // With KeepAnnotations at -1 and a second argument of 0, the rebuild puts the pooled
    // annotations back into the report. The preview test builds with -1 and finds them only in the
    // pool.
    anno.KeepAnnotations = -1;
    reports::BuildClassicReport(1, 0);
    // The pool is a report of its own in the load under nqTmpAnno, so it is deleted before the
    // file is saved. Its count stays at 2 afterwards.
    reports::DeleteAnnotationPool();

    // Page 0 is included in the number of pages, so the last page is the count minus one.
    const int32_t last = GkRptGetNumPages(report()) - 1;
    EXPECT_EQ(annotationsOn(report(), last), 2);
    EXPECT_EQ(annotationsOn(report(), 1), 0);
    EXPECT_EQ(anno.AnnoPoolCount, 2);
    EXPECT_EQ(keyedReport("nqTmpAnno"), 0);
    const std::string path = root().string() + "/saved.nlf";
    ASSERT_EQ(GkFileSave(fixture().file, path.c_str()), 0);
    // The saved file is read into a second file object, which shows that the annotations were
    // written out and do not just live in the open report.
    const GkHandle reopened = GkNewFile();
    ASSERT_EQ(GkFileLoad(reopened, path.c_str()), 0);
    const GkHandle saved = GkLoadFindReportByString(GkFileGetLoad(reopened, 0), "nqReportZQ", common::PropKey);
    EXPECT_EQ(annotationsOn(saved, GkRptGetNumPages(saved) - 1), 2);
    GkDeleteFile(reopened);
}

TEST_F(ClassicReport, PreviewRebuildKeepsTheAnnotationsOnlyInThePool)
{
    buildFixture();
    reports::BuildClassicReport(1, -1);
    addAnnotation(report(), "kept for later");

    reports::BuildClassicReport(1, -1);

    const reports::AnnotationState& anno = reports::annotationState();
    EXPECT_EQ(anno.AnnoPoolCount, 1);
    // The pool keeps its annotations on page 0, whatever page they came from.
    EXPECT_EQ(annotationsOn(anno.AnnoPoolReport, 0), 1);
    EXPECT_EQ(annotationsOn(report(), GkRptGetNumPages(report()) - 1), 0);
    EXPECT_EQ(keyedReport("nqTmpAnno"), anno.AnnoPoolReport);
}

// Unlike the classic report, the export form does not restart its labels. Two pages per container
// give the starts 1, 3 and 5 and the labels 1 to 6.
TEST_F(ClassicReport, ExportPagesAreNumberedOnThroughTheOrder)
{
    writeSettings("[Export]\nShowAxle=0\nDesc=0");
    buildFixture();
    useContainers(3);
    ASSERT_EQ(reports::CalcPageCount(reports::kExportBlock, 2), 2);
    results::ViewerState& state = results::viewerState();

    {
        reports::FullOrderRun run;
        run.forEachContainer([](int16_t j) { reports::BuildExportReportPages(static_cast<int16_t>(2 * (j - 1) + 1)); });
    }

    EXPECT_EQ(pageLabels(report()), labels(6));
    EXPECT_EQ(report(), keyedReport("nqReportExport"));
    // The heights are indexed by page number from 1, so six pages need at least seven entries.
    ASSERT_GE(state.ExportPageHeights.size(), 7u);
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(state.ExportPageHeights[p], 920) << p;
    EXPECT_EQ(state.ExportPagesPerContainer, 2);
}

TEST_F(ClassicReport, FortyFourProductsTakeTwoExportPagesButOneClassicPage)
{
    writeSettings("[Printing]\nShowAxle=0\ndesc=0\n[Export]\nShowAxle=0\nDesc=0");
    buildFixture();
    addProducts(3, 4);
    addProducts(6, 44);
    // No run object is used here, so the full-order index is set by hand for the export build and
    // put back to 0 before the classic one.
    results::viewerState().FullOrderIndex = 1;

    reports::BuildExportReportPages(1);
    // 44 products overflow one export block, which makes a header and two listing pages, with
    // product 44 on the last. The classic block of 45 still holds them, so that report ends at two
    // pages.
    EXPECT_EQ(pageLabels(report()), labels(3));
    EXPECT_TRUE(pageShowsNumber(report(), 3, 44));

    results::viewerState().FullOrderIndex = 0;
    reports::BuildClassicReport(1, -1);
    EXPECT_EQ(pageLabels(report()), labels(2));
}

} // namespace
