#include "planner/calculation.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "loadrecords/records.h"

#include <cstdio>

namespace planner {

CurrentFileNames& currentFileNames()
{
    static CurrentFileNames names;
    return names;
}

VehicleLimits& vehicleLimits()
{
    static VehicleLimits limits;
    return limits;
}

VehicleSizes& vehicleSizes()
{
    static VehicleSizes sizes;
    return sizes;
}

std::vector<VehicleListEntry>& vehicleList()
{
    static std::vector<VehicleListEntry> list;
    return list;
}

void ReadVehicleOuter() {}
void WriteVehicleOuter() {}
void WriteRestrictionsOuter() {}

void ReadRestrictionsOuter() {}

void ClearProductArrangement(int n)
{
    const std::string number = std::to_string(n);
    if (common::FindOuterByKey("nqAZQ" + number) == 0)
        return;
    for (const char* prefix : {"nqAZQ", "nqPPZQ", "nqAZQDiv"})
        if (GkHandle outer = common::FindOuterByKey(prefix + number); outer > 0)
            common::DeleteOuterWithParts(outer);
}

void nqArrangeWizZQ::moveArrangement(uint8_t oldNumber, uint8_t newNumber)
{
    for (const char* prefix : {"nqAZQ", "nqPPZQ", "nqAZQDiv"})
        if (GkHandle outer = common::FindOuterByKey(prefix + std::to_string(oldNumber)); outer > 0)
            common::SetStringProp(outer, common::PropKey, prefix + std::to_string(newNumber));
}

void nqArrangeWizZQ::refreshArrangement(uint8_t) {}

void BuildTrayFromScript(GkHandle, int16_t, double, double, double, std::array<double, 6>& thickness)
{
    thickness.fill(0);
}

void BuildCutAwayFromScript(GkHandle, int16_t, double, double, double, std::array<double, 6>& thickness)
{
    thickness.fill(0);
}

bool RunCalculation()
{
    std::printf("loadplanner: %d products and the vehicle reached the calculation, which is not built yet\n",
                static_cast<int>(loadrecords::loadRecords().products.size()));
    std::fflush(stdout);
    return false;
}

} // namespace planner
