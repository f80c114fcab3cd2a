/*
 * Checks that a batch job file survives being written and read, and that a file which cannot be
 * read as written stops the batch. The fixture points the global path table at a job file and a
 * vehicle folder under the test root. Most tests then build ini sections with the put helpers,
 * damage or vary a field, call ReadNifGeneral, and look at the product records, vehicle values,
 * messages and flags it leaves behind. That state is global, so the loops restore flags and delete
 * the job file before each case. The last two tests call the text and number functions directly,
 * without a job file.
 */
#include "plannerfixture.h"

#include "planner/calculation.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/nifbatchfile.h"
#include "planner/productmodels.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace planner;
using loadrecords::ProductRecord;

class NifTest : public PlannerTest {
public:
    void SetUp() override
    {
        PlannerTest::SetUp();
        fs::create_directories(root() / "trucks");
        common::pathTable().RavoZererFolder = (root() / "trucks").string() + "/";
        // The vehicle file has to exist, because a vehicle name without a file ends the batch with
        // MissingVehicle set. The tests need no real vehicle data in it.
        std::ofstream(root() / "trucks/TRAILER.LSC") << "vehicle";
        common::pathTable().NifPath = (root() / "private/job.nif").string();
        // Starts as true so that a test can tell a refused file, which clears it, from one that
        // was read or ignored.
        common::pathTable().NifMode = true;
    }
    // Changes one key and leaves the rest of the file alone, so a later call for the same section
    // and field overrides what writeFile stored. The tests rely on this to spoil a single value in
    // a good file.
    void put(const std::string& section, int field, const std::string& value)
    {
        platform::ini::writeString(common::pathTable().NifPath, section, "Field #" + std::to_string(field), value);
    }
    // A minimal readable file: one product section per sequence given.
    void writeFile(std::vector<std::string> sequences)
    {
        // 21 marks the layout the reader accepts; a file with 20 here is passed over without a
        // message.
        put("General", 1, "21");
        // The count must agree with the sections that follow, since a count of 3 over two sections
        // refuses the file. Tests that add sections by hand set this field again.
        put("General", 9, std::to_string(sequences.size()));
        put("Truck Restrictions", 1, "TRAILER.LSC");
        for (std::size_t k = 0; k < sequences.size(); ++k)
            putProduct(static_cast<int>(k + 1), sequences[k]);
    }
    // Writes the fields whose absence or bad value refuses a file: three sizes, weight, quantity
    // and sequence. The name P1, P2 and so on is there because refusal messages quote it. The type
    // field #3 is left out, and the product is then read as type 0.
    void putProduct(int n, const std::string& sequence)
    {
        const std::string s = "Product#" + std::to_string(n);
        put(s, 1, "P" + std::to_string(n));
        put(s, 6, "100");
        put(s, 7, "100");
        put(s, 8, "100");
        put(s, 10, "5");
        put(s, 12, "4");
        put(s, 15, sequence);
    }
};

TEST_F(NifTest, WrittenFileReadsBackToTheSameAnalysis)
{
    common::pathTable().Units = 1;
    SetProgramUnits(1);
    setProductCount(3);
    const int16_t types[] = {0, 4, 6};
    for (int i = 0; i < 3; ++i) {
        // InitNewProduct takes no argument and works on the current product, so the index and the
        // type are set before it is called.
        CurrentProductIndex() = static_cast<int16_t>(i);
        shapeRecord(i).ProductType = types[i];
        InitNewProduct();
        productRecord(i).setText(ProductRecord::kName, 12, "Item " + std::to_string(i));
        // The label is made of fixed-width parts: 8 characters, then 20, then the rest, so LOC
        // starts at offset 28. The blanks inside must survive the file, which is why the check
        // below compares the full 50 characters untrimmed.
        productRecord(i).setText(ProductRecord::kLabel, 50,
                                 platform::text::padFixed("AB", 8) +
                                     platform::text::padFixed("SKU" + std::to_string(i), 20) + "LOC");
        SetInputSize(productRecord(i), {48.5f, 40.25f, 30, 12.75f});
        productRecord(i).setInteger(ProductRecord::kQuantity, static_cast<int16_t>(7 + i));
        productRecord(i).setInteger(ProductRecord::kControlFace, i == 2 ? 6 : static_cast<int16_t>(i));
        // 3 is also what an unknown orientation in the file turns into, so products 0 and 2 alone
        // could not reveal a lost value. Product 1 with 7 does.
        productRecord(i).setInteger(ProductRecord::kOrientCode, static_cast<int16_t>(i == 1 ? 7 : 3));
    }
    shapeRecord(2).LayersPerLoad = 4;
    shapeRecord(2).ProductsPerLayer = 9;
    problemTexts().Name = "Round trip";
    problemTexts().Code = "RT";
    problemTexts().Date = "01/02/2026";
    programModeFlags().WizardType = 2;
    loadrecords::loadRecords().input.setWizardOptions("111230115010");
    currentFileNames().VehicleFile = "TRAILER.LSC";
    auto& vehicle = loadrecords::loadRecords().vehicle;
    vehicle.setValue(30, 44000.5f);
    vehicle.setValue(29, 102.5f);
    // With a comma as the regional sign, fractions such as 44000.5 and 48.5 show that the export
    // and the import agree on how a number is written.
    common::regionalSymbols().DecimalSign = ",";
    Export_Nif();
    // A copy, not a reference, because the next lines wipe the live records it is compared with.
    const auto before = loadrecords::loadRecords();
    resetInputGlobals();
    // Units was 1 at export; setting it to 0 proves that the 1 checked later comes from the file.
    common::pathTable().Units = 0;
    // Assigns into the existing record, so the vehicle reference taken above stays valid and sees
    // the values that are read.
    loadrecords::loadRecords().vehicle = {};

    ReadNifGeneral(nullptr);

    ASSERT_EQ(ProductCount(), 3);
    EXPECT_EQ(common::pathTable().Units, 1);
    EXPECT_EQ(platform::text::trim(problemTexts().Name), "Round trip");
    EXPECT_EQ(platform::text::trim(problemTexts().Date), "01/02/2026");
    EXPECT_EQ(programModeFlags().WizardType, 2);
    EXPECT_EQ(loadrecords::loadRecords().input.wizardOptions(), "111230115010");
    EXPECT_EQ(currentFileNames().VehicleFile, "TRAILER.LSC");
    EXPECT_EQ(vehicle.value(30), 44000.5f); // maximum load, both copies
    EXPECT_EQ(vehicle.value(33), 44000.5f);
    EXPECT_EQ(vehicle.value(29), 102.5f); // maximum load height, the first copy only
    EXPECT_EQ(vehicle.value(36), 0.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& was = before.products[static_cast<std::size_t>(i)];
        const auto& now = productRecord(i);
        EXPECT_EQ(now.text(ProductRecord::kName, 12), was.text(ProductRecord::kName, 12));
        EXPECT_EQ(now.text(ProductRecord::kLabel, 50), was.text(ProductRecord::kLabel, 50));
        EXPECT_EQ(EnglishSize(now).Length, 48.5f);
        EXPECT_EQ(EnglishSize(now).Weight, 12.75f);
        // The file is in the units of mode 1, and reading fills the metric size too: 48.5 * 25.4 =
        // 1231.9. The product is worked out in double and then narrowed, as exact float equality
        // requires.
        EXPECT_EQ(MetricSize(now).Length, static_cast<float>(48.5f * 25.4));
        for (std::size_t at : {ProductRecord::kQuantity, ProductRecord::kControlFace, ProductRecord::kOrientCode,
                               ProductRecord::kSequence, ProductRecord::kStackRestriction})
            EXPECT_EQ(now.integer(at), was.integer(at)) << at;
        EXPECT_EQ(shapeRecord(i).ProductType, before.shapes[static_cast<std::size_t>(i)].ProductType);
    }
    EXPECT_EQ(shapeRecord(2).LayersPerLoad, 4);
    // The style code is rebuilt from type 6, 9 products per layer and 4 layers, so it matches only
    // if the three values came back.
    EXPECT_EQ(productRecord(2).styleCode(), LayeredStyleCode(6, 9, 4));
    EXPECT_GT(outer("nqInputBox3"), 0);
}

TEST_F(NifTest, FieldEdgeCases)
{
    struct Case {
        const char* name;
        int field;
        const char* value;
        std::size_t at;
        int16_t expected;
    };
    // The file's codes differ from the record's: orientation 1 becomes 4 and control face 5
    // becomes 6. An orientation outside the table falls back to 3 and an empty control face to -1,
    // without refusing the file. A quantity of 2.5 rounds to the even 2, where rounding half up
    // would give 3.
    const Case cases[] = {
        {"orientation outside the table", 16, "7", ProductRecord::kOrientCode, 3},
        {"orientation 1", 16, "1", ProductRecord::kOrientCode, 4},
        {"control face 5 is C", 14, "5", ProductRecord::kControlFace, 6},
        {"control face missing is none", 14, "", ProductRecord::kControlFace, -1},
        {"quantity with a comma sign", 12, "12,0", ProductRecord::kQuantity, 12},
        {"quantity half to even", 12, "2.5", ProductRecord::kQuantity, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(common::pathTable().NifPath);
        common::pathTable().NifMode = true;
        writeFile({"1"});
        put("Product#1", c.field, c.value);

        ReadNifGeneral(nullptr);

        EXPECT_EQ(productRecord(0).integer(c.at), c.expected);
    }
}

// An order is calculated as written or not at all: a field that cannot be read
// as written refuses the whole file with one message naming the product (its
// row and name), the field, its value and what was expected, and the batch
// ends (nothing is calculated, so no result is written).
TEST_F(NifTest, ADamagedBatchFileIsRefusedNamingProductFieldAndValue)
{
    struct Case {
        const char* name;
        // Runs after writeFile has made a good two-product file, and gets the test itself because
        // put is a member of the fixture.
        std::function<void(NifTest&)> damage;
        const char* says;
    };
    const auto field = [](int product, int n, const char* value) {
        // Captures by copy, since the returned function runs long after this call has ended. The
        // value pointer stays good because the callers pass string literals.
        return [=](NifTest& t) { t.put("Product#" + std::to_string(product), n, value); };
    };
    const Case cases[] = {
        {"count above the sections", [](NifTest& t) { t.put("General", 9, "3"); },
         "product 3 (row 3): the section [Product#3] is missing or empty, but [General] Field #9 gives 3 products"},
        {"count negative", [](NifTest& t) { t.put("General", 9, "-2"); },
         "[General]: Field #9 (number of products) is \"-2\"; expected a whole number from 0 to 32767"},
        {"sequence 0", field(2, 15, "0"),
         "product 2 \"P2\" (row 2): Field #15 (loading sequence) is \"0\"; expected a whole number from 1 to 99"},
        {"sequence missing", field(2, 15, ""), "Field #15 (loading sequence) is missing"},
        {"length 1e30", field(2, 6, "1e30"),
         "product 2 \"P2\" (row 2): Field #6 (length) is \"1e30\"; expected a number above 0 and at most 1000000 mm"},
        {"length of 31 digits", field(1, 6, "1000000000000000000000000000000"), "Field #6 (length) is"},
        {"width 0", field(1, 7, "0"), "Field #7 (width) is \"0\""},
        {"height negative", field(1, 8, "-100"), "Field #8 (height) is \"-100\""},
        {"length NaN", field(1, 6, "NaN"), "Field #6 (length) is \"NaN\""},
        {"weight 1e20", field(1, 10, "100000000000000000000"),
         "Field #10 (weight) is \"100000000000000000000\"; expected a number from 0 to 1000000 kg"},
        {"weight negative", field(1, 10, "-5"), "Field #10 (weight) is \"-5\""},
        {"quantity -5", field(2, 12, "-5"),
         "product 2 \"P2\" (row 2): Field #12 (quantity) is \"-5\"; expected a whole number from 1 to 32000"},
        {"quantity 0", field(2, 12, "0"), "Field #12 (quantity) is \"0\""},
        {"quantity 1e11", field(2, 12, "99999999999"), "Field #12 (quantity) is \"99999999999\""},
        {"maximum load not a number", [](NifTest& t) { t.put("Truck Restrictions", 2, "heavy"); },
         "[Truck Restrictions]: Field #2 (maximum load weight) is \"heavy\""},
        {"truncated in a product", [](NifTest&) {
             const std::string path = common::pathTable().NifPath;
             std::string text = platform::files::readText(path).value();
             // Cuts just before the quantity of product 2. The search starts at that section's
             // heading, as product 1 has a Field #12 of its own.
             text.resize(text.find("Field #12", text.find("[Product#2]")));
             // A failed ASSERT leaves only this lambda, not the test; the checks after the read
             // then report the case.
             ASSERT_TRUE(platform::files::writeAtomic(path, text));
         }, "product 2 \"P2\" (row 2): Field #12 (quantity) is missing"},
        {"NUL in a section name", [](NifTest&) {
             const std::string path = common::pathTable().NifPath;
             std::string text = platform::files::readText(path).value();
             // The length 12 must be given, because a string built from the bare literal would end
             // at the NUL. The heading no longer matches, so the reader finds no product 2 even
             // though its fields are still there.
             text.replace(text.find("[Product#2]"), 11, std::string("[Produ\0ct#2]", 12));
             ASSERT_TRUE(platform::files::writeAtomic(path, text));
         }, "the section [Product#2] is missing or empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetInputGlobals();
        // put edits keys in place, so without the removal the damage of one case would carry over
        // into the next.
        fs::remove(common::pathTable().NifPath);
        common::pathTable().NifMode = true;
        programModeFlags().BatchRefused = false;
        // Messages pile up over the loop, so the check is that exactly one was added, not that one
        // exists.
        const std::size_t before = messages().size();
        writeFile({"1", "2"});
        c.damage(*this);

        ReadNifGeneral(nullptr);

        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_THAT(messages().back().prompt, ::testing::HasSubstr("Batch file job.nif, "));
        EXPECT_THAT(messages().back().prompt, ::testing::HasSubstr(c.says));
        EXPECT_EQ(messages().back().icon, common::MB_ICONCRITICAL);
        EXPECT_FALSE(common::pathTable().NifMode);
        EXPECT_TRUE(programModeFlags().BatchRefused);
        // No model is made even for product 1, which is sound in many of these cases: one bad
        // product holds back the whole order.
        EXPECT_EQ(outer("nqInputBox1"), 0);
    }
}

TEST_F(NifTest, TheSoundFileAndFieldsTheTypeDoesNotUseAreRead)
{
    // 99 is the highest sequence allowed, so this also tests the upper end of the range.
    writeFile({"1", "99"});
    // Text in a numeric field refuses the file only where the product's type uses that field; here
    // neither product does.
    put("Product#1", 9, "not read for a box");
    put("Product#2", 24, "not read for type code 0");
    auto& vehicle = loadrecords::loadRecords().vehicle;
    vehicle.setValue(10, 30000);
    vehicle.setValue(9, 2500);

    ReadNifGeneral(nullptr);

    // The maximum load and height the file leaves out stay the vehicle's own.
    EXPECT_EQ(vehicle.value(10), 30000.0f);
    EXPECT_EQ(vehicle.value(9), 2500.0f);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(common::pathTable().NifMode);
    ASSERT_EQ(ProductCount(), 2);
    EXPECT_EQ(productRecord(1).integer(ProductRecord::kSequence), 99);
    EXPECT_GT(outer("nqInputBox2"), 0);
}

TEST_F(NifTest, CountAbove200ReadsTwoHundredSections)
{
    writeFile({"1"});
    put("General", 9, "250");
    // Together with writeFile this makes 201 sections, so the reader stops at 200 because of its
    // limit and not for want of a section. Sections 202 to 250 are missing without a refusal,
    // which shows that the count is capped before sections are looked for.
    for (int n = 2; n <= 201; ++n)
        putProduct(n, "1");

    ReadNifGeneral(nullptr);

    EXPECT_EQ(ProductCount(), 200);
}

TEST_F(NifTest, FileOfAnotherLayoutIsIgnored)
{
    writeFile({"1"});
    put("General", 1, "20");
    ProductCount() = 1;

    ReadNifGeneral(nullptr);

    EXPECT_EQ(outer("nqInputBox1"), 0);
    // An ignored file leaves batch mode on, unlike a refused one.
    EXPECT_TRUE(common::pathTable().NifMode);
}

TEST_F(NifTest, VehicleAndPalletNamesMustBePlainNames)
{
    // This file really exists one level above the vehicle folder, so the first name below is
    // turned down for its path and not because nothing is there.
    std::ofstream(root() / "outside.LSC") << "vehicle";
    for (const char* name : {"../outside.LSC", "/etc/passwd", "sub/TRAILER.LSC", "MISSING.LSC"}) {
        SCOPED_TRACE(name);
        fs::remove(common::pathTable().NifPath);
        // The previous case ended the batch and cleared this flag, so it is set again for each
        // name.
        common::pathTable().NifMode = true;
        programModeFlags().MissingVehicle = false;
        writeFile({"1"});
        put("Truck Restrictions", 1, name);

        ReadNifGeneral(nullptr);

        EXPECT_TRUE(currentFileNames().VehicleFile.empty());
        EXPECT_TRUE(programModeFlags().MissingVehicle);
        EXPECT_FALSE(common::pathTable().NifMode);
    }

    std::ofstream(root() / "outside.ZQP") << "x";
    fs::remove(common::pathTable().NifPath);
    common::pathTable().NifMode = true;
    writeFile({"1"});
    put("Product#1", 3, "12");
    put("Product#1", 22, "../outside.ZQP");
    ReadNifGeneral(nullptr);
    // A pallet name with a path does not end the batch as a vehicle name does. The product drops
    // from type 12 to type 0 and still gets a model.
    EXPECT_EQ(shapeRecord(0).ProductType, 0);
    EXPECT_GT(outer("nqInputBox1"), 0);
}

TEST_F(NifTest, VehicleFileNamedInAnotherCaseIsFound)
{
    writeFile({"1"});
    put("Truck Restrictions", 1, "trailer.lsc");

    ReadNifGeneral(nullptr);

    EXPECT_FALSE(programModeFlags().MissingVehicle);
    EXPECT_TRUE(common::pathTable().NifMode);
    // The lookup ignores case, but the name is kept as the job file spells it and not as it stands
    // on disk.
    EXPECT_EQ(currentFileNames().VehicleFile, "trailer.lsc");
}

TEST_F(NifTest, APalletLoadsModelTakesItsDescription)
{
    setProductCount(1);
    setProduct(0, 9, 1200, 800, 1000, 300);
    shapeRecord(0).ProductType = 9;
    productRecord(0).setText(ProductRecord::kDescription, 25, "Mixed pallet, 40 cases");
    // SetProductString puts the description on an existing model, so the model has to be built
    // first.
    BuildBoxProduct(0); // a model to describe
    CurrentProductIndex() = 0;

    SetProductString();

    EXPECT_EQ(platform::text::trim(common::GetStringProp(outer("nqInputBox1"), common::PropProductDescription)),
              "Mixed pallet, 40 cases");
    EXPECT_EQ(productRecord(0).integer(ProductRecord::kRecordKind), 5);
}

TEST_F(NifTest, NumbersAreWrittenWithAPointWhateverTheRegionalSign)
{
    common::regionalSymbols().DecimalSign = ",";
    EXPECT_EQ(NifNumberText(1219.2f), "1219.2");
    // The shortest text that stands for the float is written, not the digits of its double value,
    // 0.100000001 and so on.
    EXPECT_EQ(NifNumberText(0.1f), "0.1");
    EXPECT_EQ(NifNumber("48"), 48);
    EXPECT_EQ(NifNumber("1,5"), 1.5);
    // Reading stops at the second sign, so there is no thousands separator: the result is 1.234
    // and not 1234.5.
    EXPECT_EQ(NifNumber("1.234,5"), 1.234);
    // Text without a number gives 0 here, so a 0 from this function does not tell bad text from a
    // real zero. The batch reader does tell them apart, as it refuses a maximum load of "heavy".
    EXPECT_EQ(NifNumber("abc"), 0);
}
