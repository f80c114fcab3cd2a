// The copies shared by the writers and the additions: an outer of the same shape
// class (composite packs with their sections, V-trays and cut-away cases with their
// per-face values), and inners recreated by key. Classes are read from the dump of
// the target file.
#include "importfixture.h"

#include "palletimport/objectcopy.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <QProcess>

#include <filesystem>

namespace fs = std::filesystem;
using namespace palletimport;

namespace {

// Tests the copying of outers from one kernel file into another. SetUp makes two files with one
// load each: sources are built in from, and copies go to to. A test calls NewOuterOfSameShape or
// RecreateInners and reads the result back through the kernel. The class of a copy is not asked of
// the kernel but read by classes(), which saves the target file and runs a dump program on it, so
// its text covers the outers the target holds at that moment.
class ObjectCopyTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_from = GkNewFile();
        from = GkFileNewLoad(m_from);
        m_to = GkNewFile();
        to = GkFileNewLoad(m_to);
    }
    void TearDown() override
    {
        // The loads and outers belong to these files, so from, to and the handles made by the test
        // are not valid after this.
        GkDeleteFile(m_from);
        GkDeleteFile(m_to);
        ImportTest::TearDown();
    }
    GkHandle box(GkHandle load, const std::string& key, const std::string& name = "")
    {
        const GkHandle o = GkLoadNewBoxOuter(load);
        GkSetString(o, common::PropKey, key.c_str());
        if (!name.empty())
            GkSetString(o, common::PropName, name.c_str());
        // Each side starts at 100, and a test that needs another size sets it afterwards.
        for (uint16_t id : {common::PropLength, common::PropWidth, common::PropHeight})
            GkSetDouble(o, id, 100);
        return o;
    }
    // The class of each outer of the target load, in order.
    std::string classes()
    {
        const std::string path = (root() / "to.kf").string();
        // The dump program reads from disk, so the target has to be saved before it starts.
        EXPECT_EQ(GkFileSave(m_to, path.c_str()), 0);
        QProcess process;
        process.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(path)});
        // The wait ends after ten seconds, so a dump that hangs gives a failed comparison and does
        // not block the run.
        process.waitForFinished(10000);
        std::string text;
        // Split at single blanks, the two leading blanks make fields 0 and 1 empty. "outer" is
        // then field 2, and the class is field 4.
        for (const QString& l : QString(process.readAllStandardOutput()).split('\n'))
            if (l.startsWith("  outer "))
                text += l.section(' ', 4, 4).toStdString() + " ";
        return text;
    }
    GkHandle from = 0, to = 0;

private:
    GkHandle m_from = 0, m_to = 0;
};

TEST_F(ObjectCopyTest, BottlePackBecomesABottleOfConeSectionsStacked)
{
    const GkHandle pack = box(from, "nqBuild1SP1");
    // The source is made as a plain box, so the bottle class of the copy has to come from its
    // properties, such as this text and the section names.
    GkSetString(pack, common::PropDescription, "bottle");
    for (int k = 0; k < 3; ++k) {
        const GkHandle section = box(from, "section" + std::to_string(k), "BOTTLEINNER" + std::to_string(k));
        GkSetDouble(section, common::PropHeight, 50 + k * 10);
        // Each section is placed at the origin. The heights are 50, 60 and 70, so the copy has to
        // work out the stacking, with the third section starting at 110.
        GkOuterNewInner(pack, 0, 0, 0, 0, section);
    }

    const GkHandle copy = NewOuterOfSameShape(pack, to);

    ASSERT_EQ(GkOuterGetNumInners(copy), 3);
    int32_t x = 0, y = 0, z = -1;
    GkInnerGetPos(GkOuterGetInnerBySequence(copy, 2), &x, &y, &z);
    EXPECT_EQ(z, 110) << "stacked: 50 + 60";
    EXPECT_EQ(classes(), "CBottleOuter CConeOuter CConeOuter CConeOuter ");
}

TEST_F(ObjectCopyTest, TraysAndCutAwayCasesKeepTheirFaces)
{
    const GkHandle tray = GkLoadNewVTrayOuter(from);
    GkSetString(tray, common::PropDescription, "tray");
    GkSetString(tray, common::PropShapePath, "vtray.shp");
    GkSetDouble(tray, common::PropWallHeight, 40);
    GkSetDouble(tray, common::PropTrayWallHeight, 30);
    // The six heights all differ, so h[5] is 60 only if the last one reached its own place. The
    // widths work the same way.
    ASSERT_EQ(GkVTrayOuterSetFaceHeight(tray, 2, 10, 20, 30, 40, 50, 60), GK_OK);
    ASSERT_EQ(GkVTrayOuterSetFaceWidth(tray, 2, 5, 15, 25, 35, 20), GK_OK);
    const GkHandle cut = GkLoadNewCutAwyOuter(from);
    GkSetString(cut, common::PropDescription, "case");
    GkSetString(cut, common::PropShapePath, "cut.shp");
    ASSERT_EQ(GkCutAwyOuterSetFaceHeight(cut, 4, 20, 70), GK_OK);
    ASSERT_EQ(GkCutAwyOuterSetFaceWidth(cut, 4, 10, 90), GK_OK);

    const GkHandle trayCopy = NewOuterOfSameShape(tray, to);
    const GkHandle cutCopy = NewOuterOfSameShape(cut, to);

    double h[6] = {}, w[5] = {};
    ASSERT_EQ(GkVTrayOuterGetFaceHeight(trayCopy, 2, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]), GK_OK);
    ASSERT_EQ(GkVTrayOuterGetFaceWidth(trayCopy, 2, &w[0], &w[1], &w[2], &w[3], &w[4]), GK_OK);
    EXPECT_DOUBLE_EQ(h[5], 60);
    EXPECT_DOUBLE_EQ(w[3], 35);
    double bottom = 0, top = 0, left = 0, right = 0;
    ASSERT_EQ(GkCutAwyOuterGetFaceHeight(cutCopy, 4, &bottom, &top), GK_OK);
    ASSERT_EQ(GkCutAwyOuterGetFaceWidth(cutCopy, 4, &left, &right), GK_OK);
    EXPECT_DOUBLE_EQ(top, 70);
    EXPECT_DOUBLE_EQ(right, 90);
    EXPECT_EQ(classes(), "CVTrayOuter CCutAwyOuter ");
}

TEST_F(ObjectCopyTest, InnersAreRecreatedOnlyForKeysTheLoadHas)
{
    const GkHandle source = box(from, "arrangement");
    GkOuterNewInner(source, 10, 20, 30, 1, box(from, "present"));
    GkOuterNewInner(source, 40, 0, 0, 0, box(from, "absent"));
    GkOuterNewInner(source, 70, 0, 0, 12, box(from, "present2"));
    // A handle from one load means nothing in the other, so the key is the only link between an
    // inner and its new outer.
    box(to, "present");
    box(to, "present2");
    const GkHandle target = box(to, "target");

    // The list holds all three inners, the absent one too; keys are matched only when the inners
    // are recreated.
    const auto entries = ListInners(source);
    RecreateInners(to, target, entries);

    ASSERT_EQ(entries.size(), 3u);
    ASSERT_EQ(GkOuterGetNumInners(target), 2) << "the absent key adds nothing";
    int16_t orientation = -1;
    GkInnerGetOrientation(GkOuterGetInnerBySequence(target, 1), &orientation);
    // The skipped inner leaves no gap, so "present2" moves from sequence 2 to 1 and keeps its
    // orientation.
    EXPECT_EQ(orientation, 12);
    EXPECT_TRUE(ListInners(box(to, "empty")).empty());
}

} // namespace
