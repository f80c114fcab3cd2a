// The file as the main program hands it over (the hand-written twin of its
// results-window writer's file) reads, and its save is what the main program
// takes back: version 4, its product count, the family's length.
#include "loadedit/blocklists.h"
#include "loadedit/loadfile.h"

#include "hexfixture.h"

#include <loadrecords/recordfile.h>
#include <platform/files.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace loadedit;

// The main program's results-window writer made edtruck-main.c01 (a test of the
// planner keeps it current); the editor's save of it is edtruck-saved.c01, which
// the planner's tests apply. CV_WRITE_FIXTURES writes the save anew.
std::filesystem::path fixturePath(const char* name)
{
    const char* source = std::getenv("CV_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "common/loadrecords/tests/fixtures" / name;
}

TEST(MainProgramFile, AHandedOverLoadReadsAndSavesAsTheMainProgramChecksIt)
{
    struct Row {
        const char* name;
        std::vector<uint8_t> file;
        int16_t products, items;
        const char* savedFixture; // the save's committed twin, when there is one
    };
    const Row rows[] = {
        {"HandWritten", readHexFixture("editor.hex"), 1, 1, nullptr},
        {"ResultsWindow", platform::files::readAll(fixturePath("edtruck-main.c01")).value_or(std::vector<uint8_t>{}),
         3, 6, "edtruck-saved.c01"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLoadModel load;

        ASSERT_FALSE(ReadLoadFile(load, row.file));
        const WriteResult written = WriteLoadFile(load);

        ASSERT_TRUE(written.error.empty());
        EXPECT_EQ(load.loadKind, 4);
        EXPECT_EQ(int64_t(load.products.size()), row.products);
        EXPECT_EQ(CountLoadItems(load), row.items);
        EXPECT_EQ(written.bytes[6], 4);
        EXPECT_EQ(written.bytes[360 + 1026], row.products);
        EXPECT_EQ(written.bytes.size(), loadrecords::RecordFileSize(4, row.products, row.items,
                                                                    loadrecords::ProductRows::Editor,
                                                                    loadrecords::ItemRows::Plain));
        EXPECT_EQ(written.bytes.size(), row.file.size());
        if (!row.savedFixture)
            continue;
        if (std::getenv("CV_WRITE_FIXTURES")) {
            ASSERT_TRUE(platform::files::writeAtomic(fixturePath(row.savedFixture), written.bytes));
        }
        EXPECT_EQ(platform::files::readAll(fixturePath(row.savedFixture)), written.bytes)
            << "write it anew with CV_WRITE_FIXTURES=1";
    }
}

} // namespace
