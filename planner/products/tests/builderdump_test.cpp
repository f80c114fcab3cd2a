// Each product family as the product dialog builds it: the input kernel file
// saved after the build and printed by the kernel dump tool equals the family's
// golden text in data/ (CV_WRITE_GOLDEN=1 writes the texts anew).

#include "products/frmaddproduct.h"
#include "products/palletloadchooser.h"

#include "productdialogfixture.h"

#include "calc/shapescripts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace products;

namespace {

// Binary mode keeps line ends as stored, since the text is compared character by character. A file
// that cannot be opened gives an empty string.
std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text after the golden file's leading comment lines.
std::string withoutComment(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == '#')
        at = text.find('\n', at) == std::string::npos ? text.size() : text.find('\n', at) + 1;
    return text.substr(at);
}

} // namespace

// Gives each test a scratch site with one tray and one case script, and compares the kernel file
// left by the dialog with a stored text. Tests only type into the dialog; dump and expectGolden do
// the saving, printing and comparing.
class BuilderDumpTest : public ProductDialogTest {
protected:
    void SetUp() override
    {
        ProductDialogTest::SetUp();
        auto& paths = common::pathTable();
        paths.TrayShapesFolder = root().string() + "/Trays/";
        paths.CaseShapesFolder = root().string() + "/Cases/";
        // copy_file throws when its target exists, so the scratch folder must not hold these
        // scripts yet.
        for (const char* script : {"Trays/Tray.nsf", "Cases/Display.nsf"}) {
            std::filesystem::create_directories((root() / script).parent_path());
            std::filesystem::copy_file(sourceDir() / "data/site" / script, root() / script);
        }
        // Runs after the folders are set and the scripts copied, so that dialogs opened later can
        // offer them.
        calc::ListShapeScripts();
        provideCrateImage();
    }
    void TearDown() override
    {
        // The chooser outlives the test that set it; without the reset the next test would still
        // get it.
        setPalletLoadChooser(nullptr);
        ProductDialogTest::TearDown();
    }
    // The input kernel file as the dump tool prints it, the scratch folder named <root>.
    std::string dump()
    {
        // A real date would make the dump differ from one day to the next.
        common::SetStringProp(common::FindOuterByKey("nqInput"), common::PropDate, "the day of the test");
        const std::string file = root().string() + "/tmp/dump.nlf";
        // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // returns a string.
        EXPECT_EQ(GkFileSave(common::inputFileHandles().KernelFile, file.c_str()), 0);
        QProcess process;
        process.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(file)});
        // Waits at most ten seconds. The result is not tested here; output that is missing shows
        // up as a difference from the golden text.
        process.waitForFinished(10000);
        std::string text = process.readAllStandardOutput().toStdString();
        const std::string folder = root().string();
        // The scratch folder's path depends on where the test runs, so each occurrence is replaced
        // before comparing.
        for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
            text.replace(at, folder.size(), "<root>");
        return text;
    }
    void expectGolden(const std::string& name, const std::string& comment)
    {
        const auto path = sourceDir() / "planner/products/tests/data" / (name + ".txt");
        const std::string actual = dump();
        // In writing mode the new file is read back and compared below, with the comment line
        // skipped again.
        if (std::getenv("CV_WRITE_GOLDEN")) {
            ASSERT_TRUE(platform::files::writeAtomic(path.string(), "# " + comment + "\n" + actual));
        }
        EXPECT_EQ(actual, withoutComment(readText(path))) << name;
    }
    static int typeIndex(frmAddProduct& dialog, const char* text)
    {
        // MatchFixedString compares the whole entry without regard to case and gives -1 when the
        // entry is missing.
        return dialog.cbogProdType->findText(text, Qt::MatchFixedString);
    }
    // The type is picked last, because the change of index is what makes the dialog build the
    // model, and it builds from the fields already typed. Picking the index that is already
    // current would signal no change.
    static void type(frmAddProduct& dialog, int type, const char* wall = "0")
    {
        dialog.txtcProdDim[0]->setText("600");
        dialog.txtcProdDim[1]->setText("400");
        dialog.txtcProdDim[2]->setText("300");
        dialog.txtcProdDim[3]->setText("12");
        dialog.txtcNumPerLayer->setText("4");
        dialog.txtcNumOfLayers->setText("2");
        dialog.txtcTrayWall->setText(wall);
        dialog.cbogProdType->setCurrentIndex(type);
    }
    // Key 1 belongs to record 0, the first product.
    static GkHandle productOuter() { return common::FindOuterByKey(planner::ProductKey(1)); }
};

// Every case opens its own dialog and leaves it through Cancel, so the product is drawn without
// going through OK.
TEST_F(BuilderDumpTest, EveryFamilyBuildsItsGoldenModel)
{
    struct Case {
        const char* name;
        const char* list; // the type list's text; empty: index
        int index;
        const char* comment;
    };
    const Case cases[] = {
        {"box", "", 1, "An RSC case of 600 x 400 x 300 mm: one box outer, faces in the product colour."},
        {"tray", "", 3, "A tray with a 0 mm wall: a box outer open at the top (1063 = 0)."},
        {"cylinder", "", 4, "A drum of 400 mm diameter and 300 mm height: a cone outer, both diameters 400."},
        {"layered", "", 5,
         "A layered load of 4 x 2 cases on a pallet: the outer, its build, the pallet base and the layer block of two "
         "layers."},
        {"vtray", "Tray.nsf", 0, "A V-tray script with a 0 mm wall: a V-tray outer with a 1 mm wall (1041)."},
        {"case", "Display.nsf", 0, "A display case script: a cut-away outer naming the case-script folder (9026)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open();

        // Scripts are found by their text, as their place depends on the scripts listed; for them
        // the index in the case is not used. An empty text means a fixed type, given by its index.
        type(*dialog, *c.list ? typeIndex(*dialog, c.list) : c.index);

        expectGolden(c.name, c.comment);
        platform::ui::saveScreenshot(*dialog, std::string("frmAddProduct-") + c.name);
        dialog->CmdCancel->click();
    }
}

// The typed size is 600 x 400 x 300, so 300 is the upper limit for the wall and a wall of 0
// becomes 1.
TEST_F(BuilderDumpTest, AVTrayWithoutAWallGetsOneUnitAndAWallAboveTheHeightTakesTheHeight)
{
    auto dialog = open();

    type(*dialog, typeIndex(*dialog, "Tray.nsf"));

    EXPECT_DOUBLE_EQ(common::GetDoubleProp(productOuter(), common::PropWallHeight), 1);
    dialog->txtcTrayWall->setText("450");
    // Setting the text from code does not count as finished editing in Qt, so the fields are read
    // and the product redrawn by hand.
    dialog->readFields();
    dialog->model().redrawWhenDrawable();
    // The limit is written back into the field too, not just into the model.
    EXPECT_EQ(dialog->txtcTrayWall->text(), "300.0000");
    EXPECT_DOUBLE_EQ(common::GetDoubleProp(productOuter(), common::PropWallHeight), 300);
}

// Runs with one tray and one case script, the two kinds that are stored with different record
// types. The first dialog stores the product and the second has to find the script again by its
// stored name.
TEST_F(BuilderDumpTest, AStoredScriptProductIsDrawnWithItsScriptWhenTheDialogOpens)
{
    for (const char* script : {"Tray.nsf", "Display.nsf"}) {
        SCOPED_TRACE(script);
        auto added = open();
        added->cbogProdName->setEditText("Scripted");
        type(*added, typeIndex(*added, script));
        added->cmdOK->click();
        ASSERT_EQ(added->result(), QDialog::Accepted);
        // Counted after OK, so that only messages from opening the second dialog make the
        // comparison fail.
        const std::size_t shown = messages().size();

        auto edited = open(2);

        EXPECT_EQ(messages().size(), shown);
        EXPECT_EQ(edited->cbogProdType->currentText().toStdString(), script);
        EXPECT_FALSE(edited->picProduct->pixmap().isNull());
        edited->CmdCancel->click();
    }
}

TEST_F(BuilderDumpTest, APalletLoadObjectBuildsItsGoldenModel)
{
    // Answers the pallet button without a window: a default object is added and true reported. It
    // must be set before the click. No sizes are typed, since they come from the object.
    setPalletLoadChooser([](QWidget*, int16_t) {
        addPalletLoadObject({});
        return true;
    });
    auto dialog = open();

    dialog->cmdPallet->click();

    expectGolden("palletload", "A pallet-load object in inches: the product outer hides its content, the build is "
                               "level 650, the pallet part carries its image again.");
}
