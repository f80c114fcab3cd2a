// Timed: the list of a folder of 200 stored solutions of two containers each,
// every file loaded whole through the kernel as the list requires.

#include "viewer/solutionlist.h"

#include "viewersite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class SolutionListBench : public viewertest::ViewerSite {};

TEST_F(SolutionListBench, TwoHundredSolutionsAreListedWithinTwoSeconds)
{
    useSiteWithoutStart();
    const std::string folder = root().string() + "/many/";
    fs::create_directories(folder);
    viewertest::saveSolution(folder + "order000.nlf");
    for (int i = 1; i < 200; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "order%03d.nlf", i);
        fs::copy_file(folder + "order000.nlf", folder + name);
    }

    const auto start = std::chrono::steady_clock::now();
    const auto rows = viewer::ReadSolutionFolder(folder);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(rows.size(), 200u);
    std::printf("200 stored solutions of %ju bytes listed in %.1f ms\n",
                static_cast<uintmax_t>(fs::file_size(folder + "order000.nlf")), ms);
    EXPECT_LT(ms, 2000.0);
}

} // namespace
