// Timed: 200 successive publishing requests of two containers each into one
// shared catalogue, in process, and the making of the request's pictures.

#include "webpub/batchrequest.h"
#include "webpub/pagepictures.h"

#include "publishtest.h"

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

// Fractions of a millisecond are kept, and the steady clock is not moved by changes of the system
// time.
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class PublishBench : public webpubtest::PublishTest {};

TEST_F(PublishBench, TwoHundredRequestsIntoOneSharedCatalogue)
{
    // Timed apart from the requests: it covers saving the solution and making both pictures, done
    // once and used by all 200 requests.
    int32_t height = 0;
    const auto pictureStart = Clock::now();
    const std::string solution = writeRequestFiles(height);
    const double requestFilesMs = msSince(pictureStart);

    double totalMs = 0, lastMs = 0;
    for (int order = 1; order <= 200; ++order) {
        // The request is written before the clock starts, so only its processing is timed. The
        // first one carries version "1", the other 199 version "2"; all name the same catalogue
        // and solution.
        ASSERT_TRUE(platform::ini::writeSection(reports::PublisherRequestPath(), "newpage",
                                                {{"version", order == 1 ? "1" : "2"}, {"mode", "2"},
                                                 {"name", "Spring"}, {"nlf", solution}, {"pn", "Fixture Order"},
                                                 {"picwidth", "748"}, {"picheight", std::to_string(height)},
                                                 {"numtrks", "2"}}));
        const auto start = Clock::now();
        ASSERT_EQ(webpub::RunBatchRequest(), 0) << order;
        // Overwritten in each pass, so after the loop it holds the 200th request, made after 199
        // others went into the catalogue. Only this one has a limit, one second; the total is just
        // printed.
        lastMs = msSince(start);
        totalMs += lastMs;
    }

    std::printf("200 requests of 2 containers: %.0f ms in all, the 200th %.1f ms; the solution and its two pictures "
                "made in %.1f ms\n",
                totalMs, lastMs, requestFilesMs);
    EXPECT_LT(lastMs, 1000.0);
}

} // namespace
