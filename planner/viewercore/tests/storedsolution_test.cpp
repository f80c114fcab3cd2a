/*
 * Follows a solution through its round trip: the viewer settings are written into the kernel file,
 * the file is saved and released, then opened again and its stored view angles are taken out.
 * Refused files, an empty file choice and the settings written on closing are checked too. The
 * fixture points the settings and temp paths into a scratch folder and swaps the message box for a
 * scripted one, so no test touches real user settings or waits for a click. mvUpdateNLF has to run
 * before the save, since a file without viewer settings is refused on opening.
 */
#include "results/storedsolution.h"

#include "viewerfixture.h"

#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "testsupport/scratchfolder.h"

#include <platform/ini.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace results;

class StoredSolution : public viewertest::ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        common::pathTable().UserSettingsPath = m_folder.file("user.ini");
        common::pathTable().TempFolder = m_folder.path().string() + "/";
        common::pathTable().LoadFilePath.clear();
        // The scripted box records what is shown, which lets a test check the prompt or that there
        // was none. The previous backend is kept for TearDown to put back.
        m_box = std::make_shared<common::ScriptedMessageBox>();
        m_oldBox = common::setMessageBoxBackend(m_box);
    }
    void TearDown() override
    {
        common::setMessageBoxBackend(m_oldBox);
        common::resetPathTableGlobals();
        ViewerFixture::TearDown();
    }
    // Needs vehicle 1 to exist, because the context is made on the outer nqCargoVane1. The
    // orientation goes to the context only and not to the diagram table, so a test can see whether
    // mvUpdateNLF carries it over.
    void picture(int16_t n, int16_t view, int16_t orientation)
    {
        diagramTable().setCell(n, DiagramTable::ViewMode, view);
        const GkHandle c = common::NewDiagramContext(common::FindOuterByKey("nqCargoVane1"),
                                                     "nqContextP" + std::to_string(n), 100, 100, 0, 0);
        common::SetWordProp(c, common::PropViewOrientation, orientation);
    }
    // The load as a stored solution: saved, then the kernel file let go.
    std::string saveAndRelease(const std::string& name)
    {
        const std::string path = m_folder.file(name);
        // EXPECT and not ASSERT, because a function that returns a value cannot hold an ASSERT.
        EXPECT_EQ(GkFileSave(common::inputFileHandles().KernelFile, path.c_str()), 0);
        FreeInputKernelFile();
        return path;
    }
    std::string setting(const char* section, const char* key)
    {
        // The default "?" tells a key that was not written from one written with an empty or zero
        // value.
        return platform::ini::getString(common::pathTable().UserSettingsPath, section, key, "?");
    }

    testsupport::ScratchFolder m_folder{"storedsolution"};
    std::shared_ptr<common::ScriptedMessageBox> m_box;
    std::shared_ptr<common::MessageBoxBackend> m_oldBox;
};

TEST_F(StoredSolution, CornerViewAnglesOfPicturesOneToFourAreStoredRightAligned)
{
    addVehicle(1, 1);
    // Only view mode 1 stores its angle, two characters for each of the first four pictures:
    // picture 1 gives " 3", picture 2 in mode 4 gives "-1", picture 3 gives " 0" and picture 4 in
    // mode 9 gives "-1", together " 3-1 0-1".
    picture(1, 1, 3);
    picture(2, 4, 5);
    picture(3, 1, 0);
    picture(4, 9, 2);
    picture(5, 1, 12);
    viewerState().CurrentContainer = 1;

    mvUpdateNLF(5);

    const GkHandle settings = common::FindOuterByKey(kViewerSettingsKey);
    EXPECT_EQ(common::GetStringProp(settings, common::PropViewSettings), " 3-1 0-1");
    EXPECT_EQ(common::GetWordProp(settings, common::PropViewerMode), 1);
    EXPECT_EQ(common::GetStringProp(settings, common::PropUserTextFont + 1), " 8");
    // The 12 was set on the context alone, so finding it in the table shows that mvUpdateNLF
    // copied it there.
    EXPECT_EQ(diagramTable().cell(5, DiagramTable::ViewOrientation), 12); // the fifth: the cell only
    mvUpdateNLF(5);
    EXPECT_NE(common::FindOuterByKey(kViewerSettingsKey), settings); // made anew, one of it
}

TEST_F(StoredSolution, ReopenedSolutionGivesItsStoredAngleOnce)
{
    addVehicle(1, 2);
    addVehicle(2, 2);
    picture(1, 1, 3);
    picture(3, 1, 0);
    viewerState().CurrentContainer = 2;
    mvUpdateNLF(4);
    common::pathTable().LoadFilePath = saveAndRelease("solution.nlf");
    // Wipes the state in memory, so that the container number 2 checked below can come only from
    // the file.
    viewerState() = {};

    ASSERT_EQ(OpenStoredSolution(), -1);
    EXPECT_EQ(viewerState().OpenedFromFile, -1);
    EXPECT_EQ(viewerState().CurrentContainer, 2);
    EXPECT_EQ(viewerState().ContainerCount, 2);
    EXPECT_EQ(IsViewerSolutionFile(common::pathTable().LoadFilePath), -1);

    int16_t angle = -1;
    // Taking an angle uses it up: the first call returns -1 with angle 3 and overwrites the stored
    // " 3" with "-1", so the second returns 0 and sets the angle to 0. Picture 3 keeps its " 0".
    // Picture 5 has no field among the four and gives 0.
    EXPECT_EQ(TakeStoredViewAngle(1, angle), -1);
    EXPECT_EQ(angle, 3);
    EXPECT_EQ(TakeStoredViewAngle(1, angle), 0);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(common::GetStringProp(common::FindOuterByKey(kViewerSettingsKey), common::PropViewSettings), "-1-1 0-1");
    EXPECT_EQ(TakeStoredViewAngle(5, angle), 0);
}

TEST_F(StoredSolution, TheImageScaleOfAnInchSolutionSetsItsUnitFactor)
{
    addVehicle(1, 1);
    // Writes the viewer settings the file needs to be accepted; the number of pictures does not
    // matter here.
    mvUpdateNLF(0);
    common::SetWordProp(common::currentLoad(), common::PropUnits, 1);
    const GkHandle scale = GkLoadNewBoxOuter(common::currentLoad());
    // The scale outer is marked by its name property, not by the key the other outers carry.
    common::SetStringProp(scale, common::PropName, "nq3DiScale");
    common::SetWordProp(scale, common::PropImageScale, 2);
    common::pathTable().LoadFilePath = saveAndRelease("inch.nlf");

    ASSERT_EQ(OpenStoredSolution(), -1);

    EXPECT_EQ(common::pathTable().Units, 1);
    // The image scale 2 times 25.4 millimetres to the inch gives 50.8.
    EXPECT_DOUBLE_EQ(UnitFactor(), 50.8);
}

TEST_F(StoredSolution, AFileWithoutViewerSettingsIsRefusedAndNothingOfItStays)
{
    addVehicle(1, 1);
    // Saved without a call of mvUpdateNLF, so the file holds a load but no viewer settings.
    common::pathTable().LoadFilePath = saveAndRelease("plain.nlf");
    bool progressHidden = false;
    // The hide callback sets a flag, which proves that the progress display is taken down on the
    // refusal path as well.
    secondaryActionDisplay() = {[](const std::string&, const std::string&) {}, [&] { progressHidden = true; }};

    EXPECT_EQ(OpenStoredSolution(), 0);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, common::GetPhrase(3765));
    EXPECT_EQ(common::inputFileHandles().KernelFile, 0);
    EXPECT_EQ(common::inputFileHandles().CurrentLoad, 0);
    EXPECT_TRUE(progressHidden);
    EXPECT_EQ(setting("zqFront", "programLoaded"), "0");
    EXPECT_EQ(IsViewerSolutionFile(common::pathTable().LoadFilePath), 0);
    // The callback refers to the local progressHidden, so it must not outlive this test.
    secondaryActionDisplay() = {};
}

TEST_F(StoredSolution, NoChosenSolutionEndsQuietly)
{
    // SetUp cleared the load path and the file dialog hook returns an empty name, as when the user
    // picks nothing. That is not an error: the result is 0 without a message.
    viewerHostHooks().solutionDialogMode = [] { return int16_t{1}; };
    viewerHostHooks().solutionFileDialog = [] { return std::string(); };

    EXPECT_EQ(OpenStoredSolution(), 0);

    EXPECT_TRUE(m_box->shown().empty());
    EXPECT_EQ(setting("zqFront", "programLoaded"), "0");
    viewerHostHooks() = {};
}

TEST_F(StoredSolution, ClosingWritesTheLayoutAndEachPicturesDiagramAndView)
{
    viewerState().DiagramType = 4;
    viewerState().PictureCount = 2;
    viewerState().iPRNSEL = 10;
    viewerState().ReportStyle = 1;
    diagramTable().setCell(1, DiagramTable::DiagramId, 101);
    diagramTable().setCell(1, DiagramTable::ViewMode, 1);
    diagramTable().setCell(2, DiagramTable::DiagramId, 1);
    diagramTable().setCell(2, DiagramTable::ViewMode, 4);

    // Each picture has its own pair of keys in section ZQT, D for the diagram id and V for the
    // view mode: P1D is 101 and P2V is 4. The layout keys go to Main-Viewer.
    SaveViewerSettings({true, true});

    EXPECT_EQ(setting("Main-Viewer", "Report-Style"), "1");
    EXPECT_EQ(setting("Main-Viewer", "ZQT"), "4");
    EXPECT_EQ(setting("Main-Viewer", "ZQTPRN"), "10");
    EXPECT_EQ(setting("Main-Viewer", "Panel Label"), "-1");
    EXPECT_EQ(setting("ZQT", "P1D"), "101");
    EXPECT_EQ(setting("ZQT", "P2V"), "4");
}

TEST_F(StoredSolution, ClosingAStoredSolutionWritesTheReportStyleOnly)
{
    // With OpenedFromFile at -1 the layout belongs to the stored solution, so the user's own ZQT
    // entry must stay unwritten.
    viewerState().OpenedFromFile = -1;
    viewerState().ReportStyle = 2;

    SaveViewerSettings({});

    EXPECT_EQ(setting("Main-Viewer", "Report-Style"), "2");
    EXPECT_EQ(setting("Main-Viewer", "ZQT"), "?");
}

// Seeds of the stored-solution fuzz target, written by the writer a solution is
// saved with: two vehicles with products placed and their stored view angles,
// and an inch solution with its image scale.
TEST_F(StoredSolution, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("CV_SOLUTION_SEEDS");
    // Without the variable, or with an empty one, the test is skipped and writes no files.
    if (!folder || !*folder)
        GTEST_SKIP() << "CV_SOLUTION_SEEDS is not set";
    const std::string out = std::string(folder) + "/";
    const GkHandle first = addVehicle(1, 2);
    addVehicle(2, 2);
    const GkHandle box = addProduct(1, 1);
    const GkHandle drum = addProduct(2, 3, 600, 600, 900);
    place(first, box, 0, 0);
    place(first, box, 400, 1);
    place(first, drum, 800, 0);
    picture(1, 1, 3);
    picture(3, 1, 0);
    common::SetWordProp(common::currentLoad(), common::PropLoadType, 201);
    viewerState().CurrentContainer = 2;
    // Must come before both saves, as it puts the settings and view angles into the kernel file.
    mvUpdateNLF(4);
    EXPECT_EQ(GkFileSave(common::inputFileHandles().KernelFile, (out + "two-vehicles.nlf").c_str()), 0);

    // Goes on with the same load, so the second seed also holds the two vehicles, products and
    // angles, now with units 1 and the scale outer added.
    common::SetWordProp(common::currentLoad(), common::PropUnits, 1);
    const GkHandle scale = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(scale, common::PropName, "nq3DiScale");
    common::SetWordProp(scale, common::PropImageScale, 2);
    EXPECT_EQ(GkFileSave(common::inputFileHandles().KernelFile, (out + "inch-scaled.nlf").c_str()), 0);
}

} // namespace
