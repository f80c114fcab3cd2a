// The caliper and product-name lists in the settings file: the stored texts,
// reading them back, the two unit lists kept apart, stale keys above Quantity.

#include "calc/calipers.h"

#include "calcfixture.h"

#include <common/pathtable.h>
#include <platform/ini.h>

using calc::CaliperEntry;
using calc::PackNameEntry;

class CaliperLists : public CalcTest {
protected:
    std::string stored(const std::string& section, const std::string& key) const
    {
        // The fallback is a text no list line can equal, so an absent key shows up as a difference
        // from the expected text.
        return platform::ini::getString(settings(), section, key, "<none>");
    }
};

TEST_F(CaliperLists, StoredTextsAreFixedColumns)
{
    struct Row {
        const char* name;
        std::string text;
        std::string want;
    };
    // A caliper line is a name in 20 columns, two numbers in 10 columns each and the include
    // digit, so 4 becomes 00004.0000 and 0.55 becomes 00000.5500. 123456.5 has a digit too many in
    // front and loses its last decimal, giving 123456.500, which keeps the later columns in place.
    // A product name takes 15 columns before its digit. A blank name is replaced by # and the
    // entry's number.
    const Row rows[] = {
        {"caliper", calc::CaliperLine({"C-Flute", 4, 0.55f, 1}, 1),
         "C-Flute             00004.000000000.55001"},
        {"blank caliper name", calc::CaliperLine({"  ", 0, 0, 0}, 2), "#2                  00000.000000000.00000"},
        {"too wide a number", calc::CaliperLine({"Wide", 123456.5f, 0, 1}, 3),
         "Wide                123456.50000000.00001"},
        {"product name", calc::PackNameLine({"Crate", 1}, 1), "Crate          1"},
        {"blank product name", calc::PackNameLine({"", 0}, 2), "#2             0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, row.want);
    }
    EXPECT_EQ(calc::CaliperLine({"C-Flute", 4, 0.55f, 1}, 1).size(), 41u);
}

TEST_F(CaliperLists, WrittenListsReadBackWithTheirFlags)
{
    ASSERT_TRUE(calc::WriteCalipers({{"C-Flute", 4, 0.55f, 1}, {"B-Flute", 3, 0.4f, 0}}));
    ASSERT_TRUE(calc::WritePackNames({{"Crate", 1}, {"", 0}}));
    // The lists are shared, so they are emptied here; what the checks find afterwards can only
    // come from the settings file.
    calc::Calipers() = {};

    calc::ReadCalipersAndPackNames();

    const auto& t = calc::Calipers();
    ASSERT_EQ(t.calipers.size(), 2u);
    EXPECT_EQ(t.calipers[0].name, "C-Flute");
    EXPECT_FLOAT_EQ(t.calipers[0].thickness, 4);
    EXPECT_FLOAT_EQ(t.calipers[0].weight, 0.55f);
    EXPECT_EQ(t.calipers[1].include, 0);
    ASSERT_EQ(t.packNames.size(), 2u);
    EXPECT_EQ(t.packNames[0].name, "Crate");
    // The blank name was stored as #2, its place in the list, and reads back as that text.
    EXPECT_EQ(t.packNames[1].name, "#2");
    EXPECT_EQ(t.packNames[1].include, 0);
}

TEST_F(CaliperLists, EnglishAndMetricListsStayApart)
{
    common::pathTable().Units = 1;
    ASSERT_TRUE(calc::WriteCalipers({{"Inch board", 0.15f, 0, 1}}));
    // Units picks the section, and 0 writes to Calipers-Metric. The second write therefore leaves
    // the inch list and its single entry alone.
    common::pathTable().Units = 0;
    ASSERT_TRUE(calc::WriteCalipers({{"Metric board", 3, 0, 1}, {"Second", 2, 0, 1}}));

    common::pathTable().Units = 1;
    calc::ReadCalipersAndPackNames();

    ASSERT_EQ(calc::Calipers().calipers.size(), 1u);
    EXPECT_EQ(calc::Calipers().calipers[0].name, "Inch board");
    EXPECT_EQ(stored("Calipers-Metric", "Quantity"), "2");
}

TEST_F(CaliperLists, AShorterListLeavesTheHigherKeysButQuantityLeavesThemOut)
{
    ASSERT_TRUE(calc::WritePackNames({{"One", 1}, {"Two", 1}, {"Three", 1}}));

    // The shorter write does not remove 3Name. Reading goes by Quantity, now 1, so the old text
    // does not come back as an entry.
    ASSERT_TRUE(calc::WritePackNames({{"Two", 1}}));
    calc::ReadCalipersAndPackNames();

    EXPECT_EQ(stored("PackInfo", "3Name"), "Three          1");
    ASSERT_EQ(calc::Calipers().packNames.size(), 1u);
    EXPECT_EQ(calc::Calipers().packNames[0].name, "Two");
}

TEST_F(CaliperLists, MissingKeysReadAsBlankEntriesAndAtMost200AreTaken)
{
    // Only the two Quantity values are written, no entry keys. The # numbers are given on writing,
    // so the names stay empty here. The 5000 is cut to kMaxListEntries.
    platform::ini::writeString(settings(), "Calipers-Metric", "Quantity", "2");
    platform::ini::writeString(settings(), "PackInfo", "Quantity", "5000");

    calc::ReadCalipersAndPackNames();

    const auto& t = calc::Calipers();
    ASSERT_EQ(t.calipers.size(), 2u);
    EXPECT_EQ(t.calipers[1].name, "");
    EXPECT_EQ(t.calipers[1].thickness, 0);
    EXPECT_EQ(t.calipers[1].include, 0);
    EXPECT_EQ(t.packNames.size(), calc::kMaxListEntries);
}
