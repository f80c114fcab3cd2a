// How long the one-page export report of a container with 200 products (the
// most an analysis holds) takes to compose. The limit holds for release
// builds; others only report the time.
#include "reports/exportpage.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Fills the fixture's first container with products 1 to 200, making those that are not in the
// load yet.
class ExportPageBench : public reports_testkit::ReportsTest {
protected:
    void addProducts()
    {
        const GkHandle load = common::currentLoad();
        // The container comes from buildFixture, which therefore has to run before this.
        const GkHandle container = GkLoadFindOuterByString(load, "nqCargoVane1", common::PropKey);
        for (int p = 1; p <= 200; ++p) {
            const std::string key = "nqProduct" + std::to_string(p);
            GkHandle product = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
            if (product == 0) {
                product = GkLoadNewBoxOuter(load);
                // Only new outers get a name and type; products that the fixture made keep their
                // own.
                GkSetString(product, common::PropKey, key.c_str());
                GkSetString(product, common::PropName, ("Product " + std::to_string(p)).c_str());
                GkSetShort(product, common::PropProductType, 1);
                results::setViewerName(common::ProductDiagramId(p), key);
            }
            // Each product is placed once and at the same point: the bench needs many different
            // products in the container, not a real arrangement.
            GkOuterNewInner(container, 0, 0, 0, 0, product);
        }
    }
};

TEST_F(ExportPageBench, TwoHundredProductsComposeWithinFiftyMilliseconds)
{
    buildFixture();
    addProducts();
    results::viewerState().OutputState = results::kOutputContainerRun;
    // State and settings are in place before the clock starts, so the time covers only the
    // composing of the page.
    writeSettings("[Export]\nShowSKU=1");

    const auto start = std::chrono::steady_clock::now();
    reports::BuildExportReportPage();
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);

    // Goes into the test result file as a property, so the time can be read there without parsing
    // the printed line.
    RecordProperty("milliseconds", std::to_string(elapsed.count()));
    std::printf("BuildExportReportPage, 200 products: %.2f ms\n", elapsed.count());
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(elapsed.count(), 50.0);
#endif
}

} // namespace
