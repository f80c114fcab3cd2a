/*
 * Sets up user u01's folders in the path table, saves the fixture's solution and makes its
 * pictures beside it, leaving what a publishing request refers to. The kernel file is released
 * before the path is returned.
 */
#include "publishtest.h"

#include "webpub/pagepictures.h"

#include "reports/outputrecords.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "common/pathtable.h"

#include <filesystem>

namespace webpubtest {

std::string PublishTest::writeRequestFiles(int32_t& pictureHeight)
{
    auto& p = common::pathTable();
    p.UserId = "u01";
    p.UserName = "Uma";
    p.SystemFolder = systemFolder();
    p.TempFolder = root().string() + "/tmp/";
    p.SharedWebFolder = root().string() + "/shared/";
    std::filesystem::create_directories(p.TempFolder);
    std::filesystem::create_directories(p.SharedWebFolder);
    buildFixture();
    reports_testkit::loadFixtureInRows(fixture());
    const std::string solution = p.TempFolder + "wppmvg.nlf";
    EXPECT_EQ(GkFileSave(fixture().file, solution.c_str()), 0);
    EXPECT_TRUE(webpub::OpenSolutionForPages(solution));
    webpub::BuildDiagramNameTable();
    reports::publishJob().PageMode = -1;
    // Gives "wppmvg1.jpg" and "wppmvg2.jpg". Both calls write the same pictureHeight, so the
    // caller receives the height of the second picture.
    for (int16_t i = 1; i <= 2; ++i) {
        results::viewerState().CurrentContainer = i;
        EXPECT_TRUE(webpub::SetupPagePicture());
        EXPECT_TRUE(webpub::SavePagePicture(p.TempFolder + "wppmvg" + std::to_string(i) + ".jpg", pictureHeight));
    }
    reports::publishJob().PageMode = 0;
    results::FreeInputKernelFile();
    return solution;
}

} // namespace webpubtest
