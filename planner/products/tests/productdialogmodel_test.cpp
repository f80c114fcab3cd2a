/*
 * Tests the product dialog's model without any widgets: values are put into fields() as text, then
 * checked by Product_Error or stored by Product_Values, and the records, kernel outers and
 * messages are compared. Further tests cover stepping, adding and cancelling, where a backup file
 * brings back the state the dialog found. Records, product count and current index are shared
 * program state, so a test sets them before it constructs a model. load() has to run before the
 * fields are used.
 */
#include "products/productdialogmodel.h"

#include "plannerfixture.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/productdelete.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <filesystem>

using namespace products;
using loadrecords::ProductRecord;
using planner::productRecord;

// Gives each test a vehicle that holds the standard box and two caller flags that the model
// reaches by pointer.
class ProductDialogModelTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        planner::SetProgramUnits(0);
        vehicle(13600, 2450, 2700);
    }
    static void vehicle(float length, float width, float height)
    {
        // Slots 0, 1 and 9 of the vehicle record take length, width and height, so the three are
        // not next to each other.
        auto& v = loadrecords::loadRecords().vehicle;
        v.setValue(0, length);
        v.setValue(1, width);
        v.setValue(9, height);
    }
    // A dialog on a new first product, loaded, with a box typed in.
    std::unique_ptr<ProductDialogModel> openOnNewProduct(int iMode = 1)
    {
        // Tests call this in loops, so count and index are set back to the first product each time
        // before the record is cleared.
        setProductCount(1);
        planner::CurrentProductIndex() = 0;
        planner::InitNewProduct();
        auto model = std::make_unique<ProductDialogModel>(1, iMode, DialogCaller{&m_main, &m_database});
        model->load();
        type(*model, "1000", "500", "400", "10");
        return model;
    }
    // Products of box type 0 that stand on their height.
    static void boxes(int count, float length = 100)
    {
        setProductCount(count);
        for (int i = 0; i < count; ++i) {
            // Lengths grow with the index, 100, 200 and 300 for three boxes, so the products can
            // be told apart.
            setProduct(i, 0, length * static_cast<float>(i + 1), 100, 100);
            // Code 3 is what GetOrientCode returns when only the height is allowed.
            productRecord(i).setInteger(ProductRecord::kOrientCode, 3);
        }
        planner::CurrentProductIndex() = 0;
    }
    static void type(ProductDialogModel& model, const char* l, const char* w, const char* h, const char* kg)
    {
        // Replaces all four values at once, in the order length, width, height, weight. A single
        // field must therefore be changed after this call, not before.
        model.fields().dims = {l, w, h, kg};
        model.fields().label = "A";
    }
    std::vector<int> shownPhrases() const
    {
        // Keeps the order in which the messages were shown. A message that starts with none of the
        // listed phrases is left out, so an empty result does not prove that nothing was shown.
        std::vector<int> out;
        for (const auto& m : messages())
            for (int phrase : {3399, 3460, 3396, 4798, 3461, 3463, 1803, 1990})
                if (m.prompt.rfind(common::GetPhrase(phrase), 0) == 0)
                    out.push_back(phrase);
        return out;
    }
    // Both start as true, so that a test can see the model clear one.
    bool m_main = true, m_database = true;
};

TEST_F(ProductDialogModelTest, NewProductShowsHeightOnlyAndClearsTheCallersFlag)
{
    setProductCount(1);
    planner::InitNewProduct();
    ProductDialogModel model(1, 1, DialogCaller{&m_main, &m_database});

    model.load();

    // The first three flags are the box's axes and only the height is on. The fifth is on as well,
    // which is why the cylinder test has to clear it.
    EXPECT_EQ(model.fields().orient, (OrientChecks{false, false, true, false, true}));
    EXPECT_FALSE(m_main);
    EXPECT_EQ(model.fields().label, "1"); // a blank label shows the number
}

// The limit itself is allowed: 32000 passes and 32001 is refused on the same model.
TEST_F(ProductDialogModelTest, QuantityLimitIs32000)
{
    auto model = openOnNewProduct();
    model->fields().quantity = "32000";
    EXPECT_FALSE(model->Product_Error());

    model->fields().quantity = "32001";

    EXPECT_TRUE(model->Product_Error());
    EXPECT_EQ(model->focus(), Field::Quantity);
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(3399) + "  32000");
}

// Empty and zero are different answers: blanks count as empty and are refused, while a typed 0
// passes.
TEST_F(ProductDialogModelTest, AnEmptyQuantityIsRefusedAndZeroKeepsTheProductForLater)
{
    struct Case {
        const char* name;
        const char* quantity;
        bool refused;
    } cases[] = {{"empty", "", true}, {"blanks", "   ", true}, {"zero", "0", false}, {"ten", "10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = openOnNewProduct();
        model->fields().quantity = c.quantity;
        // Messages add up over the cases of the loop, so each case compares with the count it
        // started from.
        const std::size_t shown = messages().size();

        EXPECT_EQ(model->Product_Error(), c.refused);

        EXPECT_EQ(messages().size(), shown + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(messages().back().prompt, common::GetPhrase(9613));
            EXPECT_EQ(model->focus(), Field::Quantity);
            // A refusal leaves the typed text as it was, blanks included.
            EXPECT_EQ(model->fields().quantity, c.quantity);
        }
    }
}

TEST_F(ProductDialogModelTest, AValueBeyondItsFieldIsRefusedAsAnOverflow)
{
    // 41 nines are about 1e41, beyond the largest float of about 3.4e38, though a double could
    // still hold them.
    const std::string huge(41, '9');
    struct Case {
        const char* name;
        // Points to the text field to overfill; it is null for the cases that use dim, and a dim
        // of -1 marks the cases that use this pointer.
        std::string ProductFields::*text;
        int dim;
    } cases[] = {
        {"weight", nullptr, 3},
        {"length", nullptr, 0},
        {"pieces", &ProductFields::pieces, -1},
        {"tray wall", &ProductFields::trayWall, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = openOnNewProduct();
        const auto before = productRecord(0);
        if (c.dim >= 0)
            model->fields().dims[static_cast<std::size_t>(c.dim)] = huge;
        else
            model->fields().*c.text = c.text == &ProductFields::pieces ? "99999999999" : huge;
        const std::size_t shown = messages().size();

        EXPECT_FALSE(model->ok());

        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_NE(messages().back().prompt.find("Overflow"), std::string::npos);
        // Comparing the whole record shows that ok() stored nothing, not even the fields that were
        // valid.
        EXPECT_EQ(productRecord(0), before);
    }
}

// The check does not stop at the first problem: both messages appear in order, and the focus ends
// on the field of the second.
TEST_F(ProductDialogModelTest, FitMessageIsFollowedByTheDimensionMessage)
{
    // One millimetre less than the box's length of 1000 in both floor directions, so turning the
    // box does not help.
    vehicle(999, 999, 2700);
    auto model = openOnNewProduct();
    model->fields().dims[1] = "0";

    EXPECT_TRUE(model->Product_Error());

    EXPECT_EQ(shownPhrases(), (std::vector<int>{4798, 3461}));
    EXPECT_EQ(model->focus(), Field::Width);
}

TEST_F(ProductDialogModelTest, FitIsTestedOnlyForTheAnalysis)
{
    // The same box, too long by 1 mm, is refused in mode 1 and accepted in mode 2.
    for (int iMode : {1, 2}) {
        SCOPED_TRACE(iMode);
        vehicle(999, 999, 400);
        auto model = openOnNewProduct(iMode);

        EXPECT_EQ(model->Product_Error(), iMode == 1);
    }
}

TEST_F(ProductDialogModelTest, CylinderWithoutUprightIsRefusedSilently)
{
    auto model = openOnNewProduct();
    model->selectType(kCylinderType);
    // A cylinder uses the last two flags, and with both off it has no way left to stand.
    model->fields().orient[3] = model->fields().orient[4] = false;

    EXPECT_TRUE(model->Product_Error());

    // The focus is the only sign of this refusal; no message goes with it.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(model->focus(), Field::Orient4);
}

TEST_F(ProductDialogModelTest, WeightZeroIsRefusedButForThePalletLoadObject)
{
    auto model = openOnNewProduct();
    model->fields().dims[3] = "0";
    EXPECT_TRUE(model->Product_Error());

    model->selectType(kPalletLoadObjectType);
    // The sizes are typed again after the type change, so the check sees known values and a weight
    // of 0.
    type(*model, "1000", "500", "400", "0");

    EXPECT_FALSE(model->Product_Error());
    model->Product_Values();
    const auto& record = productRecord(0);
    // A zero weight is not stored as zero: 0.0001 lb takes its place, and its metric twin is
    // 0.0001 x 0.453597 = 0.0000453597 kg.
    EXPECT_FLOAT_EQ(planner::EnglishSize(record).Weight, 0.0001f);
    EXPECT_FLOAT_EQ(planner::MetricSize(record).Weight, 0.0000453597f);
}

TEST_F(ProductDialogModelTest, DescriptionIsRequiredOnlyWhileShown)
{
    auto model = openOnNewProduct();
    // Blanks alone count as no description, yet they pass while descriptions are hidden.
    model->fields().description = "   ";
    EXPECT_FALSE(model->Product_Error());

    planner::programModeFlags().ShowDescriptions = true;

    EXPECT_TRUE(model->Product_Error());
    EXPECT_EQ(model->focus(), Field::Description);
}

// One store fills both unit sets: 1000 / 25.4 = 39.3701 in, 500 / 25.4 = 19.6850 in, 400 / 25.4 =
// 15.7480 in and 10 kg x 2.2046 = 22.046 lb.
TEST_F(ProductDialogModelTest, StoringInMillimetresFillsTheInchSet)
{
    auto model = openOnNewProduct();

    model->Product_Values();

    const auto inch = planner::EnglishSize(productRecord(0));
    EXPECT_NEAR(inch.Length, 39.3701, 1e-3);
    EXPECT_NEAR(inch.Width, 19.6850, 1e-3);
    EXPECT_NEAR(inch.Height, 15.7480, 1e-3);
    EXPECT_NEAR(inch.Weight, 22.046, 1e-3);
}

TEST_F(ProductDialogModelTest, StyleCodeByFamily)
{
    struct Case {
        const char* name;
        int type;
        const char* wall;
        const char* perLayer;
        const char* layers;
        const char* code;
        int16_t kind;
    };
    // The first digit follows the family: 0 for the trays, 2 for the cylinder, 3 for the layered
    // type and 4 for the pallet-load object. The tray wall enters as a percentage of the height:
    // 100 of 400 gives 025 in digits 13 to 15, and 400 of 400 gives 100.
    const Case cases[] = {
        {"TrayWallQuarter", 3, "100", "0", "0", "00001010100002500010", 2},
        {"TrayWallEqualToHeight", 3, "400", "0", "0", "00001010100010000010", 2},
        {"Cylinder", kCylinderType, "0", "0", "0", "20001010100000000010", 1},
        {"Layered", 5, "0", "12", "5", "30001200500006010010", 4},
        {"PalletLoadObject", kPalletLoadObjectType, "0", "10", "4", "40000401000604010010", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = openOnNewProduct();
        model->selectType(c.type);
        // Typed after selectType, so the height that the tray wall is measured against is 400 in
        // each case.
        type(*model, "1000", "500", "400", "10");
        model->fields().trayWall = c.wall;
        model->fields().perLayer = c.perLayer;
        model->fields().layers = c.layers;

        model->Product_Values();

        EXPECT_EQ(productRecord(0).styleCode(), c.code);
        EXPECT_EQ(productRecord(0).integer(ProductRecord::kRecordKind), c.kind);
    }
}

TEST_F(ProductDialogModelTest, LayeredWeightsReachTheModelButForTypeSix)
{
    for (int layered : {5, 6}) {
        SCOPED_TRACE(layered);
        auto model = openOnNewProduct();
        model->selectType(layered);
        // A bare outer with the product's key and weight 0 is enough here; any other weight found
        // later was written by Product_Values.
        const GkHandle outer = GkLoadNewBoxOuter(common::currentLoad());
        common::SetStringProp(outer, common::PropKey, planner::ProductKey(1));
        common::SetDoubleProp(outer, common::PropWeight, 0);
        type(*model, "1200", "1000", "1000", "500");
        model->fields().palletWeight = "25";
        model->fields().perLayer = "4";
        model->fields().layers = "3";

        model->Product_Values();

        EXPECT_DOUBLE_EQ(planner::shapeRecord(0).PalletWeightMetric, 25);
        // Type 5 passes on the typed 500 without adding the pallet's 25, while type 6 leaves the
        // outer's weight alone.
        EXPECT_DOUBLE_EQ(common::GetDoubleProp(outer, common::PropWeight), layered == 6 ? 0 : 500);
        // The next pass makes its own outer with the same key and must not find this one.
        GkLoadDeleteOuter(outer);
    }
}

// Ten typed characters are cut to eight. The SKU follows the label directly in the record, so a
// longer copy would run into it.
TEST_F(ProductDialogModelTest, LabelKeepsAllEightCharacters)
{
    auto model = openOnNewProduct();
    model->fields().label = "ABCDEFGHIJ";
    model->fields().sku = "SKU";

    model->Product_Values();
    // Reads the fields back from the record, so the checks see what was stored and not what was
    // typed.
    model->Product_Fields();

    EXPECT_EQ(model->fields().label, "ABCDEFGH");
    EXPECT_EQ(model->fields().sku, "SKU");
}

// A round trip through a file: the values are stored, saved, opened from a copy and read by a
// second model in mode 2.
TEST_F(ProductDialogModelTest, LabelSkuAndLocationComeBackInTheirPlacesFromTheSavedAnalysis)
{
    auto model = openOnNewProduct();
    model->fields().label = "LBL12345";
    model->fields().sku = "SKU-000111";
    model->fields().location = "Dock 3 bay 7";
    model->Product_Values();
    planner::SaveInputData();
    const auto saved = root() / "private/labels.NLF";
    std::filesystem::copy_file(planner::WorkingFilePath(), saved);

    // Without this stop, the checks below could pass on the records still in memory.
    ASSERT_TRUE(planner::OpenInputData(saved.string()));
    planner::CurrentProductIndex() = 0;
    ProductDialogModel again(2, 1, DialogCaller{&m_main, &m_database});
    again.load();

    EXPECT_EQ(again.fields().label, "LBL12345");
    EXPECT_EQ(again.fields().sku, "SKU-000111");
    EXPECT_EQ(again.fields().location, "Dock 3 bay 7");
}

TEST_F(ProductDialogModelTest, UnassignedLabelCharactersLeaveSkuAndLocationInPlace)
{
    boxes(1);
    // One text fills three fields side by side: 8 characters of label, 20 of SKU and then the
    // location.
    productRecord(0).setText(ProductRecord::kLabel, 50, "LBL12   SKU-000111          Dock 3 bay 7");
    // Bytes 5 to 7, the rest of the label after LBL12, become zero and not blank. Reading must end
    // the label there but still find the other two at their fixed places.
    productRecord(0).fill(ProductRecord::kLabel + 5, 3, 0);
    ProductDialogModel model(2, 1, DialogCaller{&m_main, &m_database});

    model.load();

    EXPECT_EQ(model.fields().label, "LBL12");
    EXPECT_EQ(model.fields().sku, "SKU-000111");
    EXPECT_EQ(model.fields().location, "Dock 3 bay 7");
}

TEST_F(ProductDialogModelTest, CancelAfterSteppingRestoresRecordsAndKernelFile)
{
    boxes(3);
    for (int i = 0; i < 3; ++i) {
        productRecord(i).setText(ProductRecord::kName, 12, "old");
        // The models are built before the dialog opens, so that its backup contains them.
        planner::BuildProductModel(i);
    }
    planner::CurrentProductIndex() = 0;
    const double lengthBefore = common::GetDoubleProp(outer(planner::ProductKey(1)), common::PropNominalLength);
    ProductDialogModel model(2, 1, DialogCaller{&m_main, &m_database});
    model.load();
    model.fields().name = "typed";
    model.fields().label = "L";
    ASSERT_TRUE(model.next());
    // With the first model gone from the kernel, only the backup can bring it back.
    planner::DeleteProductModel(1, false);

    model.cancel();

    // next() had already stored the typed name, so cancelling has to undo a stored product and not
    // only the one on show.
    EXPECT_EQ(planner::recordText(productRecord(0), ProductRecord::kName, 12), "old");
    EXPECT_GT(outer(planner::ProductKey(1)), 0);
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(outer(planner::ProductKey(1)), common::PropNominalLength), lengthBefore);
    EXPECT_FALSE(std::filesystem::exists(model.backupPath()));
    // load() clears this flag, as the first test shows, so true here means it was set again
    // afterwards.
    EXPECT_TRUE(m_main);
}

TEST_F(ProductDialogModelTest, UnreadableBackupKeepsTheAnalysisAndSaysSo)
{
    auto model = openOnNewProduct();
    const GkHandle file = common::inputFileHandles().KernelFile;
    // Cut to three bytes, the backup is still there but can no longer be loaded.
    std::filesystem::resize_file(model->backupPath(), 3);

    model->cancel();

    // The open kernel file must not be given up for a backup that fails; the same handle stays and
    // one message reports it.
    EXPECT_EQ(common::inputFileHandles().KernelFile, file);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ProductDialogModelTest, CancelAfterAddingReturnsToTheCountItFound)
{
    boxes(3);
    auto& records = loadrecords::loadRecords();
    // The three record arrays and the product count have to grow together, since they are used
    // with the same index.
    records.products.resize(4);
    records.rules.resize(4);
    records.shapes.resize(4);
    planner::ProductCount() = 4;
    planner::CurrentProductIndex() = 3;
    planner::InitNewProduct();
    ProductDialogModel model(1, 1, DialogCaller{&m_main, &m_database});
    model.load();
    type(model, "300", "200", "100", "5");
    // Moves the typed sizes into the record, which the model is then built from.
    model.takeShownSizes();
    planner::BuildProductModel(3);

    model.cancel();

    // Only the added fourth product goes, along with its kernel outer; the three that were there
    // stay.
    EXPECT_EQ(planner::ProductCount(), 3);
    EXPECT_EQ(outer(planner::ProductKey(4)), 0);
}

// Unlike the cancel with products before it, this one cannot lower the count to 0, so the product
// is emptied: no name, the starting colour and no outer.
TEST_F(ProductDialogModelTest, CancelOnTheFirstProductOfAnEmptyAnalysisKeepsOneEmptyProduct)
{
    auto model = openOnNewProduct();
    model->fields().name = "typed";
    model->takeShownSizes();
    planner::BuildProductModel(0);

    model->cancel();

    EXPECT_EQ(planner::ProductCount(), 1);
    EXPECT_EQ(planner::recordText(productRecord(0), ProductRecord::kName, 12), "");
    EXPECT_EQ(planner::shapeRecord(0).Colour, 0x0080FF);
    EXPECT_EQ(outer(planner::ProductKey(1)), 0);
}

TEST_F(ProductDialogModelTest, TwoHundredAndFirstProductIsRefused)
{
    auto model = openOnNewProduct();
    auto& records = loadrecords::loadRecords();
    // Fills the analysis to the limit of 200 without building models, since only the count and
    // matching arrays matter here.
    records.products.resize(200);
    records.rules.resize(200);
    records.shapes.resize(200);
    planner::ProductCount() = 200;

    EXPECT_FALSE(model->addProduct());

    EXPECT_EQ(shownPhrases(), (std::vector<int>{1990}));
    EXPECT_EQ(planner::ProductCount(), 200);
}

TEST_F(ProductDialogModelTest, AddingAnotherProductStoresAndStartsANewBackup)
{
    auto model = openOnNewProduct();
    model->fields().name = "first";

    // Stores the first product and moves on to a new second one, with a backup of its own.
    ASSERT_TRUE(model->addProduct());

    EXPECT_EQ(planner::ProductCount(), 2);
    EXPECT_EQ(planner::CurrentProductIndex(), 1);
    EXPECT_EQ(planner::recordText(productRecord(0), ProductRecord::kName, 12), "first");
    EXPECT_TRUE(m_main);
    EXPECT_TRUE(std::filesystem::exists(model->backupPath()));
    model->cancel();
    // Cancelling now undoes the second product only; the first was settled when the new backup was
    // made.
    EXPECT_EQ(planner::ProductCount(), 1);
}

TEST_F(ProductDialogModelTest, SteppingEnablesTheEndsAndWizardThreeLocksQuantity)
{
    boxes(2);
    // Set before the model is constructed, so that load() already sees the wizard type.
    planner::programModeFlags().WizardType = 3;
    ProductDialogModel model(2, 1, DialogCaller{&m_main, &m_database});
    model.load();
    EXPECT_FALSE(model.previousEnabled());
    EXPECT_TRUE(model.nextEnabled());
    // The loaded boxes have no label of their own, so one is typed before stepping stores the
    // product.
    model.fields().label = "A";

    ASSERT_TRUE(model.next());

    EXPECT_TRUE(model.previousEnabled());
    EXPECT_FALSE(model.nextEnabled());
    // The second product is the last, so only the way back is open; its quantity shows 0 and
    // cannot be edited.
    EXPECT_EQ(model.fields().quantity, "0");
    EXPECT_FALSE(model.quantityEnabled());
}

TEST_F(ProductDialogModelTest, AStoredProductIsDrawnWhenTheDialogShowsIt)
{
    for (int16_t productType : {0, 3, 5, 8}) {
        SCOPED_TRACE(productType);
        setProductCount(1);
        setProduct(0, productType, 1200, 800, 1000, 450);
        planner::CurrentProductIndex() = 0;
        ProductDialogModel model(2, 1, DialogCaller{&m_main, &m_database});
        int draws = 0;
        // Has to be connected before load(), because the drawing under test happens during that
        // call.
        model.onRedraw = [&draws] { ++draws; };

        model.load();

        // Asks for at least one drawing, so that a type which redraws more than once also passes.
        EXPECT_GE(draws, 1);
    }
}

TEST_F(ProductDialogModelTest, LayeredTypeForcesHeightOnly)
{
    auto model = openOnNewProduct();
    // Starts with all three axes allowed, so the height-only result must come from selecting type
    // 6.
    model->fields().orient = {true, true, true, false, false};

    model->selectType(6);

    EXPECT_EQ(GetOrientCode(6, model->fields().orient), 3);
    EXPECT_FALSE(stateOf(model->controls(), Control::Orient0).enabled);
}

TEST_F(ProductDialogModelTest, TrayWallStepsWithinZeroAndTheHeight)
{
    struct Row {
        const char* name;
        bool english, up;
        const char *wall, *height;
        bool changed;
        const char* wallAfter;
    };
    // A step is 5 mm or an eighth of an inch, held between 0 and the height: 3 - 5 stops at 0, 1 -
    // 0.125 gives 0.8750 and 98 + 5 stops at 100. A wall that does not move keeps its text as
    // typed, except that a blank becomes 0.0000, still reported as unchanged.
    const Row rows[] = {
        {"down from 3 mm", false, false, "3", "100", true, "0.0000"},
        {"down from 0 stays", false, false, "0", "100", false, "0"},
        {"down by an eighth inch", true, false, "1", "10", true, "0.8750"},
        {"up by 5 mm", false, true, "10", "100", true, "15.0000"},
        {"up no higher than the height", false, true, "98", "100", true, "100.0000"},
        {"up from the height does nothing", false, true, "100", "100", false, "100"},
        {"up without a height does nothing", false, true, "10", "", false, "10"},
        {"blank wall becomes zero", false, true, "", "100", false, "0.0000"},
    };
    auto model = openOnNewProduct();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One model serves all rows, so the units are switched before its texts are set.
        planner::SetProgramUnits(row.english ? 1 : 0);
        model->fields().trayWall = row.wall;
        model->fields().dims[2] = row.height;

        EXPECT_EQ(model->stepTrayWall(row.up), row.changed);

        EXPECT_EQ(model->fields().trayWall, row.wallAfter);
    }
}

TEST_F(ProductDialogModelTest, ATrayWallAboveTheHeightIsShownAndKeptAsTheHeight)
{
    auto model = openOnNewProduct();
    model->selectType(3);
    model->fields().trayWall = "450";

    // The wall of 450 exceeds the height of 400, so the wall is lowered and the height is not
    // raised. Field and record must agree on the new value.
    model->takeShownSizes();

    EXPECT_EQ(model->fields().trayWall, "400.0000");
    EXPECT_FLOAT_EQ(planner::shapeRecord(0).TrayWallMetric, 400);
    EXPECT_FLOAT_EQ(planner::MetricSize(productRecord(0)).Height, 400);
}
