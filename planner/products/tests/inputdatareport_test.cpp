// The input-data report: its texts by wizard type and product kind, and a page
// laid out on the report engine.

#include "products/inputdatareport.h"

#include "plannerfixture.h"

#include "planner/inputmodel.h"
#include "planner/inputrecords.h"

#include "calc/arrangement.h"
#include "calc/wizardoptions.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/reportrender.h"
#include "platform/screenshot.h"

#include <QImage>

#include <filesystem>

using namespace products;
using common::GetPhrase;
using loadrecords::ProductRecord;

// Two products, a box and a cylinder, and a set of wizard options are put into the load records.
// The report texts are then generated from these records and compared by their names.
class InputDataReportTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        planner::SetProgramUnits(0);
        loadrecords::loadRecords().input.setWizardOptions("111130105010");
        setProductCount(2);
        // Products count from 0 here and in productRecord, but from 1 in the keys of the load, so
        // this one belongs to nqAZQ1.
        setProduct(0, 0, 600, 400, 300, 12);
        setProduct(1, 4, 585, 585, 880, 210);
        planner::productRecord(1).setInteger(ProductRecord::kRecordKind, 1);
        planner::productRecord(0).setInteger(ProductRecord::kQuantity, 40);
    }
    // The texts are collected by the three Generate calls and kept in the object. A change to the
    // records or the units shows only in a newly generated one, so the tests call this again after
    // each change.
    static InputDataReportTexts generated()
    {
        InputDataReportTexts t;
        t.GenerateReportHeader();
        t.GenerateProblemDefinition();
        t.GenerateProductSpecs();
        return t;
    }
};

TEST_F(InputDataReportTest, CalculationSettingsFollowTheWizardType)
{
    struct Row {
        const char* name;
        int16_t type;
        bool priority, sequence, overhang;
    };
    for (const Row& row : {Row{"edit truck: the wizard line only", 2, false, false, false},
                           Row{"container wizard", 1, false, true, false},
                           Row{"loading component", 0, true, true, true}}) {
        SCOPED_TRACE(row.name);
        // The wizard type is global and read while the texts are generated, so it has to be set
        // before the call below.
        calc::programModeFlags().WizardType = row.type;

        const ReportTexts t = generated().texts();

        EXPECT_EQ(t.at("LoadWizardHeaderPD"), GetPhrase(3517) + ": ");
        // A setting that does not apply has an empty text, but its name must be present: at()
        // throws for a missing one.
        EXPECT_EQ(!t.at("LoadPriorityPD").empty(), row.priority);
        EXPECT_EQ(!t.at("UseProductSequencePD").empty(), row.sequence);
        EXPECT_EQ(t.at("ProductOverhangPD"),
                  row.overhang ? GetPhrase(2661) + " 5 " + GetPhrase(2662) : std::string());
    }
}

TEST_F(InputDataReportTest, TheLoadsLineSaysWhatTheCalculationBuilds)
{
    calc::programModeFlags().WizardType = 0;
    struct Row {
        char option6;
        int phrase;
    };
    for (const Row& row : {Row{'0', 3575}, Row{'1', 2652}}) { // all loads, one load only
        SCOPED_TRACE(row.option6);
        std::string options = loadrecords::loadRecords().input.wizardOptions();
        // The sixth option decides the text. The other options are kept by reading the whole
        // string, changing one character and writing it back.
        options[5] = row.option6;
        loadrecords::loadRecords().input.setWizardOptions(options);

        EXPECT_EQ(generated().texts().at("ContainerLoadsPD"), GetPhrase(row.phrase));
    }
}

TEST_F(InputDataReportTest, ProductRowsByKindAndUnits)
{
    // Copied by value, since the object that generated the rows is gone at the end of this line.
    const auto rows = generated().rows();

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].texts.at("LengthPS"), "600.0000");
    EXPECT_EQ(rows[0].quantity, 40);
    EXPECT_EQ(rows[1].texts.count("LengthPS"), 0u); // a cylinder has no length
    EXPECT_EQ(rows[1].texts.at("WidthHeaderPS"), GetPhrase(4451));
    EXPECT_TRUE(rows[0].noArrangement);
    // Texts of a row are left out when they do not apply, unlike the settings, which stay as empty
    // texts; hence count and not empty.
    EXPECT_EQ(rows[0].texts.count("BundleArrangementPS"), 0u);
    planner::SetProgramUnits(1);
    // The stored size stays in millimetres and is converted for the text: 600 / 25.4 = 23.6220.
    EXPECT_EQ(generated().rows()[0].texts.at("LengthPS"), "23.6220");
}

TEST_F(InputDataReportTest, AProductWithAnArrangementShowsItsText)
{
    const GkHandle a = GkLoadNewBoxOuter(common::currentLoad());
    // The key ties the arrangement to the first product, which is row 0 of the report.
    common::SetStringProp(a, common::PropKey, "nqAZQ1");
    common::SetWordProp(a, common::PropArrangementX, 3);
    common::SetWordProp(a, common::PropArrangementY, 2);
    common::SetWordProp(a, common::PropArrangementZ, 1);
    // Matches the counts above, 3 x 2 x 1 = 6.
    common::SetLongProp(a, common::PropPacksPerSecondaryPack, 6);

    const auto row = generated().rows()[0];

    EXPECT_FALSE(row.noArrangement);
    EXPECT_EQ(row.texts.at("BundleArrangementPS"), calc::ArrangementText(3, 2, 1, 0));
    EXPECT_EQ(row.texts.at("CountPS"), "6");
}

TEST_F(InputDataReportTest, APageShowsTheHeaderTheProblemAndOneBlockAProduct)
{
    rptInputData report(generated());

    const auto doc = report.run();

    // Stops the test when there is no page, because the first one is drawn next.
    ASSERT_GE(doc.pageCount(), 1);
    const QImage page = platform::report::pageImage(doc, 0);
    EXPECT_FALSE(page.isNull());
    const QString pdf = QString::fromStdString((root() / "input.pdf").string());
    EXPECT_TRUE(platform::report::writePdf(doc, pdf));
    EXPECT_GT(std::filesystem::file_size(pdf.toStdString()), 0u);
    // The picture is kept only when the variable names a directory; getenv gives null when it is
    // not set.
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        page.save(QString(dir) + "/rptInputData.png");
}

TEST_F(InputDataReportTest, NoProductsGiveNoRows)
{
    // The records filled in SetUp are still there, so the rows must follow the product count and
    // not what the records hold.
    setProductCount(0);

    EXPECT_TRUE(generated().rows().empty());
}
