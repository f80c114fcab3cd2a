// How long the web publisher's order XML takes for the largest order the system
// holds: 300 containers and 200 product types. The limit holds for release
// builds; others only report the time.
#include "reports/orderdata.h"
#include "reports/solutionxml.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Builds the order through static helpers that work on the current load, so buildFixture has to
// come first.
class OrderXmlBench : public reports_testkit::ReportsTest {
protected:
    // Returns the outer with this key and makes a box if there is none, so a key is not given to a
    // second outer. A new one has nothing but its key.
    static GkHandle keyed(const std::string& key)
    {
        const GkHandle load = common::currentLoad();
        GkHandle outer = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
        if (outer == 0) {
            outer = GkLoadNewBoxOuter(load);
            GkSetString(outer, common::PropKey, key.c_str());
        }
        return outer;
    }

    static void growOrder()
    {
        std::vector<GkHandle> products;
        for (int p = 1; p <= 200; ++p) {
            // The handle is not needed; the call only makes sure that input box p exists beside
            // product p.
            keyed("nqInputBox" + std::to_string(p));
            const GkHandle product = keyed("nqProduct" + std::to_string(p));
            GkSetString(product, common::PropName, ("Product " + std::to_string(p)).c_str());
            results::setViewerName(common::ProductDiagramId(p), "nqProduct" + std::to_string(p));
            products.push_back(product);
        }
        for (int n = 1; n <= 300; ++n) {
            const GkHandle container = keyed("nqCargoVane" + std::to_string(n));
            results::setViewerName(common::ContainerDiagramId(n), "nqCargoVane" + std::to_string(n));
            // Each container gets three neighbouring products. Container 1 starts at index 7 and
            // holds products 8 to 10; container 300 starts at 2100 % 200 = 100 and holds 101 to
            // 103. As 7 and 200 share no factor, the first 200 containers start at 200 different
            // products, so every product is placed somewhere.
            for (int k = 0; k < 3; ++k)
                GkOuterNewInner(container, 0, 0, 0, 0, products[static_cast<std::size_t>((n * 7 + k) % 200)]);
        }
        results::viewerState().ContainerCount = 300;
    }
};

TEST_F(OrderXmlBench, LargestOrderIsCollectedAndWrittenWithinASecond)
{
    buildFixture();
    growOrder();
    const std::string path = (root() / "orders.xml").string();

    const auto start = std::chrono::steady_clock::now();
    // Rows left from an earlier collection are dropped first, then the order is collected, and
    // only then can it be written.
    reports::ClearCollectedLoads();
    reports::CollectOrderData("Order.NLF");
    // A failed write ends the test here, so no time is reported for it.
    ASSERT_TRUE(reports::WriteOrderXml(1, 1, path));
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);

    // Looks at the far end of both ranges. growOrder does not place product 200 in container 300,
    // so this also shows that a container's rows reach the last product even so.
    EXPECT_EQ(reports::orderDataRows().ContainerRows(300).Products(200).Name, "Product 200");
    RecordProperty("milliseconds", std::to_string(elapsed.count()));
    std::printf("CollectOrderData and WriteOrderXml, 300 containers and 200 products: %.0f ms\n", elapsed.count());
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(elapsed.count(), 1000.0);
#endif
}

} // namespace
