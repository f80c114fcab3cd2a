// The dimension texts beside the space and the weight panel of the editing
// view: the three unit cases, the layouts by projection, the decimal sign, the
// empty current layer, the cap's pad, the font by the device, and the panel's
// colours and lines.
#include "loadedit/loadlabels.h"

#include "picturesfixture.h"

#include "loadedit/settings.h"
#include "loadedit/weightpanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace loadedit;
using namespace loadedit::testing;
using Kind = RecordedPrimitive::Kind;

// Without a dictionary every phrase reads "***".
struct Labels : Pictures {
    // One box of 2400 x 1000 x 1200 mm and 500 kg in a vehicle record that holds its figures
    // twice, the English one 80 bytes after the metric one: 13600 mm at 123 is 535.43 inches at
    // 203. A test picks the units through the load's flags alone.
    explicit Labels(int projection) : Pictures(projection)
    {
        CInnerType* box = product("000", 0, 2400, 1000);
        box->height = 1200;
        box->weight = 500;
        put(box, 0, 0, 0, 1, 1, 1);
        load.vehicle.setSingle(123, 13600);
        load.vehicle.setSingle(159, 2500);
        load.vehicle.setSingle(163, 24000);
        load.vehicle.setSingle(203, 535.43f);
        load.vehicle.setSingle(239, 98.43f);
        load.vehicle.setSingle(243, 52910.9f);
    }
    // Returns the texts in drawing order. The log is cleared after ready, so that nothing recorded
    // while preparing the view is counted as a label.
    std::vector<std::string> texts()
    {
        ready(load.chosenProjection);
        dc.log.clear();
        DrawLoadLabels(load, dc);
        std::vector<std::string> out;
        for (const RecordedPrimitive& p : dc.log)
            if (p.kind == Kind::Text)
                out.push_back(p.text);
        return out;
    }
};

struct DecimalSignKept {
    // Puts back the point itself rather than an earlier value. Being a destructor, it also runs
    // when a fatal assertion leaves the test early.
    ~DecimalSignKept() { editorSettings().DecimalSign = '.'; }
};

TEST(DrawLoadLabels, EachUnitCaseAndProjectionHasItsTexts)
{
    struct Row {
        const char* name;
        int projection;
        int english, centimetres;
        std::vector<std::string> texts;
    };
    // Inches computed from the box land on eighths: 1200 mm is 47.244 and shows as 47.25, and 1000
    // mm is 39.370, hence 39.375 and 39.38. The plan view takes the vehicle's stored English
    // figures instead: 24,000 kg converted would read 52,910.88, not the 52,910.90 expected here.
    const Row rows[] = {
        {"SideCentimetres", 2, 0, 1, {"*** = 120.0  *** = 500.00", "*** 2 (240.0)"}},
        {"SideMillimetres", 2, 0, 0, {"*** = 1200  *** = 500.00", "*** 2 (2400)"}},
        {"SideEnglish", 2, 1, 0, {"*** = 47.25  *** = 1102.31", "*** 2 (94.50)"}},
        {"ThreeDEnglish", 1, 1, 0, {"94.50", "39.38", "47.25"}},
        {"ThreeDMillimetres", 1, 0, 0, {"2400", "1000", "1200"}},
        // The weight limit stays in kilograms while lengths are in centimetres.
        {"PlanCentimetres", 3, 0, 1, {"*** = 250.0  *** = 24,000.00", "***(1360.0)"}},
        {"PlanEnglish", 3, 1, 0, {"*** = 98.43  *** = 52,910.90", "***(535.43)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Labels f(row.projection);
        f.load.englishFlag = row.english;
        f.load.centimetreFlag = row.centimetres;

        EXPECT_EQ(f.texts(), row.texts);
    }
}

TEST(DrawLoadLabels, ACommaDecimalSignReplacesEveryPointBeforeADigit)
{
    DecimalSignKept kept;
    Labels f(2);
    f.load.centimetreFlag = 1;
    editorSettings().DecimalSign = ',';

    EXPECT_EQ(f.texts(), (std::vector<std::string>{"*** = 120,0  *** = 500,00", "*** 2 (240,0)"}));
}

TEST(DrawLoadLabels, AnEmptyCurrentLayerShowsTheSpaceAndTheCapAddsItsPad)
{
    Labels f(2);
    f.load.layers.push_back(std::make_unique<CLayer>());
    // With nothing in this layer, the length shown is that of the space, 8000. The height is the
    // 1200 of the box below plus the cap's pad of 50, and the weight still counts the box.
    f.load.currentLayer = 2;
    f.load.topCapShown = 1;
    f.load.padThickness = 50;

    // The last layer (2) is empty: its height is the layers' below it.
    EXPECT_EQ(f.texts(), (std::vector<std::string>{"*** = 1250  *** = 500.00", "*** 2 (8000)"}));
}

TEST(DrawLoadLabels, TheFontFollowsTheDevicesDotsPerInch)
{
    // The height is the dots per inch x 5 / 32, rounded down: 600 gives 93.75 and so 93, and 96
    // gives exactly 15.
    for (const auto& [dpi, height] : {std::pair{600, 93}, std::pair{96, 15}}) {
        Labels f(2);
        f.dc = RecordingContext(dpi);
        f.texts();

        ASSERT_FALSE(f.dc.log.empty());
        EXPECT_EQ(f.dc.log.back().state.font.cellHeight, height);
    }
}

// The box of 500 kg and the tare of 1000 kg make a gross weight of 1500 kg. The axle and section
// weights are set by hand, so the panel is tested apart from their calculation.
struct Panel : Labels {
    Panel() : Labels(3)
    {
        load.vehicle.setSingle(135, 1000); // tare
        load.axleCount = 4;
        load.axleWeights = {100, 200, 300, 400};
        load.sectionCount = 3;
        load.sectionWeights = {10, 20, 30};
    }
    std::vector<RecordedPrimitive> lines()
    {
        ready(3);
        dc.log.clear();
        DrawWeightPanel(load, dc, 0, 0, 800, 600);
        std::vector<RecordedPrimitive> out;
        for (const RecordedPrimitive& p : dc.log)
            if (p.kind == Kind::Text)
                out.push_back(p);
        return out;
    }
};

TEST(DrawWeightPanel, TheGrossWeightTurnsRedOnlyAboveTheLimit)
{
    constexpr Colour kBlue = Rgb(0, 0, 255), kRed = Rgb(255, 0, 0);
    struct Row {
        const char* name;
        int english, centimetres;
        float limit; // gross is 1500 kg, 3306.93 lb
        Colour gross;
    };
    // The comparison is strict, so a gross weight equal to the limit stays blue. In English units
    // it is made in pounds: 1500 kg is 3306.93 lb, above 3306 but below 3400.
    const Row rows[] = {
        {"EqualIsBlue", 0, 0, 1500, kBlue},
        {"AboveIsRed", 0, 0, 1499, kRed},
        {"CentimetresCompareKilograms", 0, 1, 1500, kBlue},
        {"CentimetresAbove", 0, 1, 1499, kRed},
        {"EnglishInPounds", 1, 0, 3306, kRed},
        {"EnglishBelow", 1, 0, 3400, kBlue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Panel f;
        f.load.englishFlag = row.english;
        f.load.centimetreFlag = row.centimetres;
        // The limit goes into both the metric and the English field, so the row's figure applies
        // whichever one the panel reads.
        f.load.vehicle.setSingle(163, row.limit);
        f.load.vehicle.setSingle(243, row.limit);

        const std::vector<RecordedPrimitive> lines = f.lines();

        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].state.textColour, kBlue);
        EXPECT_EQ(lines[1].state.textColour, row.gross);
    }
}

TEST(DrawWeightPanel, AxleAndSectionLinesRunOnBelowThePanel)
{
    Panel f;
    f.load.axleSwitch = 1;
    f.load.englishFlag = 1;
    // Large enough to show the thousands separator: 1000 kg is 2,204.62 lb, written with four
    // decimals on an axle line.
    f.load.axleWeights[0] = 1000;

    const std::vector<RecordedPrimitive> lines = f.lines();

    // The net and gross weights, then four axles and three sections. Without axleSwitch only the
    // first two lines are drawn, as the test above expects.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].text, "*** = 1,102.31");
    EXPECT_EQ(lines[1].text, "*** = 3,306.93");
    EXPECT_EQ(lines[2].text, "*** 1= 2,204.6200");
    EXPECT_EQ(lines[8].text, "*** 3= 66.1386");
    const RecordedPrimitive& panel = f.dc.log.front();
    ASSERT_EQ(panel.kind, Kind::FillRect);
    EXPECT_EQ(panel.colour, kWhite);
    EXPECT_EQ(panel.points[1].x, 150);
    EXPECT_GT(lines[8].points[0].y, panel.points[1].y); // below the seven lines
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].points[0].y - lines[i - 1].points[0].y, 15 + 3); // the font 96 x 5 / 32 high, and 3
}

} // namespace
