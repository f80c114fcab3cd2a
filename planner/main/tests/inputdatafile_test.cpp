/*
 * Checks the saving, opening, resetting and closing of an analysis against real kernel files in a
 * scratch folder. The records, the path table and the current load are shared program state, so
 * the tests set that state, call one or two input-file functions and read the state back.
 * SaveInputData writes the working file, and a test that needs a file of its own copies the
 * working file aside before the next save. The later tests work on the keyed outers directly,
 * where a product's outer is named by its number from 1 and a missing outer reads as handle 0.
 */
#include "plannerfixture.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/productmodels.h"

#include "reports/reportpage.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QProcess>

namespace fs = std::filesystem;
using namespace planner;
using loadrecords::ProductRecord;

namespace {

// A file that cannot be read gives an empty vector, not an error.
std::vector<uint8_t> bytesOf(const fs::path& file)
{
    return platform::files::readAll(file).value_or(std::vector<uint8_t>{});
}

// Runs the dump program named by CV_GKDUMP with the file as its one argument and returns what it
// printed, waiting ten seconds at most. A program that does not start gives an empty string, which
// is why the caller also checks that the first dump is not empty: two empty dumps would compare
// equal.
std::string dump(const fs::path& file)
{
    QProcess process;
    process.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(file.string())});
    process.waitForFinished(10000);
    return process.readAllStandardOutput().toStdString();
}

// One product of every kind the product builders make, in metric input.
void fillEveryKind()
{
    const int16_t types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 100, 101};
    const int count = static_cast<int>(std::size(types));
    ProductCount() = static_cast<int16_t>(count);
    ResizeProductArrays(count);
    for (int i = 0; i < count; ++i) {
        // InitNewProduct and BuildProductStyleCode take no index and work on the current product,
        // so it has to be set, and the type entered, before they are called.
        CurrentProductIndex() = static_cast<int16_t>(i);
        shapeRecord(i).ProductType = types[i];
        InitNewProduct();
        ProductRecord& record = productRecord(i);
        record.setText(ProductRecord::kName, 12, "P" + std::to_string(i + 1));
        // "LBL" and five spaces fill eight characters, so the SKU text begins at kLabel + 8, where
        // the reopening test reads it back.
        record.setText(ProductRecord::kLabel, 50, "LBL     SKU-" + std::to_string(i) + "               ROW 4");
        record.setInteger(ProductRecord::kQuantity, static_cast<int16_t>(10 + i));
        // Each product gets its own height, 1000 for the first up to 1100 for the eleventh, so
        // records that changed places would show.
        SetInputSize(record, {1200, 800, 1000 + 10.0f * i, 250});
        shapeRecord(i).TrayWallMetric = 120;
        // The layered types need both counts in the shape record before BuildProductStyleCode
        // runs, because the code is put together from them.
        if (types[i] >= 5 && types[i] <= 8) {
            shapeRecord(i).ProductsPerLayer = 12;
            shapeRecord(i).LayersPerLoad = 4;
            BuildProductStyleCode();
            shapeRecord(i).PalletWeightMetric = 20;
        }
        if (types[i] == 100 || types[i] == 101)
            shapeRecord(i).ShapeScript = "script" + std::to_string(i);
        ruleRecord(i).setInteger(loadrecords::ProductRuleRecord::kLoadingRule, 3);
        BuildProductModel(i);
    }
    problemTexts().Name = "Every kind";
    problemTexts().Code = "EK-1";
}

// A copy by value of the shared records. Opening a file refills the same global records, so the
// state before it must be held apart to be compared.
struct RecordCopy {
    std::vector<ProductRecord> products;
    std::vector<loadrecords::ProductRuleRecord> rules;
    std::vector<int16_t> types, layers, perLayer;
};

RecordCopy copyRecords()
{
    RecordCopy copy{loadrecords::loadRecords().products, loadrecords::loadRecords().rules, {}, {}, {}};
    for (const auto& shape : loadrecords::loadRecords().shapes) {
        copy.types.push_back(shape.ProductType);
        copy.layers.push_back(shape.LayersPerLoad);
        copy.perLayer.push_back(shape.ProductsPerLayer);
    }
    return copy;
}

} // namespace

class InputDataFileTest : public PlannerTest {};

TEST_F(InputDataFileTest, EveryProductKindSavesAndReopensToTheSameRecordsAndDump)
{
    fillEveryKind();
    SaveInputData();
    const fs::path first = root() / "private/every.NLF";
    // The second save goes to the same working file, so the first result is copied away before
    // anything else is written.
    fs::copy_file(WorkingFilePath(), first);
    const RecordCopy before = copyRecords();
    const std::string firstDump = dump(first);

    // Fatal on failure, since the comparisons below index the reopened records by the old product
    // count.
    ASSERT_TRUE(OpenInputData(first.string()));
    const RecordCopy after = copyRecords();
    SaveInputData();
    const fs::path second = root() / "private/again.NLF";
    fs::copy_file(WorkingFilePath(), second);

    EXPECT_EQ(ProductCount(), 11);
    // Compares ten characters, the length of "Every kind", so whatever follows the name in the
    // field does not matter.
    EXPECT_EQ(problemTexts().Name.substr(0, 10), "Every kind");
    EXPECT_EQ(after.types, before.types);
    EXPECT_EQ(after.layers, before.layers);
    EXPECT_EQ(after.perLayer, before.perLayer);
    for (std::size_t i = 0; i < before.products.size(); ++i) {
        SCOPED_TRACE(i);
        // Texts are compared trimmed, so padding at the end of a field may differ between the
        // entered and the reopened record.
        for (std::size_t at : {ProductRecord::kName, ProductRecord::kLabel + 8, ProductRecord::kStyleCode})
            EXPECT_EQ(platform::text::trim(after.products[i].text(at, 12)),
                      platform::text::trim(before.products[i].text(at, 12)));
        EXPECT_EQ(MetricSize(after.products[i]).Height, MetricSize(before.products[i]).Height);
        EXPECT_EQ(after.products[i].integer(ProductRecord::kQuantity),
                  before.products[i].integer(ProductRecord::kQuantity));
        EXPECT_EQ(after.rules[i], before.rules[i]);
    }
    EXPECT_FALSE(firstDump.empty());
    // The text dump is compared as well as the bytes, because a difference in it can be read while
    // one in the bytes only says that the files differ.
    EXPECT_EQ(dump(second), firstDump);
    EXPECT_EQ(bytesOf(second), bytesOf(first));
}

TEST_F(InputDataFileTest, ForeignOrUnreadableFileIsRefusedAndThePreviousAnalysisStays)
{
    setProductCount(2);
    SaveInputData();
    const fs::path own = root() / "private/own.NLF";
    fs::copy_file(WorkingFilePath(), own);
    ASSERT_TRUE(OpenInputData(own.string()));
    // The same handle after a refusal shows that the open load was left in place and not closed
    // and opened again.
    const GkHandle loadBefore = common::currentLoad();

    // A proper kernel file whose load carries type 12, so it is refused for what it holds and not
    // for its format.
    const GkHandle file = GkNewFile();
    const GkHandle load = GkFileNewLoad(file);
    GkSetShort(load, common::PropLoadType, 12);
    const fs::path foreign = root() / "private/foreign.NLF";
    GkFileSave(file, foreign.c_str());
    GkDeleteFile(file);
    const fs::path garbage = root() / "private/garbage.NLF";
    ASSERT_TRUE(platform::files::writeAtomic(garbage, std::string_view("not a kernel file")));

    // Half of a good file keeps its true beginning, so it must be told as damaged (9614), while
    // text that was never a kernel file is told as not ours (1665).
    const std::vector<uint8_t> whole = bytesOf(own);
    const fs::path cut = root() / "private/cut.NLF", empty = root() / "private/empty.NLF";
    ASSERT_TRUE(platform::files::writeAtomic(cut, std::span<const uint8_t>(whole).first(whole.size() / 2)));
    ASSERT_TRUE(platform::files::writeAtomic(empty, std::string_view()));
    struct Case {
        fs::path file;
        int phrase; // 1665 not ours, 9614 damaged or incomplete
    } cases[] = {{foreign, 1665}, {garbage, 1665}, {root() / "private/missing.NLF", 1665}, {cut, 9614}, {empty, 9614}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Messages pile up over the cases, so each case counts from here and must add exactly one.
        const std::size_t shown = messages().size();
        EXPECT_FALSE(OpenInputData(c.file.string()));
        EXPECT_EQ(common::currentLoad(), loadBefore);
        EXPECT_EQ(common::pathTable().LoadFilePath, own.string());
        EXPECT_EQ(common::pathTable().StartMode, kInputDataLoadType);
        EXPECT_EQ(ProductCount(), 2);
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back().prompt, common::GetPhrase(c.phrase) + "\r\n" + c.file.filename().string());
    }
}

TEST_F(InputDataFileTest, ResetLeavesNoFigureOfTheLastAnalysis)
{
    using loadrecords::LoadSummary;
    auto& r = loadrecords::loadRecords();
    setProductCount(3);
    // Five placed and five sequenced items, a product number and summary figures are set first, so
    // the zeros and single records expected below can only come from the reset.
    r.placed.assign(5, {});
    r.placed[0].setInteger(loadrecords::PlacedItem::kProduct, 2);
    r.sequenced.assign(5, {});
    r.summary.setInteger(LoadSummary::kItemCount, 5);
    r.summary.setText(LoadSummary::kDate, 20, "1/02/26 3:04:05 PM");
    r.summary.setSingle(LoadSummary::kEfficiency, 81.5f);
    // Steps by 4, the size of a single, through the summary from kExtentsMm up to but not
    // including kPerProduct. The loop after the reset walks the same offsets.
    for (std::size_t at = LoadSummary::kExtentsMm; at < LoadSummary::kPerProduct; at += 4)
        r.summary.setSingle(at, 1234.5f);

    ResetInputRecords();

    EXPECT_EQ(ProductCount(), 1);
    EXPECT_EQ(r.input.productCount(), 1);
    ASSERT_EQ(r.placed.size(), 1u);
    EXPECT_EQ(r.placed[0].integer(loadrecords::PlacedItem::kProduct), 0);
    EXPECT_EQ(r.sequenced.size(), 1u);
    EXPECT_EQ(r.summary.itemCount(), 0);
    EXPECT_EQ(r.summary.single(LoadSummary::kEfficiency), 0);
    for (std::size_t at = LoadSummary::kExtentsMm; at < LoadSummary::kPerProduct; at += 4) {
        SCOPED_TRACE(at);
        EXPECT_EQ(r.summary.single(at), 0);
    }
}

TEST_F(InputDataFileTest, NewInputPatternOpensWithoutAFileName)
{
    SaveInputData();
    // The content is an ordinary saved analysis. The file name alone makes it the pattern for new
    // input, which opens without becoming the file to save to.
    const fs::path pattern = root() / "private/nqnew.nlf";
    fs::copy_file(WorkingFilePath(), pattern);

    ASSERT_TRUE(OpenInputData(pattern.string()));

    EXPECT_TRUE(common::pathTable().LoadFilePath.empty());
    EXPECT_TRUE(common::pathTable().LoadFileName.empty());
}

TEST_F(InputDataFileTest, EnglishFileDerivesMetricValuesFromInches)
{
    SetProgramUnits(1);
    setProductCount(1);
    // A length of 1 inch makes the expected metric length the factor itself: 1 x 25.4 = 25.4.
    setProduct(0, 0, 1, 2, 3, 1);
    BuildBoxProduct(0);
    SaveInputData();
    const fs::path english = root() / "private/english.NLF";
    fs::copy_file(WorkingFilePath(), english);
    // Back to metric before opening, so the inch units found afterwards must have come from the
    // file.
    SetProgramUnits(0);

    ASSERT_TRUE(OpenInputData(english.string()));

    EXPECT_EQ(programUnits().LengthScale, 25.4);
    EXPECT_EQ(loadrecords::loadRecords().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1), "E");
    EXPECT_EQ(MetricSize(productRecord(0)).Length, 25.4f);
    // The model holds the length in millimetres and keeps the entered inch figure as its nominal
    // length.
    EXPECT_EQ(common::GetDoubleProp(outer("nqInputBox1"), common::PropLength), 25.4);
    EXPECT_EQ(common::GetDoubleProp(outer("nqInputBox1"), common::PropNominalLength), 1.0);
}

TEST_F(InputDataFileTest, NewTwiceLeavesOneWorkingFileAndCloseRemovesIt)
{
    NewInputData();
    const GkHandle firstFile = common::inputFileHandles().KernelFile;
    NewInputData();

    // Deleting the first file again must fail with GK_BAD_FILE, which proves that the second
    // NewInputData had already released it.
    EXPECT_EQ(GkDeleteFile(firstFile), GK_BAD_FILE);
    EXPECT_TRUE(fs::exists(WorkingFilePath()));
    EXPECT_EQ(std::distance(fs::directory_iterator(root() / "tmp"), fs::directory_iterator()), 1);
    CloseInputData();
    EXPECT_FALSE(fs::exists(WorkingFilePath()));
    // With no analysis open, a file left at the working path is still removed by closing.
    ASSERT_TRUE(platform::files::writeAtomic(WorkingFilePath(), std::string_view("left over")));
    CloseInputData();
    EXPECT_FALSE(fs::exists(WorkingFilePath()));
}

// The kernel file goes, and with it every handle into it: the current report's too.
TEST_F(InputDataFileTest, CloseLeavesNoHandleOfTheCurrentReport)
{
    NewInputData();
    reports::reportPage().CurrentReport = GkLoadNewReport(common::currentLoad());

    CloseInputData();

    EXPECT_EQ(common::inputFileHandles().KernelFile, 0);
    EXPECT_EQ(reports::reportPage().CurrentReport, 0);
}

TEST_F(InputDataFileTest, MissingInputOuterGivesTodaysDateAndKeepsCountAndWizardType)
{
    ProductCount() = 3;
    programModeFlags().WizardType = 2;
    GkLoadDeleteOuter(outer("nqInput"));

    ReadInputOuter();

    EXPECT_EQ(problemTexts().Date, TodaysDate());
    EXPECT_EQ(ProductCount(), 3);
    EXPECT_EQ(programModeFlags().WizardType, 2);
}

TEST_F(InputDataFileTest, CountAbove200IsCutAndTheSurplusModelsGo)
{
    setProductCount(202);
    for (int i = 0; i < 202; ++i)
        BuildBoxProduct(i);
    // The count of 202 must be stored in the input outer first, because ReadInputOuter takes it
    // from there. It cuts it to 200 and removes models 201 and 202, while model 200, at the limit,
    // stays.
    WriteInputOuter();

    ReadInputOuter();

    EXPECT_EQ(ProductCount(), 200);
    EXPECT_GT(outer("nqInputBox200"), 0);
    EXPECT_EQ(outer("nqInputBox201"), 0);
    EXPECT_EQ(outer("nqInputBox202"), 0);
}

TEST_F(InputDataFileTest, ProductWithoutOuterReadsAsEmptyBoxAndGetsOne)
{
    setProductCount(2);
    WriteInputOuter();
    // No product outer has been written yet. Reading makes the missing one and leaves its product
    // as type 0 with no size.
    ReadProductOuters();

    EXPECT_GT(outer("nqInputBox2"), 0);
    EXPECT_EQ(shapeRecord(1).ProductType, 0);
    EXPECT_EQ(MetricSize(productRecord(1)).Length, 0);
}

TEST_F(InputDataFileTest, ScriptNameIsKeptOnlyForScriptedTypes)
{
    setProductCount(2);
    shapeRecord(0).ProductType = 100;
    shapeRecord(0).ShapeScript = "tray.nsf";
    shapeRecord(1).ProductType = 0;
    WriteProductOuters();
    // Puts a description on the plain box's outer, so the second write has something to clear. The
    // scripted product, type 100, keeps its script name through the same write.
    common::SetStringProp(outer("nqInputBox2"), common::PropDescription, "set elsewhere");

    WriteProductOuters();

    EXPECT_EQ(common::GetStringProp(outer("nqInputBox1"), common::PropDescription), "tray.nsf");
    EXPECT_EQ(common::GetStringProp(outer("nqInputBox2"), common::PropDescription), "");
}

TEST_F(InputDataFileTest, LayeredProductWithoutBaseOuterKeepsPalletWeightZero)
{
    setProductCount(1);
    setProduct(0, 6, 1000, 800, 1000);
    productRecord(0).setText(ProductRecord::kStyleCode, 20, LayeredStyleCode(6, 10, 4));
    BuildLayeredProduct(0);
    // Type 6 has no base, so no base outer exists to take a weight from, and reading must give 0
    // and not a default pallet weight.
    WriteProductOuters();

    ReadProductOuters();

    EXPECT_EQ(shapeRecord(0).PalletWeightMetric, 0);
    EXPECT_EQ(shapeRecord(0).LayersPerLoad, 4);
}

TEST_F(InputDataFileTest, NoProductsEnteredLooksAtTheFirstProductOnly)
{
    setProductCount(2);
    // Only the second product has a size here, and the analysis still counts as empty.
    setProduct(1, 0, 100, 100, 100);

    EXPECT_TRUE(NoProductsEntered());
    setProduct(0, 0, 100, 100, 100);
    EXPECT_FALSE(NoProductsEntered());
}

TEST_F(InputDataFileTest, MissingUserTemplateIsMadeFromTheSystemTemplateOrRefused)
{
    fs::remove(root() / "system/CargoVane1.NPT");

    EXPECT_FALSE(PrepareUserTemplate());
    EXPECT_TRUE(common::pathTable().LoadFilePath.empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "No Template Defined!");

    // The saved working file stands in as the system template. With it in place the user template
    // is copied from it and becomes the load file path.
    SaveInputData();
    fs::copy_file(WorkingFilePath(), root() / "system/CargoVane1.NPT");
    EXPECT_TRUE(PrepareUserTemplate());
    EXPECT_EQ(common::pathTable().LoadFilePath, UserTemplateFile());
    EXPECT_TRUE(fs::exists(UserTemplateFile()));
}
