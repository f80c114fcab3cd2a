#pragma once
// The solution every report test composes: an order of products 1, 2 and 5
// (gaps at 3 and 4; product 5 a pallet load of type 400 with 40 items a load) in
// two loaded containers of the space "20ft.std", with the viewer settings outer
// and the four pictures "nqContextP1".."nqContextP4" with their side views "a".."d".
// Built through the kernel as the current load of the input data, with its
// entries in the viewer's name table.

#include <scenecore/gk.h>

#include <string>
#include <vector>

namespace reports_testkit {

enum class FixtureUnits { Metric, Inch };

struct FixtureLoad {
    GkHandle file = 0;
    GkHandle load = 0;
    std::vector<int> products{1, 2, 5};
    std::vector<int> containers{1, 2};
};

// Builds the fixture into a new kernel file and makes it the current load.
FixtureLoad buildFixtureLoad(FixtureUnits units);
void freeFixtureLoad(FixtureLoad& fixture);

// The two containers loaded with their cartons in rows, floor first, five
// across, with the sizes the kernel draws (millimetres whatever the units):
// container 1 forty of product 1, container 2 twenty-four of product 2, so
// their pictures show real boxes.
void loadFixtureInRows(const FixtureLoad& fixture);

// The user text of "nqInput": six lines of 70 characters.
std::string fixtureUserText();

// The diagram ids that the fixture's name table answers.
std::vector<int32_t> fixtureDiagramIds();

} // namespace reports_testkit
