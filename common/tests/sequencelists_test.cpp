/*
 * Checks the "@" separated lists that give a vehicle's inners their sequence numbers, and the
 * counting of items per product and per unit. The fixture builds a vehicle outer in the kernel and
 * places product outers in it, which become its inners. The functions under test find outers by
 * key, so the keys made here must match the names they look for. ApplyLoadingSequence overwrites
 * the sequence numbers from the item list, and RestoreInnerSequence brings back the order in which
 * the inners were made.
 */
#include "common/sequencelists.h"

#include "common/propertyids.h"
#include "kernelfixture.h"

#include <gtest/gtest.h>

namespace {

class SequenceLists : public KernelTest {
protected:
    // Vehicle 1 with one inner per product number given, in that order.
    GkHandle vehicle(const std::vector<int>& products)
    {
        const GkHandle truck = newOuter("nqCargoVane1");
        for (int p : products)
            place(truck, productOuter(p));
        return truck;
    }
    // Reuses the outer when the key is already there, so vehicle({1, 1, 2}) has three inners but
    // two product outers. A handle of 0 or less means not found.
    GkHandle productOuter(int p)
    {
        const std::string key = "nqProduct" + std::to_string(p);
        const GkHandle found = GkLoadFindOuterByString(load(), key.c_str(), common::PropKey);
        return found > 0 ? found : newOuter(key);
    }
    // Reads by index, which is the order of placing, so the result shows which inner got which
    // number.
    static std::vector<int32_t> sequences(GkHandle truck)
    {
        std::vector<int32_t> s;
        for (int i = 0; i < GkOuterGetNumInners(truck); ++i)
            s.push_back(GkInnerGetSequenceNo(GkOuterGetInner(truck, i)));
        return s;
    }
};

TEST_F(SequenceLists, ListsSetTheSequenceNumbersAndShortListsStopEarly)
{
    const GkHandle truck = vehicle({1, 1, 2});
    GkSetString(truck, common::PropItemList, "12@7@305@");
    // Two values for three inners. After the restore the numbers are still 0, 1, 2, so the third
    // inner is not left with 305 and the 3 is not taken over as it stands.
    GkSetString(truck, common::PropSequenceList, "1@3@");

    common::ApplyLoadingSequence(truck);
    EXPECT_EQ(sequences(truck), (std::vector<int32_t>{12, 7, 305}));

    common::RestoreInnerSequence(truck);
    EXPECT_EQ(sequences(truck), (std::vector<int32_t>{0, 1, 2}));
}

// The vehicle builder opens each value with "@"; the built-in wizard numbers its
// items from 0, the loading component from 1: either way the inners get back the
// order they were made in.
TEST_F(SequenceLists, ListsAsTheVehicleBuilderWritesThemReachEveryInner)
{
    for (const char* numbers : {"@0@1@2@3", "@1@2@3@4"}) {
        SCOPED_TRACE(numbers);
        const GkHandle truck = vehicle({1, 1, 2, 2});
        GkSetString(truck, common::PropItemList, "@1@1@2@2");
        GkSetString(truck, common::PropSequenceList, numbers);

        common::ApplyLoadingSequence(truck);
        // Two inners now share each number, so the numbers no longer tell the inners apart until
        // they are restored.
        EXPECT_EQ(sequences(truck), (std::vector<int32_t>{1, 1, 2, 2}));

        common::RestoreInnerSequence(truck);
        EXPECT_EQ(sequences(truck), (std::vector<int32_t>{0, 1, 2, 3}));
        // The next pass builds a vehicle under the same key. The product outers stay and are found
        // again.
        GkLoadDeleteOuter(truck);
    }
    using List = std::vector<std::string>;
    EXPECT_EQ(common::SplitAtList("@1@2"), (List{"1", "2"}));
    EXPECT_EQ(common::SplitAtList("@1@2@"), (List{"1", "2"}));
    // A list that does not open with "@" needs one behind each value, so the unclosed "3" is
    // dropped. Spaces within a value are kept.
    EXPECT_EQ(common::SplitAtList("1@ 2 @3"), (List{"1", " 2 "}));
    EXPECT_EQ(common::SplitAtList("@"), List{});
}

TEST_F(SequenceLists, CountsGoBySequenceNumberAndSkipRepeatsAndStrangers)
{
    // Product 9 lies beyond the four counters, whose last index is 3, and must be skipped rather
    // than written past the end.
    const GkHandle truck = vehicle({1, 2, 2, 3, 9});
    GkInnerSetSequenceNo(GkOuterGetInner(truck, 2), 1); // repeats inner 1's number
    std::vector<int16_t> counts(4, 0);

    common::CountProductItems(counts, 1);

    // Inners 1 and 2 are both product 2 but share a sequence number, so they count once.
    EXPECT_EQ(counts, (std::vector<int16_t>{0, 1, 1, 1}));
    // There is no vehicle 2; the counts are neither cleared nor added to.
    common::CountProductItems(counts, 2);
    EXPECT_EQ(counts, (std::vector<int16_t>{0, 1, 1, 1}));
}

TEST_F(SequenceLists, ItemsPerUnitComeFromTheLayersOrTheBuild)
{
    struct Case {
        const char* name;
        int16_t type;
        bool build;
        int32_t want;
    } cases[] = {
        {"LayeredPallet", 202, false, 24},
        {"ImportLoadWithBuild", 400, true, 150},
        {"ImportLoadWithoutBuild", 400, false, 0},
        {"SlaveLoad", 401, true, 150},
        {"PlainBox", 1, true, 0},
    };
    int16_t number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GkHandle input = newOuter("nqInputBox" + std::to_string(number));
        GkSetShort(input, common::PropProductType, c.type);
        // Every row gets 4 layers of 6, but just type 202 uses them, giving 24. Types 400 and 401
        // take the item count of the build with the same number, and type 1 gives 0 despite having
        // both.
        GkSetShort(input, common::PropLayersPerLoad, 4);
        GkSetShort(input, common::PropProductsPerLayer, 6);
        if (c.build)
            GkSetDWord(newOuter("nqBuild" + std::to_string(number)), common::PropItemCount, 150);

        EXPECT_EQ(common::GetItemsPerPallet(input, number), c.want);
        // Each row has its own number, so the row without a build cannot find the one made for the
        // row before it.
        ++number;
    }
}

} // namespace
