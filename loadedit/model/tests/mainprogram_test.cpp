// The file as the main program hands it over (the hand-written twin of its
// results-window writer's file) reads, and its save is what the main program
// takes back: version 4, its product count, the family's length.
#include "loadedit/blocklists.h"
#include "loadedit/loadfile.h"

#include "hexfixture.h"

#include <loadrecords/recordfile.h>

#include <gtest/gtest.h>

namespace {

using namespace loadedit;

TEST(MainProgramFile, AHandedOverLoadReadsAndSavesAsTheMainProgramChecksIt)
{
    const std::vector<uint8_t> file = readHexFixture("editor.hex");
    CLoadModel load;

    ASSERT_FALSE(ReadLoadFile(load, file));
    WriteResult written = WriteLoadFile(load);

    ASSERT_TRUE(written.error.empty());
    EXPECT_EQ(load.loadKind, 4);
    EXPECT_EQ(load.products.size(), 1u);
    EXPECT_EQ(CountLoadItems(load), 1);
    EXPECT_EQ(written.bytes[6], 4);
    EXPECT_EQ(written.bytes[360 + 1026], 1);
    EXPECT_EQ(written.bytes.size(),
              loadrecords::RecordFileSize(4, 1, 1, loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain));
    EXPECT_EQ(written.bytes.size(), file.size());
}

} // namespace
