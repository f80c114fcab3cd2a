/*
 * Checks the functions that walk, search and delete trees of outers, and small helpers for texts
 * and numbers. The fixture makes a kernel file with one load and sets it as the current load,
 * which the functions under test use without being given it. Most trees are built with outer and
 * place, and alive tells afterwards whether a handle still stands for an outer.
 */
#include "results/outertree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "testsupport/scratchfolder.h"

namespace {

using namespace results;

class OuterTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        common::inputFileHandles().CurrentLoad = GkFileNewLoad(m_file);
    }
    void TearDown() override
    {
        // The current load is reset first, so that it never names a load whose file is already
        // deleted.
        common::inputFileHandles().CurrentLoad = 0;
        GkDeleteFile(m_file);
    }
    static GkHandle outer(const std::string& key = {})
    {
        // Without a key the outer can be reached only by its handle or through an inner that
        // places it.
        const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
        if (!key.empty())
            common::SetStringProp(o, common::PropKey, key);
        return o;
    }
    static GkHandle place(GkHandle container, GkHandle item, int16_t orientation = 0)
    {
        return GkOuterNewInner(container, 0, 0, 0, orientation, item);
    }
    // An outer that still exists belongs to a load, so a result of 0 or less means that it is
    // gone.
    static bool alive(GkHandle o) { return GkOuterGetLoad(o) > 0; }

    GkHandle m_file = 0;
};

TEST_F(OuterTreeTest, DeletingInnersOrTheirOutersKeepsWhatEachPromises)
{
    const GkHandle box = outer();
    std::vector<GkHandle> items{outer(), outer(), outer()};
    for (GkHandle item : items)
        place(box, item);

    // Deleting an item's outer also takes away the inner that placed it, which is why one inner is
    // left. The second call finds only the first item and must change nothing.
    DeleteInnerOutersKeepFirst(box);
    EXPECT_TRUE(alive(items[0]));
    EXPECT_FALSE(alive(items[1]));
    EXPECT_FALSE(alive(items[2]));
    EXPECT_EQ(GkOuterGetNumInners(box), 1);

    DeleteInnerOutersKeepFirst(box);
    EXPECT_TRUE(alive(items[0]));

    place(box, outer());
    // Here only the placements go and the item lives on, whereas DeleteOuterTree below removes the
    // container together with the item.
    DeleteAllInners(box);
    EXPECT_EQ(GkOuterGetNumInners(box), 0);
    EXPECT_TRUE(alive(items[0]));

    place(box, items[0]);
    DeleteOuterTree(box);
    EXPECT_FALSE(alive(box));
    EXPECT_FALSE(alive(items[0]));
}

TEST_F(OuterTreeTest, LoadUnitOfAStackedLoadIsTheOuterItsContentInnerPlaces)
{
    const GkHandle stack = outer();
    const GkHandle base = outer(), unit = outer();
    place(stack, base);
    place(stack, unit);
    // The base is recognised by level 50 on the first inner. The yes and no answers are -1 and 0,
    // so a comparison with 1 would fail.
    common::SetWordProp(base, common::PropLevel, 50);

    EXPECT_EQ(LoadUnitOuter(0), 0);
    EXPECT_EQ(LoadUnitOuter(stack), stack);
    EXPECT_EQ(HasPalletBase(stack), -1);
    EXPECT_EQ(HasPalletBase(unit), 0);

    common::SetWordProp(stack, common::PropStackKind, 3);
    // The index counts from 0: inner 0 is the base and inner 1 the unit. Without a stack kind, as
    // above, the outer is its own load unit.
    common::SetWordProp(stack, common::PropContentInner, 1);
    EXPECT_EQ(IsStackedSolution(stack), -1);
    EXPECT_EQ(LoadUnitOuter(stack), unit);
}

TEST_F(OuterTreeTest, PalletLoadColourIsThatOfTheLastCase)
{
    const GkHandle product = outer(), pallet = outer(), firstCase = outer(), lastCase = outer();
    place(product, pallet);
    place(pallet, firstCase);
    place(pallet, lastCase);
    // Only the last case has a colour, so taking the first one would not give this result.
    common::SetLongProp(lastCase, common::PropOutsideFaceColor, 0x00ff00);

    EXPECT_EQ(PalletLoadBoxColour(product), 0x00ff00);
}

TEST_F(OuterTreeTest, ProductOrdinalCountsOnlyExistingProducts)
{
    // Products 1, 3 and 4 do not exist, so product 5 is the second. Keys are compared without
    // regard to case, and a key that names no product gives 0.
    outer("nqProduct2");
    const GkHandle fifth = outer("nqProduct5");
    const GkHandle other = outer("nqSpace");
    const GkHandle sameKeyOtherCase = outer("NQPRODUCT5");

    EXPECT_EQ(ProductOrdinal(fifth), 2);
    EXPECT_EQ(ProductOrdinal(sameKeyOtherCase), 2);
    EXPECT_EQ(ProductOrdinal(other), 0);
    EXPECT_EQ(FirstExistingProductDiagram(0), common::ProductDiagramId(2));
    // The search goes upwards from the given number: 3 leads to product 5, and 6 finds nothing
    // more and gives 0.
    EXPECT_EQ(FirstExistingProductDiagram(3), common::ProductDiagramId(5));
    EXPECT_EQ(FirstExistingProductDiagram(6), 0);
}

TEST_F(OuterTreeTest, ContentViewFollowsTheFirstItemThreeLevelsDown)
{
    GkHandle top = outer();
    GkHandle level = top;
    for (int i = 0; i < 3; ++i) {
        const GkHandle next = outer();
        place(level, next);
        level = next;
    }
    // The inners on the way down have orientation 0; only this deepest one has 9, which the
    // function turns into view orientation 15.
    place(level, outer(), 9);
    const GkHandle context = GkLoadNewContext(common::currentLoad());
    GkContextSetFocusOuter(context, top);

    EXPECT_EQ(ContentViewOrientation(context), 15);
}

TEST_F(OuterTreeTest, TemporaryOutersOfAPictureGoAndOthersStay)
{
    const GkHandle popBox = outer("nqPopBox3");
    const GkHandle layered = outer("nqBL3");
    place(layered, outer());
    place(layered, outer());
    const GkHandle layer1 = outer("nqLayerBL31"), layer2 = outer("nqLayerBL32");
    const GkHandle stacked = outer("nqSSUL3");
    // These two have no key, so they can be found and deleted only by way of the stacked outer
    // that places them.
    const GkHandle unit = outer(), unitCase = outer();
    place(stacked, unit);
    place(unit, unitCase);
    common::SetWordProp(stacked, common::PropStackKind, 2);
    // This key carries no 3, yet the outer goes too; the pop box of picture 4 shows that a picture
    // number in the key is respected.
    const GkHandle zoom = outer("nqTT1Z");
    const GkHandle otherPicture = outer("nqPopBox4");
    const GkHandle context = GkLoadNewContext(common::currentLoad());
    common::SetStringProp(context, common::PropKey, "nqContextP3b");

    ClearDiagramTempOuters(3);

    for (GkHandle gone : {popBox, layered, layer1, layer2, stacked, unit, unitCase, zoom})
        EXPECT_FALSE(alive(gone));
    EXPECT_TRUE(alive(otherPicture));
    EXPECT_EQ(GkLoadFindContextByString(common::currentLoad(), "nqContextP3b", common::PropKey), 0);
}

TEST(ViewerTexts, WorkedExamples)
{
    EXPECT_EQ(DiagramRow(1), 0);
    EXPECT_EQ(DiagramRow(3), 100);
    EXPECT_EQ(StripTrailingAmp("&"), "&");
    EXPECT_EQ(StripTrailingAmp(""), "");
    EXPECT_EQ(StripTrailingAmp("Save &"), "Save ");
    // A half is rounded to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(MaxOf(2.5, 2.5), 2);
    EXPECT_EQ(MaxOf(3.5, 1), 4);
    EXPECT_EQ(MaxOf(1, 7.4), 7);
    const std::vector<int32_t> ids{101, 3, 7};
    EXPECT_EQ(FindDiagramIndex(7, ids), 2);
    EXPECT_EQ(FindDiagramIndex(8, ids), -1);

    struct Row {
        const char* in;
        const char* text;
        const char* padded;
    };
    // Both results keep the length of the input: "  ab " has five characters, so the trimmed text
    // is filled with three blanks, behind it in one and before it in the other. A text of blanks
    // alone stays as it is.
    for (const Row& row : {Row{"  ab ", "ab   ", "   ab"}, Row{"ab", "ab", "ab"}, Row{"   ", "   ", "   "}}) {
        SCOPED_TRACE(row.in);
        std::string text = row.in, padded;
        AlignTrimmedText(text, padded);
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(padded, row.padded);
    }
}

TEST(ViewerTexts, UniqueFolderNameSkipsExistingFolders)
{
    testsupport::ScratchFolder parent("uniquefolder");
    const std::string folder = parent.path().string() + "/";
    std::filesystem::create_directory(folder + "MyCatalog");
    std::filesystem::create_directory(folder + "MyCatalog(1)");
    // Only folders count as taken, so the plain file leaves the name "Other" free.
    parent.write("Other", "a plain file, no folder");

    EXPECT_EQ(UniqueFolderName(folder, "MyCatalog"), "MyCatalog(2)");
    EXPECT_EQ(UniqueFolderName(folder, "Other"), "Other");
    EXPECT_EQ(UniqueFolderName(folder, "New"), "New");
}

TEST(PathFileName, IsTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(PathFileName("c:\\data\\a.nlf"), "a.nlf");
    EXPECT_EQ(PathFileName("/home/u/b.nlf"), "b.nlf");
    // A drive colon also ends the folder part, and a text without any separator is returned whole.
    EXPECT_EQ(PathFileName("c:b.nlf"), "b.nlf");
    EXPECT_EQ(PathFileName("plain"), "plain");
}

TEST_F(OuterTreeTest, ControlFaceHighlightComesOffAgain)
{
    const GkHandle box = outer();
    common::SetWordProp(box, common::PropControlFace, 2);
    // Control face 2 stands for face B. Highlighting adds 769 to the word already there, 1 + 769 =
    // 770, and taking it off must give back the 1.
    common::SetWordProp(box, common::PropFaceStyleA + 1, 1);

    ToggleFaceHighlight(box, true, 0);
    EXPECT_EQ(common::GetWordProp(box, common::PropFaceStyleA + 1), 770);
    ToggleFaceHighlight(box, false, 0);
    EXPECT_EQ(common::GetWordProp(box, common::PropFaceStyleA + 1), 1);

    // With a control face of 0 there is no face to mark, so the word stays 1.
    common::SetWordProp(box, common::PropControlFace, 0);
    ToggleFaceHighlight(box, true, 1);
    EXPECT_EQ(common::GetWordProp(box, common::PropFaceStyleA + 1), 1);
}

} // namespace
