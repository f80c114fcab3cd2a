// The Load Statistics grid on small loads: shares that add up to 100, the axle
// and section columns of a vehicle load, a row a layer of a layered load, the
// units and the regional decimal sign; and the dialog that shows it.
#include "loadedit/loadstatistics.h"

#include "editorfixture.h"
#include "modelfixtures.h"

#include <loadedit/jwdialogs.h>
#include <loadedit/messages.h>

#include <QTableWidget>

namespace {

using namespace loadedit;
using loadedit::testing::FileFixture;
using loadedit::testing::SmallLoad;

// Three products of 10 kg each item; items placed along x.
struct Figures : SmallLoad {
    Figures()
    {
        // The products differ only in name, so equal item counts give equal weights and the
        // expected shares can be worked out by hand.
        for (const char* name : {"a", "b", "c"}) {
            CInnerType* t = add("000", 10, 10, 10, 1);
            t->name = name;
            t->weight = 10;
        }
    }
    void item(int product, int32_t x, std::size_t layer = 1)
    {
        // Products are counted from 0 here, layers from 1.
        place(load.products[std::size_t(product)].get(), x, 0, 0, 1, layer);
    }
    StatisticsGrid grid()
    {
        // Placing an item does not go through the statistics, so the load is recalculated before
        // the grid is built from it.
        Recalculate(load, 1, 1);
        return BuildLoadStatistics(load);
    }
};

const std::string& cell(const StatisticsGrid& g, int row, int column)
{
    // A row or column outside the grid throws here, which fails the test instead of reading past
    // the end.
    return g.cells.at(std::size_t(row)).at(std::size_t(column));
}

TEST(LoadStatistics, SharesAddUpToAHundredWithTheLastTakingTheRest)
{
    // Shares are cut, not rounded: 2 of 3 is 66.67 and gives 66. The last one takes what is left,
    // 100 - 66 = 34, so a row can't end at 99. A total of zero gives an empty list.
    EXPECT_EQ(PercentagesAddingUp({1, 1, 1}, 3), (std::vector<int>{33, 33, 34}));
    EXPECT_EQ(PercentagesAddingUp({2, 1}, 3), (std::vector<int>{66, 34}));
    EXPECT_TRUE(PercentagesAddingUp({0, 0}, 0).empty());

    Figures f;
    f.item(0, 0);
    f.item(1, 200);
    f.item(2, 400);
    const StatisticsGrid g = f.grid();

    // Row 0 has the headings, then come counts, count shares, weights and weight shares. The three
    // products fill columns 1 to 3, so the total stands in column 4.
    EXPECT_EQ(g.rows, 6);
    EXPECT_EQ(g.columns, 13);
    EXPECT_EQ(cell(g, 0, 1), "1-a");
    EXPECT_EQ(cell(g, 0, 4), PhraseText(2514));
    EXPECT_EQ(cell(g, 1, 0), PhraseText(2510));
    EXPECT_EQ(cell(g, 1, 4), "3");
    EXPECT_EQ(cell(g, 2, 1) + cell(g, 2, 2) + cell(g, 2, 3), "33%33%34%");
    EXPECT_EQ(cell(g, 3, 2), "10.00");
    EXPECT_EQ(cell(g, 3, 4), "30.00");
    EXPECT_EQ(cell(g, 4, 3), "34%");
}

TEST(LoadStatistics, ALoadWithoutItemsHasNoShares)
{
    Figures f;
    const StatisticsGrid g = f.grid();

    EXPECT_EQ(cell(g, 1, 4), "0");
    // The total count reads "0", but the shares stay blank instead of showing 0%.
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(cell(g, 2, c), "");
        EXPECT_EQ(cell(g, 4, c), "");
    }
}

TEST(LoadStatistics, AVehicleLoadHasItsAxlesThenItsSectionsBeforeTheTotal)
{
    Figures f;
    f.load.loadKind = 4;
    f.item(0, 0);
    f.load.axleCount = 2;
    f.load.sectionCount = 0;
    f.load.axleWeights = {3, 1, 0, 0};
    Recalculate(f.load, 1, 1);
    // Set again so that the figures below rest on 3 and 1 whatever Recalculate wrote. For the same
    // reason the grid is built directly, as grid() would recalculate once more.
    f.load.axleWeights = {3, 1, 0, 0};
    StatisticsGrid g = BuildLoadStatistics(f.load);

    EXPECT_EQ(cell(g, 0, 4), PhraseText(4802) + " 1");
    EXPECT_EQ(cell(g, 3, 4), "3.00");
    // An axle's share is taken of the axles' sum: 3 of 3 + 1 is 75%.
    EXPECT_EQ(cell(g, 4, 4), "75%");
    EXPECT_EQ(cell(g, 4, 5), "25%");
    EXPECT_EQ(cell(g, 0, 6), PhraseText(2514)) << "the total in column N + 3";
    EXPECT_EQ(cell(g, 1, 6), "1");

    // Axles without weight keep their two columns but show no share. The section comes after them
    // and moves the total from column 6 to 7.
    f.load.axleWeights = {0, 0, 0, 0};
    f.load.sectionCount = 1;
    f.load.sectionWeights = {5, 0, 0};
    g = BuildLoadStatistics(f.load);
    EXPECT_EQ(cell(g, 4, 4), "");
    EXPECT_EQ(cell(g, 4, 5), "");
    EXPECT_EQ(cell(g, 0, 6), PhraseText(7820) + " 1");
    // Unlike an axle, a section is measured against the load's weight: 5 of 10 kg. Against the
    // sections' own sum it would be 100%.
    EXPECT_EQ(cell(g, 4, 6), "50%");
    EXPECT_EQ(cell(g, 0, 7), PhraseText(2514));
}

TEST(LoadStatistics, EnglishUnitsShowPoundsAndTheRegionalSign)
{
    Figures f;
    f.item(0, 0);
    f.item(1, 200);
    f.load.englishFlag = 1;
    editorSettings().DecimalSign = ',';

    const StatisticsGrid g = f.grid();

    // The settings are shared by all tests, so the comma is taken back as soon as the grid is
    // built.
    resetEditorSettingsForTests();
    EXPECT_EQ(cell(g, 3, 1), "22,05");
    // Converted from the 20 kg total, 44.092 pounds. Adding the two rounded cells would give
    // 44,10.
    EXPECT_EQ(cell(g, 3, 4), "44,09");
    EXPECT_EQ(cell(g, 4, 1), "50%");
}

TEST(LoadStatistics, ALayeredLoadHasARowALayerTopFirstThenTheTotals)
{
    Figures f;
    f.load.loadKind = 2;
    // With the layer the small load already has, these two make three.
    f.load.layers.push_back(std::make_unique<CLayer>());
    f.load.layers.push_back(std::make_unique<CLayer>());
    f.item(0, 0, 1);
    f.item(1, 100, 1);
    f.item(0, 0, 2);
    f.item(2, 0, 3);

    const StatisticsGrid g = f.grid();

    // One heading row, three layers and four rows of totals.
    EXPECT_EQ(g.rows, 8);
    EXPECT_EQ(cell(g, 1, 0) + cell(g, 2, 0) + cell(g, 3, 0), "321");
    // Layer 1 is the lowest row of the three and holds one a, one b and no c.
    EXPECT_EQ(cell(g, 3, 1) + cell(g, 3, 2) + cell(g, 3, 3), "110");
    EXPECT_EQ(cell(g, 3, 4), "2");
    EXPECT_EQ(cell(g, 3, 5), "20.00");
    EXPECT_EQ(cell(g, 3, 6), "10.00") << "the first layer's top, mm";
    // Heights add up from the floor: the third layer's top is at three times 10.
    EXPECT_EQ(cell(g, 1, 6), "30.00");
    EXPECT_EQ(cell(g, 3, 7), "10") << "across y";
    EXPECT_EQ(cell(g, 3, 8), "20") << "along x";
    EXPECT_EQ(cell(g, 0, 8), PhraseText(2517));
    EXPECT_EQ(cell(g, 4, 0), PhraseText(2514));
    EXPECT_EQ(cell(g, 4, 1) + "/" + cell(g, 4, 4), "2/4");
    EXPECT_EQ(cell(g, 5, 0), PhraseText(2511));
    // Product a has 2 of the 4 items.
    EXPECT_EQ(cell(g, 5, 1), "50%");
    EXPECT_EQ(cell(g, 6, 5), "40.00");
    EXPECT_EQ(cell(g, 7, 0), PhraseText(2513));
}

using StatisticsDialog = loadedit::testing::EditorTest;

TEST_F(StatisticsDialog, TheCommandShowsTheGridWithTheFirstCellCurrent)
{
    ASSERT_TRUE(start(loadedit::testing::columnLoad()));
    QTableWidget* shown = nullptr;
    int columns = 0, firstWidth = 0, width = 0;
    // Runs while the dialog is open. The sizes are copied out because the table belongs to the
    // dialog; after the command the pointer is only tested for null, never followed.
    onDialog = [&](QDialog& d) {
        shown = d.findChild<QTableWidget*>("1503");
        columns = shown->columnCount();
        firstWidth = shown->columnWidth(0);
        width = shown->columnWidth(1);
        EXPECT_EQ(shown->currentRow(), 1);
        EXPECT_EQ(shown->currentColumn(), 1);
        EXPECT_EQ(shown->item(1, 2)->text(), "2");
        EXPECT_EQ(d.windowTitle(), PhraseQString(2143));
    };

    frame().runCommand(cmd::Statistics);

    ASSERT_TRUE(shown);
    FileFixture trailer = loadedit::testing::columnLoad();
    trailer.kindText = "LSC";
    trailer.kindChar = '4';
    ASSERT_TRUE(start(trailer));
    // No command has run on this second load, so the axle weights can only come from the reading.
    EXPECT_GT(doc().load.axleWeights[0] + doc().load.axleWeights[1], 0) << "weighed when read";
    EXPECT_EQ(columns, 11);
    EXPECT_EQ(firstWidth, 100);
    EXPECT_EQ(width, 80);
}

} // namespace
