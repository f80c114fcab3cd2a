// Files, loads, outers, inners and contexts through the flat API: lookups in
// load order, sequence numbers, the delete cascade and the refused placements.

#include "scenecore/gk.h"

#include "core/changes.h"
#include "core/model.h"
#include "recordingpainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each test gets a new file holding one empty load, so m_load is at index 0 of m_file. TearDown
// deletes only the file; the loads, outers, inners and contexts a test makes are left to the
// delete cascade, so a test needs no clean-up of its own.
class Model : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_load = GkFileNewLoad(m_file);
    }
    void TearDown() override { GkDeleteFile(m_file); }

    // Makes a box outer without setting any size. The name goes into string property 0, which is
    // what the lookups by name compare; with a null name the property is not set at all, so such a
    // box serves as plain filler for tests that only need an item or a container.
    GkHandle box(const char* name = nullptr)
    {
        GkHandle o = GkLoadNewBoxOuter(m_load);
        if (name)
            GkSetString(o, 0, name);
        return o;
    }

    GkHandle m_file = 0, m_load = 0;
};

TEST_F(Model, LoadsAreKeptInOrderAndFoundByIndex)
{
    GkHandle second = GkFileNewLoad(m_file);

    EXPECT_EQ(GkFileGetLoad(m_file, 0), m_load);
    EXPECT_EQ(GkFileGetLoad(m_file, 1), second);
    // An index past the end and a negative one both give handle 0 rather than an error code, so
    // callers test the handle itself.
    EXPECT_EQ(GkFileGetLoad(m_file, 2), 0);
    EXPECT_EQ(GkFileGetLoad(m_file, -1), 0);
    EXPECT_EQ(GkFileDeleteLoad(m_load), GK_OK);
    // The index is a position, not an identity: once the first load is gone, the second moves down
    // from index 1 to 0.
    EXPECT_EQ(GkFileGetLoad(m_file, 0), second);
}

TEST_F(Model, DeletingALoadFreesEverythingItOwns)
{
    GkHandle o = box();
    // The inner lies in a second, unnamed box and refers to o, so the load holds a container, an
    // item, the inner between them and a context when it is deleted.
    GkHandle inner = GkOuterNewInner(box(), 0, 0, 0, 0, o);
    GkHandle context = GkLoadNewContext(m_load);

    GkFileDeleteLoad(m_load);

    // Stale handles are still legal to pass: the property setter answers with a status and the
    // sequence getter with 0.
    EXPECT_EQ(GkSetShort(o, 1, 1), GK_BAD_PROPERTY_SET);
    EXPECT_EQ(GkInnerGetSequenceNo(inner), 0);
    EXPECT_EQ(GkSetShort(context, 1, 1), GK_BAD_PROPERTY_SET);
    EXPECT_EQ(GkFileGetLoad(m_file, 0), 0);
}

TEST_F(Model, FindsReturnTheFirstMatchInLoadOrder)
{
    GkHandle a = box("same");
    GkHandle b = box("same");
    // Both outers share a name, but only b has level 300 (property 450) and only a has the string
    // property 5005, so each lookup below can be told apart by its result.
    GkSetShort(b, 450, 300);
    GkSetString(a, 5005, "nqInput");
    // Made last on purpose: b and this box both lack property 5005, and the lookup for the absent
    // key has to pick the earlier of the two.
    GkHandle unkeyed = box();

    EXPECT_EQ(GkLoadFindOuterByName(m_load, "same"), a);
    EXPECT_EQ(GkLoadFindOuterByNameLevel(m_load, "same", 300), b);
    EXPECT_EQ(GkLoadFindOuterByString(m_load, "nqInput", 5005), a);
    // Strings are compared whole and with case: a different capital fails, and so does a mere
    // beginning of the stored value.
    EXPECT_EQ(GkLoadFindOuterByString(m_load, "nqinput", 5005), 0);
    EXPECT_EQ(GkLoadFindOuterByString(m_load, "nqInp", 5005), 0);
    // Both conditions must hold for the same outer. Here a has the string without the level and b
    // has the level without the string, so nothing matches.
    EXPECT_EQ(GkLoadFindOuterByStringLevel(m_load, "nqInput", 300, 5005), 0);
    EXPECT_EQ(GkLoadFindOuterByString(m_load, "", 5005), b) << "an absent key counts as empty";
    EXPECT_NE(unkeyed, 0);
}

TEST_F(Model, ContextsAndReportsAreFoundByKey)
{
    GkHandle c1 = GkLoadNewContext(m_load);
    GkHandle c2 = GkLoadNewContext(m_load);
    GkSetString(c2, 5005, "nqContextP1");
    GkHandle r = GkLoadNewReport(m_load);
    GkSetString(r, 5005, "nqReportZQ");

    // c1 was made first but has no such key, so the search has to pass over it to reach c2.
    EXPECT_EQ(GkLoadFindContextByString(m_load, "nqContextP1", 5005), c2);
    EXPECT_EQ(GkLoadFindReportByString(m_load, "nqReportZQ", 5005), r);
    EXPECT_EQ(GkLoadFindReportByString(m_load, "nqTmpAnno", 5005), 0);
    EXPECT_EQ(GkContextGetFocusOuter(c1), 0);
    EXPECT_EQ(GkLoadDeleteReport(r), GK_OK);
    EXPECT_EQ(GkLoadFindReportByString(m_load, "nqReportZQ", 5005), 0);
}

TEST_F(Model, ANewInnerTakesTheCountBeforeItAsSequence)
{
    GkHandle vehicle = box();
    GkHandle item = box();
    std::vector<GkHandle> inners;
    // The three inners share one item and differ only in x. The sequence number therefore comes
    // from how many inners the vehicle already has: 0, 1, 2.
    for (int i = 0; i < 3; ++i)
        inners.push_back(GkOuterNewInner(vehicle, i, 0, 0, 0, item));

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GkInnerGetSequenceNo(inners[std::size_t(i)]), i);
        EXPECT_EQ(GkOuterGetInnerBySequence(vehicle, int16_t(i)), inners[std::size_t(i)]);
        EXPECT_EQ(GkOuterGetInner(vehicle, i), inners[std::size_t(i)]);
    }
    // Sequence numbers that no inner has, above or below the range, give handle 0.
    EXPECT_EQ(GkOuterGetInnerBySequence(vehicle, 3), 0);
    EXPECT_EQ(GkOuterGetInnerBySequence(vehicle, -1), 0);
    EXPECT_EQ(GkInnerGetOuter(inners[0]), item);
}

TEST_F(Model, DeletingAnInnerRenumbersTheOnesAbove)
{
    GkHandle vehicle = box();
    GkHandle item = box();
    std::vector<GkHandle> inners;
    for (int i = 0; i < 4; ++i)
        inners.push_back(GkOuterNewInner(vehicle, 0, 0, 0, 0, item));

    // Taking out number 1 of 0, 1, 2, 3 closes the gap: the first inner stays 0, the third goes
    // from 2 to 1 and the fourth from 3 to 2.
    EXPECT_EQ(GkOuterDeleteInner(inners[1]), GK_OK);

    EXPECT_EQ(GkInnerGetSequenceNo(inners[0]), 0);
    EXPECT_EQ(GkInnerGetSequenceNo(inners[2]), 1);
    EXPECT_EQ(GkInnerGetSequenceNo(inners[3]), 2);
    // The second delete of the same inner is reported as an error, unlike that of a context, which
    // returns GK_OK.
    EXPECT_EQ(GkOuterDeleteInner(inners[1]), GK_BAD_INNER);
}

TEST_F(Model, KernelPartsAreNotCounted)
{
    GkHandle vehicle = box();
    GkHandle product = box();
    GkHandle post = box();
    // Levels 601 and 606 in property 450 mark the kernel parts, here stored once as a short and
    // once as a word. The layer's level 375 is an ordinary one and still counts.
    GkSetShort(post, 450, 601);
    GkHandle pad = box();
    GkSetWord(pad, 450, 606);
    GkHandle layer = box();
    GkSetShort(layer, 450, 375);
    for (GkHandle item : {product, post, pad, layer, product})
        GkOuterNewInner(vehicle, 0, 0, 0, 0, item);

    // Of the five inners, the post and the pad are left out, which leaves the product twice and
    // the layer once.
    EXPECT_EQ(GkOuterGetNumInners(vehicle), 3);
    // Only the count skips kernel parts. Index and sequence number still run over all five inners,
    // 0 to 4, so a loop bounded by GkOuterGetNumInners would not reach the last ones here.
    EXPECT_EQ(GkOuterGetInner(vehicle, 4), GkOuterGetInnerBySequence(vehicle, 4));
}

TEST_F(Model, LevelsOfAnyNumericClassAreReadByValueAndUnreadableOnesAsNone)
{
    // Each row stores property 450 in another class. kernelPart says whether the inner then drops
    // out of the count, foundAtLevelZero whether the level is read as none, which the lookup
    // treats as 0.
    struct Row {
        const char* name;
        std::function<void(GkHandle)> setLevel;
        bool kernelPart;
        bool foundAtLevelZero;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A double of 606.0 equals the level and counts as one, while 600.5 is neither rounded to a
    // kernel level nor taken for 0. A string, 1e300, NaN and 4000000601, which is above
    // 2147483647, cannot be read as a level and fall back to 0.
    const Row rows[] = {
        {"long 601", [](GkHandle o) { GkSetLong(o, 450, 601); }, true, false},
        {"double 606", [](GkHandle o) { GkSetDouble(o, 450, 606.0); }, true, false},
        {"double 600.5", [](GkHandle o) { GkSetDouble(o, 450, 600.5); }, false, false},
        {"string", [](GkHandle o) { GkSetString(o, 450, "601"); }, false, true},
        {"huge double", [](GkHandle o) { GkSetDouble(o, 450, 1e300); }, false, true},
        {"NaN", [nan](GkHandle o) { GkSetDouble(o, 450, nan); }, false, true},
        {"DWord beyond a long", [](GkHandle o) { GkSetDWord(o, 450, 4000000601u); }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GkHandle vehicle = box();
        // The item carries the row's name, so the lookup by name and level below can only find
        // this row's outer, although the boxes of earlier rows are still in the load.
        GkHandle item = box(row.name);
        row.setLevel(item);
        GkOuterNewInner(vehicle, 0, 0, 0, 0, item);

        EXPECT_EQ(GkOuterGetNumInners(vehicle), row.kernelPart ? 0 : 1);
        EXPECT_EQ(GkLoadFindOuterByNameLevel(m_load, row.name, 0), row.foundAtLevelZero ? item : 0);
    }
}

TEST_F(Model, InnerCountsSaturateInsteadOfWrapping)
{
    GkHandle vehicle = box();
    GkHandle item = box();
    // 32770 is three more than 32767, the largest 16-bit signed value, so a count kept in 16 bits
    // without a limit would turn negative.
    for (int i = 0; i < 32770; ++i)
        GkOuterNewInner(vehicle, 0, 0, 0, 0, item);

    EXPECT_EQ(GkOuterGetNumInners(vehicle), 32767);
    // Index and sequence number are wider than the count and go on rising: the last of 32770
    // inners has number 32769.
    EXPECT_EQ(GkInnerGetSequenceNo(GkOuterGetInner(vehicle, 32769)), 32769);
    // 32767 is the highest number that a 16-bit sequence argument can ask for; inners beyond it
    // are reached by index.
    EXPECT_EQ(GkOuterGetInnerBySequence(vehicle, 32767), GkOuterGetInner(vehicle, 32767));
}

TEST_F(Model, PlacementsThatWouldMakeACycleAreRefused)
{
    GkHandle a = box();
    GkHandle b = box();
    GkHandle c = box();
    GkOuterNewInner(a, 0, 0, 0, 0, b);
    // The chain is now a holds b and b holds c. Placing a in c would close it as a, b, c, a, and
    // pointing this inner at a would close the shorter loop b, a, b.
    GkHandle bc = GkOuterNewInner(b, 0, 0, 0, 0, c);

    EXPECT_EQ(GkOuterNewInner(a, 0, 0, 0, 0, a), 0) << "itself";
    EXPECT_EQ(GkOuterNewInner(c, 0, 0, 0, 0, a), 0) << "through two others";
    EXPECT_EQ(GkInnerSetOuter(bc, a), GK_BAD_CONTEXT);
    // A refused change leaves the inner on its old item.
    EXPECT_EQ(GkInnerGetOuter(bc), c);
    // a already reaches c through b. A second, direct path to the same item is allowed, since only
    // a path leading back to its start is a cycle.
    EXPECT_NE(GkOuterNewInner(a, 0, 0, 0, 0, c), 0) << "shared items are no cycle";
}

TEST_F(Model, ReferencesAcrossLoadsAreRefused)
{
    // The second load belongs to the same file, so sharing a file is not enough: an item, a focus
    // outer and a coordinate outer must each come from the load of the object that refers to them.
    GkHandle other = GkFileNewLoad(m_file);
    GkHandle foreign = GkLoadNewBoxOuter(other);
    GkHandle mine = box();
    GkHandle inner = GkOuterNewInner(mine, 0, 0, 0, 0, box());
    GkHandle context = GkLoadNewContext(m_load);

    EXPECT_EQ(GkOuterNewInner(mine, 0, 0, 0, 0, foreign), 0);
    EXPECT_EQ(GkInnerSetOuter(inner, foreign), GK_BAD_CONTEXT);
    EXPECT_EQ(GkContextSetFocusOuter(context, foreign), GK_BAD_CONTEXT);
    EXPECT_EQ(GkContextSetCoordOuter(context, foreign), GK_BAD_CONTEXT);
    EXPECT_EQ(GkContextGetFocusOuter(context), 0);
}

TEST_F(Model, OrientationsOutsideTheTwentyFourAreRefused)
{
    GkHandle vehicle = box();
    GkHandle item = box();
    // 23 is the highest valid code, so 24 and -1 are the nearest values outside the range on
    // either side.
    GkHandle inner = GkOuterNewInner(vehicle, 0, 0, 0, 23, item);
    int16_t code = -1;

    EXPECT_EQ(GkOuterNewInner(vehicle, 0, 0, 0, 24, item), 0);
    EXPECT_EQ(GkOuterNewInner(vehicle, 0, 0, 0, -1, item), 0);
    EXPECT_EQ(GkInnerSetOrientation(inner, 24), GK_OUT_OF_RANGE);
    EXPECT_EQ(GkInnerGetOrientation(inner, &code), GK_OK);
    // The refused 24 has not overwritten the code given when the inner was made.
    EXPECT_EQ(code, 23);
}

TEST_F(Model, InnerAccessorsKeepWhatTheyAreGiven)
{
    GkHandle inner = GkOuterNewInner(box(), 1, 2, 3, 0, box());
    int32_t x = 0, y = 0, z = 0;
    int16_t code = 0;

    // Covers a negative coordinate and the largest 32-bit one; neither is clipped.
    GkInnerSetPos(inner, -100, 800, 2147483647);
    GkInnerSetOrientation(inner, 13);
    // 40000 does not fit in 16 bits signed, and it leaves a gap above the single inner's old
    // number 0. The setter stores it as given and does not renumber.
    GkInnerSetSequenceNo(inner, 40000);

    EXPECT_EQ(GkInnerGetPos(inner, &x, &y, &z), GK_OK);
    EXPECT_EQ(x, -100);
    EXPECT_EQ(y, 800);
    EXPECT_EQ(z, 2147483647);
    GkInnerGetOrientation(inner, &code);
    EXPECT_EQ(code, 13);
    EXPECT_EQ(GkInnerGetSequenceNo(inner), 40000);
}

TEST_F(Model, DeletingAnOuterRemovesWhatReferredToIt)
{
    GkHandle vehicle = box("vehicle");
    GkHandle pallet = box("pallet");
    GkHandle product = box("product");
    GkHandle other = box("other");
    // The product's inner stands between this one and the pallet's in the vehicle, so the delete
    // has to leave number 0 alone and bring the pallet from 2 down to 1.
    GkHandle keep = GkOuterNewInner(vehicle, 0, 0, 0, 0, other);
    GkOuterNewInner(vehicle, 0, 0, 0, 0, product);
    GkOuterNewInner(pallet, 0, 0, 0, 0, product);
    GkHandle last = GkOuterNewInner(vehicle, 0, 0, 0, 0, pallet);
    GkHandle shows = GkLoadNewContext(m_load);
    GkContextSetFocusOuter(shows, product);
    GkHandle frames = GkLoadNewContext(m_load);
    GkContextSetCoordOuter(frames, product);
    GkHandle unrelated = GkLoadNewContext(m_load);
    GkContextSetFocusOuter(unrelated, vehicle);
    auto* report = gk::lookup<gk::CReport>(GkLoadNewReport(m_load));
    report->setCurrentPage(0);
    // This picture hangs on the product only indirectly: it shows a context whose focus is the
    // product. The delete must go from outer to context to report item, or the item would keep a
    // pointer to a context that is gone.
    gk::CReportItem& picture = report->pages()[0]->newItem(gk::ReportItemKind::LoadPicture);
    picture.context = gk::lookup<gk::CContext>(shows);
    report->pages()[0]->newItem(gk::ReportItemKind::LoadPicture).context = gk::lookup<gk::CContext>(unrelated);
    report->pages()[0]->newItem(gk::ReportItemKind::Text);

    EXPECT_EQ(GkLoadDeleteOuter(product), GK_OK);

    EXPECT_EQ(GkLoadFindOuterByName(m_load, "product"), 0);
    EXPECT_EQ(GkOuterGetNumInners(vehicle), 2);
    EXPECT_EQ(GkOuterGetNumInners(pallet), 0);
    EXPECT_EQ(GkInnerGetSequenceNo(keep), 0);
    EXPECT_EQ(GkInnerGetSequenceNo(last), 1);
    EXPECT_EQ(GkContextGetFocusOuter(shows), 0) << "context gone";
    // Being the coordinate outer is enough to take a context down; this one never had a focus
    // outer.
    EXPECT_EQ(GkSetShort(frames, 1, 1), GK_BAD_PROPERTY_SET);
    EXPECT_EQ(GkContextGetFocusOuter(unrelated), vehicle);
    // Of three items, only the picture of the deleted context goes. The picture of the unrelated
    // context and the text, which shows none, stay in their order, so the former is now item 0.
    ASSERT_EQ(report->pages()[0]->items().size(), 2u);
    EXPECT_EQ(report->pages()[0]->items()[0]->context, gk::lookup<gk::CContext>(unrelated));
    EXPECT_EQ(GkLoadDeleteOuter(product), GK_BAD_OUTER) << "deleting twice is refused";
}

TEST_F(Model, DeletingAnOuterKeepsTheOutersItPlaced)
{
    GkHandle pallet = box("pallet");
    GkHandle board = box("board");
    GkOuterNewInner(pallet, 0, 0, 0, 0, board);

    GkLoadDeleteOuter(pallet);

    // Items belong to the load, not to the outer they are placed in, so the delete does not reach
    // down to them.
    EXPECT_EQ(GkLoadFindOuterByName(m_load, "board"), board);
}

TEST_F(Model, DeletingAContextRemovesTheReportItemsShowingIt)
{
    GkHandle context = GkLoadNewContext(m_load);
    auto* report = gk::lookup<gk::CReport>(GkLoadNewReport(m_load));
    report->setCurrentPage(1);
    // The item holds a pointer to the context, so it has to disappear together with it.
    report->pages()[1]->newItem(gk::ReportItemKind::LoadPicture).context = gk::lookup<gk::CContext>(context);

    EXPECT_EQ(GkLoadDeleteContext(context), GK_OK);

    EXPECT_TRUE(report->pages()[1]->items().empty());
    EXPECT_EQ(GkLoadDeleteContext(context), GK_OK) << "a stale context is no error";
}

TEST_F(Model, ACloneIsIndependentOfItsSource)
{
    GkHandle item = box("item");
    GkHandle source = GkLoadNewVTrayOuter(m_load);
    GkSetString(source, 0, "tray");
    GkVTrayOuterSetFaceHeight(source, 1, 1, 2, 3, 4, 5, 6);
    GkHandle inner = GkOuterNewInner(source, 5, 6, 7, 3, item);
    GkSetShort(inner, 9, 9);

    // Cloned before the source is renamed and deleted: a name, inner or face table still shared
    // with the source would show up in the checks below.
    GkHandle clone = GkOuterClone(source);
    GkSetString(source, 0, "changed");
    GkLoadDeleteOuter(source);

    char name[16];
    // The returned length leaves out the terminating zero: 4 for "tray".
    EXPECT_EQ(GkGetString(clone, 0, name, sizeof name), 4);
    EXPECT_STREQ(name, "tray");
    EXPECT_EQ(GkOuterGetLoad(clone), m_load);
    GkHandle copied = GkOuterGetInner(clone, 0);
    ASSERT_NE(copied, 0);
    // The clone gets inners of its own, with new handles, but these refer to the same item as
    // before; the item is not copied.
    EXPECT_NE(copied, inner);
    EXPECT_EQ(GkInnerGetOuter(copied), item);
    int16_t s = 0, code = 0;
    // Properties set on the inner itself are copied as well, not only its position and
    // orientation.
    EXPECT_EQ(GkGetShort(copied, 9, &s), GK_FOUND);
    GkInnerGetOrientation(copied, &code);
    EXPECT_EQ(code, 3);
    double h[6] = {};
    EXPECT_EQ(GkVTrayOuterGetFaceHeight(clone, 1, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]), GK_OK);
    EXPECT_EQ(h[5], 6.0);
}

TEST_F(Model, EveryOuterClassIsMadeWithItsClass)
{
    using New = GkHandle (*)(GkHandle);
    // The order matters: the constructor at index i must give class type i + 1, so the box is 1
    // and the last entry 12. A new entry has to stand where its class number says.
    const New constructors[] = {GkLoadNewBoxOuter,    GkLoadNewTruckOuter,        GkLoadNewConeOuter,
                                GkLoadNewBottleOuter, GkLoadNewTrapOuter,         GkLoadNewOffTrapOuter,
                                GkLoadNewBagOuter,    GkLoadNewEllipticConeOuter, GkLoadNewOffEllipticBottleOuter,
                                GkLoadNewVTrayOuter,  GkLoadNewCutAwyOuter,       GkLoadNewInvertTrapContainerOuter};
    for (std::size_t i = 0; i < std::size(constructors); ++i) {
        auto* o = gk::lookup<gk::COuter>(constructors[i](m_load));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(std::size_t(o->classType()), i + 1);
    }
}

} // namespace

// A picture drawn again is given back as it was while nothing of the model changed:
// every edit counts, reading and drawing do not.
TEST(ModelChanges, EveryEditCountsAndReadingOrDrawingDoesNot)
{
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    GkHandle truck = GkLoadNewTruckOuter(load);
    GkHandle box = GkLoadNewBoxOuter(load);
    GkHandle tray = GkLoadNewVTrayOuter(load);
    GkHandle cut = GkLoadNewCutAwyOuter(load);
    for (GkHandle o : {truck, box}) {
        GkSetDouble(o, 1001, o == truck ? 5000 : 500);
        GkSetDouble(o, 1002, o == truck ? 2000 : 400);
        GkSetDouble(o, 1003, o == truck ? 2000 : 300);
    }
    GkHandle inner = GkOuterNewInner(truck, 0, 0, 0, 0, box);
    GkHandle second = GkOuterNewInner(truck, 500, 0, 0, 0, box);
    GkHandle context = GkLoadNewContext(load);
    GkContextSetFocusOuter(context, truck);
    // The rows run in order on one model and build on each other. "same value again" needs the
    // long 128 stored just before it, "no such property removed" needs the removal above it, and
    // the tray and the cut-away must exist until their rows have run. Moving a row can change
    // whether it counts.
    const struct {
        const char* name;
        std::function<void()> act;
        bool counts;
    } rows[] =
        {
            {"new property", [&] { GkSetDouble(box, 2400, 255); }, true},
            {"other value", [&] { GkSetDouble(box, 2400, 128); }, true},
            {"other class, same number", [&] { GkSetLong(box, 2400, 128); }, true},
            {"same value again", [&] { GkSetLong(box, 2400, 128); }, false},
            {"string", [&] { GkSetString(box, 0, "carton"); }, true},
            {"property removed", [&] { GkRemoveProp(box, 2400); }, true},
            {"no such property removed", [&] { GkRemoveProp(box, 2400); }, false},
            {"inner moved", [&] { GkInnerSetPos(inner, 0, 400, 0); }, true},
            {"inner turned", [&] { GkInnerSetOrientation(inner, 1); }, true},
            {"inner renumbered", [&] { GkInnerSetSequenceNo(inner, 5); }, true},
            {"inner given another item", [&] { GkInnerSetOuter(second, tray); }, true},
            {"inner placed", [&] { GkOuterNewInner(truck, 0, 0, 300, 0, box); }, true},
            {"inner taken out", [&] { GkOuterDeleteInner(second); }, true},
            {"column stacked", [&] { GkOuterStack(truck); }, true},
            {"tray face heights", [&] { GkVTrayOuterSetFaceHeight(tray, 1, 100, 60, 30, 30, 60, 100); }, true},
            {"cut-away face width", [&] { GkCutAwyOuterSetFaceWidth(cut, 1, 20, 20); }, true},
            {"view turned", [&] { GkSetShort(context, 201, 2); }, true},
            {"focus", [&] { GkContextSetFocusOuter(context, box); }, true},
            {"frame outer", [&] { GkContextSetCoordOuter(context, truck); }, true},
            {"image-wrap folder", [&] { IwSetDSHDir("/nonexistent/"); }, true},
            {"outer made", [&] { GkLoadNewBoxOuter(load); }, true},
            {"outer deleted", [&] { GkLoadDeleteOuter(cut); }, true},
            {"context deleted", [&] { GkLoadDeleteContext(GkLoadNewContext(load)); }, true},
            {"reading",
             [&] {
        // Reads a property, a position and a count; the two coordinates not wanted are passed as
        // null.
        double length = 0;
        int32_t x = 0;
        GkGetDouble(box, 1001, &length);
        GkInnerGetPos(inner, &x, nullptr, nullptr);
        GkOuterGetNumInners(truck);
             },
             false},
            {"drawing",
             [&] {
        gk::test::RecordingPainter painter;
        // Attaching and detaching the device are part of the row, so they must leave the counter
        // alone just as the drawing does.
        GkDevice device = gk::attachDevice(painter);
        GkLoadDraw(load, context, device, 0);
        GkDeviceDetach(device);
             },
             false},
      };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken anew for each row, so that edits of earlier rows do not show.
        const uint64_t before = gk::modelChanges();

        row.act();

        // Only a difference is asked for, not a step of one: "context deleted" makes a context and
        // deletes it within a single row.
        EXPECT_EQ(gk::modelChanges() != before, row.counts);
    }
    // This test has no fixture, so it deletes its own file, which takes everything made in it
    // along.
    GkDeleteFile(file);
}
