/*
 * Checks that the records shared by the output commands go back to zero or empty on reset. Since
 * they outlive a single test, both tests reset them first. The first then dirties several records
 * and resets again, so that it proves the reset and not merely the starting state.
 */
#include "reports/outputrecords.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputRecords, StartEmptyAndResetToEmpty)
{
    reports::resetOutputRecords();
    reports::webMailExport().ToSetFile = -1;
    reports::publishJob().SaveFailed = -1;
    reports::templateRecord().Name = "order.dotx";
    reports::PreviewPage() = 3;
    reports::lastExportNames().Picture = {"/data/pictures/", "order.jpg"};

    reports::resetOutputRecords();

    EXPECT_EQ(reports::webMailExport().ToSetFile, 0);
    EXPECT_TRUE(reports::webMailExport().PageNames.empty());
    EXPECT_EQ(reports::publishJob().SaveFailed, 0);
    EXPECT_EQ(reports::templateRecord().Name, "");
    EXPECT_EQ(reports::PreviewPage(), 0);
    EXPECT_EQ(reports::lastExportNames().Picture.FileName, "");
}

TEST(OutputRecords, EachExportCommandKeepsItsOwnProposal)
{
    reports::resetOutputRecords();

    // Only the picture proposal is set; a value showing up under another command would mean that
    // they share storage.
    reports::lastExportNames().Picture = {"/data/pictures/", "order.jpg"};

    const auto& names = reports::lastExportNames();
    EXPECT_EQ(names.WebPage.Folder, "");
    EXPECT_EQ(names.WebPage.FileName, "");
    EXPECT_EQ(names.SingleDiagram.FileName, "");
    EXPECT_EQ(names.ReportPicture.FileName, "");
}

} // namespace
