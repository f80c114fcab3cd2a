/*
 * Reads viewer preferences from the user's settings file into the shared viewer state, with -1 as
 * the stored form of yes.
 */
#include "results/resultssettings.h"

#include "results/viewerstate.h"

#include "reports/solutionexport.h"

#include "common/pathtable.h"
#include "loadrecords/numbers.h"

#include <platform/ini.h>

#include <string>

namespace results {

namespace {

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}

} // namespace

void ReadReportSettings()
{
    reports::ExportWithText() = false;
    const std::string fast = platform::ini::getString(settingsFile(), "Printing", "FastPrint", "-1", 3);
    viewerState().FastPrintSwitch = loadrecords::Val(fast) == -1 ? -1 : 0;
    const std::string style = platform::ini::getString(settingsFile(), "Main-Viewer", "Report-Style", "1", 6);
    // A missing entry counts as style 1; a number other than 1, such as 3, becomes 2.
    viewerState().ReportStyle = loadrecords::Val(style) == 1 ? 1 : 2;
}

PanelLabelSetting ReadPanelLabelSetting()
{
    PanelLabelSetting setting;
    setting.offered = platform::ini::getInt(settingsFile(), "Main-Viewer", "Show Panel Label", 0) == -1;
    // When the label is not offered, ShowPanelLabel keeps its earlier value.
    if (!setting.offered)
        return setting;
    setting.on = platform::ini::getInt(settingsFile(), "Main-Viewer", "Panel Label", -1) == -1;
    viewerState().ShowPanelLabel = setting.on ? -1 : 0;
    return setting;
}

} // namespace results
