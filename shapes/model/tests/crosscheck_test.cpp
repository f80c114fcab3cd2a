// The main program reads the wizard's templates as shape scripts: every kind the
// wizard writes is listed and built by the main program's reader into the
// section properties the wizard's own preview gives, within the whole percent
// the reader keeps; the known differences are held as they are.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "calc/shapescripts.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "shapes/defaultprofile.h"
#include "shapes/preview.h"
#include "shapes/shape.h"
#include "shapes/templatefile.h"
#include "testsupport/scratchfolder.h"
#include "newshape.h"

namespace {

namespace fs = std::filesystem;
using shapes::shape;
using namespace common;

// The start value of -12345 comes back if the call writes nothing, so a property that could not be
// read stands out in a failed comparison instead of passing for 0.
double getDouble(GkHandle h, uint16_t id)
{
    double v = -12345;
    GkGetDouble(h, id, &v);
    return v;
}

// Inners count from 0 in the order they were placed. The inner only holds the place; the outer
// behind it carries the sizes, so the way back to the outer is needed before a property can be
// read.
GkHandle placed(GkHandle outer, int index) { return GkInnerGetOuter(GkOuterGetInner(outer, index)); }

// Gives each test its own scratch folders for the shape files and a kernel file with one load,
// where both programs' models are built. The shape, the script lists and the path table are shared
// by the whole process, so they are reset before and after a test.
class CrossCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        shapes::resetShape();
        calc::resetShapeScripts();
        auto& p = pathTable();
        const std::pair<std::string*, const char*> folders[] = {
            {&p.BagShapesFolder, "Bags/"},     {&p.BottleShapesFolder, "Bottles/"}, {&p.RectBottleShapesFolder, "rBottles/"},
            {&p.GableShapesFolder, "gables/"}, {&p.TrayShapesFolder, "Trays/"},     {&p.CaseShapesFolder, "Cases/"},
            {&p.OvalShapesFolder, "Ovals/"}};
        // save joins folder and name with no separator between them, so these names carry their
        // closing slash.
        for (const auto& [member, name] : folders) {
            *member = scratch.file(name);
            fs::create_directories(*member);
        }
        file = GkNewFile();
        load = GkFileNewLoad(file);
        // The load is also handed over through the shared handles. TearDown zeroes that entry
        // before it deletes the file, so no handle to a deleted load stays behind.
        inputFileHandles().CurrentLoad = load;
    }
    void TearDown() override
    {
        inputFileHandles().CurrentLoad = 0;
        GkDeleteFile(file);
        shapes::resetShape();
        calc::resetShapeScripts();
        pathTable() = PathTable{};
    }
    // A new shape of the kind's default profile saved into its folder.
    void save(int16_t kind, int16_t n, double x, double y, double z, const std::string& folder, const char* name)
    {
        // newShape resets the shared shape first, so nothing of a shape saved earlier leaks into
        // this one.
        newShape(kind, n, x, y, z, name);
        auto& m = shape();
        m.ShapeFile = folder + name + ".nsf";
        ASSERT_TRUE(shapes::WriteShapeFile());
    }
    testsupport::ScratchFolder scratch;
    GkHandle file = 0, load = 0;
};

// Runs in two passes: all the shapes are saved and listed first, then each is built once by the
// wizard's code and once by the main program's, and the two are compared section by section.
TEST_F(CrossCheck, EveryProfileKindReadsAsTheWizardBuildsIt)
{
    const auto& p = pathTable();
    // One row pairs the wizard's two building steps, mainOuter and build, with the main program's
    // read for the same kind. The letter beside a property picks the box size its tolerance is
    // taken from.
    struct Kind {
        int16_t kind, sections;
        double x, y, z;
        const std::string* folder;
        const char* name;
        void (*mainOuter)(GkHandle);
        void (*build)();
        void (*read)(GkHandle, const calc::ShapeScript&, double, double, double);
        std::vector<std::pair<uint16_t, char>> props; // id, reference: l(ength), w(idth)
    };
    const std::vector<std::pair<uint16_t, char>> tapered = {
        {PropTopLength, 'l'}, {PropTopWidth, 'w'}, {PropBottomLength, 'l'}, {PropBottomWidth, 'w'}};
    const std::vector<std::pair<uint16_t, char>> elliptic = {
        {PropTopDiameterX, 'l'}, {PropBottomDiameterX, 'l'}, {PropTopDiameterY, 'w'}, {PropBottomDiameterY, 'w'}};
    const Kind kinds[] = {
        {1, 4, 100, 50, 200, &p.BagShapesFolder, "Sack", shapes::NewBagMainOuter, shapes::BuildBagSections,
         calc::BuildBagFromScript, tapered},
        {2, 5, 80, 80, 250, &p.BottleShapesFolder, "Jar", shapes::NewBottleMainOuter, shapes::BuildBottleSections,
         calc::BuildBottleFromScript, {{PropTopDiameter, 'l'}, {PropBottomDiameter, 'l'}}},
        {3, 5, 100, 50, 200, &p.RectBottleShapesFolder, "Square", shapes::NewOffTrapMainOuter,
         shapes::BuildRectBottleSections, calc::BuildRectBottleFromScript, tapered},
        {4, 8, 80, 80, 200, &p.GableShapesFolder, "Gable", shapes::NewBagMainOuter, shapes::BuildGableSections,
         calc::BuildBagFromScript, tapered},
        {7, 5, 100, 50, 200, &p.OvalShapesFolder, "Oval", shapes::NewOffEllipticMainOuter,
         shapes::BuildOvalBottleSections, calc::BuildOvalBottleFromScript, elliptic},
    };
    for (const Kind& k : kinds)
        save(k.kind, k.sections, k.x, k.y, k.z, *k.folder, k.name);
    // Listing comes after the last save, since the lookups below search the lists this call fills.
    calc::ListShapeScripts();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const auto& list = calc::shapeScriptLists()[calc::ShapeListOfType(k.kind)];
        const auto script = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.Name == k.name; });
        // Must stop the test here, because the script is dereferenced from the next line on.
        ASSERT_NE(script, list.end());
        EXPECT_EQ(script->Type, k.kind);
        EXPECT_EQ(script->Sections, k.sections);

        // The wizard's preview of the file it wrote, and the main program's model.
        shapes::resetShape();
        // After the reset only the file name is set, so the preview is built from what was written
        // to disk and not from values left over from save.
        shape().ShapeFile = *k.folder + k.name + ".nsf";
        shapes::ReadShapeHeader();
        shapes::ReadShapeFile();
        k.mainOuter(load);
        k.build();
        const GkHandle product = GkLoadNewBoxOuter(load);
        k.read(product, *script, k.x, k.y, k.z);
        // With fewer inners than sections, the loop below would ask for places that do not exist.
        ASSERT_EQ(GkOuterGetNumInners(product), k.sections);
        // The reader keeps whole percentages of the product's sizes.
        for (int i = 0; i < k.sections; ++i) {
            SCOPED_TRACE(i + 1);
            // SectionOuters counts sections from 1 and the product's inners from 0, hence the
            // shift by one.
            const GkHandle ours = shape().SectionOuters[i + 1], theirs = placed(product, i);
            // The top section of kinds 3 and 7 is a neck with diameters instead of the tapered or
            // elliptic set. Kind 3 has one diameter, taken from the width. For kind 7 only Y is
            // compared here, since its X differs between the programs, as the next test holds.
            const bool neck = (k.kind == 3 || k.kind == 7) && i + 1 == k.sections;
            const auto props = neck && k.kind == 3 ? std::vector<std::pair<uint16_t, char>>{{PropTopDiameter, 'w'}}
                               : neck           ? std::vector<std::pair<uint16_t, char>>{{PropTopDiameterY, 'w'}}
                                                : k.props;
            // One percent of the reference size is allowed: 1 for a length of 100, 0.5 for a width
            // of 50.
            for (const auto& [id, ref] : props)
                EXPECT_NEAR(getDouble(theirs, id), getDouble(ours, id), (ref == 'l' ? k.x : k.y) / 100) << id;
            // The preview also cuts row heights to whole millimetres, so one more is allowed on
            // top of the percent: 3 in all for a height of 200.
            EXPECT_NEAR(getDouble(theirs, PropHeight), getDouble(ours, PropHeight), k.z / 100 + 1);
        }
    }
}

TEST_F(CrossCheck, TheKnownDifferencesStandAsTheyAre)
{
    // The bottle's Bottom is scaled by the product's width in the main program.
    save(2, 2, 80, 80, 200, pathTable().BottleShapesFolder, "Jar");
    // The oval neck's X1 by the width too.
    save(7, 3, 100, 50, 200, pathTable().OvalShapesFolder, "Oval");
    // Percentages are cut to whole numbers: three thirds stack to 99 %.
    save(1, 3, 100, 50, 200, pathTable().BagShapesFolder, "Thirds");
    calc::ListShapeScripts();
    // Returns a copy of the script. A lambda with a return value cannot use ASSERT, so a missing
    // name is recorded as a failure and an empty script is returned.
    const auto find = [](int type, const char* name) {
        for (const auto& s : calc::shapeScriptLists()[calc::ShapeListOfType(type)])
            if (s.Name == name)
                return s;
        ADD_FAILURE() << name;
        return calc::ShapeScript{};
    };
    const GkHandle bottle = GkLoadNewBoxOuter(load);
    // The jar was saved 80 by 80. Building it 80 by 40 pulls the two scales apart, which equal
    // sizes would hide.
    calc::BuildBottleFromScript(bottle, find(2, "Jar"), 80, 40, 200);
    // Row 0 is the full diameter (100 %): 80 by the length, 40 by the width.
    EXPECT_DOUBLE_EQ(getDouble(placed(bottle, 0), PropBottomDiameter), 40);
    EXPECT_DOUBLE_EQ(getDouble(placed(bottle, 0), PropTopDiameter), 80);

    const GkHandle oval = GkLoadNewBoxOuter(load);
    calc::BuildOvalBottleFromScript(oval, find(7, "Oval"), 100, 50, 200);
    const double neckX = getDouble(placed(oval, 2), PropTopDiameterX);
    shape().ShapeFile = pathTable().OvalShapesFolder + "Oval.nsf";
    shapes::ReadShapeFile();
    // Repeats the reader's cut to a whole percent of DimX. A neck of 50 on a box of 100 is 50 %,
    // which the width of 50 then turns into 25.
    const double stored = std::trunc(shape().Sections[3].X / shape().DimX * 100);
    EXPECT_DOUBLE_EQ(neckX, stored * 50 / 100);

    const GkHandle bag = GkLoadNewBoxOuter(load);
    // Built 300 high from a shape saved at 200: a third is cut to 33 %, or 99, and three of them
    // give 297, leaving 3 at the top unfilled.
    calc::BuildBagFromScript(bag, find(1, "Thirds"), 100, 50, 300);
    double top = 0;
    for (int i = 0; i < 3; ++i)
        top += getDouble(placed(bag, i), PropHeight);
    EXPECT_DOUBLE_EQ(top, 297);
}

} // namespace
