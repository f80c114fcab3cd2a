// Writes the example installation's two stored solutions into the folder given
// (the private folder of its user ABC), so that a new user finds something to
// open in the solution viewer: the order every report test composes, its two
// containers loaded with their cartons in rows, once in millimetres and once in
// inches. Run by the build; nothing of it is kept in the source tree.
//   make_example_solutions <folder>

#include "reports_testkit/fixtureload.h"

#include "results/outertree.h"
#include "results/viewsetup.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <scenecore/gk.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using reports_testkit::FixtureUnits;

struct Row {
    const char* product;
    int count;
    double length, width, height; // millimetres, as the fixture's products
};

// Sizes the kernel draws with, in millimetres whatever the units of the file.
void setDrawnSize(GkHandle outer, double length, double width, double height)
{
    const double size[] = {length, width, height};
    for (uint16_t k = 0; k < 3; ++k)
        common::SetDoubleProp(outer, static_cast<uint16_t>(common::PropLength + k), size[k]);
}

// Fills a container floor first, five across its width, layer on layer.
void loadInRows(GkHandle container, GkHandle product, const Row& row)
{
    setDrawnSize(container, 5900, 2350, 2390);
    setDrawnSize(product, row.length, row.width, row.height);
    results::DeleteAllInners(container);
    common::RemoveProp(container, results::PropSequenceStop); // stop 0 would hide every placement
    const int across = 5, perLayer = across * 4;
    for (int k = 0; k < row.count; ++k) {
        const auto at = [](double mm) { return static_cast<int32_t>(std::lround(mm)); };
        GkOuterNewInner(container, at((k / across % 4) * row.length), at((k % across) * row.width),
                        at(k / perLayer * row.height), 0, product);
    }
}

bool writeSolution(const std::string& path, FixtureUnits units)
{
    reports_testkit::FixtureLoad fixture = reports_testkit::buildFixtureLoad(units);
    common::SetWordProp(fixture.load, common::PropLoadType, 201);
    common::SetWordProp(fixture.load, common::PropUnits, units == FixtureUnits::Inch ? 1 : 0);
    const Row rows[] = {{"nqProduct1", 40, 600, 400, 300}, {"nqProduct2", 24, 400, 300, 250}};
    for (int n = 1; n <= 2; ++n) {
        const GkHandle container =
            GkLoadFindOuterByString(fixture.load, ("nqCargoVane" + std::to_string(n)).c_str(), common::PropKey);
        const GkHandle product = GkLoadFindOuterByString(fixture.load, rows[n - 1].product, common::PropKey);
        loadInRows(container, product, rows[n - 1]);
    }
    const bool saved = GkFileSave(fixture.file, path.c_str()) == 0;
    reports_testkit::freeFixtureLoad(fixture);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example_solutions FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    for (const auto& [name, units] : {std::pair{"Example Order.nlf", FixtureUnits::Metric},
                                      std::pair{"Example Order (inch).nlf", FixtureUnits::Inch}}) {
        if (!writeSolution(folder + name, units)) {
            std::fprintf(stderr, "make_example_solutions: cannot write %s%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
