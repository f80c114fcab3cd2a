// The arrangement wizard driven in code: a new arrangement, the upright and turn
// options, counts and the caliper default, a stored arrangement from the
// database kept, a lost one cleared, and closing's working copy.

#include "products/frmarrangewiz.h"

#include "plannerfixture.h"

#include "planner/inputrecords.h"

#include "calc/shapescripts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>

using namespace products;
using calc::nqArrangeWizZQ;

// Each test opens the wizard on product 1, a box entered in SetUp, and drives it through its
// widgets or by calling its handlers. Results are read in two places: the summary grid shown to
// the user and the arrangement object that the wizard keeps in the current load.
class ArrangementWizardTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        planner::SetProgramUnits(0);
        // The regional symbols are state shared by the whole process, so they are copied here and
        // put back in TearDown. The point is set because the tests compare formatted numbers.
        m_regional = common::regionalSymbols();
        common::regionalSymbols().DecimalSign = ".";
        calc::LoadPrimaryPackTypes();
        // The product's own box has to be in the load before the wizard opens. Its key ends in the
        // same 1 that goes to setProduct below and that ends the arrangement's key, nqAZQ1.
        const GkHandle c = GkLoadNewBoxOuter(common::currentLoad());
        common::SetStringProp(c, common::PropKey, "nqInputBox1");
        // The same three sizes twice, 200 x 100 x 100, written to six property numbers that follow
        // one another from PropLength.
        const double size[6] = {200, 100, 100, 200, 100, 100};
        for (int i = 0; i < 6; ++i)
            common::SetDoubleProp(c, static_cast<uint16_t>(common::PropLength + i), size[i]);
        m_model.setProduct(1);
    }
    void TearDown() override
    {
        common::regionalSymbols() = m_regional;
        PlannerTest::TearDown();
    }
    // The wizard is shown, not only built, because isVisible answers false for the widgets of a
    // window that is not shown, and the tests on hidden widgets would then prove nothing.
    std::unique_ptr<frmArrangeWIZ> open()
    {
        auto wizard = std::make_unique<frmArrangeWIZ>(m_model);
        wizard->show();
        return wizard;
    }
    static std::string summary(frmArrangeWIZ& w, int column)
    {
        return w.MhgDIR->item(0, column)->text().toStdString();
    }
    // Looked up by key at each call, so a test sees the present arrangement even when the wizard
    // has put a new object in place of a stored one.
    GkHandle arrangement() const { return common::FindOuterByKey("nqAZQ1"); }

    nqArrangeWizZQ m_model;
    common::RegionalSymbols m_regional;
};

TEST_F(ArrangementWizardTest, ANewArrangementIsTwoByTwoByTwoBoxesWithoutDividers)
{
    auto wizard = open();

    EXPECT_EQ(wizard->packTypeIndex(), 0);
    EXPECT_EQ(wizard->orientationCode(), 0);
    EXPECT_FALSE(wizard->MhgKaliDiv->isVisible());
    const std::string l = common::GetPhrase(5196), w = common::GetPhrase(5197), h = common::GetPhrase(5198);
    EXPECT_EQ(summary(*wizard, 0), "1");
    // The three counts, each with its unit phrase behind it; the next column is their product, 2 x
    // 2 x 2 = 8.
    EXPECT_EQ(summary(*wizard, 1), "2" + l + " x 2" + w + " x 2" + h);
    EXPECT_EQ(summary(*wizard, 2), "8");
    EXPECT_EQ(summary(*wizard, 3), calc::PrimaryPackTypeList()[0].FileName);
    EXPECT_EQ(GkOuterGetNumInners(arrangement()), 8);
    EXPECT_EQ(common::GetWordProp(arrangement(), common::PropArrangementX), 2);
    platform::ui::saveScreenshot(*wizard, "frmArrangeWIZ-new");
}

TEST_F(ArrangementWizardTest, AGrownWizardDrawsThePackAgainAtThePicturesNewSize)
{
    auto wizard = open();
    const QSize design = wizard->size();
    const QRect picture = wizard->PicBD->geometry();
    const QRect grid = wizard->MhgDIR->geometry();
    // Checked before the resize, so that the same comparison afterwards shows the pack was drawn
    // again and not left at its old size.
    ASSERT_EQ(wizard->PicBD->pixmap().size(), picture.size());

    wizard->resize(design + QSize(300, 240));

    EXPECT_EQ(wizard->minimumSize(), design);
    // The picture takes the whole growth, 300 across and 240 down. The grid below it keeps its
    // height, moves down by 240 and widens by 300.
    EXPECT_EQ(wizard->PicBD->geometry(), picture.adjusted(0, 0, 300, 240));
    EXPECT_EQ(wizard->MhgDIR->geometry(), grid.adjusted(0, 240, 300, 240));
    EXPECT_EQ(wizard->PicBD->pixmap().size(), wizard->PicBD->size());
    EXPECT_EQ(GkOuterGetNumInners(arrangement()), 8); // the arrangement is untouched
    platform::ui::saveScreenshot(*wizard, "frmArrangeWIZ-grown");
}

TEST_F(ArrangementWizardTest, TheConeWhileTheWidthStandsUprightTurnsToCodeSixteen)
{
    auto wizard = open();
    // Choosing the upright option first matters: pack type 1 has to replace a code of 12 that is
    // already set, and move the choice from option 1, which it hides, to option 0.
    wizard->opt3Dv[1]->click();
    ASSERT_EQ(wizard->orientationCode(), 12);

    wizard->packTypeChosen(1);

    EXPECT_EQ(wizard->orientationCode(), 16);
    EXPECT_FALSE(wizard->opt3Dv[1]->isVisible());
    EXPECT_TRUE(wizard->opt3Dv[0]->isChecked());
}

TEST_F(ArrangementWizardTest, AnEmptiedCountBecomesOne)
{
    auto wizard = open();
    wizard->txtcDimN[0]->setText("");

    wizard->countChanged(0);

    EXPECT_EQ(wizard->txtcDimN[0]->text(), "1");
    // 1 x 2 x 2 = 4 packs; the other two counts keep their default of 2.
    EXPECT_EQ(GkOuterGetNumInners(arrangement()), 4);
}

TEST_F(ArrangementWizardTest, ACountBeyondWhatACaseHoldsIsCutWithABeep)
{
    auto wizard = open();
    wizard->txtcDimN[0]->setText("99999");

    wizard->countChanged(0);

    // With the other counts at 2, 2499 gives 9996 packs, while 2500 would already give 10000.
    EXPECT_EQ(wizard->txtcDimN[0]->text(), "2499");
    EXPECT_EQ(GkOuterGetNumInners(arrangement()), 2499 * 2 * 2);
    EXPECT_EQ(summary(*wizard, 2), "9996");
}

TEST_F(ArrangementWizardTest, AnEmptyCaliperTakesOnePercentOfTheSmallerPackSide)
{
    struct Row {
        const char* name;
        const char* units;
        const char* want;
    };
    for (const Row& row : {Row{"metric", "M", "1.00"}, Row{"English", "E", "0.04"}}) {
        SCOPED_TRACE(row.name);
        // Only the units letter differs between the rounds, the sizes stay the same. One percent
        // of 100 mm is 1 mm, shown as 1.00, or 1 / 25.4 = 0.039 inch, shown as 0.04.
        loadrecords::loadRecords().input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, row.units);
        // Each round has to begin with a new arrangement, not with the counts and dividers that
        // the round before left in the load.
        calc::ClearProductArrangement(1);
        auto wizard = open();
        // The length count stays at 2, so the 200 x 100 box gives packs of 200 / 2 by 100 / 1.
        wizard->txtcDimN[1]->setText("1"); // packs of 100 x 100 mm
        wizard->countChanged(1);
        wizard->MhgDivider->setCurrentIndex(2);
        wizard->dividerTypeChosen(2);
        wizard->MhgKaliDiv->setEditText("");

        wizard->caliperLeft();

        EXPECT_EQ(wizard->MhgKaliDiv->currentText().toStdString(), row.want);
    }
}

TEST_F(ArrangementWizardTest, ACaliperTypedWithARegionalCommaKeepsItsDecimals)
{
    // Set before the wizard opens, so that its texts and the typed caliper use the same sign;
    // TearDown puts the old one back.
    common::regionalSymbols().DecimalSign = ",";
    auto wizard = open();
    wizard->MhgDivider->setCurrentIndex(2);
    wizard->dividerTypeChosen(2);
    wizard->MhgKaliDiv->setEditText("2,5");

    wizard->caliperLeft();

    EXPECT_DOUBLE_EQ(common::GetDoubleProp(arrangement(), common::PropDividerCaliper), 2.5);
    platform::ui::saveScreenshot(*wizard, "frmArrangeWIZ-dividers");
}

TEST_F(ArrangementWizardTest, AStoredPackTypeBeyondTheListIsClearedWithTwoBeeps)
{
    const GkHandle stored = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(stored, common::PropKey, "nqAZQ1");
    // Number and name both point to a pack type that is not in the list, and the count of 3
    // differs from the default of 2, which tells the stored arrangement from a new one.
    common::SetWordProp(stored, common::PropPackType, 52);
    common::SetStringProp(stored, common::PropArrangeName, "GONE.NSF");
    common::SetWordProp(stored, common::PropArrangementX, 3);

    auto wizard = open();

    EXPECT_EQ(wizard->packTypeIndex(), 0);
    EXPECT_EQ(common::GetWordProp(arrangement(), common::PropArrangementX), 2);
    // A different handle shows that the stored object was replaced and not just reset to the
    // default counts.
    EXPECT_NE(arrangement(), stored);
}

TEST_F(ArrangementWizardTest, ClosingSavesTheWorkingCopy)
{
    auto wizard = open();

    wizard->CmdOK->click();

    EXPECT_TRUE(std::filesystem::exists(frmArrangeWIZ::workingCopyPath()));
    // A result of 0 means that no context with this key is left in the load once the wizard has
    // closed.
    EXPECT_EQ(GkLoadFindContextByString(common::currentLoad(), "nqContextCA", common::PropKey), 0);
}
