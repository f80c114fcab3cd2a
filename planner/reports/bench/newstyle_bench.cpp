// How long the new-style report of a full order of 50 containers, 10 products
// each and every container's picture drawn, takes to lay out into a Document,
// and to be written as a PDF. The limits hold for release builds; others only
// report the time.
#include "reports/newstylecommands.h"
#include "reports/newstylefiles.h"
#include "reports/pagesettings.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// Supplies the same order to both tests, so the time for layout alone can be set against the time
// for the whole PDF export.
class NewStyleBench : public reports_testkit::ReportsTest {
protected:
    // Containers 1..50, each a copy of the fixture's first with products 1..10 placed.
    void addOrder()
    {
        const GkHandle load = common::currentLoad();
        const GkHandle first = GkLoadFindOuterByString(load, "nqCargoVane1", common::PropKey);
        std::vector<GkHandle> products;
        for (int p = 1; p <= 10; ++p) {
            const std::string key = "nqProduct" + std::to_string(p);
            GkHandle product = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
            // A product that the fixture already made is used as it is; only a new one gets name,
            // type, size and viewer name.
            if (product == 0) {
                product = GkLoadNewBoxOuter(load);
                GkSetString(product, common::PropKey, key.c_str());
                GkSetString(product, common::PropName, ("Product " + std::to_string(p)).c_str());
                GkSetShort(product, common::PropProductType, 1);
                // The three nominal size ids are consecutive, so the axis number is simply added
                // to the first.
                for (uint16_t axis = 0; axis < 3; ++axis)
                    GkSetDouble(product, static_cast<uint16_t>(common::PropNominalLength + axis), 500);
                results::setViewerName(common::ProductDiagramId(p), key);
            }
            products.push_back(product);
        }
        // Containers 1 and 2 are the fixture's, so cloning starts at 3. It is finished before the
        // next loop places products, so each clone is taken from the first container as the
        // fixture left it.
        for (int n = 3; n <= 50; ++n) {
            const GkHandle c = GkOuterClone(first);
            const std::string key = "nqCargoVane" + std::to_string(n);
            GkSetString(c, common::PropKey, key.c_str());
            results::setViewerName(common::ContainerDiagramId(n), key);
        }
        // A second pass from 1 gives the fixture's own containers the products too. They are found
        // by key because the handles of the clones were not kept.
        for (int n = 1; n <= 50; ++n) {
            const std::string key = "nqCargoVane" + std::to_string(n);
            const GkHandle c = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
            // The ten boxes share one position; what counts is that each container holds ten
            // products.
            for (GkHandle product : products)
                GkOuterNewInner(c, 0, 0, 0, 0, product);
        }
        // Has to equal the last container number used above, as the report goes by this count.
        results::viewerState().ContainerCount = 50;
        results::viewerState().CurrentContainer = 1;
    }
};

TEST_F(NewStyleBench, FiftyContainerOrderLaysOutWithinOneSecond)
{
    buildFixture();
    addOrder();
    // Loaded before the clock starts, so reading the settings is not part of the layout time.
    reports::LoadPageSettings(1);

    const auto start = std::chrono::steady_clock::now();
    const platform::report::Document doc = reports::BuildNewStyleReport(reports::ReportScope::FullOrder);
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);

    // At least five pages for each container, 250 in all. The lower bound keeps a report that
    // dropped pages from passing as a fast one.
    EXPECT_GE(doc.pageCount(), 50 * 5);
    RecordProperty("milliseconds", std::to_string(elapsed.count()));
    std::printf("new-style full order, 50 containers: %.2f ms, %d pages\n", elapsed.count(), doc.pageCount());
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(elapsed.count(), 1000.0);
#endif
}

TEST_F(NewStyleBench, FiftyContainerOrderPdfIsWrittenWithinTwoSeconds)
{
    buildFixture();
    addOrder();
    const std::string pdf = root().string() + "/order.pdf";

    const auto start = std::chrono::steady_clock::now();
    // This one call covers both laying out and writing; the 2 selects the full order.
    const bool written = reports::ExportNewReportPdf(pdf, 2);
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);

    EXPECT_TRUE(written);
    // If there is no file at all, file_size throws and the test ends there, after the failed
    // export has been recorded above.
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    RecordProperty("milliseconds", std::to_string(elapsed.count()));
    std::printf("new-style full-order PDF, 50 containers: %.2f ms\n", elapsed.count());
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(elapsed.count(), 2000.0);
#endif
}

} // namespace
