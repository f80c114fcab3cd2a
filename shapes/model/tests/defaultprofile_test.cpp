/*
 * Checks the section table that BuildDefaultProfile derives from a shape's kind, section count and
 * box. Each test fills the shared shape with marker rows, runs the builder and compares the rows,
 * so a row it skipped is told from one it wrote. Some profiles are held to exact numbers, the
 * permitted counts are swept for general rules, and inputs the builder must refuse are expected to
 * leave the table as it was.
 */
#include "shapes/defaultprofile.h"

#include <gtest/gtest.h>

#include <vector>

#include "shapes/shape.h"

namespace {

using shapes::shape;

// Sets up the shape but does not build the profile, so that a test can still change a field before
// the builder runs.
void newShape(int16_t kind, int16_t n, double dimX, double dimY, double dimZ)
{
    shapes::resetShape();
    auto& m = shape();
    m.ShapeKind = kind;
    m.SectionCount = n;
    m.DimX = dimX;
    m.DimY = dimY;
    m.DimZ = dimZ;
    m.IsNewShape = 1;
    m.OverallColor = shapes::kWhite;
    // A height of -1 and the colour 7 mark a row as not yet written; the checks below rely on
    // both.
    for (auto& row : m.Sections)
        row = {-1, -1, -1, 7};
}

struct Row {
    double h, x, y;
};

// Compares the given rows from row 0 up and expects the marker height in the rest. An empty list
// therefore means that no row's height was written.
void expectRows(const std::vector<Row>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = shape().Sections[i];
        EXPECT_DOUBLE_EQ(r.Height, rows[i].h) << "row " << i;
        EXPECT_DOUBLE_EQ(r.X, rows[i].x) << "row " << i;
        EXPECT_DOUBLE_EQ(r.Y, rows[i].y) << "row " << i;
    }
    for (std::size_t i = rows.size(); i < shape().Sections.size(); ++i)
        EXPECT_EQ(shape().Sections[i].Height, -1) << "row " << i << " above the top was touched";
}

TEST(BuildDefaultProfile, WorkedProfiles)
{
    newShape(1, 2, 100, 50, 200);
    shapes::BuildDefaultProfile();
    expectRows({{0, 80, 30}, {100, 100, 50}, {200, 80, 30}});
    EXPECT_EQ(shape().Sections[0].Color, shapes::kWhite);

    // The neck takes the top 5 % of the height, from 190 to 200, at half the box's length and
    // width. The two sections below share the remaining 190, 95 each.
    newShape(3, 3, 100, 50, 200);
    shapes::BuildDefaultProfile();
    expectRows({{0, 100, 50}, {95, 100, 50}, {190, 50, 25}, {200, 50, 25}});

    // With nine sections row 7 is the last at full length; rows 8 and 9 bound the neck.
    newShape(7, 9, 100, 50, 200);
    shapes::BuildDefaultProfile();
    EXPECT_DOUBLE_EQ(shape().Sections[7].X, 100);
    EXPECT_DOUBLE_EQ(shape().Sections[8].X, 50);
    EXPECT_DOUBLE_EQ(shape().Sections[9].Height, 200);

    // The gable keeps its length and closes in width: 80 up to row 4, then about 53.3, 26.7 and 2.
    // Seven equal sections fill 95 % of the height, about 27.14 each, and the eighth fills the
    // rest.
    newShape(4, 8, 80, 80, 200);
    shapes::BuildDefaultProfile();
    const double y[] = {1, 1, 1, 1, 1, 0.6667, 0.3333, 0.025, 0.025};
    for (int i = 0; i <= 8; ++i) {
        EXPECT_DOUBLE_EQ(shape().Sections[i].X, 80) << i;
        EXPECT_DOUBLE_EQ(shape().Sections[i].Y, 80 * y[i]) << i;
        EXPECT_DOUBLE_EQ(shape().Sections[i].Height, i == 8 ? 200 : 200 * 0.95 / 7 * i) << i;
    }
}

// The row is not symmetric: row 2 is 90 but row 6, its mirror image, is 80. Evening it out would
// change the profile.
TEST(BuildDefaultProfile, TheBagOfEightKeepsItsPrintedRow)
{
    newShape(1, 8, 100, 100, 200);
    shapes::BuildDefaultProfile();
    const double x[] = {50, 70, 90, 100, 100, 90, 80, 70, 50};
    for (int i = 0; i <= 8; ++i)
        EXPECT_DOUBLE_EQ(shape().Sections[i].X, x[i]) << i;
}

TEST(BuildDefaultProfile, EveryCountInRangeEndsAtTheTopWithinTheTable)
{
    for (int16_t kind : {1, 2, 3, 4, 7}) {
        const int low = kind == 3 || kind == 7 ? 3 : 2;
        const int high = kind == 3 || kind == 7 ? 9 : 12;
        for (int n = low; n <= high; ++n) {
            newShape(kind, static_cast<int16_t>(n), 100, 50, 200);
            shapes::BuildDefaultProfile();
            EXPECT_DOUBLE_EQ(shape().Sections[n].Height, 200) << kind << " " << n;
            for (int i = 1; i <= n; ++i) {
                // Heights must rise strictly, or a section would have no height.
                EXPECT_GT(shape().Sections[i].Height, shape().Sections[i - 1].Height) << kind << " " << n;
                EXPECT_GT(shape().Sections[i].X, 0) << kind << " " << n << " " << i;
                EXPECT_GT(shape().Sections[i].Y, 0) << kind << " " << n << " " << i;
            }
            // Row 12 is the last of the table, so a shape of twelve sections has no row above it
            // to check.
            if (n < 12) {
                EXPECT_EQ(shape().Sections[n + 1].Height, -1);
            }
        }
    }
}

// Row 0 still has the marker colour 7 after the build, unlike the bag's row 0, which takes the
// overall colour.
TEST(BuildDefaultProfile, TheCylinderKeepsRowZerosColour)
{
    newShape(2, 4, 80, 80, 200);
    shapes::BuildDefaultProfile();
    expectRows({{0, 80, 80}, {50, 80, 80}, {100, 80, 80}, {150, 80, 80}, {200, 80, 80}});
    EXPECT_EQ(shape().Sections[0].Color, 7u);
    EXPECT_EQ(shape().Sections[4].Color, shapes::kWhite);
}

TEST(BuildDefaultProfile, LeavesTheTableAloneWhenItMayNotWrite)
{
    struct Case {
        int16_t kind, n, isNew;
    };
    // Trays and cases, no count, an opened shape, counts outside the kind's range
    // (no division by N - 1 = 0, no row past 12).
    const Case cases[] = {{5, 7, 1}, {6, 7, 1}, {1, 0, 1}, {1, 2, 0}, {0, 2, 1}, {8, 2, 1},
                          {1, 1, 1}, {4, 1, 1}, {1, 13, 1}, {3, 2, 1}, {7, 10, 1}, {2, -1, 1}};
    for (const Case& c : cases) {
        newShape(c.kind, c.n, 100, 50, 200);
        // Has to follow newShape, which sets the flag to 1.
        shape().IsNewShape = c.isNew;
        shapes::BuildDefaultProfile();
        expectRows({});
    }
}

} // namespace
