// How long the printed order report of 50 containers with 20 products each
// takes to lay out and to write as a PDF file. The limit holds for release
// builds; others only report the time.
#include "reports/gridreports.h"

#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <platform/reportrender.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Grows the fixture's order to 20 input products and 50 containers.
class GridReportBench : public reports_testkit::ReportsTest {
protected:
    void addOrder()
    {
        const GkHandle load = common::currentLoad();
        // The count stored on the input outer has to match the loop below, which makes sure that
        // boxes 1 to 20 exist.
        GkSetShort(common::FindOuterByKey("nqInput"), common::PropProductCount, 20);
        for (int p = 1; p <= 20; ++p) {
            const std::string key = "nqInputBox" + std::to_string(p);
            GkHandle box = common::FindOuterByKey(key);
            if (!box) {
                box = GkLoadNewBoxOuter(load);
                GkSetString(box, common::PropKey, key.c_str());
                GkSetString(box, common::PropName, ("Product " + std::to_string(p)).c_str());
            }
            // The quantity is set outside the branch, so boxes from the fixture get 10 as well.
            GkSetShort(box, common::PropQuantity, 10);
        }
        const GkHandle first = common::FindOuterByKey("nqCargoVane1");
        // Starts at 3 because containers 1 and 2 come from the fixture; the 48 clones bring the
        // order to 50. Each clone gets its own key at once, since containers are found by key.
        for (int n = 3; n <= 50; ++n)
            GkSetString(GkOuterClone(first), common::PropKey, ("nqCargoVane" + std::to_string(n)).c_str());
        results::viewerState().ContainerCount = 50;
        results::viewerState().CurrentContainer = 1;
    }
};

TEST_F(GridReportBench, FiftyContainerOrderReportIsLaidOutAndWrittenWithinTwoSeconds)
{
    buildFixture();
    addOrder();
    const QString pdf = QString::fromStdString(root().string() + "/order.pdf");

    const auto start = std::chrono::steady_clock::now();
    reports::rptOrderReport report;
    // Set before the two generate calls, so that they already work on the whole order and not just
    // on the current container.
    report.mbPrintAll = true;
    report.GenerateReportTitle();
    report.GenerateLoadDetails();
    const platform::report::Document doc = report.run();
    // The result is kept and checked only after the clock has stopped; layout and writing are
    // timed as one.
    const bool written = platform::report::writePdf(doc, pdf);
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);

    EXPECT_TRUE(written);
    // One page for each container. A report of the current container alone would be quick but
    // would fail here.
    EXPECT_EQ(doc.pageCount(), 50);
    std::printf("order report, 50 containers x 20 products: %.2f ms\n", elapsed.count());
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(elapsed.count(), 2000.0);
#endif
}

} // namespace
