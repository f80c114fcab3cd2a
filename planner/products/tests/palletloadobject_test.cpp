// A pallet-load object in the product dialog: the build the object chooser
// added gives the fields (in the user's units), the controls an object owns are
// locked, its image wraps are put on again, and a cancelled choice changes nothing.

#include "products/frmaddproduct.h"
#include "products/palletloadchooser.h"
#include "products/productpreview.h"

#include "productdialogfixture.h"

#include "planner/inputrecords.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace products;
using namespace common;

// Runs the dialog's pallet-load path against kernel objects made by addPalletLoadObject, which
// stand in for what an import leaves. Some tests call ProductDialogModel or RefreshPalletLoadDSH
// directly. Others open the whole dialog and click cmdPallet, which reaches the chooser installed
// by chooseObject. In the model tests that draw an object, load() comes first, then the object is
// added and DrawPalletLoadObject carries its values into the fields, the controls and the shape
// record. The chooser is set outside the fixture object, so it has to be removed after each test.
class PalletLoadObjectTest : public ProductDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: it prepares product 1 in millimetres, and the image folder
        // is then added on top of that state.
        ProductDialogTest::SetUp();
        provideCrateImage();
    }
    void TearDown() override
    {
        // The installed chooser captures this, so it must be gone before the fixture object is
        // destroyed, or a later click would call into a dead object.
        setPalletLoadChooser(nullptr);
        ProductDialogTest::TearDown();
    }
    // A chooser that records its mode and, when it accepts, adds the object.
    void chooseObject(bool accept, const ObjectBuild& build = {})
    {
        // accept and build are copied into the lambda because it runs after chooseObject has
        // returned; only the fixture itself is held by pointer.
        setPalletLoadChooser([this, accept, build](QWidget*, int16_t mode) {
            m_modes.push_back(mode);
            // A refused choice still records its mode but adds no outer, so a cancel leaves the
            // kernel untouched.
            if (accept)
                addPalletLoadObject(build);
            return accept;
        });
    }
    // Holds one entry per call of the chooser, in call order, so a test can check both the mode
    // and that it was asked just once.
    std::vector<int16_t> m_modes;
};

// The build's own PropUnits and the program's units are set separately, so conversion is tested in
// both directions and also where none is due.
TEST_F(PalletLoadObjectTest, TheBuildsSizesAndWeightAreShownInTheUsersUnits)
{
    struct Case {
        const char* name;
        int16_t dialogUnits, buildUnits;
        double length, weight;
        const char *shownLength, *shownWidth, *shownWeight;
    };
    // Width stays at the default 40 in each row. 48 in x 25.4 gives 1219.2 mm and 1000 lb x
    // 0.453597 gives 453.597 kg; the other way, 1000 mm / 25.4 gives 39.3701 in and 100 kg x
    // 2.2046 gives 220.46 lb.
    const Case cases[] = {
        {"inches in millimetres", 0, 1, 48, 1000, "1219.2000", "1016.0000", "453.5970"},
        {"millimetres in inches", 1, 0, 1000, 100, "39.3701", "1.5748", "220.4600"},
        {"same units", 0, 0, 1200, 250, "1200.0000", "40.0000", "250.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planner::SetProgramUnits(c.dialogUnits);
        ObjectBuild build;
        build.units = c.buildUnits;
        build.length = c.length;
        build.weight = c.weight;
        ProductDialogModel model(1, 1, DialogCaller{&m_main, nullptr});
        // The object does not exist yet when load() runs, so the sizes checked below can only come
        // from DrawPalletLoadObject.
        model.load();
        addPalletLoadObject(build);

        EXPECT_GT(model.DrawPalletLoadObject(), 0);

        EXPECT_EQ(model.fields().dims[0], c.shownLength);
        EXPECT_EQ(model.fields().dims[1], c.shownWidth);
        EXPECT_EQ(model.fields().dims[3], c.shownWeight);
        // Both keys are used again by the next case, and a lookup by key must then find the new
        // outers and not these.
        GkLoadDeleteOuter(outer("nqBuild1"));
        GkLoadDeleteOuter(outer(planner::ProductKey(1)));
    }
}

// Uses the default build, which gives no count per layer, so the field has to be worked out from
// the item count.
TEST_F(PalletLoadObjectTest, TheObjectGivesNameDescriptionCountsAndLocksItsFields)
{
    ProductDialogModel model(1, 1, DialogCaller{&m_main, nullptr});
    model.load();
    addPalletLoadObject({});

    model.DrawPalletLoadObject();

    const ProductFields& f = model.fields();
    EXPECT_EQ(f.type, kPalletLoadObjectType);
    // The name is the build's link file, PALLETLOAD48.ZQP, without its extension.
    EXPECT_EQ(f.name, "PALLETLOAD48");
    // The stored text has blanks at both ends; they are trimmed first and the rest is then cut to
    // 25 characters.
    EXPECT_EQ(f.description, "Mixed pallet of forty-eig");
    // 24 items in 4 layers make 6 per layer.
    EXPECT_EQ(f.perLayer, "6");
    EXPECT_EQ(f.layers, "4");
    EXPECT_EQ(f.pieces, "0");
    EXPECT_EQ(f.orient[0], false);
    EXPECT_EQ(f.orient[1], false);
    EXPECT_EQ(f.orient[2], true);
    const ControlStates& c = model.controls();
    EXPECT_TRUE(stateOf(c, Control::LayerRows).visible);
    EXPECT_FALSE(stateOf(c, Control::LayerRows).enabled);
    EXPECT_FALSE(stateOf(c, Control::SizeFields).enabled);
    EXPECT_FALSE(stateOf(c, Control::LengthField).enabled);
    // The pieces stay open because this build gives none; a build with its own pieces locks the
    // field, as the next test shows.
    EXPECT_TRUE(stateOf(c, Control::Pieces).enabled);
    EXPECT_TRUE(stateOf(c, Control::ColourButton).enabled);
    EXPECT_FALSE(stateOf(c, Control::ColourMenu).enabled);
    EXPECT_FALSE(stateOf(c, Control::TrayWallRow).visible);
    EXPECT_EQ(stateOf(c, Control::DimsCaption).caption, 3456);
    EXPECT_EQ(model.focus(), Field::Quantity);
    EXPECT_EQ(planner::shapeRecord(0).ProductType, kPalletLoadObjectType);
    EXPECT_EQ(GetWordProp(outer(planner::ProductKey(1)), PropHideContent), 1);
    // The fixture sets PropLevel on the layer but not on the build, so this value checks what the
    // drawing call writes.
    EXPECT_EQ(GetWordProp(outer("nqBuild1"), PropLevel), 650);
}

// Covers which source wins when both the build and the stored record hold a count.
TEST_F(PalletLoadObjectTest, CountsOfTheBuildTakeTheirPlaceOverTheProductsOwn)
{
    struct Case {
        const char* name;
        ObjectBuild build;
        int32_t storedPieces;
        const char *perLayer, *layers, *pieces;
        bool piecesEnabled, layerRows;
    };
    // With no pieces in the build the stored 5 is shown; with 12 in the build, 12 replaces the 5
    // and the field is locked. In the last row the layer count 0 is shown as 1 and the layer rows
    // are hidden, so the 7 items are not divided by zero layers.
    const Case cases[] = {
        {"counts per layer given", {.perLayer = 8, .layers = 1, .pieces = 0}, 5, "8", "1", "5", true, true},
        {"pieces of the build", {.items = 0, .layers = 3, .pieces = 12}, 5, "0", "3", "12", false, true},
        {"a load without layers", {.items = 7, .layers = 0, .loadType = 12}, 1, "0", "1", "0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shape record outlives each model, so the counts are set afresh before load() reads
        // them.
        planner::shapeRecord(0).Pieces = c.storedPieces;
        planner::shapeRecord(0).ProductsPerLayer = 0;
        ProductDialogModel model(1, 1, DialogCaller{&m_main, nullptr});
        model.load();
        addPalletLoadObject(c.build);

        model.DrawPalletLoadObject();

        EXPECT_EQ(model.fields().perLayer, c.perLayer);
        EXPECT_EQ(model.fields().layers, c.layers);
        EXPECT_EQ(model.fields().pieces, c.pieces);
        EXPECT_EQ(stateOf(model.controls(), Control::Pieces).enabled, c.piecesEnabled);
        EXPECT_EQ(stateOf(model.controls(), Control::LayerRows).visible, c.layerRows);
        GkLoadDeleteOuter(outer("nqBuild1"));
        GkLoadDeleteOuter(outer(planner::ProductKey(1)));
    }
}

TEST_F(PalletLoadObjectTest, ABuildWithoutLayersIsWhiteAndKeepsTheColourButtonOff)
{
    ProductDialogModel model(1, 1, DialogCaller{&m_main, nullptr});
    model.load();
    ObjectBuild build;
    // This gives the layer outer PropLevel 300 in place of 375, which is the only difference from
    // the default build.
    build.layerInners = false;
    addPalletLoadObject(build);

    model.selectType(kPalletLoadObjectType);

    // Checked before and after drawing, because DrawPalletLoadObject sets control states again and
    // could switch the button back on.
    EXPECT_FALSE(stateOf(model.controls(), Control::ColourButton).enabled);
    model.DrawPalletLoadObject();
    EXPECT_EQ(planner::shapeRecord(0).Colour, 0xFFFFFF);
    EXPECT_FALSE(stateOf(model.controls(), Control::ColourButton).enabled);
}

TEST_F(PalletLoadObjectTest, EmptyOutersOfTheProductAreTakenAwayBeforeTheObject)
{
    ProductDialogModel model(1, 1, DialogCaller{&m_main, nullptr});
    model.load();
    // This box has the product's key but places nothing, so two outers share the key when the
    // drawing starts. The empty one was made first and must not be taken for the object.
    keyedBox(planner::ProductKey(1));
    const GkHandle object = addPalletLoadObject({});

    EXPECT_EQ(model.DrawPalletLoadObject(), object);

    EXPECT_EQ(outer(planner::ProductKey(1)), object);
}

TEST_F(PalletLoadObjectTest, ImageWrapsOfTheBuildsPartsArePutOnAgain)
{
    addPalletLoadObject({});
    // This box is not placed in the build and has no image; it shares only the start of its key
    // with the build's parts.
    const GkHandle plain = keyedBox("nqBuild1A1");
    SetWordProp(plain, PropFaceStyle, 3);

    RefreshPalletLoadDSH(outer("nqBuild1"), 1);

    const GkHandle part = outer("nqBuild1PP1");
    EXPECT_EQ(GetStringProp(part, PropImageFile), "CRATE.DSH");
    EXPECT_EQ(GetWordProp(part, PropImageMode), 2);
    EXPECT_EQ(GetWordProp(part, PropFaceStyle), 4);
    // The part with an image keeps its face style 4, while the box without one is set back from 3
    // to 0.
    EXPECT_EQ(GetWordProp(plain, PropFaceStyle), 0);
}

// Goes through the real button, so chooser, model and widgets are tested together.
TEST_F(PalletLoadObjectTest, ChoosingAnObjectShowsAndDrawsIt)
{
    chooseObject(true);
    auto dialog = open();

    dialog->cmdPallet->click();

    EXPECT_EQ(m_modes, std::vector<int16_t>{1});
    EXPECT_TRUE(dialog->bImportBuild);
    EXPECT_EQ(dialog->cbogProdType->currentIndex(), kPalletLoadObjectType);
    EXPECT_EQ(dialog->cbogProdName->currentText(), "PALLETLOAD48");
    EXPECT_EQ(dialog->txtcProdDim[0]->text(), "1219.2000");
    EXPECT_FALSE(dialog->txtcProdDim[2]->isEnabled());
    EXPECT_FALSE(dialog->txtcNumOfLayers->isEnabled());
    EXPECT_FALSE(dialog->chkShowLayers->isVisible());
    // A picture that is not null shows that the object was drawn and not only listed in the
    // fields.
    EXPECT_FALSE(dialog->picProduct->pixmap().isNull());
    EXPECT_EQ(dialog->focusWidget(), dialog->txtcMaxQuan);
    platform::ui::saveScreenshot(*dialog, "frmAddProduct-palletload");
}

// A chooser that returns false and no chooser at all must end the same way.
TEST_F(PalletLoadObjectTest, ACancelledChoiceOrNoChooserLeavesTheProductAsItWas)
{
    for (bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        if (installed)
            chooseObject(false);
        else
            setPalletLoadChooser(nullptr);
        auto dialog = open();
        // A typed value that differs from the record would show up as lost if the click reloaded
        // the fields.
        dialog->txtcProdDim[0]->setText("400");

        dialog->cmdPallet->click();

        EXPECT_FALSE(dialog->bImportBuild);
        EXPECT_EQ(dialog->cbogProdType->currentIndex(), 0);
        EXPECT_EQ(dialog->txtcProdDim[0]->text(), "400");
        EXPECT_EQ(outer(planner::ProductKey(1)), 0);
        // Closes this pass through Cancel before the next one opens a dialog on the same product.
        dialog->CmdCancel->click();
    }
}

TEST_F(PalletLoadObjectTest, AStoredObjectIsShownFromItsBuildWhenTheDialogOpens)
{
    // Here the object is there before the dialog opens, the reverse of the other tests, as with an
    // analysis that already holds one.
    addPalletLoadObject({});
    planner::shapeRecord(0).ProductType = kPalletLoadObjectType;
    // These are the default build's 48 x 40 x 50 in and 1000 lb in millimetres and kilograms, so
    // record and build agree.
    planner::SetInputSize(planner::productRecord(0), {1219.2f, 1016, 1270, 453.597f});

    auto dialog = open();

    EXPECT_EQ(dialog->cbogProdName->currentText(), "PALLETLOAD48");
    EXPECT_FALSE(dialog->txtcProdDim[1]->isEnabled());
    EXPECT_FALSE(dialog->picProduct->pixmap().isNull());
    EXPECT_TRUE(dialog->mnuTool[2]->isEnabled());
}

TEST_F(PalletLoadObjectTest, LeavingASizeOfAnObjectWithOpenFieldsTellsItIsNoScript)
{
    auto dialog = open();
    // Picking the type from the list does not go through the chooser, so there is no object behind
    // the typed sizes.
    dialog->cbogProdType->setCurrentIndex(kPalletLoadObjectType);
    for (int k = 0; k < 3; ++k)
        dialog->txtcProdDim[k]->setText("500");
    dialog->readFields();

    dialog->model().redrawWhenDrawable(ProductDialogModel::Redraw::Size);

    // Stops the test here when nothing was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(messages().empty());
    // rfind with start position 0 can match only at the beginning, so this compares the prompt's
    // start and leaves its ending open.
    EXPECT_EQ(messages().back().prompt.rfind(GetPhrase(1086) + " ( " + GetPhrase(3458), 0), 0u);
}
