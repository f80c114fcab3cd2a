// Products added to the analysis from one-product object files and from rebuilt
// packs: the keys each copied outer gets, what the product outer places, the
// pallet, layers and pattern outers carried over, and the main window's and batch
// file's replacement by object file reaching it.
#include "importfixture.h"
#include "objectfilefixture.h"

#include "palletimport/importslot.h"
#include "palletimport/objectfileproduct.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"
#include "productdb/analysisproducts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace palletimport;

namespace {

using common::GetStringProp;

// Adds products to the analysis from files the tests write, and checks the outers that arrive in
// the current load. A test saves a file, makes room for product n, calls AddObjectFileProduct or
// AddSecondaryPackProduct, and then walks down from the product outer with itemAt. The new keys
// carry the product number, so adding one file twice shows whether two products share an outer.
// SetUp and TearDown both clear the installed adder, which is shared state and would otherwise
// reach the next test.
class ObjectFileProductTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        planner::setObjectFileProductAdder(nullptr);
    }
    void TearDown() override
    {
        planner::setObjectFileProductAdder(nullptr);
        ImportTest::TearDown();
    }
    // Room for product n as the callers make it.
    static void makeRoomFor(int n)
    {
        // AddObjectFileProduct is given no number, so it has to take it from this shared state.
        // Product n goes with a count of n and an index of n - 1.
        setProductCount(n);
        planner::CurrentProductIndex() = static_cast<int16_t>(n - 1);
    }
    static std::string key(GkHandle outer) { return GetStringProp(outer, common::PropKey); }
    static GkHandle itemAt(GkHandle outer, int16_t sequence)
    {
        // An inner is only a placement. Two inners may give the same outer, which the tests use to
        // tell a shared part from a second copy.
        const GkHandle inner = GkOuterGetInnerBySequence(outer, sequence);
        return inner > 0 ? GkInnerGetOuter(inner) : 0;
    }
    fs::path fullFile()
    {
        ObjectFile f;
        // The order matters. The base goes first to get sequence 0 in the build, with the layers
        // at 1 and 2, and the pack must exist before twoLayers, which places it in the pattern.
        f.palletBase();
        f.packWithArrangement();
        f.twoLayers();
        const fs::path path = root() / "private" / "p.ZQP";
        f.save(path);
        return path;
    }
};

TEST_F(ObjectFileProductTest, ProductOfAnObjectFileCarriesItsNumberInEveryKey)
{
    fullFile();
    makeRoomFor(1);
    // Named without its extension, the file is still found as p.ZQP.
    ASSERT_TRUE(AddObjectFileProduct((root() / "private" / "p").string()));
    makeRoomFor(2);
    ASSERT_TRUE(AddObjectFileProduct((root() / "private" / "p.zqp").string())) << "any case of the extension";

    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        const std::string s = std::to_string(n);
        const GkHandle product = outer(planner::ProductKey(n));
        const GkHandle build = outer("nqBuild" + s);
        ASSERT_GT(product, 0);
        ASSERT_GT(build, 0);
        EXPECT_EQ(itemAt(product, 0), build) << "the product outer places the build";
        EXPECT_EQ(common::GetWordProp(product, common::PropProductType), 400);
        EXPECT_EQ(common::GetWordProp(build, common::PropProductType), 400);
        EXPECT_EQ(common::GetWordProp(product, common::PropLevel), 650);
        EXPECT_EQ(GetStringProp(product, common::PropProductDescription), "Forty cases");
        EXPECT_DOUBLE_EQ(common::GetDoubleProp(product, common::PropLength), 1200);

        // Pallet base, then the two layers, as in the file.
        const GkHandle base = itemAt(build, 0);
        EXPECT_EQ(key(base), "nqBuild" + s + "Pb");
        EXPECT_EQ(key(itemAt(base, 0)), "PalletInner1A" + s);
        EXPECT_EQ(key(itemAt(base, 1)), "PalletInner2B" + s);
        EXPECT_EQ(key(itemAt(base, 2)), "Board3") << "a key ending in a digit is kept";
        // The source places one board at sequences 0 and 3, and the copy must do the same with one
        // new outer, not two.
        EXPECT_EQ(itemAt(base, 3), itemAt(base, 0));
        EXPECT_EQ(GetStringProp(itemAt(base, 0), common::PropName), "") << "part names removed";
        int16_t orientation = -1;
        GkInnerGetOrientation(GkOuterGetInnerBySequence(base, 1), &orientation);
        EXPECT_EQ(orientation, 1);

        const GkHandle layer1 = itemAt(build, 1), layer2 = itemAt(build, 2);
        EXPECT_EQ(key(layer1), "nqBuild" + s + "Layer1");
        EXPECT_EQ(key(layer2), "nqBuild" + s + "Layer2");
        // "P3" in the file becomes "B1P3" for product 1 and "B2P3" for product 2, so the patterns
        // of two products cannot be confused when looked up by name.
        EXPECT_EQ(GetStringProp(layer1, common::PropPatternName), "B" + s + "P3");
        const GkHandle pattern = GkLoadFindOuterByNameLevel(common::currentLoad(), ("B" + s + "P3").c_str(), 350);
        ASSERT_GT(pattern, 0) << "one pattern build outer for both layers";
        EXPECT_EQ(key(pattern), "nqBuild" + s + "P3");
        const GkHandle pack = outer("nqBuild" + s + "SP1");
        EXPECT_EQ(itemAt(pattern, 0), pack);
        EXPECT_EQ(itemAt(pattern, 1), pack);

        const GkHandle arrangement = itemAt(pack, 0);
        EXPECT_EQ(key(arrangement), "nqBuild" + s + "A1");
        // The product number takes the place of the 100 in the file's keys: nqBuild100PP1 becomes
        // nqBuild2PP1 for product 2.
        EXPECT_EQ(key(itemAt(arrangement, 0)), "nqBuild" + s + "PP1");
        EXPECT_EQ(itemAt(arrangement, 1), itemAt(arrangement, 0));
        EXPECT_EQ(key(itemAt(arrangement, 2)), "nqBuild" + s + "Div12") << "the divider key after its first v";
    }
    EXPECT_NE(outer("nqBuild1SP1"), outer("nqBuild2SP1"));
    EXPECT_TRUE(fs::exists(ExportedAnalysisPath())) << "the analysis is saved after each addition";
    EXPECT_EQ(planner::importFileHandles().KernelFile != 0, true) << "the loaded copy stays in the slot";
}

TEST_F(ObjectFileProductTest, ObjectFileNames)
{
    // The folder's own name contains the extension, so looking for ".zqp" anywhere in the path
    // would match too early.
    fs::create_directories(root() / "x.zqp.d");
    ObjectFile f;
    f.save(root() / "x.zqp.d" / "load1.zqp");
    const std::string folder = (root() / "x.zqp.d").string() + "/";

    EXPECT_EQ(ResolveObjectFile(folder + "load1"), folder + "load1.zqp") << "a folder holding .zqp works";
    // The answer has the spelling found on disk, not the one asked for.
    EXPECT_EQ(ResolveObjectFile(folder + "load1.ZQP"), folder + "load1.zqp");
    EXPECT_EQ(ResolveObjectFile(folder + "load1.zqp"), folder + "load1.zqp");
    EXPECT_EQ(ResolveObjectFile(folder + "load2"), "");
    EXPECT_EQ(ResolveObjectFile(""), "");
    makeRoomFor(1);
    EXPECT_FALSE(AddObjectFileProduct(folder + "load2")) << "no file: nothing added";
    // A name that leads to no file stops the addition before a product outer is made, unlike the
    // unreadable file in the next test.
    EXPECT_EQ(outer(planner::ProductKey(1)), 0);
}

TEST_F(ObjectFileProductTest, FileWithoutBuildGivesAProductOverAnEmptyBuild)
{
    std::ofstream(root() / "private" / "text.ZQP") << "not a kernel file";
    makeRoomFor(1);

    // False does not mean that the load is unchanged: the product outer and an empty build are
    // there all the same.
    EXPECT_FALSE(AddObjectFileProduct((root() / "private" / "text").string()));

    const GkHandle product = outer(planner::ProductKey(1));
    ASSERT_GT(product, 0);
    EXPECT_EQ(itemAt(product, 0), outer("nqBuild1"));
    EXPECT_EQ(GkOuterGetNumInners(outer("nqBuild1")), 0);
}

TEST_F(ObjectFileProductTest, StackItemsTakeTheProductNumber)
{
    ObjectFile f(14);
    f.pack = f.box("nqBuild1SP1", 100, 100, 200, 300);
    // The fixture keeps its load handle private, so the load is reached through the build.
    const GkHandle stack = GkLoadNewConeOuter(GkOuterGetLoad(f.build));
    GkSetString(stack, common::PropKey, "nqBuild1CylinderStackSP1");
    f.place(f.pack, stack);
    f.place(f.build, f.pack);
    f.save(root() / "private" / "c.ZQP");

    for (int n : {1, 2}) {
        makeRoomFor(n);
        ASSERT_TRUE(AddObjectFileProduct((root() / "private" / "c").string()));
        const GkHandle pack = outer("nqBuild" + std::to_string(n) + "SP1");
        // Only the number after "nqBuild" changes; the "SP1" at the end is the pack's own number
        // and stays.
        EXPECT_EQ(key(itemAt(pack, 0)), "nqBuild" + std::to_string(n) + "CylinderStackSP1");
    }
    EXPECT_NE(itemAt(outer("nqBuild1SP1"), 0), itemAt(outer("nqBuild2SP1"), 0)) << "two products share no item";
}

TEST_F(ObjectFileProductTest, OrderLinesBehindAGapAreCarried)
{
    ObjectFile f(12);
    GkSetWord(f.build, common::PropProductCount, 3);
    for (int i : {1, 3}) {
        const GkHandle pack = f.box("nqBuild1SP" + std::to_string(i), 400, 300, 200, 300);
        GkSetShort(pack, common::PropObjectType, 5);
        const GkHandle arrangement = f.box("nqBuild1A" + std::to_string(i), 400, 300, 200);
        f.place(arrangement, f.box("nqPrimaryPack" + std::to_string(i), 100, 100, 200, 100));
        f.place(pack, arrangement);
        f.place(f.build, pack, i * 400, 0, 0);
    }
    f.save(root() / "private" / "order.ZQP");
    // Product 4 differs from the line numbers 1 and 3, so a mix-up of the two would show in the
    // keys.
    makeRoomFor(4);

    ASSERT_TRUE(AddObjectFileProduct((root() / "private" / "order.ZQP").string()));

    const GkHandle build = outer("nqBuild4");
    ASSERT_EQ(GkOuterGetNumInners(build), 2);
    EXPECT_EQ(key(itemAt(build, 0)), "nqBuild4SP1");
    EXPECT_EQ(key(itemAt(build, 1)), "nqBuild4SP3");
    EXPECT_EQ(key(itemAt(itemAt(build, 1), 0)), "nqBuild4A3");
    EXPECT_EQ(key(itemAt(itemAt(itemAt(build, 1), 0), 0)), "nqBuild4PP3");
}

TEST_F(ObjectFileProductTest, ReplacementByObjectFileUsesTheImportOnceInstalled)
{
    fullFile();
    makeRoomFor(1);
    std::string name = "p";
    // The first argument counts from 0, so this is product 1. With no adder installed the call
    // refuses and leaves the load without a build.
    EXPECT_FALSE(planner::ReplaceProductWithObjectFile(0, name)) << "before the import is installed";
    EXPECT_EQ(outer("nqBuild1"), 0);

    InstallObjectFileImport();
    ASSERT_TRUE(planner::ObjectFileProductsBuilt());
    // The name is passed by reference and comes back as the file's own spelling, so it is set
    // again before the second call.
    name = "P";
    EXPECT_TRUE(planner::ReplaceProductWithObjectFile(0, name)) << "the file p.ZQP, named in another case";
    EXPECT_EQ(name, "p.ZQP");
    EXPECT_EQ(key(itemAt(outer(planner::ProductKey(1)), 0)), "nqBuild1");
    EXPECT_EQ(key(itemAt(outer("nqBuild1"), 0)), "nqBuild1Pb");
}

TEST_F(ObjectFileProductTest, SecondaryPackBecomesTheProductOuter)
{
    struct Case {
        int shape; // 8098
        double wall; // 1041
        int16_t type; // 9065
    };
    // Shapes 6 and 5 decide the type on their own. With shape 0 the wall height does: no wall
    // gives type 1 and a wall of 40 gives type 4.
    for (const Case c : {Case{6, 0, 301}, Case{5, 0, 302}, Case{0, 0, 1}, Case{0, 40, 4}}) {
        SCOPED_TRACE(c.type);
        ObjectFile f(1);
        f.packWithArrangement();
        GkSetShort(f.pack, common::PropShapeType, static_cast<int16_t>(c.shape));
        GkSetDouble(f.pack, common::PropWallHeight, c.wall);
        f.save(root() / "pack.NLF");
        // OpenImportCopy takes no path, so the source must be set before it is called.
        planner::ImportSource().Path = (root() / "pack.NLF").string();
        ASSERT_TRUE(OpenImportCopy(true, false));
        makeRoomFor(1);
        planner::NewInputData();

        ASSERT_TRUE(AddSecondaryPackProduct(1));

        const GkHandle product = outer(planner::ProductKey(1));
        ASSERT_GT(product, 0);
        EXPECT_EQ(common::GetWordProp(product, common::PropProductType), c.type);
        EXPECT_EQ(common::GetWordProp(product, common::PropExported), 1);
        // A pack brings no build with it, so the product outer places the arrangement directly,
        // where an object file's product places a build.
        const GkHandle arrangement = itemAt(product, 0);
        EXPECT_EQ(key(arrangement), "nqAZQ1");
        EXPECT_EQ(key(itemAt(arrangement, 0)), "nqPPZQ1");
        EXPECT_EQ(key(itemAt(arrangement, 2)), "nqAZQDiv1");
    }
}

// The kernel parts (caps, top board, posts: levels 601 to 606) the outer places.
int kernelParts(GkHandle outer)
{
    int all = 0;
    // This call steps through the kernel's parts as well, while GkOuterGetNumInners counts only
    // the items placed, so the difference is the number of parts.
    while (GkOuterGetInner(outer, all) > 0)
        ++all;
    return all - GkOuterGetNumInners(outer);
}

TEST_F(ObjectFileProductTest, PalletExtrasFollowWhatTheItemsAsk)
{
    const GkHandle load = common::currentLoad();
    const GkHandle unit = GkLoadNewBoxOuter(load);
    const GkHandle layer = GkLoadNewBoxOuter(load);
    for (GkHandle o : {unit, layer}) {
        GkSetDouble(o, common::PropLength, 1200);
        GkSetDouble(o, common::PropWidth, 800);
        GkSetDouble(o, common::PropHeight, o == unit ? 1000 : 500);
    }
    // Both layers start at height 0. The second must end at 500, the height of the first, once the
    // setup has stacked them.
    GkOuterNewInner(unit, 0, 0, 0, 0, layer);
    GkOuterNewInner(unit, 0, 0, 0, 0, layer);
    GkSetShort(unit, common::PropTopBoardOn, 1); // top board asked
    GkSetDouble(unit, common::PropTopBoardSize3269, 20);
    GkSetDouble(unit, common::PropTopBoardSize3271, 10);

    planner::SetupPalletExtras(unit, load, true);
    EXPECT_EQ(kernelParts(unit), 0) << "no item asks for a cap: no caps and no top board";
    int32_t x = 0, y = 0, z = -1;
    GkInnerGetPos(GkOuterGetInnerBySequence(unit, 1), &x, &y, &z);
    EXPECT_EQ(z, 500) << "restacked";

    // The cap is asked for on a layer, an item of the unit, and not on the unit itself.
    GkSetShort(layer, common::PropCapOn, 1);
    GkSetDouble(layer, common::PropCapHeight, 5);
    GkSetDouble(layer, common::PropCapOverhang, 50);
    planner::SetupPalletExtras(unit, load, false);
    const int capsAndBoard = kernelParts(unit);
    EXPECT_GT(capsAndBoard, 0);

    GkSetLong(unit, common::PropCornerPostsOn, 1);
    GkSetDouble(unit, common::PropCornerPostSize3104, 50);
    GkSetDouble(unit, common::PropCornerPostSize3105, 5);
    planner::SetupPalletExtras(unit, load, false);
    const int withPosts = kernelParts(unit);
    EXPECT_GT(withPosts, capsAndBoard) << "corner posts when 3101 is 1";
    // Nothing has changed since the last call, so the count must stay the same. A setup that only
    // added parts would fail here.
    planner::SetupPalletExtras(unit, load, false);
    EXPECT_EQ(kernelParts(unit), withPosts) << "set up again, not doubled";
}

// While an object file is copied the program paints, but the window that started
// the addition takes no input and a close asked of it waits for the end.
TEST_F(ObjectFileProductTest, WindowThatStartedTheAdditionWaitsForIt)
{
    fullFile();
    makeRoomFor(1);
    QDialog form;
    form.setModal(true);
    form.show();
    // The addition is not told which window started it, so the test first makes sure that the form
    // is the active modal widget.
    ASSERT_EQ(QApplication::activeModalWidget(), &form);
    // Starts as true, so the check below also fails if the close never arrives during the copy.
    bool enabledWhenCloseArrived = true;
    struct Watch : QObject {
        bool* enabled;
        QDialog* form;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == form && event->type() == QEvent::Close)
                *enabled = form->isEnabled();
            // Returning false lets the event go on, so the filter only watches and does not hold
            // the close back itself.
            return false;
        }
    } watch;
    watch.enabled = &enabledWhenCloseArrived;
    watch.form = &form;
    // Seen before the form's own filters, so also while the addition holds the close back.
    qApp->installEventFilter(&watch);
    // A posted event waits in the queue until events are processed, so it arrives while the
    // addition lets the program paint. The queue takes ownership of the event, which is why it is
    // made with new and not deleted here.
    QCoreApplication::postEvent(&form, new QCloseEvent);

    ASSERT_TRUE(AddObjectFileProduct((root() / "private" / "p").string()));

    EXPECT_FALSE(enabledWhenCloseArrived) << "the close arrived while the copy ran, with the form disabled";
    EXPECT_TRUE(form.isVisible()) << "and was held back";
    EXPECT_TRUE(form.isEnabled());
    // The close that was held back is delivered here, after the form has been enabled again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible()) << "carried out after the addition";
    qApp->removeEventFilter(&watch);
}

TEST_F(ObjectFileProductTest, OrderLinePacksAddedOneByOneTakeTheirOwnArrangements)
{
    ObjectFile f(12);
    for (int i = 1; i <= 3; ++i) {
        const std::string s = std::to_string(i);
        const GkHandle pack = f.box("nqBuild1SP" + s, 400, 300, 200, 300);
        GkSetShort(pack, common::PropObjectType, 5);
        const GkHandle arrangement = f.box("nqBuild1A" + s, 400, 300, 100 * i);
        f.place(arrangement, f.box("nqBuild100PP" + s, 100, 100, 200, 100));
        // The packs are not placed in the build, so the addition cannot reach them through the
        // build's inners.
        f.place(pack, arrangement);
    }
    f.save(root() / "packs.NLF");
    planner::ImportSource().Path = (root() / "packs.NLF").string();
    ASSERT_TRUE(OpenImportCopy(true, false));

    for (int i = 1; i <= 3; ++i) {
        makeRoomFor(i);
        ASSERT_TRUE(AddSecondaryPackProduct(i));
    }

    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const GkHandle arrangement = itemAt(outer(planner::ProductKey(n)), 0);
        EXPECT_EQ(key(arrangement), "nqAZQ" + std::to_string(n));
        EXPECT_DOUBLE_EQ(common::GetDoubleProp(arrangement, common::PropHeight), 100.0 * n) << "its own line's";
        EXPECT_EQ(key(itemAt(arrangement, 0)), "nqPPZQ" + std::to_string(n));
    }
}

TEST_F(ObjectFileProductTest, PackOfATypeWithoutArrangementsCopiesNone)
{
    ObjectFile f(13);
    // The file does hold an arrangement, and the same pack under load type 1 gets it copied, so
    // its absence below comes from load type 13. The addition still succeeds.
    f.packWithArrangement();
    f.save(root() / "pack13.NLF");
    planner::ImportSource().Path = (root() / "pack13.NLF").string();
    ASSERT_TRUE(OpenImportCopy(true, false));
    makeRoomFor(1);

    ASSERT_TRUE(AddSecondaryPackProduct(1));

    EXPECT_EQ(GkOuterGetNumInners(outer(planner::ProductKey(1))), 0);
    EXPECT_EQ(outer("nqAZQ1"), 0);
}

} // namespace
