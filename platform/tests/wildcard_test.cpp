/*
 * Checks wildcard matching by itself and then list, count and remove on real files in scratch
 * folders. A pattern has to cover the whole name, and letter case does not matter. The file tests
 * compare what remove reports with what is left in the folder afterwards, so both a missed match
 * and a wrongly deleted file show up.
 */
#include "platform/wildcard.h"

#include "testsupport/scratchfolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace platform::wildcard;
using testsupport::ScratchFolder;

struct MatchCase {
    const char* name;
    const char* pattern;
    bool expected;
};

TEST(Wildcard, PatternsMatchAsTheStoredNamesExpect)
{
    const MatchCase cases[] = {
        {"CargoVan.C001", "CargoVan.C???", true},
        {"CargoVan.C01", "CargoVan.C???", true}, // a trailing "?" may match nothing
        {"CargoVan.C0001", "CargoVan.C???", false},
        {"EdTruck.C01", "EdTruck.C???", true},
        {"edtruck.c01", "EdTruck.C???", true}, // no case
        {"truck.lsc", "*.LSC", true},
        {"truck.lsc.bak", "*.LSC", false},
        {"a.b.LSC", "*.LSC", true},
        {"CargoVan.C001", "CargoVan.C**", true},
        {"CargoVan.C01", "CargoVan.C**", true},
        {"CargoVan.D01", "CargoVan.C**", false},
        {"xCargoVan.C01", "CargoVan.C**", false},
        {"Box.nsf", "*.NSF", true},
        {"Box.nsfx", "*.NSF", false},
        {"ab", "a?b", false},
        {"axb", "a?b", true},
        {"", "*", true},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(matches(c.name, c.pattern), c.expected);
    }
}

TEST(Wildcard, ResultFilePatternDeletesBothKindsAndNothingElse)
{
    ScratchFolder dir("cv-wildcard");
    for (const char* name : {"CargoVan.C001", "CargoVan.C002", "CargoVan.C01", "CargoVan.ini", "EdTruck.C01"})
        std::ofstream(dir / name) << "x";
    // A folder whose name fits the pattern: it must be neither listed, counted nor removed.
    std::filesystem::create_directory(dir / "CargoVan.C999");
    const std::string folder = dir.path().string() + "/";

    // The vectors are compared in order, so list has to return sorted names: "C002" comes before
    // "C01".
    EXPECT_EQ(list(folder, "CargoVan.C???"),
              (std::vector<std::string>{"CargoVan.C001", "CargoVan.C002", "CargoVan.C01"}));
    EXPECT_EQ(count(folder, "EdTruck.C???"), 1u);

    EXPECT_EQ(remove(folder, "CargoVan.C**"), 3u);

    EXPECT_EQ(list(folder, "*"), (std::vector<std::string>{"CargoVan.ini", "EdTruck.C01"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "CargoVan.C999"));
    EXPECT_EQ(count(folder + "missing/", "*"), 0u);
}

TEST(Wildcard, RemoveOfHundredsOfFilesTakesEveryMatchAndCountsWhatIsGone)
{
    ScratchFolder dir("cv-wildcard-many");
    for (int i = 0; i < 300; ++i) {
        std::ofstream(dir / ("u01" + std::to_string(i) + "_1.html")) << "page";
        std::ofstream(dir / ("u01" + std::to_string(i) + "_1.jpg")) << "picture";
    }
    const std::string folder = dir.path().string() + "/";
    // Starts at 1 so that the 0 expected below proves that remove wrote it.
    std::size_t failures = 1;

    // An entry skipped while the folder shrinks would make this less than 300.
    EXPECT_EQ(remove(folder, "*.HTML", &failures), 300u);

    EXPECT_EQ(failures, 0u);
    EXPECT_EQ(count(folder, "*.html"), 0u);
    EXPECT_EQ(count(folder, "*"), 300u);
}

} // namespace
