// Writes the example installation's two stored solutions into the folder given
// (the private folder of its user ABC), so that a new user finds something to
// open in the solution viewer: the order every report test composes, its two
// containers loaded with their cartons in rows, once in millimetres and once in
// inches. Run by the build; nothing of it is kept in the source tree.
//   make_example_solutions <folder>

#include "reports_testkit/fixtureload.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <scenecore/gk.h>

#include <cstdio>
#include <string>

namespace {

using reports_testkit::FixtureUnits;

bool writeSolution(const std::string& path, FixtureUnits units)
{
    reports_testkit::FixtureLoad fixture = reports_testkit::buildFixtureLoad(units);
    common::SetWordProp(fixture.load, common::PropLoadType, 201);
    common::SetWordProp(fixture.load, common::PropUnits, units == FixtureUnits::Inch ? 1 : 0);
    reports_testkit::loadFixtureInRows(fixture);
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
