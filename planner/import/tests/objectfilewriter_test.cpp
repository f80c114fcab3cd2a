// The object-file writers: what the written file holds after a rebuild in the
// slot, and that the additions read it back into a product.
#include "importfixture.h"
#include "objectfilefixture.h"

#include "palletimport/importslot.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/objectfilewriter.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productkeys.h"
#include "productdb/analysisproducts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace palletimport;

namespace {

using common::GetStringProp;

// Builds a kernel file with the object-file fixture, opens it through the import slot, runs one of
// the object-file writers and loads the result as a second kernel file. The checks therefore read
// what reached the disk, not what the slot holds. The order matters: openInSlot first, then the
// writer, then written(). The lookup helpers turn a kernel result that is not positive into 0, so
// a test can compare a missing key with 0, and nested itemAt calls walk down the structure one
// outer at a time.
class ObjectFileWriterTest : public ImportTest {
protected:
    void TearDown() override
    {
        // m_written is still 0 in a test that ended before written(), and then there is nothing to
        // delete.
        if (m_written)
            GkDeleteFile(m_written);
        ImportTest::TearDown();
    }
    // The slot holds the file as a rebuild leaves it.
    void openInSlot(const ObjectFile& f)
    {
        const fs::path path = root() / "Loads" / "PAL1.NLF";
        f.save(path);
        // OpenImportCopy is given no path, so the file must be saved and the source path set
        // before it runs.
        planner::ImportSource().Path = path.string();
        ASSERT_TRUE(OpenImportCopy(true, false));
    }
    // The load of the written object file.
    GkHandle written()
    {
        // Call this once per test: the handle is kept in a single member, and TearDown deletes
        // just that one.
        m_written = GkNewFile();
        // Only the low 16 bits of the load result must be 0. An ASSERT needs a function returning
        // void, hence the EXPECT.
        EXPECT_EQ(GkFileLoad(m_written, TempObjectFilePath().c_str()) & 0xFFFF, 0);
        return GkFileGetLoad(m_written, 0);
    }
    static GkHandle find(GkHandle load, const std::string& key)
    {
        const GkHandle outer = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
        return outer > 0 ? outer : 0;
    }
    static GkHandle itemAt(GkHandle outer, int16_t sequence)
    {
        // The sequence number picks the inner, the placement; the handle returned is the outer
        // that it places.
        const GkHandle inner = GkOuterGetInnerBySequence(outer, sequence);
        return inner > 0 ? GkInnerGetOuter(inner) : 0;
    }
    static std::string key(GkHandle outer) { return GetStringProp(outer, common::PropKey); }

private:
    GkHandle m_written = 0;
};

TEST_F(ObjectFileWriterTest, PalletLoadFileHoldsTheBuildUnderTheObjectFileKeys)
{
    ObjectFile f;
    f.palletBase();
    f.packWithArrangement();
    f.twoLayers();
    // Blanks at both ends, so the check below covers the leading and the trailing trim.
    GkSetString(f.build, common::PropProductName, "  padded name  ");
    // In 32 bits -2 has the same pattern as 4294967294, the unsigned value read back below.
    GkSetLong(f.build, common::PropPrimaryPacksPerUnitLoad, -2);
    openInSlot(f);

    ASSERT_TRUE(WritePalletLoadObjectFile());
    const GkHandle load = written();

    const GkHandle build = find(load, "nqBuild1");
    ASSERT_GT(build, 0);
    EXPECT_EQ(GetStringProp(build, common::PropProductName), "padded name") << "texts trimmed";
    EXPECT_EQ(common::GetDWordProp(build, common::PropPrimaryPacksPerUnitLoad), 0xFFFFFFFEu) << "a signed value written unsigned, same bits";
    // In the written build, sequence 0 is the pallet base, and 1 and 2 are the layers.
    const GkHandle base = itemAt(build, 0);
    EXPECT_EQ(key(base), "nqBuild1Pb");
    EXPECT_EQ(key(itemAt(base, 1)), "PalletInner2B");
    int32_t x = 0, y = 0, z = 0;
    GkInnerGetPos(GkOuterGetInnerBySequence(base, 2), &x, &y, &z);
    EXPECT_EQ(y, 700) << "the pallet's inners keep their places";
    EXPECT_EQ(key(itemAt(build, 1)), "nqBuild1Layer1");
    EXPECT_EQ(key(itemAt(build, 2)), "nqBuild1Layer2");
    const GkHandle pattern = GkLoadFindOuterByNameLevel(load, "B1P3", 350);
    ASSERT_GT(pattern, 0) << "one pattern build outer for the two layers";
    EXPECT_EQ(key(pattern), "nqBuild1P3");
    const GkHandle pack = find(load, "nqBuild1SP1");
    // Comparing handles shows that the pattern places the very outer found by key, not a second
    // copy of it.
    EXPECT_EQ(itemAt(pattern, 1), pack);
    const GkHandle arrangement = itemAt(pack, 0);
    EXPECT_EQ(key(arrangement), "nqBuild1A1");
    EXPECT_EQ(key(itemAt(arrangement, 0)), "nqBuild100PP1");
    EXPECT_EQ(key(itemAt(arrangement, 2)), "nqBuild100Div12");

    // Taken under a name into the pallet-loads folder, it adds as a product.
    fs::copy_file(TempObjectFilePath(), root() / "private" / "w.ZQP");
    setProductCount(3);
    // The index counts from 0, so 2 is the third product, and the added keys begin with nqBuild3.
    planner::CurrentProductIndex() = 2;
    // The path goes in without an extension, although the copied file is w.ZQP.
    ASSERT_TRUE(AddObjectFileProduct((root() / "private" / "w").string()));
    const GkHandle product = outer(planner::ProductKey(3));
    EXPECT_EQ(key(itemAt(itemAt(product, 0), 1)), "nqBuild3Layer1");
    // The walk goes from pack to arrangement to primary pack: nqBuild100PP1 in the written file
    // has become nqBuild3PP1 in the product.
    EXPECT_EQ(key(itemAt(itemAt(outer("nqBuild3SP1"), 0), 0)), "nqBuild3PP1");
}

TEST_F(ObjectFileWriterTest, SlotWithoutBuildWritesAnEmptyLoad)
{
    ObjectFile f;
    // With its key changed, the build can no longer be found as nqBuild1. The writer still
    // succeeds, and the renamed outer is not carried over either.
    GkSetString(f.build, common::PropKey, "somethingElse");
    openInSlot(f);

    ASSERT_TRUE(WritePalletLoadObjectFile());
    const GkHandle load = written();
    EXPECT_GT(load, 0);
    EXPECT_EQ(find(load, "nqBuild1"), 0);
    EXPECT_EQ(find(load, "somethingElse"), 0);
}

TEST_F(ObjectFileWriterTest, OrderFulfilmentPackFileHoldsEveryFoundLine)
{
    ObjectFile f(12);
    planner::ImportSource().LoadType = 12;
    const GkHandle input = f.box("nqInput", 0, 0, 0);
    GkSetWord(input, common::PropProductCount, 3);
    for (int i : {1, 3}) {
        const std::string s = std::to_string(i);
        const GkHandle pack = f.box("nqBuild1SP" + s, 400, 300, 200, 300);
        GkSetString(pack, common::PropProductCode, ("CODE" + s).c_str());
        const GkHandle arrangement = f.box("nqBuild1A" + s, 400, 300, 200);
        f.place(arrangement, f.box("nqBuild100PP" + s, 100, 100, 200, 100));
        f.place(pack, arrangement);
    }
    openInSlot(f);

    ASSERT_TRUE(WritePackObjectFile());
    const GkHandle load = written();

    EXPECT_EQ(find(load, "nqBuild1"), 0) << "a pack file holds no build";
    for (int i : {1, 3}) {
        const std::string s = std::to_string(i);
        const GkHandle pack = find(load, "nqBuild1SP" + s);
        ASSERT_GT(pack, 0) << "line " << i;
        EXPECT_EQ(key(itemAt(itemAt(pack, 0), 0)), "nqBuild100PP" + s);
    }
    EXPECT_EQ(find(load, "nqBuild1SP2"), 0);
    EXPECT_EQ(GetStringProp(find(load, "nqBuild1SP3"), common::PropProductCode), "CODE3");
}

} // namespace
