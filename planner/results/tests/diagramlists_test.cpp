#include "results/diagramlists.h"

#include "results/viewernames.h"

#include "reports_testkit/reportstest.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <gtest/gtest.h>

namespace {

class DiagramListsTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
    }
};

// The fixture holds products 1, 2 and 5 and containers 1 and 2; the lists step
// through what is there, by place, and name each by its title.
TEST_F(DiagramListsTest, TheListsHoldWhatTheLoadHasInOrderWithTheirNames)
{
    const GkHandle second = results::FindDiagramOuter(common::ProductDiagramId(2));
    common::SetStringProp(second, common::PropTitle, "   ");
    results::DiagramLists lists;

    lists.build(3, 3);

    ASSERT_EQ(lists.products().size(), 3u);
    EXPECT_EQ(lists.productId(1), common::ProductDiagramId(1));
    EXPECT_EQ(lists.productId(3), common::ProductDiagramId(5));
    EXPECT_EQ(lists.productId(0), 0);
    EXPECT_EQ(lists.productId(4), 0);
    // A blank title gives way to the place in the list.
    EXPECT_EQ(lists.productName(common::ProductDiagramId(2)), "Product #2");
    EXPECT_EQ(lists.containerName(common::ContainerDiagramId(1)), "Vehicle 1");
    // A third container is not in the load: its entry stays empty.
    ASSERT_EQ(lists.containers().size(), 3u);
    EXPECT_EQ(lists.containerId(2), common::ContainerDiagramId(2));
    EXPECT_EQ(lists.containerId(3), 0);
    EXPECT_EQ(lists.containerName(common::ContainerDiagramId(3)), "");
}

TEST_F(DiagramListsTest, AShorterCountStopsAtItsEnd)
{
    results::DiagramLists lists;

    lists.build(2, 1);

    ASSERT_EQ(lists.products().size(), 2u);
    EXPECT_EQ(lists.productId(2), common::ProductDiagramId(2));
    EXPECT_EQ(lists.productName(common::ProductDiagramId(5)), "");
    EXPECT_EQ(lists.containers().size(), 1u);
}

} // namespace
