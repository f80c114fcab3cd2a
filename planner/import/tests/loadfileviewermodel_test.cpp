// The load-file viewer's rules without its window: the grid's columns per mode and
// load type, the question on closing, and stepping through order lines with their
// include flags.
#include "importfixture.h"

#include "palletimport/loadfileviewermodel.h"

#include "common/phrases.h"

#include <vector>

using namespace palletimport;

class LoadFileViewerModelTest : public ImportTest {};

namespace {

// Hidden columns are left out, so an index in the result equals the column number only up to the
// first hidden column.
std::vector<std::string> VisibleHeaders(const std::vector<ViewerGridColumn>& columns)
{
    std::vector<std::string> headers;
    for (const auto& column : columns)
        if (!column.hidden)
            headers.push_back(column.header);
    return headers;
}

} // namespace

TEST_F(LoadFileViewerModelTest, GridColumnsFollowModeAndLoadType)
{
    struct Row {
        const char* name;
        ViewerMode mode;
        int loadType;
        bool primaryPacksShown;
        int countPhrase; // 0: no count column
    };
    // Type 13 is listed twice: column 3 is hidden for its pallet load but shown for its pack, so
    // the mode decides as well as the load type.
    const Row rows[] = {
        {"type 13 counts packs", ViewerMode::PalletLoad, 13, false, 3113},
        {"order fulfilment", ViewerMode::OrderFulfilment, 12, false, 3113},
        {"type 1", ViewerMode::PalletLoad, 1, false, 3113},
        {"type 2 counts primary packs", ViewerMode::PalletLoad, 2, true, 3118},
        {"type 16", ViewerMode::PalletLoad, 16, true, 3118},
        {"a pack has no count column", ViewerMode::SecondaryPack, 13, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        const auto columns = ViewerGridColumns(row.mode, row.loadType, false);

        ASSERT_EQ(columns.size(), row.countPhrase ? 17u : 16u);
        // When hidden, column 3 still keeps its place in the list, so the indexes after it do not
        // depend on the load type.
        EXPECT_EQ(columns[3].hidden, !row.primaryPacksShown);
        EXPECT_EQ(columns[0].header, "#");
        EXPECT_EQ(columns[0].widthW, 2);
        // The count column has index 4. Without it the columns behind it move down by one, and the
        // hidden ones start at 8 and not at 9.
        const int hiddenFrom = row.countPhrase ? 9 : 8;
        for (size_t i = hiddenFrom; i < columns.size(); ++i)
            EXPECT_TRUE(columns[i].hidden) << i;
        EXPECT_EQ(columns[hiddenFrom].header, common::GetPhrase(2674));
        if (row.countPhrase) {
            EXPECT_EQ(columns[4].header, common::GetPhrase(row.countPhrase));
            EXPECT_EQ(columns[4].widthW, 7);
        } else {
            EXPECT_EQ(columns[4].header, common::GetPhrase(567));
        }
    }
}

TEST_F(LoadFileViewerModelTest, GridHeadersNameTheUnitsOfTheAnalysis)
{
    const auto metric = VisibleHeaders(ViewerGridColumns(ViewerMode::PalletLoad, 2, false));
    const auto english = VisibleHeaders(ViewerGridColumns(ViewerMode::PalletLoad, 2, true));

    // Type 2 shows column 3, so columns 0 to 8 are all visible and the indexes below are the
    // column numbers.
    ASSERT_EQ(metric.size(), 9u);
    EXPECT_EQ(metric[1], "Product Name");
    EXPECT_EQ(metric[6], "Size (mm)");
    EXPECT_EQ(metric[7], "Weight (kg)");
    EXPECT_EQ(english[6], "Size (in)");
    EXPECT_EQ(english[7], "Weight (lb)");
}

TEST_F(LoadFileViewerModelTest, CaptionAndClosingQuestionFollowTheMode)
{
    EXPECT_EQ(ViewerCaption(ViewerMode::PalletLoad), "View Load File");
    EXPECT_EQ(ViewerCaption(ViewerMode::SecondaryPack), "View Secondary Pack");
    EXPECT_EQ(ViewerCaption(ViewerMode::OrderFulfilment), "View order fulfilment Display Pallet Loads");

    const auto pack = ViewerCloseQuestionFor(ViewerMode::SecondaryPack);
    const auto order = ViewerCloseQuestionFor(ViewerMode::OrderFulfilment);

    EXPECT_EQ(pack.text, common::GetPhrase(4814) + "\n\n" + common::GetPhrase(4813));
    EXPECT_EQ(pack.title, common::GetPhrase(5588));
    // With 0 as its start, rfind can match only at the very beginning, so this checks how the text
    // starts and leaves the rest open.
    EXPECT_EQ(order.text.rfind(common::GetPhrase(4812), 0), 0u);
    EXPECT_EQ(order.title, common::GetPhrase(6482));
    EXPECT_EQ(ViewerCloseQuestionFor(ViewerMode::PalletLoad).title, common::GetPhrase(4274));
}

TEST_F(LoadFileViewerModelTest, OneOrderLineStepButtonsOnlyDisableThemselves)
{
    OrderLineStepper lines;
    lines.reset(1);
    int reads = 0;
    const auto read = [&](int) { ++reads; return true; };

    // With one line there is nowhere to go: the call returns false, the reader is not asked, and
    // only the button that was pressed goes off.
    EXPECT_FALSE(lines.next(read));
    EXPECT_FALSE(lines.nextEnabled());
    EXPECT_TRUE(lines.previousEnabled());
    EXPECT_FALSE(lines.previous(read));

    EXPECT_FALSE(lines.previousEnabled());
    EXPECT_FALSE(lines.nextEnabled());
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(lines.current(), 1);
}

TEST_F(LoadFileViewerModelTest, SteppingReadsEachLineAndKeepsItsIncludeFlag)
{
    OrderLineStepper lines;
    lines.reset(2);
    std::vector<int> read;
    const auto reader = [&](int line) { read.push_back(line); return true; };

    EXPECT_TRUE(lines.next(reader));
    EXPECT_FALSE(lines.nextEnabled());
    EXPECT_TRUE(lines.previousEnabled());
    EXPECT_EQ(lines.label(), "2 " + common::GetPhrase(1024) + " 2");
    lines.setCurrentIncluded(false);
    EXPECT_TRUE(lines.previous(reader));
    EXPECT_TRUE(lines.included(lines.current()));
    EXPECT_TRUE(lines.next(reader));

    // The reader runs again on a return to a line already read, while reset alone reads nothing,
    // so the list starts with 2.
    EXPECT_EQ(read, (std::vector<int>{2, 1, 2}));
    EXPECT_FALSE(lines.included(2));
    EXPECT_TRUE(lines.included(1));
    EXPECT_EQ(lines.includedCount(), 1);
    // A line number past the end counts as not included.
    EXPECT_FALSE(lines.included(3));
}

TEST_F(LoadFileViewerModelTest, LineThatCannotBeReadLeavesThePreviousLineCurrent)
{
    OrderLineStepper lines;
    lines.reset(3);

    EXPECT_FALSE(lines.next([](int) { return false; }));

    EXPECT_EQ(lines.current(), 1);
    EXPECT_TRUE(lines.nextEnabled());
    EXPECT_TRUE(lines.previousEnabled());
    EXPECT_EQ(lines.label(), "1 " + common::GetPhrase(1024) + " 3");
}
