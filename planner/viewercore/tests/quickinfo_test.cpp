/*
 * Checks the quick-info text of a container, the column writer and one-decimal format, and the
 * phrases and visibility flags of the results captions. The container test needs a kernel file,
 * viewer state and the dictionary, so it runs on a fixture; the text and caption tests are plain
 * ones. The dictionary is global to the process, so each user that opens it resets it afterwards.
 */
#include "results/quickinfo.h"

#include "viewerfixture.h"

#include "results/resultscaptions.h"
#include "results/viewerstate.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace results;

// Returns void because ASSERT_NE can stand only in a void function. When SetUp calls it, a failure
// here also keeps the test body from running.
void openEnglishDictionary()
{
    platform::dict::resetForTests();
    ASSERT_NE(platform::dict::SetLangFile(testsupport::shippedDictionary().c_str()), 0);
}

class QuickInfo : public viewertest::ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        openEnglishDictionary();
        // The golden text is written with a point, so the sign must not depend on the regional
        // settings.
        common::regionalSymbols().DecimalSign = ".";
    }
    void TearDown() override
    {
        platform::dict::resetForTests();
        ViewerFixture::TearDown();
    }
};

// The figures of container 2 of 3: its load and inside sizes with one decimal,
// the volume share, the input products, the products in it and its items.
TEST_F(QuickInfo, EightLinesOfTheCurrentContainerMatchTheirGoldenText)
{
    addVehicle(1, 3);
    const GkHandle vehicle = addVehicle(2, 3);
    // These three outers give the 3 of the product types line; the two products placed below give
    // the 2 of the products loaded line.
    for (int n = 1; n <= 3; ++n)
        common::SetStringProp(GkLoadNewBoxOuter(common::currentLoad()), common::PropKey, "nqInputBox" + std::to_string(n));
    const GkHandle a = addProduct(1), b = addProduct(2);
    place(vehicle, a);
    place(vehicle, b, 400);
    common::SetDoubleProp(vehicle, common::PropVehicleEfficiency, 71.25);
    GkSetDWord(vehicle, common::PropVehiclePlacedItems, 2);
    viewerState().CurrentContainer = 2;
    viewerState().ContainerCount = 3;
    common::viewerSettings().LabelDecimals = 1;

    QuickInfoLines lines;
    ASSERT_EQ(BuildQuickInfoLines(lines), 8);

    // The load width 2350.25 and the share 71.25 are both expected with the even digit, 2350.2 and
    // 71.2.
    const char* golden[] = {
        "Loaded Container # 2/3                            ",
        "                Length     Width    Height        ",
        "Product         6000.4    2350.2    1800.0        ",
        "Space          12000.0    2400.0    2600.0        ",
        "Volume used            71.2%                      ",
        "Product types             3                       ",
        "Products loaded           2                       ",
        "Items loaded              2                       ",
    };
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], golden[i - 1]) << i;
    // Lines count from 1; the one after the last reported line stays blank at its full 50
    // characters.
    EXPECT_EQ(lines[9], std::string(50, ' '));
}

TEST(QuickInfoText, WritingAtAColumnKeepsTheLineLength)
{
    std::string line(10, ' ');

    // Columns count from 1: column 8 of ten leaves room for three characters, so abcdef is cut to
    // abc, and column 11 writes nothing.
    WriteAtColumn(line, 8, "abcdef");
    EXPECT_EQ(line, "       abc");
    WriteAtColumn(line, 11, "x");
    EXPECT_EQ(line, "       abc");
    EXPECT_EQ(FormatOneDecimal(0.46), ".5");
    EXPECT_EQ(FormatOneDecimal(12), "12.0");
}

TEST(ResultsCaptions, EveryPhraseOfTheCaptionTableIsInTheEnglishDictionary)
{
    openEnglishDictionary();

    for (const CaptionEntry& entry : ResultsCaptionTable()) {
        // Phrase 0 means the entry has no dictionary text to look up.
        if (entry.phrase == 0)
            continue;
        SCOPED_TRACE(std::string(entry.control) + " " + std::to_string(entry.index));
        EXPECT_NE(common::GetPhrase(entry.phrase), "***");
    }
    for (int extra : {4682, 90, 8, 2629, 6257})
        EXPECT_NE(common::GetPhrase(extra), "***") << extra;
    platform::dict::resetForTests();
}

TEST(ResultsCaptions, FileMenuFollowsHowTheWindowWasOpened)
{
    // The first two arguments choose the exit phrase: -1/-1 gives 4682, -1/0 gives 90 and 0/0
    // gives 8. The third asks for the export-and-exit item, but with -1/-1 it stays hidden all the
    // same.
    const FileMenuCaptions viewer = FileMenuCaptionsFor(-1, -1, true);
    EXPECT_EQ(viewer.exitPhrase, 4682);
    EXPECT_FALSE(viewer.exportAndExitShown);
    EXPECT_FALSE(viewer.helpItem5Shown);

    const FileMenuCaptions stored = FileMenuCaptionsFor(-1, 0, false);
    EXPECT_EQ(stored.exitPhrase, 90);

    const FileMenuCaptions calculated = FileMenuCaptionsFor(0, 0, false);
    EXPECT_EQ(calculated.exitPhrase, 8);
    EXPECT_FALSE(calculated.exportAndExitShown);
    EXPECT_TRUE(calculated.helpItem5Shown);
    EXPECT_TRUE(FileMenuCaptionsFor(0, 0, true).exportAndExitShown);
}

} // namespace
