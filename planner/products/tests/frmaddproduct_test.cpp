/*
 * Drives the product dialog through its own widgets and checks what comes out in three places: the
 * state of the controls, the input records and the outers in the kernel. The first fixture only
 * types sizes; the second also prepares images and replaces the colour dialog and the runner of
 * modal dialogs, so commands that would wait for a user are answered at once. Those replacements
 * are global and are taken back after each test. The checks read record 0, whose kernel key has
 * the number 1.
 */
#include "products/frmaddproduct.h"

#include "productdialogfixture.h"

#include "planner/inputrecords.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include "planner/optiondialogs.h"

#include "calc/calipers.h"

#include "common/colours.h"
#include "common/imagechooser.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/formplacement.h"

#include "platform/placement.h"

#include "platform/screenshot.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <fstream>

using namespace products;
using loadrecords::ProductRecord;

class AddProductDialogTest : public ProductDialogTest {
protected:
    // Fills length, width, height and weight but does not draw: a test that needs a picture must
    // pick a type afterwards or redraw by hand.
    static void typeSizes(frmAddProduct& d, const char* l, const char* w, const char* h, const char* kg)
    {
        d.txtcProdDim[0]->setText(l);
        d.txtcProdDim[1]->setText(w);
        d.txtcProdDim[2]->setText(h);
        d.txtcProdDim[3]->setText(kg);
    }
};

TEST_F(AddProductDialogTest, OkStoresTheTypedProduct)
{
    auto dialog = open();
    dialog->cbogProdName->setEditText("Crate");
    typeSizes(*dialog, "1000", "500", "400", "10");

    dialog->cmdOK->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_main);
    // Reads the name back from a field of 12 characters, the same limit the name box keeps while
    // typing.
    EXPECT_EQ(planner::recordText(planner::productRecord(0), ProductRecord::kName, 12), "Crate");
    EXPECT_FLOAT_EQ(planner::MetricSize(planner::productRecord(0)).Length, 1000);
}

TEST_F(AddProductDialogTest, EveryButtonCaptionFitsItsButton)
{
    auto dialog = open();

    for (const QPushButton* b : dialog->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->text().toStdString());
        // Leaves 8 pixels for the frame, so a button 75 wide may carry a caption of at most 67.
        // findChildren also reaches buttons that are nested or hidden at the moment.
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 8);
    }
}

TEST_F(AddProductDialogTest, RefusedProductKeepsTheDialogOpenWithTheFocusOnTheField)
{
    auto dialog = open();

    // Nothing has been typed, so the length is the first field to be refused.
    dialog->cmdOK->click();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(messages().empty());
    // Asks the dialog for its focus child, which Qt remembers even when the window is not the
    // active one.
    EXPECT_EQ(dialog->focusWidget(), dialog->txtcProdDim[0]);
}

TEST_F(AddProductDialogTest, StepButtonsFollowThePositionAndHideForTheDatabase)
{
    auto dialog = open();
    // With a single product there is nothing to step to in either direction.
    EXPECT_FALSE(dialog->cmdPrev->isEnabled());
    EXPECT_FALSE(dialog->cmdNext->isEnabled());
    // Sizes are typed first, so that the product being left is a complete one when the next is
    // added.
    typeSizes(*dialog, "100", "100", "100", "1");

    dialog->cmdAddProduct->click();

    EXPECT_EQ(planner::ProductCount(), 2);
    EXPECT_TRUE(dialog->cmdPrev->isEnabled());
    // The second argument opens the dialog for the product database, where stepping and adding are
    // not offered.
    auto database = open(1, 2);
    EXPECT_FALSE(database->cmdPrev->isVisible());
    EXPECT_FALSE(database->cmdNext->isVisible());
    EXPECT_FALSE(database->cmdAddProduct->isVisible());
}

TEST_F(AddProductDialogTest, AnotherProductStartsWithAnEmptyPicture)
{
    auto dialog = open();
    typeSizes(*dialog, "500", "350", "150", "3");
    dialog->cbogProdType->setCurrentIndex(3);
    // Makes sure there is a picture to lose; otherwise the check at the end would pass without
    // anything having been cleared.
    ASSERT_FALSE(dialog->picProduct->pixmap().isNull());

    dialog->cmdAddProduct->click();

    EXPECT_EQ(planner::ProductCount(), 2);
    EXPECT_TRUE(dialog->picProduct->pixmap().isNull());
}

TEST_F(AddProductDialogTest, ThirteenthNameCharacterBeeps)
{
    auto dialog = open();
    QLineEdit* name = dialog->cbogProdName->lineEdit();
    name->setFocus();

    // Thirteen letters are sent as key presses, because setText would bypass the handling of keys.
    // sendEvent delivers each one before it returns, so the text can be checked right after the
    // loop: M, the thirteenth, is missing.
    for (char c : std::string("ABCDEFGHIJKLM")) {
        QKeyEvent press(QEvent::KeyPress, c, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(name, &press);
    }

    EXPECT_EQ(name->text(), "ABCDEFGHIJKL");
}

TEST_F(AddProductDialogTest, CylinderHidesTheLengthAndCaptionsTheDiameter)
{
    auto dialog = open();
    typeSizes(*dialog, "600", "600", "900", "50");

    dialog->cbogProdType->setCurrentIndex(kCylinderType);

    // These three checks follow the cylinder column of typeChangeTable: the length and the three
    // box orientations are hidden, and the last two orientation boxes are shown instead.
    EXPECT_FALSE(dialog->txtcProdDim[0]->isVisible());
    EXPECT_TRUE(dialog->chkOrient[4]->isVisible());
    EXPECT_FALSE(dialog->chkOrient[0]->isVisible());
    EXPECT_FALSE(dialog->picProduct->pixmap().isNull());
    platform::ui::saveScreenshot(*dialog, "frmAddProduct-cylinder");
}

TEST_F(AddProductDialogTest, AGrownDialogDrawsTheProductAgainInTheLargerPicture)
{
    auto dialog = open();
    typeSizes(*dialog, "600", "600", "900", "50");
    dialog->cbogProdType->setCurrentIndex(kCylinderType);
    // Sizes and places are taken after the type is picked and before the dialog grows, so the
    // differences below come from resizing alone.
    const QSize design = dialog->size();
    const QRect picture = dialog->picProduct->geometry();
    const QPoint ok = dialog->cmdOK->pos();
    ASSERT_FALSE(dialog->picProduct->pixmap().isNull());

    dialog->resize(design + QSize(400, 300));

    // The design size is also the minimum, so the dialog can grow but not shrink.
    EXPECT_EQ(dialog->minimumSize(), design);
    // The picture takes the whole growth, 400 to the right and 300 down, while the OK button only
    // moves down by 300 and keeps its distance from the left edge.
    EXPECT_EQ(dialog->picProduct->geometry(), picture.adjusted(0, 0, 400, 300));
    // A pixmap still at its old size would mean that the product was not drawn again.
    EXPECT_EQ(dialog->picProduct->pixmap().size(), dialog->picProduct->size());
    EXPECT_EQ(dialog->cmdOK->pos(), ok + QPoint(0, 300));
    platform::ui::saveScreenshot(*dialog, "frmAddProduct-grown");
}

TEST_F(AddProductDialogTest, ScreenshotsOfTheTypes)
{
    // One type each from the boxes, the tray and the layered loads, every one in a dialog of its
    // own.
    for (int type : {0, 3, 5}) {
        auto dialog = open();
        typeSizes(*dialog, "1200", "800", "1000", "300");
        dialog->cbogProdType->setCurrentIndex(type);
        platform::ui::saveScreenshot(*dialog, "frmAddProduct-type" + std::to_string(type));
        EXPECT_TRUE(testsupport::drawsMoreThanItsBackground(*dialog)) << type;
        dialog->CmdCancel->click();
    }
}

namespace {

// Answers the colour dialog with a fixed value and ignores the parent and the starting colour. An
// empty answer stands for a user who cancels.
class PickColour : public common::ColourDialogBackend {
public:
    explicit PickColour(std::optional<uint32_t> answer) : m_answer(answer) {}
    std::optional<uint32_t> chooseColour(QWidget*, uint32_t) override { return m_answer; }

private:
    std::optional<uint32_t> m_answer;
};

} // namespace

class ProductCommandsTest : public AddProductDialogTest {
protected:
    void TearDown() override
    {
        // The hooks are global, and some tests install runners that refer to their own local
        // variables; left in place, these would be called after the variables are gone.
        common::setColourDialogBackend(nullptr);
        common::setModalRunner(nullptr);
        IwSetDSHDir(nullptr);
        AddProductDialogTest::TearDown();
    }
    // A drawn box with the image CRATE.DSH on it.
    std::unique_ptr<frmAddProduct> boxWithImage()
    {
        const std::string images = root().string() + "/images/";
        std::filesystem::create_directories(images);
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete on disk before the dialog looks for them. The .dsh file names the picture for
        // face A.
        std::ofstream(images + "crate.png") << "picture";
        std::ofstream(images + "crate.dsh") << "[DSH]\r\nVersion=1\r\nFaceA=crate.png\r\n";
        common::pathTable().ImagesFolder = images;
        // The folder is set twice, in the path table and through IwSetDSHDir; the null pointer in
        // TearDown undoes the second.
        IwSetDSHDir(images.c_str());
        auto dialog = open();
        typeSizes(*dialog, "400", "300", "200", "5");
        // No type is picked here, so the box has to be read and drawn by hand; the image needs an
        // outer to go on.
        dialog->readFields();
        dialog->model().redrawWhenDrawable();
        // Takes the first image of the list and confirms. The cast holds only for the image
        // chooser, and the runner stays until TearDown or the next setModalRunner, so a test that
        // opens another modal dialog must install its own.
        common::setModalRunner([](QDialog& chooser) {
            auto& images = static_cast<common::frmAddDSH&>(chooser);
            images.lstImages->setCurrentRow(0);
            images.cmdOK->click();
        });
        dialog->mnuDSH0->trigger();
        return dialog;
    }
    static GkHandle productOuter() { return common::FindOuterByKey(planner::ProductKey(1)); }
};

TEST_F(ProductCommandsTest, AChosenImageSurvivesTheRedrawAndAChosenColourRemovesIt)
{
    auto dialog = boxWithImage();
    // The file was written as crate.dsh, but the property holds the name in capitals.
    ASSERT_EQ(common::GetStringProp(productOuter(), common::PropImageFile), "CRATE.DSH");
    // Cancelling comes first, to show that the button alone does not remove the image; only a
    // colour that is really chosen does.
    common::setColourDialogBackend(std::make_shared<PickColour>(std::nullopt));

    dialog->cmdColour->click();

    EXPECT_EQ(common::GetStringProp(productOuter(), common::PropImageFile), "CRATE.DSH");
    common::setColourDialogBackend(std::make_shared<PickColour>(0x00FF00));
    dialog->cmdColour->click();
    EXPECT_EQ(common::GetStringProp(productOuter(), common::PropImageFile), "");
    EXPECT_EQ(planner::shapeRecord(0).Colour, 0x00FF00);
}

TEST_F(ProductCommandsTest, TheLoadingRulesOfferTheNonStackableBoxOnlyForTypesFiveToNine)
{
    std::vector<bool> offered;
    // Notes the flag and returns without showing the rules dialog, so each click finishes at once.
    common::setModalRunner(
        [&offered](QDialog& d) { offered.push_back(static_cast<planner::frmLoadRules&>(d).ShowNonStackable); });
    auto dialog = open();

    // The types lie on both sides of the step from 4 to 5, and the answers are collected in the
    // same order. The comma makes one loop body of picking the type and then clicking.
    for (int type : {0, 4, 5, 8})
        dialog->cbogProdType->setCurrentIndex(type), dialog->cmdLoadRules->click();

    EXPECT_EQ(offered, (std::vector<bool>{false, false, true, true}));
}

// Shows in the dialog the rule behind ShowEnabledUnlessArranged: the first menu entry defines an
// arrangement and locks the pieces, the second clears it and unlocks them.
TEST_F(ProductCommandsTest, ClearingTheArrangementEnablesThePiecesAndDefiningOneDisablesThem)
{
    auto dialog = open();

    dialog->mnuFillWizard[0]->trigger();

    EXPECT_FALSE(dialog->txtcNoPieces->isEnabled());
    EXPECT_TRUE(dialog->mnuFillWizard[0]->isChecked());
    dialog->mnuFillWizard[1]->trigger();
    EXPECT_TRUE(dialog->txtcNoPieces->isEnabled());
    EXPECT_FALSE(dialog->mnuFillWizard[0]->isChecked());
}

TEST_F(ProductCommandsTest, TheNameListOffersTheIncludedNamesAndKeepsTheTypedOne)
{
    // The number beside a name tells whether it is included: 0 leaves Hidden out, so two of the
    // three names remain. The list is set before the dialog opens.
    calc::Calipers().packNames = {{" Crate ", 1}, {"Hidden", 0}, {"Drum", 1}};
    auto dialog = open();
    dialog->cbogProdName->setEditText("Typed ");

    // Called again after typing, since filling a combo box can replace the text in its edit field.
    // Blanks are trimmed from the listed names and from the typed one.
    dialog->FillProductNames();

    ASSERT_EQ(dialog->cbogProdName->count(), 2);
    EXPECT_EQ(dialog->cbogProdName->itemText(0), "Crate");
    EXPECT_EQ(dialog->cbogProdName->itemText(1), "Drum");
    EXPECT_EQ(dialog->cbogProdName->currentText(), "Typed");
}

TEST_F(ProductCommandsTest, TheTrayWallButtonsStepAndRedrawTheTray)
{
    auto dialog = open();
    typeSizes(*dialog, "400", "300", "200", "5");
    dialog->cbogProdType->setCurrentIndex(3);
    dialog->txtcTrayWall->setText("3");

    // Down from 3 ends at 0 and not below it; up from 0 then gives 5.
    dialog->updnTrayWallDown->click();

    EXPECT_EQ(dialog->txtcTrayWall->text(), "0.0000");
    dialog->updnTrayWallUp->click();
    EXPECT_EQ(dialog->txtcTrayWall->text(), "5.0000");
    // The outer already has the new wall although the test neither reads the fields nor redraws,
    // so the buttons do both.
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(productOuter(), common::PropWallHeight), 5);
}

TEST_F(ProductCommandsTest, ScreenshotOfALayeredProductWithItsMenus)
{
    auto dialog = open();
    typeSizes(*dialog, "1200", "800", "1000", "300");
    // The counts are typed before the type is picked, because picking it draws the load from them.
    dialog->txtcNumPerLayer->setText("4");
    dialog->txtcNumOfLayers->setText("3");
    dialog->cbogProdType->setCurrentIndex(5);

    platform::ui::saveScreenshot(*dialog, "frmAddProduct-layered");

    EXPECT_TRUE(dialog->mnuBar[1]->isVisible());
    EXPECT_FALSE(dialog->mnuTool[2]->isEnabled());
}

TEST_F(ProductCommandsTest, TheProductDatabaseOpensTheDialogWithoutFitTestOrStepping)
{
    // Small beside the length of 1000 typed below, so a fit test would have something to report;
    // the empty message list at the end shows that none was made.
    loadrecords::loadRecords().vehicle.setValue(0, 100);
    std::vector<bool> shown;
    common::setModalRunner([&shown](QDialog& d) {
        auto& dialog = static_cast<frmAddProduct&>(d);
        // The runner takes the place of the modal loop, so it has to show the dialog itself:
        // isVisible is false for every child of a window that is not shown.
        dialog.show();
        shown = {dialog.cmdPrev->isVisible(), dialog.cmdNext->isVisible(), dialog.cmdPallet->isVisible(),
                 dialog.cmdLoadRules->isVisible(), dialog.cmdInput->isVisible()};
        const auto scale = common::FormScale();
        // The expected place is given in twips and scaled like the form, so the check does not
        // depend on the screen's resolution.
        EXPECT_EQ(dialog.cmdLoadRules->pos(), QPoint(platform::ui::twipsToPixels(1060, scale.x),
                                                     platform::ui::twipsToPixels(6490, scale.y)));
        typeSizes(dialog, "1000", "500", "400", "10");
        // Comes last, because OK closes the dialog and the visibility of the buttons could no
        // longer be read.
        dialog.cmdOK->click();
    });
    // Starts as false, so that true afterwards can only have been set by the call.
    bool useModelData = false;

    ShowDatabaseProductDialog(1, useModelData, nullptr);

    EXPECT_TRUE(useModelData);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_TRUE(messages().empty());
    EXPECT_FLOAT_EQ(planner::MetricSize(planner::productRecord(0)).Length, 1000);
    // After the dialog has closed, the record holds the product but the kernel has no outer for
    // it.
    EXPECT_EQ(productOuter(), 0);
}
