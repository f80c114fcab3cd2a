// Timed: 200 successive publishing requests of two containers each into one
// shared catalogue, in process, and the picture of one container.

#include "webpub/batchrequest.h"
#include "webpub/pagepictures.h"

#include "cataloguetest.h"

#include "reports/outputrecords.h"
#include "reports/publisherrequest.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "common/pathtable.h"

#include "platform/ini.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class PublishBench : public webpubtest::CatalogueTest {};

TEST_F(PublishBench, TwoHundredRequestsIntoOneSharedCatalogue)
{
    auto& p = common::pathTable();
    p.UserId = "u01";
    p.UserName = "Uma";
    p.SystemFolder = systemFolder();
    p.TempFolder = root().string() + "/tmp/";
    p.SharedWebFolder = root().string() + "/shared/";
    fs::create_directories(p.TempFolder);
    fs::create_directories(p.SharedWebFolder);
    buildFixture();
    reports_testkit::loadFixtureInRows(fixture());
    const std::string solution = p.TempFolder + "wppmvg.nlf";
    ASSERT_EQ(GkFileSave(fixture().file, solution.c_str()), 0);
    ASSERT_TRUE(webpub::OpenSolutionForPages(solution));
    webpub::BuildDiagramNameTable();
    reports::publishJob().PageMode = -1;
    int32_t height = 0;
    double pictureMs = 0;
    for (int16_t i = 1; i <= 2; ++i) {
        results::viewerState().CurrentContainer = i;
        ASSERT_TRUE(webpub::SetupPagePicture());
        const auto start = Clock::now();
        ASSERT_TRUE(webpub::SavePagePicture(p.TempFolder + "wppmvg" + std::to_string(i) + ".jpg", height));
        pictureMs = msSince(start);
    }
    reports::publishJob().PageMode = 0;
    results::FreeInputKernelFile();

    double totalMs = 0, lastMs = 0;
    for (int order = 1; order <= 200; ++order) {
        ASSERT_TRUE(platform::ini::writeSection(reports::PublisherRequestPath(), "newpage",
                                                {{"version", order == 1 ? "1" : "2"}, {"mode", "2"},
                                                 {"name", "Spring"}, {"nlf", solution}, {"pn", "Fixture Order"},
                                                 {"picwidth", "748"}, {"picheight", std::to_string(height)},
                                                 {"numtrks", "2"}}));
        const auto start = Clock::now();
        ASSERT_EQ(webpub::RunBatchRequest(), 0) << order;
        lastMs = msSince(start);
        totalMs += lastMs;
    }

    std::printf("200 requests of 2 containers: %.0f ms in all, the 200th %.1f ms; one container picture %.1f ms\n",
                totalMs, lastMs, pictureMs);
    EXPECT_LT(lastMs, 1000.0);
}

} // namespace
