// Opening and checking sister-program load files in the import slot: each row is a
// kit file, an operation, its answer, the message it shows and the unit load the
// slot hands on.
#include "importfixture.h"

#include "palletimport/importslot.h"
#include "palletimport/palletloadfile.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/tempfiles.h"

#include "platform/files.h"

#include <QCursor>
#include <QGuiApplication>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace fs = std::filesystem;
using importkit::PalletFile;
using namespace palletimport;

namespace {

// Table rows pair a load file, built in memory or given as raw bytes, with one operation on the
// import slot, and a single test body runs them in turn, comparing the answer, the growth of the
// message list, the last message and the key of the unit load handed back. The tests after it
// cover what a row can't express: the choice among several loads, the weights of the second load,
// the private copy and the temp list, and the type and units read on opening. The source has to be
// set before an operation runs, because the operations take no file argument and work on the
// shared slot.
enum class Op { Open, OpenPack, Select, SelectPack, IsOrder, OrderLine4 };

// A nonzero phrase number wins over text, so a row fills in one of the two. The last four fields
// have defaults, which lets rows that open a file and expect no message stop after the empty text.
struct Row {
    const char* name;
    std::function<std::unique_ptr<PalletFile>()> make; // null: the bytes are the file
    Op op;
    bool answer;
    std::string text; // literal text of the message; empty with phrase 0: no message
    int phrase = 0;
    // Compared for each row, so the empty default also asserts that a refused or open-only
    // operation hands on no keyed outer.
    std::string unitLoadKey = {};
    std::string bytes = {};
};

// The key goes into the viewer data only, while the unit load outer is always nqUnitLoadSP1.
// Passing nqUnitLoadSP7 therefore gives a file whose viewer data points at no outer, and an empty
// key gives one that points nowhere although a unit load exists.
std::unique_ptr<PalletFile> presentLayout(int16_t type, const std::string& key = "nqUnitLoadSP1")
{
    auto f = std::make_unique<PalletFile>(type);
    f->viewerData(key);
    f->unitLoad("nqUnitLoadSP1");
    return f;
}

// A present-layout file whose pack item carries one double or word property.
std::unique_ptr<PalletFile> packWith(int16_t type, uint16_t id, double value, bool word = false)
{
    // The property lands on the pack item and not on the unit load outer, since the secondary pack
    // checks are what these files exercise. The value travels as a double even for a word; the
    // shape numbers passed by the rows (3, 5 and 7) survive the narrowing unchanged.
    auto f = std::make_unique<PalletFile>(type);
    f->viewerData("nqUnitLoadSP1");
    const auto u = f->unitLoad("nqUnitLoadSP1");
    if (word)
        GkSetWord(u.packItem, id, static_cast<uint16_t>(value));
    else
        GkSetDouble(u.packItem, id, value);
    return f;
}

// The two diameters have to differ for the file to count as a cone: 60 over 80 is refused, 80 over
// 80 passes as a straight pack.
std::unique_ptr<PalletFile> cone(double top, double bottom)
{
    auto f = packWith(1, common::PropTopDiameter, top);
    // packWith returns just the file, so its pack item is found again by key, which is the unit
    // load's key followed by Item.
    const GkHandle item = GkLoadFindOuterByString(f->load(), "nqUnitLoadSP1Item", common::PropKey);
    GkSetDouble(item, common::PropBottomDiameter, bottom);
    return f;
}

// Lines are numbered from 1, and line n is expected under the key nqUnitLoadMPn. The viewer data
// key stays empty, which a type 1 file would be refused for; type 12 files are selected by their
// first line instead.
std::unique_ptr<PalletFile> orderFile(int16_t quantity, int lines = 1)
{
    auto f = std::make_unique<PalletFile>(12);
    f->viewerData("");
    for (int n = 1; n <= lines; ++n) {
        const auto u = f->orderLine(n, quantity);
        // Shape type 7 gets a type 1 file refused in the OvalBottleRefused row. Setting it here
        // makes the type 12 rows prove that such files skip the pack check, which a harmless shape
        // would not show.
        GkSetWord(u.packItem, common::PropShapeType, 7);
    }
    return f;
}

// Goes through a real file on disk because the kernel saves to a path; the file is removed as soon
// as its bytes are in memory.
std::string truncatedKernelFile()
{
    const fs::path path = fs::temp_directory_path() / "cv-import-truncated.NLF";
    presentLayout(1)->save(path.string());
    std::string bytes = platform::files::readText(path).value_or("");
    fs::remove(path);
    // Half of a valid file keeps a correct beginning, so this covers a kernel file that breaks
    // off, unlike the text row, which never was one.
    return bytes.substr(0, bytes.size() / 2);
}

const char* const kNoGraphics = "No Graphics saved to NORQ PACK Load File";
// Compared exactly, including the space that starts the second line.
const char* const kRecessedOpen = "NORQ PACK Load File contains Pallet Load with Recessed loading Objects.\n"
                                  " Recessed Solutions are not valid Pallet Loads.";

std::vector<Row> rows()
{
    using common::PropRecess;
    using common::PropShapeType;
    // The makers are lambdas, so a load file is built only when its row runs. The truncated bytes
    // are the exception: they are made while the table is being built.
    return {
        {"PresentLayoutOpens", [] { return presentLayout(1); }, Op::Open, true, ""},
        {"PresentLayoutSelectsTheSolution", [] { return presentLayout(1); }, Op::Select, true, "", 0, "nqUnitLoadSP1"},
        {"EmptyKeyRefusedOnOpen", [] { return presentLayout(1, ""); }, Op::Open, false,
         "No Solution Unit Load found in NORQ PACK Load File"},
        {"EmptyKeyRefusedOnSelect", [] { return presentLayout(1, ""); }, Op::Select, false, "", 4797},
        {"KeyOfNoOuterRefused", [] { return presentLayout(1, "nqUnitLoadSP7"); }, Op::Select, false, "", 3568},
        {"TypeTwelveWithoutQuantityIsNoOrderFulfilment", [] { return orderFile(0); }, Op::IsOrder, false, ""},
        {"TypeTwelveWithQuantityIsOrderFulfilment", [] { return orderFile(3); }, Op::IsOrder, true, ""},
        {"TypeTwelvePassesWithoutPackCheck", [] { return orderFile(3); }, Op::OpenPack, true, ""},
        {"TypeTwelveSelectsItsFirstLine", [] { return orderFile(3); }, Op::SelectPack, true, "", 0, "nqUnitLoadMP1"},
        {"TypeTwelveWithoutFirstLineRefused",
         [] {
             // No order line is added, so the first line that a type 12 file is selected by is
             // missing, and the refusal is the same phrase 3568 as for a key that matches no
             // outer.
             auto f = std::make_unique<PalletFile>(12);
             f->viewerData("");
             return f;
         },
         Op::Open, false, "", 3568},
        {"OrderLineBeyondTheLastIsQuiet", [] { return orderFile(3, 3); }, Op::OrderLine4, false, ""},
        {"TrapezoidLoadRefusedForAPlainBox", [] { return presentLayout(15); }, Op::OpenPack, false,
         "Trapezoids are not supported for Secondary Pack types in Cargovane"},
        {"TrapezoidLoadRefusedOnSelect", [] { return presentLayout(15); }, Op::SelectPack, false,
         "Trapezoids are not supported for Secondary Pack types in Cargovane"},
        {"RecessedArrangementPassesOpen", [] { return packWith(21, PropRecess, 5); }, Op::OpenPack, true, ""},
        {"RecessedArrangementRefusedOnSelect", [] { return packWith(21, PropRecess, 5); }, Op::SelectPack, false,
         "recessed-select"},
        {"RecessedPrimaryPackRefusedOnOpen",
         [] {
             // The next row passes the same pack kind 101 under load type 22, so the refusal
             // depends on the load type together with the kind, not on the kind alone.
             auto f = presentLayout(21);
             f->primaryPack(101);
             return f;
         },
         Op::OpenPack, false, kRecessedOpen},
        {"DesignPrimaryPackOfArrangementKindPasses",
         [] {
             auto f = presentLayout(22);
             f->primaryPack(101);
             return f;
         },
         Op::OpenPack, true, ""},
        {"RecessedPalletPackRefusedOnOpen", [] { return packWith(1, PropRecess, 5); }, Op::OpenPack, false,
         kRecessedOpen},
        {"EqualDiametersAreNoCone", [] { return cone(80, 80); }, Op::OpenPack, true, ""},
        {"ConeRefused", [] { return cone(60, 80); }, Op::OpenPack, false,
         "Cones are not supported for Secondary Pack types in Cargovane"},
        {"BagLoadRefused", [] { return presentLayout(13); }, Op::OpenPack, false,
         "Bags are not supported for Secondary Pack types in Cargovane"},
        {"OvalBottleRefused", [] { return packWith(1, PropShapeType, 7, true); }, Op::SelectPack, false,
         "Oval Bottles are not supported for Secondary Pack types in Cargovane"},
        {"RectangularBottleRefused", [] { return packWith(1, PropShapeType, 3, true); }, Op::OpenPack, false,
         "Rectangular Bottles are not supported for Secondary Pack types in Cargovane"},
        {"TrayPackPasses", [] { return packWith(1, PropShapeType, 5, true); }, Op::SelectPack, true, "", 0,
         "nqUnitLoadSP1"},
        {"TextFileHasNoGraphicsOnOpen", nullptr, Op::Open, false, kNoGraphics, 0, "", "NORQ PACK\r\nnot a kernel file"},
        {"TextFileHasNoGraphicsOnSelect", nullptr, Op::Select, false, "", 3567, "", "NORQ PACK\r\nnot a kernel file"},
        {"EmptyFileHasNoGraphics", nullptr, Op::OpenPack, false, kNoGraphics, 0, "", ""},
        {"TruncatedKernelFileHasNoGraphics", nullptr, Op::Open, false, kNoGraphics, 0, "", truncatedKernelFile()},
        {"KernelFileWithoutLoadRefused",
         [] {
             // The file is still a kernel file but holds no load, which has its own phrase 3566
             // instead of the no-graphics text.
             auto f = presentLayout(1);
             GkFileDeleteLoad(f->load());
             return f;
         },
         Op::Open, false, "", 3566},
    };
}

// The select operations and the order line call can set unitLoad; the others never receive it, so
// it keeps the caller's 0.
bool run(Op op, GkHandle& unitLoad)
{
    switch (op) {
    case Op::Open:
        return OpenPalletLoadFile();
    case Op::OpenPack:
        return OpenSecondaryPackFile();
    case Op::Select:
        return SelectPalletLoadToImport(unitLoad);
    case Op::SelectPack:
        return SelectSecondaryPackToImport(unitLoad);
    case Op::IsOrder:
        return IsOrderFulfilmentFile();
    case Op::OrderLine4:
        return OpenOrderFulfilmentLoad(unitLoad, 4);
    }
    // No enumerator gets here, but an enum variable can hold other values in C++, so the function
    // still needs a return after the switch.
    return false;
}

// Rows that expect no unit load pass handle 0 and rely on getting an empty string back.
std::string keyOf(GkHandle outer)
{
    return common::GetStringProp(outer, common::PropKey);
}

} // namespace

class PalletLoadFileTest : public ImportTest {};

TEST_F(PalletLoadFileTest, EachFileGetsItsAnswerMessageAndUnitLoad)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // Messages of earlier rows may still be in the list, so a row's own message is counted
        // from this size.
        const std::size_t shownBefore = messages().size();
        if (row.make)
            useFile(*row.make());
        else
            useBytes(row.bytes);
        // Reset for each row, so a handle left by an earlier row can't satisfy the key check.
        GkHandle unitLoad = 0;

        const bool answer = run(row.op, unitLoad);

        EXPECT_EQ(answer, row.answer);
        std::string expected = row.phrase ? common::GetPhrase(row.phrase) : row.text;
        // A marker, not a message: this refusal joins two phrases with a line break and a space,
        // which a single phrase number can't express.
        if (expected == "recessed-select")
            expected = common::GetPhrase(3570) + "\n " + common::GetPhrase(3571);
        if (expected.empty()) {
            EXPECT_EQ(messages().size(), shownBefore);
        } else {
            // An assertion, because back() on an empty list is undefined; a failure here ends the
            // whole table and later rows don't run.
            ASSERT_EQ(messages().size(), shownBefore + 1);
            EXPECT_EQ(messages().back().prompt, expected);
            EXPECT_EQ(messages().back().buttons, 64);
            EXPECT_EQ(messages().back().icon, 0);
            EXPECT_EQ(messages().back().title, common::GetPhrase(2643));
        }
        // Holds for refused and unreadable files too; only a source that can't be found leaves the
        // handle at 0, as MissingSourceIsRefusedAndLeavesTheSlotEmpty checks.
        EXPECT_NE(planner::importFileHandles().KernelFile, 0) << "the slot keeps the file";
        EXPECT_EQ(keyOf(unitLoad), row.unitLoadKey);
    }
}

TEST_F(PalletLoadFileTest, RefusalTextsAreAllDistinctAndPhrased)
{
    const auto texts = RefusalTexts();

    for (const auto& text : texts)
        EXPECT_FALSE(text.empty());
    // The set drops repeats, so equal sizes mean no two refusals share a text; ten texts with one
    // repeated would leave nine.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
}

TEST_F(PalletLoadFileTest, MissingSourceIsRefusedAndLeavesTheSlotEmpty)
{
    // The path is set directly, as the fixture's helpers would create the file.
    planner::ImportSource().Path = (root() / "Loads/none.NLF").string();
    GkHandle unitLoad = 0;

    EXPECT_FALSE(SelectPalletLoadToImport(unitLoad));

    EXPECT_EQ(lastPrompt(), common::GetPhrase(3565));
    EXPECT_EQ(planner::importFileHandles().KernelFile, 0);
    EXPECT_FALSE(IsOrderFulfilmentFile());
    // Counted after the order question as well, so asking it on an empty slot must answer false
    // without a message of its own.
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(PalletLoadFileTest, SecondKeyOffersTheChoiceWithTheThirdDisabled)
{
    PalletFile f(1);
    f.viewerData("nqUnitLoadSP1", "nqUnitLoadSP2");
    f.unitLoad("nqUnitLoadSP1");
    f.unitLoad("nqUnitLoadSP2");
    useFile(f);
    GkHandle unitLoad = 0;

    ASSERT_TRUE(OpenPalletLoadFile());
    EXPECT_EQ(choicesShown, 0) << "only the select operations offer the choice";
    ASSERT_TRUE(SelectPalletLoadToImport(unitLoad));

    EXPECT_EQ(choicesShown, 1);
    EXPECT_TRUE(secondEnabled);
    EXPECT_FALSE(thirdEnabled);
    // No choice was scripted with answerLoadChoice, and the select still ends with the solution
    // load.
    EXPECT_EQ(keyOf(unitLoad), "nqUnitLoadSP1");
}

TEST_F(PalletLoadFileTest, ChoiceTakesTheSolutionSecondOrThirdLoad)
{
    struct Case {
        int option;
        const char* key;
    };
    for (const Case c : {Case{1, "nqUnitLoadSP1"}, Case{2, "nqUnitLoadSP2"}, Case{3, "nqUnitLoadSP3"}}) {
        SCOPED_TRACE(c.option);
        // Built afresh for each option, so weights written for option 2 can't show up under option
        // 3.
        PalletFile f(1);
        f.viewerData("nqUnitLoadSP1", "nqUnitLoadSP2", "nqUnitLoadSP3");
        for (const char* key : {"nqUnitLoadSP1", "nqUnitLoadSP2", "nqUnitLoadSP3"})
            f.unitLoad(key);
        useFile(f);
        answerLoadChoice(c.option);
        GkHandle unitLoad = 0;

        ASSERT_TRUE(SelectPalletLoadToImport(unitLoad));

        EXPECT_EQ(keyOf(unitLoad), c.key);
        const bool weighed = common::GetDoubleProp(unitLoad, common::PropWeight) != 0;
        EXPECT_EQ(weighed, c.option == 2) << "only the second load is weighed";
    }
}

TEST_F(PalletLoadFileTest, SecondLoadIsWeighedFromItsItemsAndBase)
{
    PalletFile f(1);
    f.viewerData("nqUnitLoadSP1", "nqUnitLoadSP2");
    f.unitLoad("nqUnitLoadSP1");
    const auto second = f.unitLoad("nqUnitLoadSP2", true, 25);
    // The count belongs to the second load's outer and multiplies the weights of one pack: 40 × 12
    // = 480 of content and 40 × 0.5 = 20 of cases.
    GkSetDWord(second.outer, common::PropItemCount, 40);
    f.secondaryPack(0.5, 12);
    useFile(f);
    answerLoadChoice(2);
    GkHandle unitLoad = 0;

    ASSERT_TRUE(SelectPalletLoadToImport(unitLoad));
    EXPECT_EQ(choicePointer, Qt::ArrowCursor) << "the user chooses with the normal pointer";
    // Qt stacks override cursors, so null means that each one set during the select was also
    // restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone after the select";

    // 40 cases of 12 kg content in 0.5 kg cases on a 25 kg pallet base.
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(unitLoad, common::PropMdaContentWeight), 480);
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(unitLoad, common::PropContentWeightTotal), 480);
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(unitLoad, common::PropMdaCaseWeight), 20);
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(unitLoad, common::PropContentWeight), 20);
    // 45 is the 20 of the cases plus the 25 of the base; the 480 of content stays in its own two
    // properties.
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(unitLoad, common::PropWeight), 45);
}

TEST_F(PalletLoadFileTest, CancelledChoiceEndsQuietlyWithNothingImported)
{
    PalletFile f(1);
    f.viewerData("nqUnitLoadSP1", "nqUnitLoadSP2", "nqUnitLoadSP3");
    for (const char* key : {"nqUnitLoadSP1", "nqUnitLoadSP2", "nqUnitLoadSP3"})
        f.unitLoad(key);
    useFile(f);
    // An empty optional stands for cancelling, and this one answer serves both selects below, so
    // the choice is shown twice.
    answerLoadChoice(std::nullopt);
    GkHandle unitLoad = 0;

    EXPECT_FALSE(SelectPalletLoadToImport(unitLoad));
    EXPECT_FALSE(SelectSecondaryPackToImport(unitLoad));

    EXPECT_EQ(choicesShown, 2);
    EXPECT_EQ(unitLoad, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PalletLoadFileTest, SelectPutsThePrivateCopyOnTheTempList)
{
    useFile(*presentLayout(1));
    GkHandle unitLoad = 0;

    ASSERT_TRUE(OpenPalletLoadFile());
    // A list file that doesn't exist reads as empty here, so both states pass.
    EXPECT_EQ(platform::files::readText(common::tempListPath()).value_or(""), "") << "open keeps it off";
    ASSERT_TRUE(SelectPalletLoadToImport(unitLoad));

    const std::string copy = ImportCopyPath();
    EXPECT_EQ(fs::path(copy).parent_path(), root() / "tmp");
    EXPECT_EQ(fs::path(copy).filename(), "tempplf.abc");
    EXPECT_TRUE(fs::exists(copy));
    // Searched as a substring, since the list may hold other entries besides this copy.
    EXPECT_NE(platform::files::readText(common::tempListPath()).value_or("").find(copy), std::string::npos);
}

TEST_F(PalletLoadFileTest, SecondFileReplacesTheFirstCopy)
{
    useFile(*presentLayout(1), "first.NLF");
    ASSERT_TRUE(OpenImportCopy(true, false));
    const std::string copy = ImportCopyPath();
    ASSERT_TRUE(fs::exists(copy));

    // The failed open proves the order of steps: had the old copy been deleted only after finding
    // the new source, it would still exist here.
    planner::ImportSource().Path = (root() / "Loads/missing.NLF").string();
    EXPECT_FALSE(OpenImportCopy(true, false));
    EXPECT_FALSE(fs::exists(copy)) << "the first copy is gone before the second is sought";

    const std::string second = useBytes("not a kernel file", "second.NLF");
    EXPECT_TRUE(OpenImportCopy(true, false));
    // Reading at the first copy's path shows that the second copy takes the same name, and the
    // equal bytes show that it is the new file. Bytes that are no kernel file don't make
    // OpenImportCopy fail.
    EXPECT_EQ(platform::files::readText(copy), platform::files::readText(second));
}

TEST_F(PalletLoadFileTest, UnreadableFileStillGivesAnEmptyImportLoad)
{
    useBytes("garbage");
    // Set beforehand to a recognisable value, so that any overwrite by the open would show.
    planner::ImportSource().LoadType = 14;

    ASSERT_TRUE(OpenImportCopy(true, false));

    const GkHandle load = planner::importFileHandles().CurrentLoad;
    EXPECT_GT(load, 0);
    EXPECT_EQ(GkLoadFindOuterByString(load, "nqViewerData", common::PropKey), 0);
    EXPECT_EQ(planner::ImportSource().LoadType, 14) << "a load without 5031 keeps the last type";
}

TEST_F(PalletLoadFileTest, OpenReadsLoadTypeAndUnits)
{
    // The second constructor argument is the units value; both it and the type must come back
    // through ImportSource.
    PalletFile f(21, 1);
    f.viewerData("nqUnitLoadSP1");
    f.unitLoad("nqUnitLoadSP1");
    useFile(f);

    ASSERT_TRUE(OpenPalletLoadFile());

    EXPECT_EQ(planner::ImportSource().LoadType, 21);
    EXPECT_EQ(planner::ImportSource().Units, 1);
}

TEST_F(PalletLoadFileTest, OrderLinesOpenByNumber)
{
    useFile(*orderFile(3, 3));
    GkHandle unitLoad = 0;

    ASSERT_TRUE(OpenOrderFulfilmentLoad(unitLoad, 3));

    EXPECT_EQ(keyOf(unitLoad), "nqUnitLoadMP3");
    EXPECT_TRUE(messages().empty());
}
