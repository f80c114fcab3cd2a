#pragma once
// The figures of the Load Statistics grid, worked out from the load without a
// window: for every product its placed items and weight and both as shares of
// the load; for a vehicle load the axle and section weights; for a layered load
// a row a layer (top first) with its items, weight, top and extents. Texts are
// Windows-1252, numbers with the regional decimal sign.

#include <string>
#include <vector>

namespace loadedit {

class CLoadModel;

struct StatisticsGrid {
    int rows = 0, columns = 0;
    std::vector<std::vector<std::string>> cells; // [row][column], empty where nothing is shown
};

StatisticsGrid BuildLoadStatistics(const CLoadModel& load);

// Whole per cents of the parts that add up to 100: each part the running exact
// sum less the running shown sum, truncated; the last part takes what is left.
// Empty when the total is not above 0.
std::vector<int> PercentagesAddingUp(const std::vector<double>& parts, double total);

} // namespace loadedit
