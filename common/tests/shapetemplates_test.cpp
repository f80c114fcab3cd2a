/*
 * Checks how an outer's description, read as a template file name, is looked up in the shape
 * folders, and how the shape table and its kind lists are searched. The fixture points seven
 * folders of the global path table into the test's own site and creates them. Tests then write
 * small template files or fill the table, and query with outers that carry only a file name. The
 * folders reach the lookups through the path table and not as arguments.
 */
#include "common/shapetemplates.h"

#include "common/pathtable.h"
#include "common/propertyids.h"
#include "kernelfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ShapeTemplates : public KernelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because site() supplies the root for the folder paths below.
        KernelTest::SetUp();
        auto& p = common::pathTable();
        for (auto [folder, name] : {std::pair{&p.BagShapesFolder, "Bags/"},
                                    {&p.BottleShapesFolder, "Bottles/"},
                                    {&p.RectBottleShapesFolder, "rBottles/"},
                                    {&p.GableShapesFolder, "gables/"},
                                    {&p.TrayShapesFolder, "Trays/"},
                                    {&p.CaseShapesFolder, "Cases/"},
                                    {&p.OvalShapesFolder, "Ovals/"}}) {
            *folder = site() + name;
            std::filesystem::create_directories(*folder);
        }
    }
    GkHandle outerNaming(const std::string& file)
    {
        const GkHandle outer = newOuter();
        GkSetString(outer, common::PropDescription, file.c_str());
        return outer;
    }
};

TEST_F(ShapeTemplates, TypeOfTheTemplateInItsOwnFolderTellsCaseAndTray)
{
    const auto& p = common::pathTable();
    writeFile(p.CaseShapesFolder + "show.nsf", "[Object]\r\nType=6\r\n");
    writeFile(p.TrayShapesFolder + "tray.nsf", "[Object]\r\nType=5\r\n");
    // This template has the display case type but lies in the tray folder, so IsDisplayCaseShape
    // still has to say no to it.
    writeFile(p.TrayShapesFolder + "case.nsf", "[Object]\r\nType=6\r\n");
    // The type stands outside [Object], so it must not count.
    writeFile(p.TrayShapesFolder + "bare.nsf", "[Other]\r\nType=5\r\n");

    EXPECT_TRUE(common::IsDisplayCaseShape(outerNaming("show.nsf")));
    EXPECT_TRUE(common::IsDisplayCaseShape(outerNaming("SHOW.NSF")));
    EXPECT_FALSE(common::IsDisplayCaseShape(outerNaming("case.nsf")));
    EXPECT_TRUE(common::IsVariableTrayShape(outerNaming("tray.nsf")));
    EXPECT_FALSE(common::IsVariableTrayShape(outerNaming("bare.nsf")));
    EXPECT_FALSE(common::IsVariableTrayShape(outerNaming("missing.nsf")));
    // The path leads back to the existing tray.nsf, yet a description with folder steps in it is
    // refused.
    EXPECT_FALSE(common::IsVariableTrayShape(outerNaming("../Trays/tray.nsf")));
    EXPECT_FALSE(common::IsDisplayCaseShape(0));
}

TEST_F(ShapeTemplates, FolderSearchKeepsItsOrderAndNeedsANamedFile)
{
    const auto& p = common::pathTable();
    writeFile(p.GableShapesFolder + "both.nsf", "");
    writeFile(p.OvalShapesFolder + "both.nsf", "");
    writeFile(p.OvalShapesFolder + "oval.nsf", "");

    // The file lies in two folders, and the gable folder is searched before the oval one.
    EXPECT_EQ(common::FindShapeFolder(outerNaming("both.nsf")), p.GableShapesFolder);
    EXPECT_EQ(common::FindShapeFolder(outerNaming("oval.nsf")), p.OvalShapesFolder);
    EXPECT_EQ(common::FindShapeFolder(outerNaming("none.nsf")), "");
    EXPECT_TRUE(common::ShapeTemplateExists(outerNaming("oval.nsf")));
    // An empty name joined to a folder gives the folder itself, which exists, so it needs its own
    // refusal.
    EXPECT_FALSE(common::ShapeTemplateExists(outerNaming("")));
    EXPECT_FALSE(common::ShapeTemplateExists(newOuter()));
}

TEST_F(ShapeTemplates, KindListsAndTheShapeTableAreSearchedWithoutCase)
{
    auto& table = common::shapeTable();
    // The three blank entries put sack.nsf at index 3 and tray.nsf at 4, the zero-based results
    // expected below.
    table.entries = {{}, {}, {}, {11, "sack.nsf", "Sack"}, {15, "tray.nsf", "Open Tray"}};
    table.kindLists[0] = {"sack.nsf", "Gable.nsf"};
    table.kindLists[3] = {"tray.nsf"};

    EXPECT_EQ(common::FindShapeIndex("open tray"), 4);
    EXPECT_EQ(common::FindShapeIndex("missing"), -1);
    EXPECT_EQ(common::FindShapeFileIndex("TRAY.nsf"), 4);
    EXPECT_EQ(common::FindShapeFileIndex("open tray"), 4);
    EXPECT_EQ(common::FindShapeFileIndex("missing"), -1);
    // Kinds 14 and 11 both look in list 0, kind 15 in list 3; the result is the position within
    // that list.
    EXPECT_EQ(common::FindShapeInKindList(14, "SACK.NSF"), 0);
    EXPECT_EQ(common::FindShapeInKindList(11, "gable.nsf"), 1);
    EXPECT_EQ(common::FindShapeInKindList(15, "tray.nsf"), 0);
    EXPECT_EQ(common::FindShapeInKindList(16, "tray.nsf"), -1);
    EXPECT_EQ(common::FindShapeInKindList(18, "tray.nsf"), -1);
}

} // namespace
