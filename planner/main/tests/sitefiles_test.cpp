// The installation's own data files, opened where the main window uses them: the
// input template read by File, Read Input Data Template; the can and bottle shape
// scripts put into the bottle folder and listed and built as bottles; the
// pallet-load object file put into the pallet-loads folder as a pallet load.

#include "plannerfixture.h"

#include "planner/frmzqtab.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productmodels.h"
#include "planner/zqmdi.h"

#include "calc/shapescripts.h"

#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/text.h"

#include <QDialog>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;
using namespace planner;

// Gives the tests a loaded main window whose bottle and pallet-load folders lie in the test's own
// root. The test bodies copy no files themselves; they expect to find them in these folders once
// the setup is done.
class SiteFilesTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        auto& paths = common::pathTable();
        paths.BottleShapesFolder = (root() / "Bottles").string() + "/";
        paths.PalletLoadsFolder = (root() / "pallets").string() + "/";
        fs::create_directories(paths.BottleShapesFolder);
        fs::create_directories(paths.PalletLoadsFolder);
        // Any modal dialog is rejected at once, so no test can hang waiting for a user.
        common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
        m_frame = std::make_unique<ZQMDI>();
        // The outer frame is loaded before the window inside it. The folder paths above are
        // already set by then.
        m_frame->MDIForm_Load();
        m_frame->mainWindow().Form_Load();
    }
    void TearDown() override
    {
        // The window goes first, while the modal runner and the state of the base fixture are
        // still in place.
        m_frame.reset();
        common::setModalRunner(nullptr);
        PlannerTest::TearDown();
    }
    std::unique_ptr<ZQMDI> m_frame;
};

TEST_F(SiteFilesTest, ReadTemplateOpensTheExampleAnalysis)
{
    m_frame->mainWindow().mnuFile_Click(9);

    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(fs::exists(UserTemplateFile()));
    ASSERT_EQ(ProductCount(), 3);
    // The name is a fixed field of 12 characters, so its padding is trimmed before the comparison.
    EXPECT_EQ(platform::text::trim(productRecord(2).text(loadrecords::ProductRecord::kName, 12)), "PALLET EUR");
    // The template opens as an analysis that has no file of its own yet.
    EXPECT_TRUE(common::pathTable().LoadFilePath.empty());
}

TEST_F(SiteFilesTest, CanAndBottleScriptsAreListedAndBuiltAsBottles)
{
    // The script lists are kept by type, and the second one holds the bottles.
    const auto& bottles = calc::shapeScriptLists()[1];
    for (const auto& [file, name] : {std::pair{"Can.nsf", "Can"}, std::pair{"Bot.nsf", "Bottle"}}) {
        SCOPED_TRACE(file);
        auto script = std::find_if(bottles.begin(), bottles.end(), [&](const auto& s) { return s.FileName == file; });
        ASSERT_NE(script, bottles.end());
        EXPECT_EQ(script->Type, 2);
        EXPECT_EQ(script->Name, name);
        EXPECT_EQ(script->Sections, 3);

        const GkHandle outer = GkLoadNewConeOuter(common::currentLoad());
        calc::BuildBottleFromScript(outer, *script, 66, 66, 115);

        // Inner objects are numbered from 0, so finding number 2 but not number 3 means that
        // exactly the three sections of the script were built.
        EXPECT_GT(GkOuterGetInner(outer, 2), 0);
        EXPECT_LE(GkOuterGetInner(outer, 3), 0);
    }
}

TEST_F(SiteFilesTest, ObjectFileIsAPalletLoadWithLayers)
{
    std::string name = "UsLoad";
    // Besides the search, this call completes the name in place with its extension, and the path
    // built below needs the completed name.
    ASSERT_TRUE(ObjectFileExists(name));
    const GkHandle file = GkNewFile();
    // The file is read into a kernel file object of its own, apart from the current load. The load
    // and the pallet are looked up inside it.
    ASSERT_EQ(GkFileLoad(file, (common::pathTable().PalletLoadsFolder + name).c_str()), GK_OK);
    const GkHandle load = GkFileGetLoad(file, 0);
    const GkHandle build = GkLoadFindOuterByString(load, "nqBuild1", common::PropKey);

    ASSERT_GT(build, 0);
    EXPECT_FALSE(HasNoLayerInners(build));
    EXPECT_EQ(common::GetDoubleProp(build, common::PropWeight), 450);
    EXPECT_EQ(common::GetDoubleProp(build, common::PropHeight), 1400);
    // Releases the file object only after the last property has been read from the pallet in it.
    GkDeleteFile(file);
}
