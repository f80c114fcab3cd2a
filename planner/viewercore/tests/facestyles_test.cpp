/*
 * Checks the style and colour words that the face functions write on products and on the cases
 * inside them. The fixture builds a vehicle, a carton and a pallet load holding a base and a case;
 * the options are read from the vehicle. Expected results are maps from face number to style word,
 * in which a face without a word has no entry, so a removed word and a word of 0 are told apart.
 */
#include "results/facestyles.h"

#include "viewerfixture.h"

#include "results/viewerstate.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace results;

// The style words an outer holds, by face 0-11.
std::map<int, int32_t> styleWords(GkHandle outer)
{
    std::map<int, int32_t> words;
    for (int face = 0; face < 12; ++face) {
        const int32_t word = common::GetLongProp(outer, static_cast<uint16_t>(PropFaceStyleA + face));
        // The status belongs to the read just before it, so no other kernel call may come in
        // between. Faces whose property is missing are left out of the map.
        if (common::LastKernelStatus() == 1)
            words[face] = word;
    }
    return words;
}

std::map<int, int32_t> allFaces(int32_t word)
{
    std::map<int, int32_t> words;
    for (int face = 0; face < 12; ++face)
        words[face] = word;
    return words;
}

class FaceStyles : public viewertest::ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        first = addVehicle(1);
        carton = addProduct(1, 1);
        palletLoad = addProduct(2, 201);
        // The case and the base differ by level, 300 against 50: colour mode 1 must reach the case
        // but never the base.
        caseOuter = GkLoadNewBoxOuter(common::currentLoad());
        common::SetWordProp(caseOuter, common::PropLevel, 300);
        base = GkLoadNewBoxOuter(common::currentLoad());
        common::SetWordProp(base, common::PropLevel, 50);
        place(palletLoad, base);
        place(palletLoad, caseOuter);
    }
    void options(int16_t controlFace, int16_t labels, int16_t colourMode)
    {
        common::SetWordProp(first, PropShowControlFace, controlFace);
        common::SetWordProp(first, PropShowLabels, labels);
        common::SetWordProp(first, PropColorMode, colourMode);
    }

    GkHandle first = 0, carton = 0, palletLoad = 0, caseOuter = 0, base = 0;
};

TEST_F(FaceStyles, ColourOptionsGiveEachProductItsStyleWords)
{
    struct Row {
        const char* name;
        int16_t controlFace, labels, colourMode, faceOfProduct;
        std::map<int, int32_t> product, cases;
    };
    // Colour mode 1 puts 1 on all twelve faces, and the label mark is added on the first six. On
    // face B the control mark 769 takes the place of the 1, and the label mark is added to that.
    std::map<int, int32_t> plainLabelled = allFaces(1);
    for (int face = 0; face < 6; ++face)
        plainLabelled[face] += kStyleLabel;
    plainLabelled[1] = 769 + kStyleLabel;
    const Row rows[] = {
        {"control face 5 marks face B only", 1, 0, 0, 5, {{1, 769}}, {}},
        {"control face 4 marks face A", 1, 0, 0, 4, {{0, 769}}, {}},
        {"control face 7 marks nothing", 1, 0, 0, 7, {}, {}},
        {"labels on the outside faces", 0, 1, 0, 2,
         {{0, 65536}, {1, 65536}, {2, 65536}, {3, 65536}, {4, 65536}, {5, 65536}}, {}},
        {"colour mode 1 with both marks", 1, 1, 1, 2, plainLabelled, allFaces(1)},
        {"all options off", 0, 0, 0, 2, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        options(row.controlFace, row.labels, row.colourMode);
        // The control face number is translated to a face: 5 and 2 mark face B, 4 marks face A and
        // 7 marks none.
        common::SetWordProp(carton, common::PropControlFace, row.faceOfProduct);

        // Twice: every run starts from no style words.
        ASSERT_TRUE(ApplyColourOptionStyles());
        ASSERT_TRUE(ApplyColourOptionStyles());

        EXPECT_EQ(styleWords(carton), row.product);
        EXPECT_EQ(styleWords(caseOuter), row.cases);
        EXPECT_TRUE(styleWords(palletLoad).empty());
        EXPECT_TRUE(styleWords(base).empty());
    }
}

TEST_F(FaceStyles, WithoutContainerOneNothingChanges)
{
    // With another key the vehicle is no longer found as container one, so the call must return
    // false and leave the carton's word of 5 alone.
    common::SetStringProp(first, common::PropKey, "nqCargoVane9");
    common::SetLongProp(carton, PropFaceStyleA, 5);

    EXPECT_FALSE(ApplyColourOptionStyles());

    EXPECT_EQ(styleWords(carton), (std::map<int, int32_t>{{0, 5}}));
}

TEST_F(FaceStyles, IndicatorsShiftFacesAAndFOfBoxTypesOnce)
{
    viewerState().CurrentContainer = 1;
    common::SetWordProp(carton, PropFaceStyleA, 769); // a 16-bit word, as the highlight writes it

    // The second call must not add the highlight again. PropColorShifted on the vehicle records
    // that the shift is in force.
    SetIndicators(1);
    SetIndicators(1);

    EXPECT_EQ(styleWords(carton), (std::map<int, int32_t>{{0, 769 + kStyleHighlight}, {5, kStyleHighlight}}));
    EXPECT_TRUE(styleWords(palletLoad).empty());
    EXPECT_EQ(common::GetWordProp(first, PropColorShifted), 1);

    SetIndicators(0);
    SetIndicators(0);

    // Switching off subtracts the highlight, so face F, which had no word before, ends with a word
    // of 0 and not without one.
    EXPECT_EQ(styleWords(carton), (std::map<int, int32_t>{{0, 769}, {5, 0}}));
    EXPECT_EQ(common::GetWordProp(first, PropColorShifted), 0);
}

TEST_F(FaceStyles, PaintingAndRestoringThePackage)
{
    common::SetWordProp(carton, common::PropFaceStyle, 4);
    // A single style word on face D shows which calls clear the words: painting keeps it, and only
    // a successful restore removes it.
    common::SetLongProp(carton, PropFaceStyleA + 3, 769);

    PaintPackage(carton, 0x00332211);

    EXPECT_EQ(common::GetWordProp(carton, common::PropFaceStyle), 0);
    for (uint16_t id = 2100; id <= 2111; ++id)
        EXPECT_EQ(common::GetLongProp(carton, id), 0x00332211) << id;
    EXPECT_EQ(styleWords(carton).size(), 1u);

    // A product colour of 0 counts as none: the restore returns false and the painted colours
    // stay.
    common::SetLongProp(carton, common::PropColor, 0);
    EXPECT_FALSE(RestoreProductColour(carton));
    EXPECT_EQ(common::GetLongProp(carton, common::PropFaceColorA + 5), 0x00332211);
    EXPECT_EQ(styleWords(carton).size(), 1u);

    common::SetLongProp(carton, common::PropColor, 0x0000ff00);
    EXPECT_TRUE(RestoreProductColour(carton));
    for (uint16_t id = 2100; id <= 2111; ++id)
        EXPECT_EQ(common::GetLongProp(carton, id), 0x0000ff00) << id;
    EXPECT_TRUE(styleWords(carton).empty());
}

} // namespace
