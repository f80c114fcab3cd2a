/*
 * Checks the typed property readers, which return a plain value and leave the outcome in
 * LastKernelStatus, and two helpers that replace or delete whole outers. Values are written with
 * raw kernel calls and read back through the wrappers, so each status must be checked before the
 * next read overwrites it.
 */
#include "common/kernelaccess.h"

#include "common/propertyids.h"
#include "kernelfixture.h"

#include <gtest/gtest.h>

namespace {

using KernelAccess = KernelTest;

TEST_F(KernelAccess, ReadersReturnTheValueOrZeroAndLeaveTheKernelStatus)
{
    const GkHandle outer = newOuter("nqInputBox1");
    GkSetShort(outer, 10, -7);
    GkSetLong(outer, 11, -70000);
    GkSetDWord(outer, 12, 4000000000u);
    GkSetDouble(outer, 13, 2.5);
    struct Case {
        const char* name;
        GkHandle handle;
        uint16_t id;
        double want;
        int16_t status;
    };
    // The status tells a stored zero from a missing one: 1 for found, 0 for an absent property,
    // -104 for a null handle.
    const Case words[] = {
        {"PresentWord", outer, 10, -7, 1},
        {"AbsentWord", outer, 99, 0, 0},
        {"NullHandle", 0, 10, 0, -104},
    };
    for (const Case& c : words) {
        SCOPED_TRACE(c.name);
        // No row expects 55, so a reader that left the status untouched would fail.
        common::LastKernelStatus() = 55;
        EXPECT_EQ(common::GetWordProp(c.handle, c.id), c.want);
        EXPECT_EQ(common::LastKernelStatus(), c.status);
    }

    EXPECT_EQ(common::GetLongProp(outer, 11), -70000);
    EXPECT_EQ(common::GetDWordProp(outer, 12), 4000000000u);
    EXPECT_EQ(common::GetDoubleValue(outer, 13), 2.5);
    EXPECT_EQ(common::LastKernelStatus(), 1);
    // Property 11 holds a long, so the double reader does not find it and gives 0.0 with status 0.
    EXPECT_EQ(common::GetDoubleProp(outer, 11), 0.0);
    EXPECT_EQ(common::LastKernelStatus(), 0);
}

TEST_F(KernelAccess, StringReaderGivesLengthAsStatusAndCutsAtItsBuffer)
{
    const GkHandle outer = newOuter("nqInputBox1");
    GkSetString(outer, 20, std::string(3000, 'x').c_str());

    EXPECT_EQ(common::GetStringProp(outer, common::PropKey), "nqInputBox1");
    // The status is the text length: "nqInputBox1" has 11 characters.
    EXPECT_EQ(common::LastKernelStatus(), 11);
    EXPECT_EQ(common::GetStringProp(outer, 99), "");
    EXPECT_EQ(common::LastKernelStatus(), 0);
    EXPECT_EQ(common::GetStringProp(0, common::PropKey), "");
    EXPECT_EQ(common::LastKernelStatus(), -104);
    // Of the 3000 characters stored, 2047 come back.
    EXPECT_EQ(common::GetStringProp(outer, 20), std::string(2047, 'x'));
}

TEST_F(KernelAccess, ImageScaleIsKeptOnOneOuter)
{
    common::StoreImageScale(3);
    const GkHandle first = GkLoadFindOuterByName(load(), "nq3DiScale");
    common::StoreImageScale(8);

    const GkHandle second = GkLoadFindOuterByName(load(), "nq3DiScale");
    // Storing a new scale deletes the earlier outer instead of updating it, so handles to it must
    // not be kept.
    EXPECT_FALSE(alive(first));
    EXPECT_EQ(common::GetWordProp(second, common::PropImageScale), 8);
}

TEST_F(KernelAccess, OuterGoesWithEveryOuterItsInnersPlace)
{
    const GkHandle pallet = newOuter("nqBuild1");
    const GkHandle box = newOuter();
    const GkHandle board = newOuter();
    const GkHandle bystander = newOuter();
    place(pallet, box);
    // Placing the same box twice checks that deletion copes with an outer reached through two
    // inners.
    place(pallet, box);
    place(pallet, board);

    common::DeleteOuterWithParts(pallet);

    EXPECT_FALSE(alive(pallet));
    EXPECT_FALSE(alive(box));
    EXPECT_FALSE(alive(board));
    EXPECT_TRUE(alive(bystander));
}

} // namespace
