/*
 * Drives the colour menu, a tool button and the option boxes of the results window, then reads the
 * outcome back from kernel properties. A scripted backend takes the place of the colour dialog, so
 * a test sets the answer, triggers an item and checks both the number of questions and the faces.
 * The fixture first paints the package behind diagram 101 in one known colour, which tells an
 * untouched face from a repainted one.
 */
#include "openwindowtest.h"

#include "results/facestyles.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/colours.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

#include <optional>

namespace {

using namespace results;

// Answers the colour dialog with the next answer; counts the questions.
class ScriptedColours : public common::ColourDialogBackend {
public:
    std::optional<uint32_t> chooseColour(QWidget*, uint32_t) override
    {
        // An empty answer plays the user's cancel, and it stays empty until a test sets a colour.
        ++asked;
        return answer;
    }
    std::optional<uint32_t> answer;
    int asked = 0;
};

class PackageColours : public viewertest::OpenWindowTest {
protected:
    void SetUp() override
    {
        OpenWindowTest::SetUp();
        colours = std::make_shared<ScriptedColours>();
        // The former backend comes back from this call and is kept so that TearDown can reinstall
        // it.
        previous = common::setColourDialogBackend(colours);
        diagramTable().setCell(1, DiagramTable::DiagramId, 101);
        m_window->pictureClick(1);
        package = FindDiagramOuter(101);
        common::SetAllFaceColours(package, 0x00445566);
    }
    void TearDown() override
    {
        common::setColourDialogBackend(previous);
        OpenWindowTest::TearDown();
    }
    std::shared_ptr<ScriptedColours> colours;
    std::shared_ptr<common::ColourDialogBackend> previous;
    GkHandle package = 0;
};

TEST_F(PackageColours, ChosenColourGoesOnEveryFaceAndACancelChangesNone)
{
    m_window->setViewChanged(false);
    m_window->menuItem("mnuColour", 1)->trigger();

    EXPECT_EQ(colours->asked, 1);
    EXPECT_FALSE(common::ColourDialogCancelled());
    EXPECT_EQ(common::GetLongProp(package, common::PropFaceColorA + 3), 0x00445566);
    // The view counts as changed even though the dialog gave no colour.
    EXPECT_TRUE(m_window->viewChanged());

    colours->answer = 0x00112233;
    // A style of 4 set beforehand shows that a chosen colour also puts the face style back to 0.
    common::SetWordProp(package, common::PropFaceStyle, 4);
    m_window->toolButton(6)->trigger();

    EXPECT_EQ(colours->asked, 2);
    EXPECT_EQ(common::GetWordProp(package, common::PropFaceStyle), 0);
    for (uint16_t id = 2100; id <= 2111; ++id)
        EXPECT_EQ(common::GetLongProp(package, id), 0x00112233) << id;
}

TEST_F(PackageColours, RestoringNeedsAProductColour)
{
    // With a product colour of 0 there is nothing to restore, so the faces keep the fixture's
    // colour.
    common::SetLongProp(package, common::PropColor, 0);
    m_window->setViewChanged(false);

    m_window->menuItem("mnuColour", 2)->trigger();

    EXPECT_EQ(common::GetLongProp(package, common::PropFaceColorA), 0x00445566);
    EXPECT_TRUE(m_window->viewChanged());

    common::SetLongProp(package, common::PropColor, 0x0000ff00);
    common::SetLongProp(package, PropFaceStyleA, 769);
    m_window->menuItem("mnuColour", 2)->trigger();

    EXPECT_EQ(common::GetLongProp(package, common::PropInsideFaceColorF), 0x0000ff00);
    // The value is dropped; the read is made for the kernel status it leaves behind.
    common::GetLongProp(package, PropFaceStyleA);
    EXPECT_EQ(common::LastKernelStatus(), 0);
}

TEST_F(PackageColours, OptionBoxesKeepTheirChoiceOnContainerOneAndRestyleTheProducts)
{
    const GkHandle first = FindDiagramOuter(1);
    // Control face 2 counts from one, so its style is found at PropFaceStyleA + 1.
    common::SetWordProp(package, common::PropControlFace, 2);

    m_window->checkBox("chkCF")->setChecked(true);
    m_window->colourOption(2)->setChecked(true);

    EXPECT_EQ(common::GetWordProp(first, PropShowControlFace), 1);
    // Option 2 is stored as colour mode 1, and option 1 further down as mode 0.
    EXPECT_EQ(common::GetWordProp(first, PropColorMode), 1);
    EXPECT_EQ(common::GetLongProp(package, PropFaceStyleA + 1), 769);
    EXPECT_EQ(common::GetLongProp(package, PropFaceStyleA + 7), 1);

    m_window->checkBox("chklabel")->setChecked(true);
    m_window->checkBox("chkCF")->setChecked(false);
    m_window->colourOption(1)->setChecked(true);

    EXPECT_EQ(common::GetWordProp(first, PropShowLabels), 1);
    EXPECT_EQ(common::GetWordProp(first, PropColorMode), 0);
    EXPECT_EQ(common::GetLongProp(package, PropFaceStyleA + 1), kStyleLabel);
    common::GetLongProp(package, PropFaceStyleA + 7);
    EXPECT_EQ(common::LastKernelStatus(), 0);
}

} // namespace
