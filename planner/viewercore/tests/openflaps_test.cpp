/*
 * Checks the diagram of a case with its flaps folded out: a container outer holding a copy of the
 * box, its contents if it has any, and four flaps lying around the top edge. The tests read back
 * keys, positions, orientations and sizes, then cover replacing, deleting and the flap thickness
 * for inch loads. The outers are found by a key stem followed by the picture number, so two
 * diagrams with the same number cannot stand side by side.
 */
#include "results/openflaps.h"

#include "viewerfixture.h"

#include "results/viewerstate.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace results;

struct Placed {
    std::string key;
    std::array<int32_t, 3> at{};
    int16_t orientation = -1;
    std::array<double, 3> extent{}; // along the container's x, y and z
};

double size(GkHandle outer, uint16_t id)
{
    return common::GetDoubleProp(outer, id);
}

// The inners of the container in order, with the item's extent in the container.
std::vector<Placed> placed(GkHandle container)
{
    std::vector<Placed> out;
    for (int16_t i = 0; i < GkOuterGetNumInners(container); ++i) {
        const GkHandle inner = GkOuterGetInner(container, i);
        const GkHandle item = GkInnerGetOuter(inner);
        Placed p;
        p.key = common::GetStringProp(item, common::PropKey);
        GkInnerGetPos(inner, &p.at[0], &p.at[1], &p.at[2]);
        GkInnerGetOrientation(inner, &p.orientation);
        const double l = size(item, common::PropLength), w = size(item, common::PropWidth);
        // Orientations 1 and 3 turn the item a quarter, so its length runs along y: a flap 400
        // long and 300 wide takes 300 in x and 400 in y.
        const bool turned = p.orientation == 1 || p.orientation == 3;
        p.extent = {turned ? w : l, turned ? l : w, size(item, common::PropHeight)};
        out.push_back(p);
    }
    return out;
}

class OpenFlaps : public viewertest::ViewerFixture {
protected:
    void SetUp() override
    {
        // The case has contents from the start, so the first test sees six inners; the case in the
        // second test has none.
        ViewerFixture::SetUp();
        carton = addProduct(1, 1, 600, 400, 300);
        common::SetLongProp(carton, common::PropFaceColorA, 0x0000ff);
        contents = GkLoadNewBoxOuter(common::currentLoad());
        common::SetStringProp(contents, common::PropKey, "nqArrange1");
        for (uint16_t id : {common::PropLength, common::PropWidth, common::PropHeight})
            common::SetDoubleProp(contents, id, 200);
        place(carton, contents);
    }

    GkHandle carton = 0, contents = 0;
};

TEST_F(OpenFlaps, FlapsLieFlatAroundTheCaseInsideTheirContainer)
{
    const GkHandle container = CreateOpenFlapDiagram(carton, 2);

    ASSERT_GT(container, 0);
    EXPECT_EQ(common::GetStringProp(container, common::PropKey), "nqOpenFlapsZQ2");
    // The flaps at the ends reach out by half the length and those at the sides by half the width:
    // 300 + 600 + 300 is 1200 and 200 + 400 + 200 is 800.
    EXPECT_EQ(size(container, common::PropLength), 1200);
    EXPECT_EQ(size(container, common::PropWidth), 800);
    EXPECT_EQ(size(container, common::PropHeight), 650); // contents from 450 to 650
    EXPECT_EQ(common::GetWordProp(container, common::PropShowFaces), 0);
    EXPECT_EQ(common::GetStringProp(container, common::PropObjectRecord),
              common::GetStringProp(carton, common::PropObjectRecord));
    struct Expected {
        const char* key;
        std::array<int32_t, 3> at;
        int16_t orientation;
        std::array<double, 3> extent;
    };
    // The flaps lie at 300, the top of the case, and the contents float at 450, one and a half
    // times its height. Opposite flaps share one outer, so each flap key appears twice with
    // orientations half a turn apart.
    const Expected expected[] = {
        {"nqFlapBoxZQ2", {300, 200, 0}, 0, {600, 400, 300}},  {"nqFlapArrangeZQ2", {300, 200, 450}, 0, {200, 200, 200}},
        {"nqFlapYZQ2", {0, 200, 300}, 3, {300, 400, 1}},      {"nqFlapXZQ2", {300, 0, 300}, 0, {600, 200, 1}},
        {"nqFlapYZQ2", {900, 200, 300}, 1, {300, 400, 1}},    {"nqFlapXZQ2", {300, 600, 300}, 2, {600, 200, 1}},
    };
    const std::vector<Placed> inners = placed(container);
    ASSERT_EQ(inners.size(), std::size(expected));
    for (std::size_t i = 0; i < inners.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(inners[i].key, expected[i].key);
        EXPECT_EQ(inners[i].at, expected[i].at);
        EXPECT_EQ(inners[i].orientation, expected[i].orientation);
        EXPECT_EQ(inners[i].extent, expected[i].extent);
        // No item may reach beyond the container on any axis; the contents end exactly at its
        // height, 450 + 200 = 650.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(inners[i].at[axis] + inners[i].extent[axis],
                      size(container, static_cast<uint16_t>(common::PropLength + axis)));
    }
    const GkHandle box = common::FindOuterByKey("nqFlapBoxZQ2");
    // The contents are placed beside the box in the container, so the box copy itself must be
    // empty.
    EXPECT_EQ(GkOuterGetNumInners(box), 0);
    EXPECT_EQ(common::GetWordProp(box, common::PropShowContent), 0);
    EXPECT_EQ(common::GetWordProp(box, common::PropShowFaces), 1);
    EXPECT_EQ(common::GetWordProp(box, common::PropShowFaceA), 0);
    for (const char* flap : {"nqFlapXZQ2", "nqFlapYZQ2"}) {
        EXPECT_EQ(common::GetWordProp(common::FindOuterByKey(flap), common::PropFlap), 1) << flap;
        EXPECT_EQ(common::GetLongProp(common::FindOuterByKey(flap), common::PropFaceColorA), 0x0000ff) << flap;
    }
    EXPECT_EQ(GkOuterGetNumInners(carton), 1); // the case itself is left as it was
}

TEST_F(OpenFlaps, OpeningAgainReplacesTheDiagramAndDeletingRemovesIt)
{
    const GkHandle other = addProduct(2, 1, 300, 100, 50);

    CreateOpenFlapDiagram(carton, 1);
    // The same number with another case: the first diagram's outers must go, its contents
    // included, or a search by key would still find them.
    const GkHandle container = CreateOpenFlapDiagram(other, 1);

    EXPECT_EQ(common::FindOuterByKey("nqOpenFlapsZQ1"), container);
    EXPECT_EQ(common::FindOuterByKey("nqFlapArrangeZQ1"), 0); // a case without inners has no contents
    EXPECT_EQ(placed(container).size(), 5u);
    EXPECT_EQ(size(container, common::PropLength), 600);
    EXPECT_EQ(size(container, common::PropWidth), 200);
    // Without contents the height is that of the case plus one flap, 50 + 1.
    EXPECT_EQ(size(container, common::PropHeight), 51);

    DeleteOpenFlapDiagram(1);

    for (const char* stem : {kOpenFlapsContainerKey, kFlapBoxKey, kFlapArrangeKey, kFlapXKey, kFlapYKey})
        EXPECT_EQ(common::FindOuterByKey(std::string(stem) + "1"), 0) << stem;
    // Deleting the diagram must not take the product it was made from.
    EXPECT_GT(common::FindOuterByKey("nqProduct1"), 0);
}

TEST_F(OpenFlaps, InchLoadsGetFlapsOneInchThick)
{
    // The factor is the length of an inch in millimetres, so the flap is 25.4 thick instead of 1.
    UnitFactor() = 25.4;

    CreateOpenFlapDiagram(carton, 3);

    EXPECT_DOUBLE_EQ(size(common::FindOuterByKey("nqFlapXZQ3"), common::PropHeight), 25.4);
}

} // namespace
