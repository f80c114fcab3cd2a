/*
 * Tests the calculation file: its path, its bytes, the way back into the records, the editor's
 * start, the weighing and the date stamps. The tests work through the shared load records, which
 * the fixture empties before and after each one. Files go below the folder that site() gives, and
 * twoProducts fills a small load whose numbers the byte and weight checks rely on.
 */
#include "common/calcfile.h"

#include "common/debugscript.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "kernelfixture.h"

#include <loadrecords/editorfile.h>
#include <platform/files.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using loadrecords::loadRecords;
using loadrecords::ProductRecord;

// The code under test finds its data through shared records and paths, not through arguments, so
// the fixture has to set both for every test.
class CalcFile : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        loadRecords() = {};
        common::appFolder() = site();
        common::pathTable().TempFolder = site() + "temp/";
        common::pathTable().ExeFolder = site() + "bin/";
        // The calculation files are written to temp and the editor is looked for in bin, so both
        // folders must exist beforehand.
        std::filesystem::create_directories(site() + "temp");
        std::filesystem::create_directories(site() + "bin");
    }
    void TearDown() override
    {
        // The records outlive the test object, so they are emptied here for whichever test runs
        // next.
        loadRecords() = {};
        GkLogSetPath(nullptr);
        KernelTest::TearDown();
    }
    // Two products of one kind each, one placed item of product 1.
    static void twoProducts()
    {
        auto& r = loadRecords();
        r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 2);
        r.input.setText(loadrecords::InputDataRecord::kLayoutTag, 4, "LBV3");
        r.products.resize(2);
        r.shapes.resize(2);
        // This code starts with 401 but is written to the file as 300, which the round trip test
        // relies on.
        r.products[0].setText(ProductRecord::kStyleCode, 20, "401000000000000000");
        r.products[1].setText(ProductRecord::kStyleCode, 20, "100010101000000001");
        // Four singles of 4 bytes each: length, width and height of 1000 mm, then a weight of 500
        // kg.
        for (std::size_t i = 0; i < 4; ++i)
            r.products[0].setSingle(ProductRecord::kMetric + 4 * i, i < 3 ? 1000.f : 500.f);
        // A value above 255, so that both of its bytes in the file are checked.
        r.shapes[1].Colour = 12345;
        r.summary.setInteger(loadrecords::LoadSummary::kItemCount, 1);
        r.placed.resize(1);
        r.placed[0].setInteger(loadrecords::PlacedItem::kProduct, 1);
        r.placed[0].setInteger(loadrecords::PlacedItem::kOrientation, 1);
        // Tenths of a millimetre, so 4500 mm from the door end.
        r.placed[0].setLong(loadrecords::PlacedItem::kX, 45000);
        r.axles.setValue(1, 1000);
        r.axles.setValue(2, 9000);
    }
};

// Each case has its own product number and outers, so a build outer made for one case cannot
// affect the next. Type 400 is run with two load types and with no build outer, which gives the
// same colour as load type 3.
TEST_F(CalcFile, EditorColoursFollowTheProductType)
{
    struct Case {
        const char* name;
        int16_t type;
        int16_t buildLoadType; // -1: no build outer
        uint32_t want;
    } cases[] = {
        {"PalletLoad", 202, -1, 15793887}, {"ImportDisplayPallet", 400, 12, 16777215},
        {"ImportLoad", 400, 3, 11788021},  {"ImportWithoutBuild", 400, -1, 11788021},
        {"PlainBox", 1, -1, 777},
    };
    int16_t n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkSetShort(newOuter("nqInputBox" + std::to_string(n)), common::PropProductType, c.type);
        if (c.buildLoadType >= 0)
            GkSetShort(newOuter("nqBuild" + std::to_string(n)), common::PropLoadType, c.buildLoadType);
        // Grown to n entries, so that the last shape is the one of product n.
        loadRecords().shapes.resize(static_cast<std::size_t>(n));
        // Only the plain box is expected to show this colour; for the other types the product type
        // must win over the shape.
        loadRecords().shapes.back().Colour = 777;

        EXPECT_EQ(common::GetProductColour(n), c.want);
        ++n;
    }
    // A number with neither an outer nor a shape gives 0.
    EXPECT_EQ(common::GetProductColour(99), 0u);
}

TEST_F(CalcFile, WrittenFileGoesBackIntoTheRecordsWithThePalletLoadCodeKept)
{
    twoProducts();
    const std::string path = common::CalcFilePath(7);
    // The number is padded to two digits, so 7 ends in c07.
    EXPECT_EQ(path, site() + "temp/edtruck.c07");

    ASSERT_TRUE(common::WriteCalcFile(path));
    const auto bytes = platform::files::readAll(path);
    ASSERT_TRUE(bytes);
    // The first four parts add up to 1773, where the product rows of 248 bytes start. A part of
    // another size would move all that follows it.
    EXPECT_EQ(bytes->size(), 32u + 328 + 1130 + 283 + 2 * 248 + 20 + 38 + 138 + 54 + 280 + 2 * 124);
    const std::size_t row2 = 1773 + 248;
    // Read at byte 20 of the first product's row.
    EXPECT_EQ(std::string(bytes->begin() + 1773 + 20, bytes->begin() + 1773 + 23), "300");
    // Low byte first: 57 + 48 x 256 = 12345.
    EXPECT_EQ((*bytes)[row2 + 16] | (*bytes)[row2 + 17] << 8, 12345);

    // A copy is needed, because reading the file overwrites the shared records.
    const loadrecords::LoadRecords before = loadRecords();
    ASSERT_TRUE(common::ReadCalcFile(path));
    // The file holds 300, so the 401 has to survive the reading by another way than the file's own
    // code.
    EXPECT_EQ(loadRecords().products[0].styleCode().substr(0, 3), "401");
    EXPECT_EQ(loadRecords().products, before.products);
    EXPECT_EQ(loadRecords().placed, before.placed);
    EXPECT_FALSE(common::ReadCalcFile(site() + "temp/none"));
}

TEST_F(CalcFile, EditorIsStartedByArgumentsAndAFailedStartIsShown)
{
    const common::EditorCommand command = common::LoadEditorCommand(1);
    EXPECT_EQ(command.program, site() + "bin/loadedit32");
    // The calculation file and the settings file travel as one argument, with a double quote
    // between the two paths.
    EXPECT_EQ(command.arguments, (std::vector<std::string>{site() + "temp/edtruck.c01\"" + site() + "zqsetup.ini"}));

    common::StartLoadEditor(1);
    // The bin folder is still empty, so the start fails and one message is shown.
    EXPECT_EQ(messages().size(), 1u);

    // A program that ends at once stands in for the editor, so the start succeeds without opening
    // anything.
    std::filesystem::create_symlink("/bin/true", site() + "bin/loadedit32");
    common::StartLoadEditor(1);
    // Still one message: the successful start added none.
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(CalcFile, WeighingPutsAxlesSectionsAndCentreIntoTheRecords)
{
    twoProducts();
    loadRecords().vehicle.setValue(14, 12000);
    loadRecords().vehicle.setValue(15, 2400);
    loadRecords().sections.setValue(1, 4000);
    loadRecords().sections.setValue(2, 8000);
    const std::string path = common::CalcFilePath(1);
    // The weighing reads the file, not the records in memory, so the vehicle and section values
    // must be set before this write.
    ASSERT_TRUE(common::WriteCalcFile(path));

    common::CalcAxleWeights(path);

    // The 1000 mm item 4500 mm from the door end of the 12000 mm load stands
    // 6500-7500 mm from the front: 500 x 6000 / 8000 on the rear axle (at 9000).
    const auto& r = loadRecords();
    EXPECT_FLOAT_EQ(r.axles.value(5), 125);
    EXPECT_FLOAT_EQ(r.axles.value(6), 375);
    // The same axle load in pounds.
    EXPECT_FLOAT_EQ(r.axles.value(23), 375 * 2.2046f);
    // The item lies from 6500 to 7500 mm, wholly between the boundaries at 4000 and 8000, so
    // section 2 carries all 500 kg.
    EXPECT_FLOAT_EQ(r.sections.value(3), 0);
    EXPECT_FLOAT_EQ(r.sections.value(4), 500);
    // Byte 88 holds the centre along the length, halfway between 6500 and 7500 mm, and byte 92 the
    // one across.
    EXPECT_FLOAT_EQ(r.summary.single(88), 7000);
    EXPECT_FLOAT_EQ(r.summary.single(92), 1900); // 2400 - 0 - 1000 + 500
    // The same centre in inches.
    EXPECT_FLOAT_EQ(r.summary.single(116), 7000 / 25.4f);

    // A file that cannot be read sets the figures to 0, so results of the earlier weighing do not
    // stay behind.
    common::CalcAxleWeights(site() + "temp/missing");
    EXPECT_FLOAT_EQ(loadRecords().axles.value(5), 0);
    EXPECT_FLOAT_EQ(loadRecords().summary.single(88), 0);
}

TEST_F(CalcFile, DatesAreStampedInTheirFormats)
{
    std::tm when{};
    // The tm structure counts years from 1900 and months from 0, so month 2 is March.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 4;
    when.tm_hour = 15;
    when.tm_min = 7;
    when.tm_sec = 9;

    common::StampCalcDates(when);

    const auto& r = loadRecords();
    // The month and the hour stand without a leading zero, while day, minute and second have two
    // digits. Hour 15 becomes 3 PM, and the 18 characters are filled with blanks to 20.
    EXPECT_EQ(r.summary.text(22, 20), "3/04/26 3:07:09 PM  ");
    // The input record takes dots where the other two dates take slashes.
    EXPECT_EQ(r.input.text(87, 10), "3.04.26   ");
    EXPECT_EQ(r.input.integer(85), 2026);
    EXPECT_EQ(r.vehicle.text(109, 10), "3/04/26   ");
}

} // namespace
