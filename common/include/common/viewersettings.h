#pragma once
// The user's settings for the viewer's labels and the web pages' description column.

#include <cstdint>
#include <string>

namespace common {

struct ViewerSettings {
    int16_t LabelDecimals = 0;
    std::string LabelFormat = "0"; // "0", or "0." and one "0" a decimal place
    bool ShowDimLabels = true;
    int16_t LoadProductChoice = 1; // 1 or 2; 0 for anything else read
    int16_t VehicleCount = 0; // the loaded vehicles of the last calculation
};
ViewerSettings& viewerSettings();

// [Main-Viewer] LabelZQ (default 3 places in English units, 0 metric),
// ShowDimLabel and Load/Product of the user's settings file.
void ReadViewerLabelSettings();

// [WPPSettings] desc-column: 1 or 2, anything else reads 1.
int16_t ReadDescColumn();
void SaveDescColumn(int16_t value);

} // namespace common
