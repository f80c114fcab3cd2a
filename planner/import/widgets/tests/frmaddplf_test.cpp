// The object chooser driven as a user would: what it lists, its two layouts, the
// preview, OK adding the chosen pallet load, and Delete.
#include "importfixture.h"
#include "objectfilefixture.h"

#include "palletimport/frmaddplf.h"

#include "planner/inputrecords.h"
#include "planner/productkeys.h"
#include "products/frmlfdesc.h"
#include "products/palletloadchooser.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/screenshot.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace palletimport;

namespace {

// Object files are saved under root()/private, a frmAddPLF is built over that folder, and its
// public widgets and methods are then read or called directly. Files have to be written before the
// chooser is constructed, because the tests read its list straight afterwards. The constructor's
// argument picks the layout: 1 offers OK and Cancel, 2 offers Close. Dialogs opened on the way are
// handled by a modal runner, and questions by answers queued beforehand.
class ObjectChooserTest : public ImportTest {
protected:
    fs::path loads() const { return root() / "private"; }
    // Builds a file with a base, an arranged pack and two layers, enough for types 1 and 12 to be
    // listed.
    void writeFull(const std::string& name, int16_t loadType = 1)
    {
        ObjectFile f(loadType);
        f.palletBase();
        f.packWithArrangement();
        f.twoLayers();
        f.save(loads() / name);
    }
    static std::vector<std::string> listed(const frmAddPLF& chooser)
    {
        std::vector<std::string> names;
        for (int r = 0; r < chooser.lstPallet->count(); ++r)
            names.push_back(chooser.lstPallet->item(r)->text().toStdString());
        return names;
    }
};

TEST_F(ObjectChooserTest, ListsTheObjectFilesItCanAdd)
{
    writeFull("load1.ZQP");
    writeFull("orders.zqp", 12);
    {
        ObjectFile packOnly;
        // With its build keyed as a pack, this file is absent from the expected list.
        GkSetString(packOnly.build, common::PropKey, "nqBuild1SP1");
        packOnly.save(loads() / "pack.ZQP");
        ObjectFile arranged(27);
        arranged.save(loads() / "noprimary.ZQP");
        ObjectFile withPrimary(27);
        withPrimary.box("nqBuild100PP1", 100, 100, 100, 100);
        withPrimary.save(loads() / "primary.ZQP");
        // Types 12 and 1 are both saved without layers here: LINES is listed and BARE is not, so
        // the need for layers depends on the load type.
        ObjectFile orderWithoutLayers(12);
        orderWithoutLayers.save(loads() / "lines.ZQP");
        ObjectFile plainWithoutLayers(1);
        plainWithoutLayers.save(loads() / "bare.ZQP");
    }
    std::ofstream(loads() / "notes.txt") << "not an object file";
    fs::copy_file(sourceDir() / "data/site/system/UsLoad.ZQP", loads() / "UsLoad.ZQP");

    frmAddPLF chooser(1);

    // Nine files are in the folder and five are listed, sorted, in upper case and without
    // extension: "load1.ZQP" becomes "LOAD1".
    EXPECT_EQ(listed(chooser), (std::vector<std::string>{"LINES", "LOAD1", "ORDERS", "PRIMARY", "USLOAD"}));
    EXPECT_EQ(chooser.lstPallet->currentRow(), 0);
    // Row 4 is USLOAD, the file copied from the site data, and the description further down must
    // name the same one.
    chooser.lstPallet->setCurrentRow(4);
    chooser.ShowObjectPreview();
    chooser.show();
    platform::ui::saveScreenshot(chooser, "object-chooser");
    const QImage preview = chooser.picPreview->pixmap().toImage();
    ASSERT_FALSE(preview.isNull());
    int drawn = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            drawn += preview.pixel(x, y) != qRgb(255, 255, 255);
    // More than a twentieth of the pixels must differ from white, so a few stray marks do not
    // count as a picture.
    EXPECT_GT(drawn, preview.width() * preview.height() / 20) << "the pallet load is drawn";
    EXPECT_TRUE(chooser.cmdOK->isVisible());
    EXPECT_TRUE(chooser.CmdCancel->isVisible());
    EXPECT_FALSE(chooser.cmdClose->isVisible());

    std::string described;
    // The runner has to be in place before the click. The reference cast throws if a different
    // dialog opens, and described stays empty if none does.
    common::setModalRunner([&](QDialog& dialog) {
        described = dynamic_cast<products::frmLFDesc&>(dialog).lblcFilename->text().toStdString();
        dialog.reject();
    });
    chooser.cmdInfo->click();
    EXPECT_EQ(described, "usload") << "the description names the file previewed";
}

TEST_F(ObjectChooserTest, BrowsingShowsCloseDeleteAndInfoOnly)
{
    writeFull("only.ZQP");
    frmAddPLF chooser(2);
    chooser.show();

    EXPECT_FALSE(chooser.cmdOK->isVisible());
    EXPECT_FALSE(chooser.CmdCancel->isVisible());
    EXPECT_TRUE(chooser.cmdClose->isVisible());
    EXPECT_TRUE(chooser.cmdDelete->isVisible());
    EXPECT_TRUE(chooser.cmdInfo->isVisible());
    EXPECT_LT(chooser.cmdDelete->x(), chooser.cmdClose->x());
    platform::ui::saveScreenshot(chooser, "object-chooser-browse");

    // Each answer is queued before the call that asks for it.
    answerWith({common::IDNO});
    chooser.deleteSelected();
    EXPECT_TRUE(fs::exists(loads() / "only.ZQP")) << "No keeps the file";
    answerWith({common::IDYES});
    chooser.deleteSelected();
    EXPECT_FALSE(fs::exists(loads() / "only.ZQP"));
    EXPECT_EQ(chooser.lstPallet->count(), 0) << "deleting the only file leaves an empty list";
    EXPECT_EQ(messages().back().prompt, common::GetPhrase(4128));
}

TEST_F(ObjectChooserTest, OkAddsTheChosenPalletLoadAsTheCurrentProduct)
{
    writeFull("load1.ZQP");
    setProductCount(2);
    // The index counts from 0 and the product keys from 1, so index 1 is the product looked up
    // below as ProductKey(2).
    planner::CurrentProductIndex() = 1;
    InstallObjectChooser();
    common::setModalRunner([](QDialog& dialog) {
        auto& chooser = dynamic_cast<frmAddPLF&>(dialog);
        chooser.ok();
    });

    EXPECT_TRUE(products::ShowPalletLoadChooser(nullptr, 1)) << "the product dialog's pallet button reaches it";

    const GkHandle product = outer(planner::ProductKey(2));
    ASSERT_GT(product, 0);
    // The product's first inner must refer to the build numbered like the product, here
    // "nqBuild2".
    EXPECT_EQ(GkInnerGetOuter(GkOuterGetInnerBySequence(product, 0)), outer("nqBuild2"));
    // The installed chooser outlives the test, so it is taken out again.
    products::setPalletLoadChooser(nullptr);
}

TEST_F(ObjectChooserTest, EmptyFolderOkAddsNothing)
{
    frmAddPLF chooser(1);
    EXPECT_EQ(chooser.lstPallet->count(), 0);
    chooser.ShowObjectPreview();
    EXPECT_TRUE(chooser.picPreview->pixmap().isNull()) << "no preview";
    chooser.ok();
    // With no row to take, OK leaves the flag unset and product 1 without an outer.
    EXPECT_FALSE(chooser.bImportBuild);
    EXPECT_EQ(outer(planner::ProductKey(1)), 0);
}

} // namespace
