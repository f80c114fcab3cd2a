// The load-file description: its texts written back trimmed, read only in the
// viewing mode, the import's file name and the larger maximum length.

#include "products/frmlfdesc.h"

#include "plannerfixture.h"

#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "platform/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace products;

// The dialog takes no arguments: it finds its load, number and mode in the shared
// loadFileDescription record, and the import's name in ImportSource. Both have to be filled before
// a dialog is built.
class LoadFileDescriptionTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        m_build = keyed("nqBuild3");
        m_base = keyed("nqBuild3Pb");
        common::SetStringProp(m_build, common::PropCompany, "Acme");
        common::SetDoubleProp(m_build, common::PropNominalLength, 1200);
        common::SetDoubleProp(m_build, common::PropNominalWidth, 800);
        common::SetDoubleProp(m_build, common::PropOverhangLength, 20);
        common::SetDoubleProp(m_build, common::PropOverhangWidth, 10);
        // The base is shorter than the build but equally wide, so the two maximum sizes come out
        // by different routes.
        common::SetDoubleProp(m_base, common::PropNominalLength, 1000);
        common::SetDoubleProp(m_base, common::PropNominalWidth, 800);
        common::SetStringProp(m_base, common::PropName, "EURO");
        common::SetDoubleProp(m_build, common::PropVehicleEfficiency, 87.26);
        planner::ImportSource().Path = "/data/loads/Pallets/EURO Load.PLD";
        planner::ImportSource().Name = "EURO Load.PLD";
        // The 3 is the number within the keys nqBuild3 and nqBuild3Pb, by which the two objects
        // are found. The record is set anew for each test because its mode outlives a dialog.
        loadFileDescription() = {common::currentLoad(), 3, 0};
    }
    static GkHandle keyed(const char* key)
    {
        const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
        common::SetStringProp(o, common::PropKey, key);
        return o;
    }
    GkHandle m_build = 0, m_base = 0;
};

TEST_F(LoadFileDescriptionTest, ShowsTheBuildAndWritesTheTextsBackTrimmed)
{
    frmLFDesc dialog;
    EXPECT_EQ(dialog.txtcCompany->text(), "Acme");
    // The name is shown in lower case, although the import source holds it in mixed case.
    EXPECT_EQ(dialog.lblcFilename->text(), "euro load.pld");
    EXPECT_EQ(dialog.lblcMax[0]->text(), "1200.0000"); // the build's own length is the larger
    // The overhang counts on both sides: 800 + 2 x 10 = 820 is more than the build's 800. For the
    // length, 1000 + 2 x 20 = 1040 stays below 1200.
    EXPECT_EQ(dialog.lblcMax[1]->text(), "820.0000");
    EXPECT_EQ(dialog.lblcPalletName->text(), "EURO");
    EXPECT_EQ(dialog.lblcCubeEff->text(), "87.3 %");
    dialog.show();
    platform::ui::saveScreenshot(dialog, "frmLFDesc");
    // Blanks at both ends are trimmed on OK, and an emptied text is written back as empty.
    dialog.txtcCompany->setText("  Acme Ltd ");
    dialog.txtcComments->setText("");

    dialog.cmdOK->click();

    EXPECT_EQ(common::GetStringProp(m_build, common::PropCompany), "Acme Ltd");
    EXPECT_EQ(common::GetStringProp(m_build, common::PropComments), "");
}

TEST_F(LoadFileDescriptionTest, TheViewingModeStaysForTheNextCallerAndWritesNothing)
{
    // The mode is set once, for the first dialog, which is gone at the closing brace. The second
    // dialog must still find it in the shared record.
    loadFileDescription().iMode = 2;
    { frmLFDesc viewer; }
    loadFileDescription().lfNo = 3; // the product dialog sets the load and number only

    frmLFDesc dialog;
    dialog.txtcCompany->setText("Changed");
    dialog.cmdOK->click();

    EXPECT_TRUE(dialog.txtcCompany->isReadOnly());
    EXPECT_TRUE(dialog.txtcCompany->isEnabled()) << "its text stays readable";
    // OK was clicked with a changed text, yet the build keeps the company from SetUp.
    EXPECT_EQ(common::GetStringProp(m_build, common::PropCompany), "Acme");
}
