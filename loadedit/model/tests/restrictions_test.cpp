// The restriction check on small loads made for each finding: the lines it
// lists (class letter, then the phrase) and the violation flag it leaves.
#include "loadedit/restrictions.h"

#include "modelfixtures.h"

#include <loadedit/recalculate.h>

#include <platform/dict.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace loadedit;
using loadedit::testing::SmallLoad;

// Takes the phrase from the same dictionary as the check, so the expected lines do not depend on
// the wording of the texts.
std::string line(char kind, int phrase)
{
    return std::string(1, kind) + platform::dict::phraseText(phrase);
}

// A column load with one product 100 x 100 x 100 mm (1000 units) of quantity 10.
struct Checked : SmallLoad {
    Checked()
    {
        load.loadKind = 1;
        load.vehicle.setSingle(159, 1000);
        load.vehicle.setSingle(163, 100000); // the payload: the gross weight less the tare at 135
        box = add("000", 100, 100, 100, 1);
        // Room for ten boxes, so that rows placing one or two do not also get the line about the
        // quantity.
        box->record.setInteger(EditorProductFields::kQuantity, 10);
    }
    std::vector<std::string> check()
    {
        std::vector<std::string> lines;
        // The rows change records and blocks directly, so everything derived from them has to be
        // worked out again before the check reads it.
        Recalculate(load, 1, 1);
        CheckRestrictions(load, &lines);
        return lines;
    }
    CInnerType* box = nullptr;
};

TEST(Restrictions, EachFindingGivesItsLineAndTheFlag)
{
    struct Row {
        const char* name;
        std::function<void(Checked&)> make;
        std::vector<std::string> lines;
        int violated;
    };
    const Row rows[] = {
        {"nothing found", [](Checked& c) { c.place(c.box, 0, 0, 0); }, {line('I', 2035)}, 0},
        {"top exactly 0.5 mm above the height",
         [](Checked& c) {
             c.place(c.box, 0, 0, 0);
             // The box is 100 mm high, so its top is exactly 0.5 mm over this height and is still
             // allowed; 99.4 in the next row makes it 0.6 mm and a violation.
             c.load.vehicle.setSingle(159, 99.5f);
         },
         {line('I', 2035)}, 0},
        {"top more than 0.5 mm above",
         [](Checked& c) {
             c.place(c.box, 0, 0, 0);
             c.load.vehicle.setSingle(159, 99.4f);
         },
         {line('V', 2031)}, 1},
        {"resting 65 % on the item below",
         [](Checked& c) {
             c.place(c.box, 0, 0, 0);
             // Shifted by 350 of its 1000 units, the upper box rests on 650, which is 65 %.
             c.place(c.box, 350, 0, 1000);
         },
         {line('W', 2030)}, 0},
        {"resting 66 %",
         [](Checked& c) {
             c.place(c.box, 0, 0, 0);
             // Here 660 of 1000 units rest on the box below, 66 %, and the warning goes away.
             c.place(c.box, 340, 0, 1000);
         },
         {line('I', 2035)}, 0},
        {"another product over a stack of a column load",
         [](Checked& c) {
             CInnerType* other = c.add("000", 100, 100, 100, 1);
             other->record.setInteger(EditorProductFields::kQuantity, 10);
             c.place(c.box, 0, 0, 0);
             // Both boxes stand on the floor and overlap from 500 to 1000 in x, which brings the
             // second product over the first one's stack.
             c.place(other, 500, 0, 0);
         },
         {line('V', 2033)}, 1},
        {"two products over their quantity",
         [](Checked& c) {
             CInnerType* other = c.add("000", 100, 100, 100, 1);
             other->name = "other";
             c.box->name = "box";
             c.box->record.setInteger(EditorProductFields::kQuantity, 0);
             other->record.setInteger(EditorProductFields::kQuantity, 0);
             c.place(c.box, 0, 0, 0);
             // Set 1000 units clear of the first box, so that only the quantities are found. These
             // are warnings, class W, and leave the flag at 0.
             c.place(other, 2000, 0, 0);
         },
         {"W" + platform::dict::phraseText(2039) + " \"box\" " + platform::dict::phraseText(2041),
          "W" + platform::dict::phraseText(2039) + " \"other\" " + platform::dict::phraseText(2041)},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Checked c;
        row.make(c);

        EXPECT_EQ(c.check(), row.lines);
        EXPECT_EQ(c.load.restrictionViolated, row.violated);

        std::vector<std::string>* none = nullptr;
        // The flag starts at the opposite value, so the check has to write it both ways, clearing
        // it as well as setting it. The load was already recalculated by check().
        c.load.restrictionViolated = 1 - row.violated;
        CheckRestrictions(c.load, none);
        EXPECT_EQ(c.load.restrictionViolated, row.violated) << "the same without a list";
    }
}

TEST(Restrictions, OnlyLayersBelowTheTopMustBeFlat)
{
    Checked c;
    c.load.loadKind = 2;
    // A fresh load ends at layer 1; this adds layer 2 as the top one.
    c.load.layers.push_back(std::make_unique<CLayer>());
    c.place(c.box, 0, 0, 0, 1, 1);
    c.place(c.box, 0, 0, 0, 1, 2);
    c.load.layers[2]->blocks[0]->countZ = 2; // the top two high

    EXPECT_EQ(c.check(), std::vector<std::string>{line('I', 2035)});

    // The same two-high block in layer 1, which has a layer above it, is a violation.
    c.load.layers[1]->blocks[0]->countZ = 2;
    EXPECT_EQ(c.check(), (std::vector<std::string>{line('V', 2034)}));
}

TEST(Restrictions, AxlesAreTestedUpToTheCountOfTheAxleRecord)
{
    Checked c;
    c.load.loadKind = 4;
    c.place(c.box, 0, 0, 0);
    c.load.axles.setInteger(loadrecords::AxleRecord::kCount, 2);
    // Recalculated here and not through check(), whose recalculation would come after the weights
    // written below and could replace them.
    Recalculate(c.load, 1, 1);
    // Puts all four axles at 5000 against a limit of 1000, weights in fields 5 to 8 and limits in
    // 9 to 12.
    for (int k = 1; k <= 4; ++k) {
        c.load.axles.setValue(4 + k, 5000); // weight
        c.load.axles.setValue(8 + k, 1000); // limit
    }
    // Axle 1 is brought under its limit. Axles 3 and 4 stay over theirs but lie beyond the count
    // of 2, so only axle 2 is listed.
    c.load.axles.setValue(5, 900);
    std::vector<std::string> lines;

    CheckRestrictions(c.load, &lines);

    EXPECT_EQ(lines, std::vector<std::string>{"W " + platform::dict::phraseText(2255) + " 2"});
    // An overloaded axle is only a warning and does not set the flag.
    EXPECT_EQ(c.load.restrictionViolated, 0);
}

} // namespace
