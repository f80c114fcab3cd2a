// The solution unit load of older files, found from the viewer data's levels.
#include "importfixture.h"

#include "palletimport/importslot.h"
#include "palletimport/legacysolution.h"

#include "planner/inputdatafile.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

using importkit::PalletFile;
using namespace palletimport;

// Checks how an older file's solution unit load is found from the level codes, level cells and
// instance numbers of its viewer data, and when the search gives up. Most tests build a kit file
// and pass it to solutionKey, which opens it as the import copy and returns the key found, or an
// empty string. find looks in the load of that open copy, so it is of use only after the opening.
// The last two tests call the key lookup and the field reader directly.
class LegacySolutionTest : public ImportTest {
protected:
    // Saves the file, opens it in the slot and searches its viewer data.
    std::string solutionKey(const PalletFile& f)
    {
        useFile(f);
        // ASSERT_TRUE does not compile in a function that returns a value, so a failed opening is
        // recorded and the search still runs.
        EXPECT_TRUE(OpenImportCopy(true, false));
        const GkHandle viewer = find("nqViewerData");
        return common::GetStringProp(FindLegacySolutionUnitLoad(viewer), common::PropKey);
    }
    GkHandle find(const std::string& key) const
    {
        const GkHandle o = GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key.c_str(),
                                                   common::PropKey);
        // Results of 0 or below are folded into 0, so that tests can compare with 0 for a missing
        // key.
        return o > 0 ? o : 0;
    }
};

TEST_F(LegacySolutionTest, PalletGroupNumbersUnnumberedOpenFlaps)
{
    PalletFile f(1);
    const GkHandle v = f.legacyViewerData("0211", 3);
    f.levelCell8(v, 1, 2);
    f.unitLoad("nqUnitLoadSP1");
    for (const char* key : {"nqFlapX", "nqFlapY", "nqOpenFlaps", "nqFlapBox", "nqFlapArrange"})
        f.outer(key);

    EXPECT_EQ(solutionKey(f), "nqUnitLoadSP1");

    // The search also changes the slot's copy: the five keys gain the number 2, the level that
    // holds code 11, and the unnumbered key is gone afterwards.
    for (const char* key : {"nqFlapX2", "nqFlapY2", "nqOpenFlaps2", "nqFlapBox2", "nqFlapArrange2"})
        EXPECT_NE(find(key), 0) << key;
    EXPECT_EQ(find("nqOpenFlaps"), 0);
}

TEST_F(LegacySolutionTest, ArrangementGroupTakesTheLevelsInstanceNumber)
{
    PalletFile f(2);
    const GkHandle v = f.legacyViewerData("02", 2);
    f.instances(v, "030507");
    f.instanceIndexes(v, "02");
    f.levelCell8(v, 1, 2);
    f.unitLoad("nqUnitLoadSP3");
    f.unitLoad("nqUnitLoadSP5");

    // Index 02 picks the second of 3, 5, 7. SP3 is in the file to show that the first number is
    // not simply taken.
    EXPECT_EQ(solutionKey(f), "nqUnitLoadSP5");
    EXPECT_EQ(LegacyInstanceNumbers(), (std::array<int, 6>{3, 5, 7, 0, 0, 0}));
}

TEST_F(LegacySolutionTest, PalletLayerNamesTheUnitLoadWhenNoLevelShowsOne)
{
    PalletFile f(14);
    const GkHandle v = f.legacyViewerData("0103", 3);
    // No level has code 02, so the answer has to come from code 03 at level 2.
    f.levelCell8(v, 2, 3);
    f.outer("nqPalletLayer1");
    f.unitLoad("nqUnitLoadSP1");

    // Level 1 has no stow line "nqStowLine1" and is searched past.
    EXPECT_EQ(solutionKey(f), "nqUnitLoadSP1");
}

TEST_F(LegacySolutionTest, SearchFailsAtOnceOrOnAMissingLevel)
{
    struct Case {
        const char* name;
        int16_t loadType;
        const char* codes;
        int16_t viewerKind;
    };
    for (const Case c : {Case{"OrderFulfilment", 12, "02", 2}, Case{"GlobalFootprint", 17, "02", 2},
                         Case{"NoLevelCodes", 1, "", 2}, Case{"ViewerKindNine", 1, "02", 9},
                         Case{"LevelOuterMissing", 1, "0408", 3}, Case{"NoLevelShowsAUnitLoad", 1, "02", 2}}) {
        SCOPED_TRACE(c.name);
        PalletFile f(c.loadType);
        const GkHandle v = f.legacyViewerData(c.codes, c.viewerKind);
        // Only the last case leaves the cell unset, which shows that code 02 alone does not name a
        // unit load.
        if (std::string(c.name) != "NoLevelShowsAUnitLoad")
            f.levelCell8(v, 1, 2);
        f.unitLoad("nqUnitLoadSP1");
        f.outer("nqCasefill");

        EXPECT_EQ(solutionKey(f), "");
    }
}

TEST_F(LegacySolutionTest, FifthLevelNeverNamesTheUnitLoad)
{
    // Viewer kind 1 shows five levels; only four have cells.
    PalletFile f(1);
    // The codes read 4, 4, 4, 4, 2, so the unit load's code falls on level 5 and yields nothing.
    f.legacyViewerData("0404040402", 1);
    f.outer("nqCasefill");
    f.unitLoad("nqUnitLoadSP1");
    EXPECT_EQ(solutionKey(f), "");

    PalletFile g(1);
    // Code 2 now also stands at level 4, and with that level's cell set the unit load is found.
    const GkHandle w = g.legacyViewerData("0404040202", 1);
    g.outer("nqCasefill");
    g.unitLoad("nqUnitLoadSP1");
    g.levelCell8(w, 4, 2);
    EXPECT_EQ(solutionKey(g), "nqUnitLoadSP1");
}

TEST_F(LegacySolutionTest, LevelOuterKeysFollowTheKeyTable)
{
    PalletFile f(2);
    for (const char* key : {"nqStowLine7", "nqPallet+Layer1", "nqPallet+Layer", "nqSlaveLoad0", "nqOpenFlaps1"})
        f.outer(key);
    useFile(f);
    ASSERT_TRUE(OpenImportCopy(true, false));
    // The array is shared and writable, so no viewer search is needed to fill it. Index 1 picks
    // the 7 of nqStowLine7.
    LegacyInstanceNumbers() = {7, 0, 0, 0, 0, 0};

    EXPECT_EQ(FindLevelOuter(1, 1), find("nqStowLine7"));
    EXPECT_EQ(FindLevelOuter(9, 3), find("nqPallet+Layer1"));
    EXPECT_EQ(FindLevelOuter(14, 1), find("nqPallet+Layer"));
    EXPECT_EQ(FindLevelOuter(22, 7), find("nqSlaveLoad0")) << "an index outside 1 to 6 gives instance 0";
    EXPECT_EQ(FindLevelOuter(11, 1), find("nqOpenFlaps1"));
    EXPECT_EQ(FindLevelOuter(18, 1), 0);
}

TEST_F(LegacySolutionTest, FixedWidthFieldsReadBlanksAndJunkAsTheSystemDoes)
{
    struct Case {
        const char* text;
        std::size_t offset;
        std::size_t width;
        int value;
    };
    // A field cut short by the end of the text uses what is left, so "021" from offset 2 gives 1.
    // One that starts at the end gives 0.
    for (const Case c : {Case{"0211", 0, 2, 2}, Case{"0211", 2, 2, 11}, Case{" 7", 0, 2, 7}, Case{"    8", 0, 5, 8},
                         Case{"  ", 0, 2, 0}, Case{"ab", 0, 2, 0}, Case{"02", 2, 2, 0}, Case{"021", 2, 2, 1},
                         Case{"", 0, 5, 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldValue(c.text, c.offset, c.width), c.value);
    }
}
