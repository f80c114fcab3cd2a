// The Database menu's pallet-load import with a chosen file: the converted NL2 and
// M00-M99 files and the opened NLF files, the order-fulfilment question, and the
// names that are none of these.
#include "conversionfixture.h"

#include "palletimport/databaseimport.h"

#include "planner/palletimport.h"

#include "common/messagebox.h"
#include "common/phrases.h"

using importkit::PalletFile;
using importkit::PalletRecordFile;
using namespace palletimport;

namespace {

PalletRecordFile oneCase()
{
    PalletRecordFile f;
    f.product("CASE", "000", 400, 300, 200);
    f.pallet("", 1200, 800, 150);
    f.load(1200, 800, 400);
    f.item(1);
    return f;
}

using DatabaseImportTest = ConversionTest;

TEST_F(DatabaseImportTest, RecordFilesAreConvertedByTheirNames)
{
    struct Case {
        const char* name;
        int mode;
    } cases[] = {{"pal3.NL2", 1}, {"load.M05", 1}, {"load.m5x", 1}, {"load.M9X", 0}, {"load.MA0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool nl2 = std::string(c.name).ends_with("NL2");
        const std::string source = useRecords(nl2 ? oneCase().nl2() : oneCase().mFile(), c.name);

        EXPECT_EQ(ViewerModeForChosenPalletLoad(), c.mode);

        EXPECT_EQ(planner::ImportSource().Path, c.mode ? tempFile(c.name) : source);
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(DatabaseImportTest, AFileThatCannotBeConvertedShowsNothing)
{
    PalletRecordFile f = oneCase();
    f.setLengthScale(0);
    useRecords(f.nl2(), "bad.nl2");

    EXPECT_EQ(ViewerModeForChosenPalletLoad(), 0);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3572));
}

// An order-fulfilment NLF file asks whether to import it as one: Yes shows the
// order lines, No nothing; a plain pallet load is shown without a question.
TEST_F(DatabaseImportTest, AnOrderFulfilmentNlfFileAsksFirst)
{
    struct Case {
        const char* name;
        int16_t loadType;
        int answer;
        int mode;
        bool asked;
    } cases[] = {{"OrderYes", 12, common::IDYES, 3, true},
                 {"OrderNo", 12, common::IDNO, 0, true},
                 {"PalletLoad", 1, common::IDYES, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletFile f(c.loadType);
        f.viewerData("nqUnitLoadSP1");
        if (c.loadType == 12)
            f.orderLine(1, 4);
        else
            f.unitLoad("nqUnitLoadSP1");
        useFile(f, "Orders.NLF");
        answerWith({c.answer});
        const std::size_t before = messages().size();

        EXPECT_EQ(ViewerModeForChosenPalletLoad(), c.mode);

        ASSERT_EQ(messages().size(), before + (c.asked ? 1 : 0));
        if (c.asked) {
            EXPECT_EQ(messages().back().prompt, common::GetPhrase(5587));
            EXPECT_EQ(messages().back().title, common::GetPhrase(4274));
        }
    }
}

} // namespace
