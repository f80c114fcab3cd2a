#pragma once
// A kernel file with one load made current, and small builders of the outers the
// results window shows: loaded vehicles and product outers with their object
// records, keyed as the calculation keys them.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include <scenecore/gk.h>

namespace viewertest {

// A 75-character object record: the given cells (number, value) as 5-character
// right-aligned numbers, cell k from character 5k-3; zeros elsewhere.
std::string objectRecord(std::initializer_list<std::pair<int, int>> cells);

class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "nqProduct" & n: a box product of the given kind (9065) and sizes.
    GkHandle addProduct(int n, int16_t kind = 1, double length = 400, double width = 300, double height = 200);
    // "nqCargoVane" & v with its record, load sizes and a vehicle count of count.
    GkHandle addVehicle(int v, int16_t count = 1);
    GkHandle place(GkHandle container, GkHandle item, int32_t x = 0, int16_t orientation = 0);

    GkHandle m_file = 0;
};

} // namespace viewertest
