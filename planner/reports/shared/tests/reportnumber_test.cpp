/*
 * Checks the number texts of the reports: rounding, minimum digits and decimal sign. The pattern
 * sets the number of decimals, and the sign comes from shared regional settings.
 */
#include "reports/reportnumber.h"

#include <gtest/gtest.h>

#include <common/pathtable.h>

namespace {

using reports::FormatReportNumber;

class ReportNumber : public ::testing::Test {
protected:
    // The decimal sign is global, so a comma left behind would change the texts expected by later
    // tests.
    void TearDown() override { common::regionalSymbols().DecimalSign.clear(); }
};

TEST_F(ReportNumber, HalvesRoundAwayFromZeroOnTheirDecimalForm)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // Rounding follows the written decimal, not the binary value: 1.005 is stored slightly below
    // the half, yet gives 1.01. A carry may widen the number, as 99.95 becomes 100.0, and a
    // negative that rounds to zero loses its minus.
    const Case cases[] = {
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.05, "0.0", "0.1"},
        {0.25, "0.0", "0.3"},
        {0.35, "0.0", "0.4"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.0005, "0.000", "0.001"},
        {1.2345, "0.000", "1.235"},
        {-1.2345, "0.000", "-1.235"},
        {99.95, "##0.0", "100.0"},
        {0.04, "##0.0", "0.0"},
        {-0.04, "0.0", "0.0"},
        {9.9999, "0.000", "10.000"},
        {12030.5, "0.00", "12030.50"},
        {0.0, "0.000", "0.000"},
        {1e-9, "0.0", "0.0"},
        {1234567.25, "0.0", "1234567.3"},
        {7.0, "0.00000", "7.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.pattern);
        EXPECT_EQ(FormatReportNumber(c.value, c.pattern), c.text);
    }
}

TEST_F(ReportNumber, TheRegionalDecimalSignIsWritten)
{
    common::regionalSymbols().DecimalSign = ",";

    EXPECT_EQ(FormatReportNumber(1.25, "0.000"), "1,250");
    EXPECT_EQ(FormatReportNumber(85.27, "##0.0"), "85,3");
    EXPECT_EQ(FormatReportNumber(3.0, "0"), "3");
}

TEST_F(ReportNumber, ExportPatternsHaveOneToFiveDecimals)
{
    EXPECT_EQ(reports::ExportLengthPattern(1), "0.0");
    EXPECT_EQ(reports::ExportLengthPattern(5), "0.00000");
    // Zero decimals are raised to one.
    EXPECT_EQ(reports::ExportLengthPattern(0), "0.0");
    EXPECT_EQ(FormatReportNumber(2.5, reports::ExportLengthPattern(3)), "2.500");
}

} // namespace
