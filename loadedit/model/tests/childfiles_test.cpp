/*
 * Writes small load files into a scratch folder and reads them back, to pin how a product that
 * names another load file gets that load as its child, how a child is inserted into an open load,
 * and how a pallet pattern file shapes the base. A fixture describes a file, buildFile turns it
 * into bytes, and ReadLoadFile finds the named files through the profile path in the editor
 * settings. Those settings outlive a single test, so they are set before a read and reset
 * afterwards. Fixture sizes are in millimetres, while the model and the item positions count
 * tenths: 1200 becomes 12000.
 */
#include "loadedit/childfiles.h"

#include "loadedit/childinsertion.h"

#include "filefixture.h"
#include "loadedit/blocklists.h"
#include "loadedit/colortable.h"
#include "loadedit/loadfile.h"
#include "loadedit/settings.h"
#include "testsupport/scratchfolder.h"

#include <platform/palletpattern.h>

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using loadedit::testing::buildFile;
using loadedit::testing::FileFixture;
using loadedit::testing::FixtureProduct;
using testsupport::ScratchFolder;

std::string bytesOf(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

// A load of one pallet-load product naming its child file.
FileFixture parentNaming(const std::string& childFile)
{
    FileFixture f;
    f.products = {FixtureProduct{"PAL", "40000100400600110010", 1200, 800, 1500, 500, 10, 1, childFile, "L001"}};
    f.items = {{1, 0, 1, 0, 0, 0}};
    return f;
}

// A pallet load on a 1200 x 800 base, two boxes of 400 x 300.
FileFixture palletChild()
{
    FileFixture f;
    f.kindText = "DPL";
    f.kindChar = '2';
    // The base is longer and the inside wider, so neither size alone gives the expected 1200 x
    // 900. A reader that took both measures from one of them would fail the size checks.
    f.baseLength = 1200, f.baseWidth = 800;
    f.insideLength = 1100, f.insideWidth = 900;
    f.products = {FixtureProduct{"CASE", "000", 400, 300, 200, 5, 10, 1, "", "C"}};
    // The second box starts at 4000 tenths, exactly the 400 mm length of the first. The two touch
    // without overlapping, which lets them merge into one block of 2 x 1 x 1.
    f.items = {{1, 0, 1, 0, 0, 0}, {1, 0, 1, 4000, 0, 0}};
    return f;
}

// Gives each test its own folder, with a profile in it that names "loads" as the child folder.
// That folder is not created here, so a test that needs it must make it before writing into it.
class ChildFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an earlier test may have left in the shared settings before the profile path
        // is set.
        resetEditorSettingsForTests();
        m_folder.write("zqsetup.ini", "[ChildLoadFiles]\r\nPath=" + m_folder.file("loads") + "\r\n");
        editorSettings().ProfileFilePath = m_folder.file("zqsetup.ini");
    }
    void TearDown() override { resetEditorSettingsForTests(); }

    // Reads a parent file and returns its first product. ReadLoadFile gives a false value on
    // success, hence EXPECT_FALSE. The product belongs to the load, so the reference is good only
    // as long as the caller's load lives. With no product read, at() throws and the test fails
    // there.
    CInnerType& readParent(const std::string& name, CLoadModel& load)
    {
        EXPECT_FALSE(ReadLoadFile(load, m_folder / name));
        return *load.products.at(0);
    }

    ScratchFolder m_folder;
};

TEST_F(ChildFiles, AChildBesideTheProfileIsReadAndSizesItsProduct)
{
    // Stored in capitals but named in small letters by the parent: where the file system tells the
    // two apart, the search has to ignore case.
    m_folder.write("PAL1.LFU", bytesOf(buildFile(palletChild())));
    m_folder.write("main.c01", bytesOf(buildFile(parentNaming("pal1.lfu"))));
    CLoadModel load;

    CInnerType& product = readParent("main.c01", load);

    EXPECT_EQ(product.style, 400);
    ASSERT_NE(product.childLoad, nullptr);
    EXPECT_EQ(product.childLoad->unread, 0);
    EXPECT_EQ(product.childLoad->childFlag, 1);
    EXPECT_EQ(product.length, 12000); // the larger of base and inside length
    EXPECT_EQ(product.width, 9000);
    EXPECT_EQ(CountLoadItems(*product.childLoad), 2);
    EXPECT_EQ(product.childLoad->blockCopyTypes.size(), 1u); // the two boxes merged into one block
    EXPECT_EQ(product.childLoad->blockCopyTypes[0]->copiedCounts, (std::array<int32_t, 3>{2, 1, 1}));
}

TEST_F(ChildFiles, AChildOnlyInTheChildFolderIsFoundThere)
{
    // Nothing called pal2.lfu lies beside the profile, so style 400 can only come from the search
    // in the child folder.
    std::filesystem::create_directory(m_folder / "loads");
    m_folder.write("loads/pal2.lfu", bytesOf(buildFile(palletChild())));
    m_folder.write("main.c01", bytesOf(buildFile(parentNaming("pal2.lfu"))));
    CLoadModel load;

    EXPECT_EQ(readParent("main.c01", load).style, 400);
}

TEST_F(ChildFiles, AVehicleChildIsSizedByItsSpaceAndMargins)
{
    FileFixture child = palletChild();
    // The contents are those of the pallet child. Only the kind differs, and that alone turns the
    // style from 400 to 401 and adds the margins to the size.
    child.kindText = "LSC";
    child.kindChar = '4';
    m_folder.write("truck.lsc", bytesOf(buildFile(child)));
    m_folder.write("main.c01", bytesOf(buildFile(parentNaming("truck.lsc"))));
    CLoadModel load;

    CInnerType& product = readParent("main.c01", load);

    EXPECT_EQ(product.style, 401);
    EXPECT_EQ(product.length, 12000 + 100); // space length + the margin at 191 (10 mm)
    EXPECT_EQ(product.width, 9000 + 200); // the larger of base and inside width, + the margin at 195
}

TEST_F(ChildFiles, ChildrenThatCannotBeReadMakeMissingChildrenAndTheLoadStillOpens)
{
    std::vector<uint8_t> broken = buildFile(palletChild());
    // Cuts the file off within its data, so that it is found but cannot be read to the end.
    broken.resize(1800);
    m_folder.write("broken.lfu", bytesOf(broken));
    m_folder.write("self.c01", bytesOf(buildFile(parentNaming("self.c01"))));
    m_folder.write("a.c01", bytesOf(buildFile(parentNaming("b.c01"))));
    m_folder.write("b.c01", bytesOf(buildFile(parentNaming("a.c01"))));
    m_folder.write("x", bytesOf(buildFile(palletChild())));
    struct Row {
        const char* name;
        const char* parent;
        const char* childName; // written into a fresh parent when not null
    };
    const Row rows[] = {
        {"Missing", nullptr, "nothere.lfu"},
        {"Broken", nullptr, "broken.lfu"},
        {"UpAFolder", nullptr, "../x"},
        {"InASubfolder", nullptr, "loads/x"},
        {"NamesItself", "self.c01", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row without a child name reads a file written above as its own parent. The others
        // share parent.c01, which is written afresh for each row.
        std::string parent = row.parent ? row.parent : "parent.c01";
        if (row.childName)
            m_folder.write(parent, bytesOf(buildFile(parentNaming(row.childName))));
        CLoadModel load;

        CInnerType& product = readParent(parent, load);

        // Whatever the reason, the product gets style 390 and a child load marked unread rather
        // than a null pointer, and the parent keeps its own single item.
        EXPECT_EQ(product.style, 390);
        EXPECT_EQ(product.baseCode, 1);
        EXPECT_EQ(product.layersPerLoad, 1);
        ASSERT_NE(product.childLoad, nullptr);
        EXPECT_EQ(product.childLoad->unread, 1);
        EXPECT_EQ(CountLoadItems(load), 1);
    }
}

// A file already being read further up the chain is not opened again. Reading a.c01 reads b.c01 as
// its child with style 400, and the a.c01 named in there becomes a missing child with style 390.
// Without that stop the two files would read each other endlessly.
TEST_F(ChildFiles, ACycleIsReadOnceAroundAndStops)
{
    m_folder.write("a.c01", bytesOf(buildFile(parentNaming("b.c01"))));
    m_folder.write("b.c01", bytesOf(buildFile(parentNaming("a.c01"))));
    CLoadModel load;

    CInnerType& a = readParent("a.c01", load);

    EXPECT_EQ(a.style, 400);
    ASSERT_NE(a.childLoad, nullptr);
    EXPECT_EQ(a.childLoad->products.at(0)->style, 390);
}

// The child's weight fields: its summary's load weight and its vehicle's tare.
std::string childWithWeights(float loadWeight, float tare)
{
    std::vector<uint8_t> bytes = buildFile(palletChild());
    platform::RecordWriter w;
    w.putSingle(loadWeight);
    w.putSingle(tare);
    const std::vector<uint8_t> v = w.take();
    // Both weights overwrite four bytes in the finished file, at 116 and at 1625, so nothing after
    // them shifts. The writer encodes them as the file format does.
    std::copy(v.begin(), v.begin() + 4, bytes.begin() + 32 + 84);
    std::copy(v.begin() + 4, v.end(), bytes.begin() + 1490 + 135);
    return bytesOf(bytes);
}

TEST_F(ChildFiles, AnInsertedChildLoadBecomesAProductThatTheSaveWrites)
{
    m_folder.write("PAL1.LFU", childWithWeights(480, 20));
    m_folder.write("main.c01", bytesOf(buildFile(FileFixture{})));
    CLoadModel load;
    readParent("main.c01", load);

    ASSERT_EQ(InsertChildLoad(load, m_folder / "PAL1.LFU"), ChildInsertion::Inserted);

    ASSERT_EQ(load.products.size(), 2u);
    const CInnerType& p = *load.products[1];
    // The count in the input record has to grow with the product list, or the two would disagree.
    EXPECT_EQ(load.input.integer(loadrecords::InputDataRecord::kProductCount), 2);
    EXPECT_EQ(load.currentProduct, &p);
    EXPECT_EQ(p.productNumber, 2);
    EXPECT_EQ(p.name, "pal1.lfu");
    // The name goes into the record in small letters, though the file is in capitals, and is
    // padded with blanks to 12 characters.
    EXPECT_EQ(p.record.text(EditorProductFields::kChildFile, 12), "pal1.lfu    ");
    EXPECT_EQ(p.label, "L002");
    EXPECT_EQ(p.record.text(EditorProductFields::kStyleCode, 20), "40000100400600210010"); // two items
    EXPECT_EQ(p.style, 400);
    ASSERT_NE(p.childLoad, nullptr);
    EXPECT_EQ(CountLoadItems(*p.childLoad), 2);
    // The larger of base and inside sizes, the load on its base: 1200 x 900 x (1000 + 150) mm.
    EXPECT_EQ(p.length, 12000);
    EXPECT_EQ(p.width, 9000);
    EXPECT_EQ(p.height, 11500);
    // The load weight of 480 plus the tare of 20.
    EXPECT_FLOAT_EQ(p.weight, 500);
    EXPECT_EQ(p.record.integer(173), 6); // record kind
    EXPECT_EQ(p.record.integer(175), 3); // orient code
    EXPECT_EQ(p.record.integer(183), 9999); // stack restriction

    const WriteResult written = WriteLoadFile(load);
    ASSERT_TRUE(written.error.empty());
    // Two product records and no placed items: 2283 + 2 * 372 = 3027 bytes. The child's contents
    // are not part of the file, only its name is.
    EXPECT_EQ(written.bytes.size(), 2283u + 372 * 2 + 20 * 0);
    CLoadModel again;
    // Read from memory, so there is no parent folder to go by; the name in the record and the
    // profile settings must be enough to find the child.
    ASSERT_FALSE(ReadLoadFile(again, written.bytes));
    ASSERT_EQ(again.products.size(), 2u);
    EXPECT_EQ(again.products[1]->style, 400) << "the child is found again by the file name written";
}

TEST_F(ChildFiles, AnInsertedChildTakesItsKindFromTheExtension)
{
    struct Row {
        const char* file;
        const char* style;
        int16_t recordKind;
    };
    // Every row writes the same bytes under another name, so a difference in style code or record
    // kind can come only from the extension.
    const Row rows[] = {
        {"pal.lfp", "40000100400600210010", 6},
        {"box.c01", "40100100100600010010", 6},
        {"pal.s01", "40000100400600210010", 4},
        {"pal.m01", "40000100400600210010", 5},
    };
    m_folder.write("main.c01", bytesOf(buildFile(FileFixture{})));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        m_folder.write(row.file, childWithWeights(0, 0));
        CLoadModel load;
        readParent("main.c01", load);

        ASSERT_EQ(InsertChildLoad(load, m_folder / row.file), ChildInsertion::Inserted);

        EXPECT_EQ(load.products.back()->record.text(EditorProductFields::kStyleCode, 20), row.style);
        EXPECT_EQ(load.products.back()->record.integer(173), row.recordKind);
    }
}

TEST_F(ChildFiles, AChildThatCannotBeReadOrDoesNotFitLeavesTheLoadAsItWas)
{
    m_folder.write("pal.lfu", childWithWeights(0, 0));
    std::vector<uint8_t> broken = buildFile(palletChild());
    broken.resize(1800);
    m_folder.write("broken.lfu", bytesOf(broken));
    struct Row {
        const char* name;
        const char* child;
        float length, width, height; // the parent's space, mm
        ChildInsertion expected;
    };
    // The child measures 1200 x 900 x 1150 mm. A height of 1149 is 1 mm short of it, and 1100 x
    // 1100 cannot take the 1200 side in either direction. In 1000 x 1300 it fits only when turned,
    // with 900 along the length and 1200 across.
    const Row rows[] = {
        {"Broken", "broken.lfu", 12000, 2400, 2000, ChildInsertion::Unreadable},
        {"Missing", "none.lfu", 12000, 2400, 2000, ChildInsertion::Unreadable},
        {"TooLow", "pal.lfu", 12000, 2400, 1149, ChildInsertion::DoesNotFit},
        {"TooNarrowEitherWay", "pal.lfu", 1100, 1100, 2000, ChildInsertion::DoesNotFit},
        {"FitsTurned", "pal.lfu", 1000, 1300, 2000, ChildInsertion::Inserted},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileFixture parent;
        // Base and inside get the same size, so it makes no difference which of them the fit is
        // measured against.
        parent.baseLength = parent.insideLength = row.length;
        parent.baseWidth = parent.insideWidth = row.width;
        parent.maxHeight = row.height;
        parent.baseHeight = 100;
        m_folder.write("main.c01", bytesOf(buildFile(parent)));
        CLoadModel load;
        readParent("main.c01", load);

        EXPECT_EQ(InsertChildLoad(load, m_folder / row.child), row.expected);

        // The parent's own product has no child, so child loads number one less than products
        // after an insertion and none after a refusal. A refused child must leave no trace in any
        // of the three.
        const std::size_t products = row.expected == ChildInsertion::Inserted ? 2 : 1;
        EXPECT_EQ(load.products.size(), products);
        EXPECT_EQ(load.childLoads.size(), products - 1);
        EXPECT_EQ(load.input.integer(loadrecords::InputDataRecord::kProductCount), int16_t(products));
    }
}

// Adds a pallet folder and a colour table to the setup. The profile is rewritten under the same
// name, so the path set by the base class still holds, but the child folder entry is gone.
class PalletBase : public ChildFiles {
protected:
    void SetUp() override
    {
        ChildFiles::SetUp();
        m_folder.write("zqsetup.ini", "[Pallet]\r\nPath=" + m_folder.file("pallets") + "\r\n[Colors]\r\nNumColors=1\r\n"
                                      "Color1=1 2 3\r\nPalletDeckIndex=16\r\nPalletBoardIndex=6\r\n");
        colorTable().ReadColors(m_folder / "zqsetup.ini");
        std::filesystem::create_directory(m_folder / "pallets");
    }
    // Undoes the setup in reverse; the colour table is shared between tests just as the settings
    // are.
    void TearDown() override
    {
        resetColorTableForTests();
        ChildFiles::TearDown();
    }

    // A deck layer of two boards, the second turned, on a layer of one block.
    static platform::pallet::PalletPattern pattern()
    {
        platform::pallet::PalletPattern p;
        p.layers = {{1, 0}, {2, platform::pallet::kKindDeck}};
        // Each layer lies between two neighbouring heights: the block from 0 to 100, matching its
        // height of 100, and the boards from 100 to 122, matching their 22. The parts follow in
        // layer order, one for the first layer and two for the second.
        p.heights = {0, 100, 122};
        p.parts = {{4, 0, 0}, {2, 0, 0}, {3, 0, 400}};
        p.types = {{1200, 100, 22}, {100, 100, 100}};
        return p;
    }

    // Stores the text as the pattern file and reads a load whose base names it, in the other
    // letter case. The read must succeed even when the pattern is refused. The result refers to
    // the fixture's own load, so it lasts for the whole test.
    CLoadModel& readWith(const std::string& patternText)
    {
        m_folder.write("pallets/EURO.PA4", patternText);
        FileFixture f;
        f.vehicleType = 3;
        f.palletFile = "euro.pa4";
        f.baseLength = 1200, f.baseWidth = 800, f.baseHeight = 144;
        m_folder.write("main.c01", bytesOf(buildFile(f)));
        EXPECT_FALSE(ReadLoadFile(m_load, m_folder / "main.c01"));
        return m_load;
    }

    CLoadModel m_load;
};

TEST_F(PalletBase, APatternFileGivesTheBaseItsTypesAndParts)
{
    CLoadModel& load = readWith(*platform::pallet::formatPalletPattern(pattern(), true));

    ASSERT_EQ(load.baseTypes.size(), 2u);
    EXPECT_EQ(load.baseTypes[0]->colour, 16); // named by the deck layer
    EXPECT_EQ(load.baseTypes[1]->colour, 6);
    EXPECT_EQ(load.baseTypes[0]->length, 12000);
    const CLayer::BlockList& blocks = load.layers[0]->blocks;
    ASSERT_EQ(blocks.size(), 3u);
    // Bound in the order the parts come (the drawing order may move them).
    int turned = 0, deckHeight = 0;
    for (const auto& b : blocks) {
        turned += b->orientation == 2;
        deckHeight = std::max(deckHeight, b->z);
    }
    EXPECT_EQ(turned, 1);
    // The deck starts at 100 mm, on top of the block layer.
    EXPECT_EQ(deckHeight, 1000);
}

TEST_F(PalletBase, ARefusedPatternFileLeavesThePlainBase)
{
    platform::pallet::PalletPattern overLimits = pattern();
    overLimits.layers.assign(11, {0, 0});
    std::string text = *platform::pallet::formatPalletPattern(pattern(), false);
    // Line 12 declares eleven layers: beyond what the shared reader takes.
    const std::size_t line12 = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 11; ++i)
            at = text.find("\r\n", at) + 2;
        return at;
    }();
    // Five characters replace five, so the rest of the line keeps its columns and only the count
    // changes.
    text.replace(line12 + 1, 5, "   11");

    CLoadModel& load = readWith(text);

    // The load still opens, with a single base type and block as long as the base, instead of the
    // two types and three parts of the pattern.
    ASSERT_EQ(load.baseTypes.size(), 1u);
    EXPECT_EQ(load.baseTypes[0]->length, 12000);
    EXPECT_EQ(load.baseTypes[0]->colour, 6);
    EXPECT_EQ(load.layers[0]->blocks.size(), 1u);
}

} // namespace
