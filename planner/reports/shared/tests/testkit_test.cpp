/*
 * Checks the test kit itself, since the report tests take their expected numbers from its fixture
 * load, name table, services and phrases. A failure here can explain failures in those tests. The
 * fixture has gaps in its product numbers on purpose of no single test, so counts and highest
 * numbers differ throughout.
 */
#include "reports_testkit/reportstest.h"

#include "reports/printphrases.h"
#include "reports/resultsservices.h"

#include "results/loadcounts.h"
#include "results/viewernames.h"

#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/files.h"

#include <algorithm>

namespace {

class TestKitTest : public reports_testkit::ReportsTest {
protected:
    GkHandle outer(const std::string& key) const { return GkLoadFindOuterByString(fixture().load, key.c_str(), 5005); }
    GkHandle context(const std::string& key) const
    {
        return GkLoadFindContextByString(fixture().load, key.c_str(), 5005);
    }
};

TEST_F(TestKitTest, FixtureSavesAndReloadsUnchanged)
{
    // The fixture is built once for each unit system, so both variants go through the round trip.
    for (bool inch : {false, true}) {
        SCOPED_TRACE(inch ? "inch" : "metric");
        useInch(inch);
        buildFixture();
        const std::string first = (root() / "first.nlf").string();
        const std::string second = (root() / "second.nlf").string();
        ASSERT_EQ(GkFileSave(fixture().file, first.c_str()), 0);

        GkHandle reloaded = GkNewFile();
        ASSERT_EQ(GkFileLoad(reloaded, first.c_str()), 0);
        ASSERT_EQ(GkFileSave(reloaded, second.c_str()), 0);
        GkDeleteFile(reloaded);

        // The second file is written from the reloaded load. Anything that loading drops or
        // changes therefore shows up as a difference between the two files.
        EXPECT_EQ(platform::files::readAll(first), platform::files::readAll(second));
    }
}

TEST_F(TestKitTest, FixtureHoldsTheOrderTheReportsRead)
{
    buildFixture();

    // The stored product count is 5, but only products 1, 2 and 5 exist, hence the 3 from
    // CountProductOuters below.
    EXPECT_EQ(common::GetWordProp(outer("nqInput"), common::PropProductCount), 5);
    EXPECT_EQ(common::GetStringProp(outer("nqInput"), common::PropUserText).size(), 420u);
    EXPECT_EQ(common::GetStringProp(outer("nqSpace"), common::PropName), "20ft.std");
    EXPECT_EQ(common::GetWordProp(outer("nqCargoVane1"), common::PropVehicleCount), 2);
    EXPECT_EQ(common::GetLongProp(outer("nqBuild5"), common::PropItemCount), 40);
    EXPECT_EQ(results::CountProductOuters(), 3);
    EXPECT_EQ(results::CountInputBoxes(), 3);
    // The search includes its starting number: from 3 it skips the missing 3 and 4 and finds 5.
    // Past the last product it answers 200, and a start of 0 gives 0, so callers must check for
    // both.
    EXPECT_EQ(results::FindNextProduct(3), 5);
    EXPECT_EQ(results::FindNextProduct(6), 200);
    EXPECT_EQ(results::FindNextProduct(0), 0);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct1"), outer("nqCargoVane1")), 3);
    // Two of the three placements of product 1 come before stop 2, so the third belongs to stop 2
    // or later.
    EXPECT_EQ(results::CountProductPlacementsBeforeStop(outer("nqProduct1"), outer("nqCargoVane1"), 2), 2);
    EXPECT_EQ(results::CountProductPlacements(0, outer("nqCargoVane1")), 0);
    EXPECT_EQ(results::GetNumInnersIfContainer(outer("nqCargoVane2")), 2);
    // A product outer is no container and counts as 0, as does a product handle of 0 above.
    EXPECT_EQ(results::GetNumInnersIfContainer(outer("nqProduct1")), 0);
    // Container 2 holds two items, of 72,000,000 and 30,000,000, which makes 102,000,000.
    EXPECT_DOUBLE_EQ(results::SumInnerVolumes(2), 600.0 * 400 * 300 + 400.0 * 300 * 250);
    for (int i = 1; i <= 4; ++i) {
        for (const char* side : {"", "a", "b", "c", "d"})
            EXPECT_GT(context("nqContextP" + std::to_string(i) + side), 0) << i << side;
    }
}

TEST_F(TestKitTest, NameTableAnswersEveryFixtureDiagramAndNoOther)
{
    buildFixture();
    const auto ids = reports_testkit::fixtureDiagramIds();

    // Walking through every id from 0 to 504 also catches ids that are answered but missing from
    // the fixture list, which a loop over the list alone would not.
    for (int32_t id = 0; id <= 504; ++id) {
        const bool known = std::find(ids.begin(), ids.end(), id) != ids.end();
        EXPECT_EQ(results::FindDiagramOuter(id) > 0, known) << id;
    }
    EXPECT_EQ(results::FindDiagramOuter(105), outer("nqProduct5"));
    EXPECT_EQ(results::FindDiagramOuter(2), outer("nqCargoVane2"));
}

TEST_F(TestKitTest, OrderContextOfAContainerComesWithItsSideViewsAndFaces)
{
    buildFixture();

    // Preparing container 2 has to create the main context and its four side views, all focused on
    // that container.
    reports::resultsServices()->PrepareContainerContext(2, 2);

    for (const char* side : {"", "a", "b", "c", "d"}) {
        GkHandle c = context(std::string("nqContextOrder2") + side);
        ASSERT_GT(c, 0) << side;
        EXPECT_EQ(GkContextGetFocusOuter(c), outer("nqCargoVane2"));
    }
    // Container 1 was not asked for, so it must get neither a context nor, as checked at the end,
    // a face flag.
    EXPECT_EQ(context("nqContextOrder1"), 0);
    // Faces 1063 to 1065 are switched on, and 1066 to 1068 must stay at 0.
    for (uint16_t face = 1063; face <= 1068; ++face)
        EXPECT_EQ(common::GetWordProp(outer("nqCargoVane2"), face), face <= 1065 ? 1 : 0) << face;
    EXPECT_EQ(common::GetWordProp(outer("nqCargoVane1"), common::PropShowFaceA), 0);
}

TEST_F(TestKitTest, PhrasesAnswerWithTheirNumberOrKey)
{
    // Phrases answer with their own number or key, so expected texts in the tests do not depend on
    // a language.
    EXPECT_EQ(common::GetPhrase(3845), "P3845");
    EXPECT_EQ(reports::printPhraseTable().phrase(20, 5, 1), "text20-5");
}

} // namespace
