#pragma once
// The weighing of a load editor's file: the file is read, each placed item stands
// at its position with the extents its orientation gives its product, turned into
// the loading frame of statics.h, and the axle, section and centre-of-gravity
// figures are worked out over them. Axle positions and pre-weights and the
// section boundaries come from the file, measured from the front.

#include <array>
#include <string>
#include <vector>

#include "loadrecords/records.h"
#include "statics/statics.h"

namespace statics {

class LoadView {
public:
    // False when the file cannot be read or is refused; the view is then empty.
    bool importFile(const std::string& path);
    // The records as read; the weighing works on these.
    void setRecords(const loadrecords::LoadRecords& records);

    // Axles 1 to 4 (kg): the two of the file, then 0 and 0. All 0 when the two
    // axles stand at one place.
    std::array<double, 4> axleWeights() const;
    std::array<double, 3> sectionWeights() const; // kg
    std::array<double, 3> centreOfGravity() const; // mm, in the loading frame

    // The frame of the records: the vehicle's maximum load length and width (the
    // inside length and width when those are not set).
    static VehicleFrame frameOf(const loadrecords::LoadRecords& records);

    const std::vector<PlacedWeight>& items() const { return m_items; }

private:
    loadrecords::LoadRecords m_records;
    std::vector<PlacedWeight> m_items;
};

// The item's extents along the vehicle's x, y and z for an orientation code 1-24
// of the load record files (any other code stands upright, as code 1).
std::array<double, 3> orientedExtents(int16_t fileCode, double length, double width, double height);

} // namespace statics
