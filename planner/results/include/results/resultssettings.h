#pragma once
// The results window's settings read at its start from the user's settings file
// into the viewer's state: the report style, the fast print and the panel label.

namespace results {

// [Main-Viewer] Report-Style (1 new style, anything else the classic report)
// and [Printing] FastPrint (-1, the default, on); a start exports no text with
// its pictures.
void ReadReportSettings();

// The panel label: offered in the View menu only with [Main-Viewer]
// "Show Panel Label" -1, then on unless "Panel Label" says otherwise (the
// viewer's state takes it; not offered, its state stays as it was).
struct PanelLabelSetting {
    bool offered = false;
    bool on = false;
};
PanelLabelSetting ReadPanelLabelSetting();

} // namespace results
