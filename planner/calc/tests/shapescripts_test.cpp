/*
 * Checks how shape script files become lists of shapes and then geometry. The fixture writes
 * scripts or copies the shipped ones into a folder for each kind, the scan sorts them into six
 * lists, and the build functions turn a script's percentages and an overall size into the inners
 * or the faces of an outer, which the tests read back. A scan has to come before a list is
 * indexed, but a build needs only a script entry with a file name. Sizes are in millimetres.
 */
#include "calc/shapescripts.h"

#include "calcfixture.h"

#include <common/colours.h>
#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <common/shapetemplates.h>
#include <platform/files.h>
#include <scenecore_qt/qtpainter.h>

#include <QImage>

namespace {

using namespace calc;

class ShapeScripts : public CalcTest {
protected:
    // folder() has to end in a separator, as the file name is simply appended. A failed ASSERT
    // leaves only this helper, and the test carries on.
    void write(const std::string& folderName, const std::string& file, const std::string& text)
    {
        ASSERT_TRUE(platform::files::writeAtomic(folder(folderName) + file, text));
    }
    // Seven scripts for six lists, because bags and gable ends share the first one. The others are
    // bottles, square bottles, trays, cases and ovals, at index 1 to 5.
    void shipAll()
    {
        for (const char* path : {"Bags/Sack.nsf", "gables/Gable.nsf", "Bottles/Bottle.nsf", "rBottles/Square.nsf",
                                 "Trays/Tray.nsf", "Cases/Display.nsf", "Ovals/Oval.nsf"})
            copyShipped(path, path);
    }
    // The shipped display case built 400 x 300 x 200 mm (with every script listed).
    GkHandle shippedCase(std::array<int, 3>& thickness)
    {
        shipAll();
        // Index [4][0] below exists only after this scan has found the copied case.
        ListShapeScripts();
        const GkHandle display = GkLoadNewCutAwyOuter(load());
        BuildCutAwayFromScript(display, shapeScriptLists()[4][0], 400, 300, 200, thickness);
        return display;
    }
    // One part of a built shape: its own outer, the height it stands at and how tall it is.
    struct Placed {
        GkHandle outer;
        int32_t z;
        double height;
    };
    // Collects the parts in index order, which for the scripts used here runs from the bottom up.
    // The position belongs to the inner, but the height is a property of the outer it holds, so
    // both handles are needed.
    std::vector<Placed> inners(GkHandle outer)
    {
        std::vector<Placed> placed;
        for (int32_t i = 0; i < GkOuterGetNumInners(outer); ++i) {
            const GkHandle inner = GkOuterGetInner(outer, i);
            int32_t x = 0, y = 0, z = 0;
            GkInnerGetPos(inner, &x, &y, &z);
            const GkHandle item = GkInnerGetOuter(inner);
            placed.push_back({item, z, common::GetDoubleProp(item, common::PropHeight)});
        }
        return placed;
    }
};

// A percentage above 100 is taken as ten-thousandths, so 505000 / 10000 gives 50.5. The limit
// itself, 100, is still a plain percentage.
TEST_F(ShapeScripts, ValuesAbove100AreTenThousandths)
{
    EXPECT_EQ(ScriptValue(505000), 50.5);
    EXPECT_EQ(ScriptValue(75), 75);
    EXPECT_EQ(ScriptValue(100), 100);
}

// Covers what the scan accepts: section names, keys and the extension match in either case, and
// blanks around a name are dropped. The type 8 script is left out of the lists, and so is
// notes.txt, which has a valid section but the wrong extension.
TEST_F(ShapeScripts, TheScanFillsSixListsInFolderOrder)
{
    shipAll();
    write("Bags", "Odd.nsf", "[Object]\r\nType=8\r\nName=Odd\r\n");
    write("Bags", "Mixed.NSF", "[OBJECT]\r\nTYPE=1\r\nname = Mixed case  \r\nSECTIONS=2\r\n");
    write("Bags", "notes.txt", "[Object]\r\nType=1\r\n");

    ListShapeScripts();

    const auto& lists = shapeScriptLists();
    ASSERT_EQ(lists[0].size(), 3u); // bags, then gable ends
    EXPECT_EQ(lists[0][0].FileName, "Mixed.NSF");
    EXPECT_EQ(lists[0][0].Name, "Mixed case");
    EXPECT_EQ(lists[0][0].Sections, 2);
    EXPECT_EQ(lists[0][1].FileName, "Sack.nsf");
    EXPECT_EQ(lists[0][2].Type, 4);
    for (std::size_t list = 1; list < 6; ++list)
        EXPECT_EQ(lists[list].size(), 1u) << list;
    // Mixed.NSF takes index 0 and Sack.nsf index 1; the search ignores case too.
    EXPECT_EQ(common::FindShapeInKindList(14, "sack.nsf"), 1);
    EXPECT_EQ(common::FindShapeInKindList(15, "Tray.nsf"), 0);
    EXPECT_EQ(common::FindShapeIndex("display case"), 9); // after 3 built-in entries and 6 scripts
}

TEST_F(ShapeScripts, EmptyFoldersAddNothingAndTheListsKeepTheirOrder)
{
    ListShapeScripts();
    for (const auto& list : shapeScriptLists())
        EXPECT_TRUE(list.empty());

    shipAll();
    write("Bags", "Odd.nsf", "[Object]\r\nType=8\r\nName=Odd\r\n");
    // The scan above found nothing and isn't repeated, so this call has to find the new scripts by
    // itself.
    LoadPrimaryPackTypes();
    const auto& packs = PrimaryPackTypeList();
    // Three built-in types, then Odd, Sack, Gable, Bottle, Square and Oval.
    ASSERT_EQ(packs.size(), 3u + 6); // no tray, no case; the type-8 script counts
    EXPECT_EQ(packs[0].Kind, 0);
    EXPECT_EQ(packs[3].FileName, "Odd.nsf");
    EXPECT_EQ(packs[3].Kind, 18);
    EXPECT_EQ(packs[4].Kind, 11);

    // Ten blank rows stand for the types already in the list; the shapes are added behind them.
    ProductTypeList().assign(10, {});
    FillShapeProductTypes(10, true);
    ASSERT_EQ(ProductTypeList().size(), 16u);
    for (std::size_t i = 10; i < 16; ++i)
        EXPECT_TRUE(ProductTypeList()[i].Kind != 15 && ProductTypeList()[i].Kind != 16);
    // Trays and cases now count too, which makes eight scripts. The result is 10 + 8 and not 16 +
    // 8, so a new fill replaces the rows of the one before.
    FillShapeProductTypes(10, false);
    EXPECT_EQ(ProductTypeList().size(), 18u);
}

// The sections take 20, 60 and 20 percent of the height 300, that is 60, 180 and 60. Each starts
// where the one below ends, at 0, 60 and 240, and the last ends at 300.
TEST_F(ShapeScripts, ABagStacksItsSectionsByTheirShareOfTheHeight)
{
    copyShipped("Bags/Sack.nsf", "Bags/Sack.nsf");
    ListShapeScripts();
    const ShapeScript sack = shapeScriptLists()[0][0];
    const GkHandle bag = GkLoadNewBoxOuter(load());

    BuildBagFromScript(bag, sack, 400, 300, 300);

    const auto placed = inners(bag);
    ASSERT_EQ(placed.size(), 3u);
    const double heights[] = {60, 180, 60};
    const int32_t at[] = {0, 60, 240};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(placed[k].height, heights[k]) << k;
        EXPECT_EQ(placed[k].z, at[k]) << k;
        // The number in the name counts from 1, one more than the index.
        EXPECT_EQ(common::GetStringProp(placed[k].outer, common::PropName), "BagInner" + std::to_string(k + 1));
        EXPECT_EQ(common::GetWordProp(placed[k].outer, common::PropNested), 1);
    }
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropTopLength), 320); // 80 % of the length
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropBottomWidth), 300);
    // Colours are stored as signed longs and are cast back before they are compared.
    EXPECT_EQ(static_cast<uint32_t>(common::GetLongProp(placed[0].outer, common::PropFaceColorA)), common::kGrey);
    EXPECT_EQ(static_cast<uint32_t>(common::GetLongProp(placed[1].outer, common::PropFaceColorA)), 8421631u);
}

// Builds a round and a square bottle of 100 x 80 x 200, each as a body and a neck. The neck's z is
// also the height of the body below it: 150 for the round one and 160 for the square one.
TEST_F(ShapeScripts, BottlesReadTenThousandthsAndPlaceTheirNeckOnTheShoulder)
{
    shipAll();
    ListShapeScripts();
    const GkHandle bottle = GkLoadNewBoxOuter(load());
    BuildBottleFromScript(bottle, shapeScriptLists()[1][0], 100, 80, 200);
    auto placed = inners(bottle);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(common::GetDoubleProp(placed[1].outer, common::PropTopDiameter), 30); // 300000: 30 % of 100
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropLength), 100);
    EXPECT_EQ(placed[1].z, 150);
    EXPECT_EQ(static_cast<uint32_t>(common::GetLongProp(placed[1].outer, common::PropFaceColorA)), common::kWhite);

    const GkHandle square = GkLoadNewBoxOuter(load());
    BuildRectBottleFromScript(square, shapeScriptLists()[2][0], 100, 80, 200);
    placed = inners(square);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(common::GetStringProp(placed[1].outer, common::PropName), "RectBotNeckInner2");
    // A quarter of the length 100 and a quarter of the width 80. The neck's x and y below must
    // equal these offsets, or it would not sit on the shoulder.
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropShoulderOffsetX), 25);
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropShoulderOffsetY), 20);
    int32_t x = 0, y = 0, z = 0;
    GkInnerGetPos(GkOuterGetInner(square, 1), &x, &y, &z);
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(z, 160);
}

// The length is 100 and the width 50, so a percentage taken of the wrong side shows at once: the
// neck's 15 is 30 percent of 50, where the length would give 30. Its height 30 on top of z 170
// reaches the full 200.
TEST_F(ShapeScripts, AnOvalBottleHasEllipticSectionsAndAShoulderedNeck)
{
    shipAll();
    ListShapeScripts();
    const GkHandle oval = GkLoadNewBoxOuter(load());

    BuildOvalBottleFromScript(oval, shapeScriptLists()[5][0], 100, 50, 200);

    const auto placed = inners(oval);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(common::GetStringProp(placed[0].outer, common::PropName), "OvalBottleBodyInner1");
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropTopDiameterX), 100);
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropBottomDiameterY), 50);
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropTopOffsetX), 20); // 20 % of the length
    EXPECT_EQ(common::GetDoubleProp(placed[0].outer, common::PropTopOffsetY), 15); // 30 % of the width
    EXPECT_EQ(common::GetDoubleProp(placed[1].outer, common::PropTopDiameterX), 15); // the neck's X1 is of the width
    EXPECT_EQ(common::GetDoubleProp(placed[1].outer, common::PropBottomDiameterX), 15);
    EXPECT_EQ(placed[1].height, 30);
    EXPECT_EQ(placed[1].z, 170);
}

TEST_F(ShapeScripts, CasesAndTraysTakeTheirFacesFromTheScript)
{
    std::array<int, 3> thickness{};

    const GkHandle display = shippedCase(thickness);

    // The thickness comes back through the last argument of the build, and the tray build further
    // down overwrites it.
    EXPECT_EQ(thickness, (std::array<int, 3>{4, 4, 3}));
    double bottom = 0, top = 0;
    GkCutAwyOuterGetFaceHeight(display, 1, &bottom, &top);
    EXPECT_EQ(bottom, 50);
    // The colour ids of the faces follow one another, so adding 1 to the first gives face 1.
    EXPECT_EQ(static_cast<uint32_t>(common::GetLongProp(display, common::PropFaceColorA + 1)), 255u);
    EXPECT_EQ(common::GetDoubleProp(display, common::PropHeight), 200);

    const GkHandle tray = GkLoadNewVTrayOuter(load());
    BuildTrayFromScript(tray, shapeScriptLists()[3][0], 400, 300, 100, thickness);
    EXPECT_EQ(thickness, (std::array<int, 3>{3, 3, 2}));
    EXPECT_EQ(common::GetWordProp(tray, common::PropShowFaceA), 0);
    double h[6] = {};
    GkVTrayOuterGetFaceHeight(tray, 2, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
    EXPECT_EQ(h[1], 60);
    // A tray is recognised by its description, compared without regard to case with the tray
    // scripts listed by shippedCase(). The null handle must give false.
    common::SetStringProp(tray, common::PropDescription, "tray.NSF");
    EXPECT_TRUE(IsTrayScript(tray));
    EXPECT_FALSE(IsTrayScript(0));
}

// A case face is open between its bottom and top heights and its left and
// right widths; the shipped display case opens only the upper half of its
// front, so the pictorial view shows its top and its left side as well.
TEST_F(ShapeScripts, TheShippedDisplayCaseIsClosedButForTheUpperHalfOfItsFront)
{
    std::array<int, 3> thickness{};
    const GkHandle display = shippedCase(thickness);
    // Only the middle byte is set, so the colour is the same whether red or blue comes first. Its
    // green of 192 passes the threshold of 150 used for counting.
    constexpr uint32_t kGreen = 0x00c000;
    common::SetLongProp(display, common::PropOutsideFaceColor, static_cast<int32_t>(kGreen));
    const GkHandle context = common::NewDiagramContext(display, "nqContextCase", 200, 150, 0, 0);
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);

    {
        // The inner block ends the painter before the pixels are read; the device that draws
        // through it is detached first.
        gk::QtPainter painter(image);
        const GkDevice device = gk::attachDevice(painter);
        GkLoadDraw(load(), context, device, 0);
        GkDeviceDetach(device);
    }

    int green = 0; // the faces without their own colour: top, left side and the inside behind the opening
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            green += qGreen(image.pixel(x, y)) > 150 && qRed(image.pixel(x, y)) < 100 ? 1 : 0;
    // More than a tenth of the picture, 3000 of 30000 pixels, has to be green.
    EXPECT_GT(green, image.width() * image.height() / 10);
    for (int16_t face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        double bottom = 0, top = 0, left = 0, right = 0;
        GkCutAwyOuterGetFaceHeight(display, face, &bottom, &top);
        GkCutAwyOuterGetFaceWidth(display, face, &left, &right);
        // The two heights are measured from opposite edges, as are the two widths, so a gap is
        // left only where each pair adds up to less than 100. Face 1 has a bottom of 50; the other
        // five must fail at least one of the two conditions.
        EXPECT_EQ(face == 1, bottom + top < 100 && left + right < 100); // an opening
    }
}

// The number of sections comes from the list entry and not from the file, so two parts are still
// made; their heights can't be read and fall back to 0.
TEST_F(ShapeScripts, AMissingScriptBuildsWithDefaults)
{
    const GkHandle bag = GkLoadNewBoxOuter(load());
    ShapeScript none;
    none.FileName = "gone.nsf";
    none.Type = 1;
    none.Sections = 2;

    BuildBagFromScript(bag, none, 100, 100, 100);

    const auto placed = inners(bag);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].height, 0);
}

// A case or tray whose script file is gone is drawn closed: every case face's
// widths meet and every tray wall stands at full height, whatever the outer
// held before.
TEST_F(ShapeScripts, AMissingCaseOrTrayScriptLeavesEveryFaceUncut)
{
    ShapeScript gone;
    gone.FileName = "gone.nsf";
    // Starts at 1 so that the zeros expected later prove that the build wrote them.
    std::array<int, 3> thickness{1, 1, 1};
    const GkHandle display = GkLoadNewCutAwyOuter(load());
    const GkHandle tray = GkLoadNewVTrayOuter(load());
    // Zero everywhere would leave the case faces fully open, so the later checks can pass only if
    // the builds set the faces themselves.
    for (int16_t face = 0; face < 6; ++face) {
        GkCutAwyOuterSetFaceHeight(display, face, 0, 0);
        GkCutAwyOuterSetFaceWidth(display, face, 0, 0);
        GkVTrayOuterSetFaceHeight(tray, face, 0, 0, 0, 0, 0, 0);
    }

    BuildCutAwayFromScript(display, gone, 400, 300, 200, thickness);
    BuildTrayFromScript(tray, gone, 400, 300, 100, thickness);

    EXPECT_EQ(thickness, (std::array<int, 3>{0, 0, 0}));
    for (int16_t face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        double bottom = 0, top = 0, left = 0, right = 0;
        GkCutAwyOuterGetFaceHeight(display, face, &bottom, &top);
        GkCutAwyOuterGetFaceWidth(display, face, &left, &right);
        EXPECT_FALSE(bottom + top < 100 && left + right < 100); // no opening
        // Only faces 1 to 4 are checked as walls of the tray.
        if (face < 1 || face > 4)
            continue;
        double h[6] = {}, w[5] = {};
        GkVTrayOuterGetFaceHeight(tray, face, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
        GkVTrayOuterGetFaceWidth(tray, face, &w[0], &w[1], &w[2], &w[3], &w[4]);
        EXPECT_EQ(std::vector<double>(h, h + 6), std::vector<double>(6, 100.0));
        // The five widths share the wall equally, 5 x 20 = 100.
        EXPECT_EQ(std::vector<double>(w, w + 5), std::vector<double>(5, 20.0));
    }
}

// A script that is there but names no faces keeps the keys' defaults: its cuts
// open the faces, as the script says.
TEST_F(ShapeScripts, AScriptWithoutFaceSectionsReadsItsDefaults)
{
    write("Cases", "Bare.nsf", "[Object]\r\nType=6\r\n");
    ShapeScript bare;
    // Filled in by hand without a scan: the file name is enough for the build to find the script
    // in the Cases folder.
    bare.FileName = "Bare.nsf";
    std::array<int, 3> thickness{};
    const GkHandle display = GkLoadNewCutAwyOuter(load());

    BuildCutAwayFromScript(display, bare, 400, 300, 200, thickness);

    // Starting from -1 shows that the getter really wrote both values.
    double left = -1, right = -1;
    GkCutAwyOuterGetFaceWidth(display, 2, &left, &right);
    // With no width kept on either side the face is open all the way across, where a missing file
    // would leave it closed.
    EXPECT_EQ(left + right, 0);
}

} // namespace
