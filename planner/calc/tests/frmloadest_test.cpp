/*
 * Checks each product's share of the vehicle's load space, first as numbers from
 * LoadEstimateShares and then as the text, colour and totals in the window's grid. Both tests use
 * the shared load records, which SetUp must fill before the window is built.
 */
#include "calc/frmloadest.h"

#include "calcfixture.h"

#include <common/pathtable.h>
#include <loadrecords/records.h>

#include "platform/screenshot.h"

#include <QTableWidget>

namespace {

using namespace calc;
using loadrecords::ProductRecord;

class LoadEstimateTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        auto& r = loadrecords::loadRecords();
        for (auto [k, v] : {std::pair{14, 13600.0f}, std::pair{15, 2450.0f}, std::pair{16, 2700.0f}})
            r.vehicle.setValue(k, v);
        r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 3);
        r.products.resize(3);
        r.shapes.resize(3);
        const int16_t quantities[] = {100, 0, 7};
        for (std::size_t i = 0; i < 3; ++i) {
            auto& p = r.products[i];
            p.setText(ProductRecord::kName, 12, "Box " + std::to_string(i + 1));
            p.setText(ProductRecord::kLabel, 50, "AB123456");
            const float sizes[] = {1200, 800, 1000};
            for (std::size_t k = 0; k < 3; ++k)
                p.setSingle(ProductRecord::kMetric + 4 * k, sizes[k]);
            p.setInteger(ProductRecord::kQuantity, quantities[i]);
        }
        r.shapes[0].Colour = 0x0000ff;
    }
};

TEST_F(LoadEstimateTest, SharesAreTenthsOfAPercentOfTheLoadSpace)
{
    // One box is 1200 x 800 x 1000 = 0.96e9, the load space 13600 x 2450 x 2700 = 89.964e9. 100
    // boxes give 1.0671, so 1067 tenths of a percent, not capped at 1000; 7 boxes give 74.7,
    // rounded to 75.
    EXPECT_EQ(LoadEstimateShares(), (std::vector<long>{1067, 0, 75}));
}

TEST_F(LoadEstimateTest, TheGridShowsTheSharesAndTheirTotal)
{
    frmLoadEst window("Problem", "Code");
    const auto* grid = window.SpreadEstimate;

    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 10);
    EXPECT_EQ(grid->item(0, 3)->text().toStdString(), "106.7%");
    EXPECT_EQ(grid->item(1, 3)->text().toStdString(), "0.0%");
    EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "AB123");
    // The record keeps red in the lowest byte, so 0x0000ff is pure red.
    EXPECT_EQ(grid->item(0, 2)->background().color(), QColor(255, 0, 0));
    // The last row adds up the products: 1067 + 0 + 75 tenths, and 100 + 0 + 7 pieces.
    EXPECT_EQ(grid->item(3, 3)->text().toStdString(), "114.2%");
    EXPECT_EQ(grid->item(3, 4)->text().toStdString(), "107");
    platform::ui::saveScreenshot(window, "frmLoadEst");
}

} // namespace
