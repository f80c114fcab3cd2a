/*
 * Moves viewer settings between the user's settings file and memory. ReadViewerLabelSettings fills
 * the one shared ViewerSettings object, which holds what its type gives it until that call. The
 * description column is not kept there: it is read from and written to the file at each call.
 */
#include "common/viewersettings.h"

#include "common/pathtable.h"
#include "common/val.h"

#include <platform/ini.h>

namespace common {
namespace {

std::string settingsFile()
{
    return pathTable().UserSettingsPath;
}

} // namespace

ViewerSettings& viewerSettings()
{
    static ViewerSettings settings;
    return settings;
}

void ReadViewerLabelSettings()
{
    ViewerSettings& v = viewerSettings();
    const char* defaultPlaces = pathTable().Units == 1 ? "3" : "0";
    // At most three characters of the value count.
    const std::string places = platform::ini::getString(settingsFile(), "Main-Viewer", "LabelZQ", defaultPlaces, 4);
    v.LabelDecimals = static_cast<int16_t>(Val(places));
    // Three decimals give "0.000"; zero or a negative count gives "0", which also keeps a negative
    // count out of the string's length.
    v.LabelFormat = v.LabelDecimals > 0 ? "0." + std::string(static_cast<std::size_t>(v.LabelDecimals), '0') : "0";
    v.ShowDimLabels = Val(platform::ini::getString(settingsFile(), "Main-Viewer", "ShowDimLabel", "1")) == 1;
    const double choice = Val(platform::ini::getString(settingsFile(), "Main-Viewer", "Load/Product", "1"));
    // Values other than 1 and 2 become 0, whereas a missing key reads as 1.
    v.LoadProductChoice = static_cast<int16_t>(choice == 1 || choice == 2 ? choice : 0);
}

int16_t ReadDescColumn()
{
    const long column = platform::ini::getInt(settingsFile(), "WPPSettings", "desc-column", 1);
    return static_cast<int16_t>(column == 2 ? 2 : 1);
}

void SaveDescColumn(int16_t value)
{
    platform::ini::writeString(settingsFile(), "WPPSettings", "desc-column", std::to_string(value));
}

} // namespace common
