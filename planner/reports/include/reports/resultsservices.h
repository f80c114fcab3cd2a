#pragma once
// What the output code needs of the results window itself. The window implements
// this interface and registers it when it opens; the output code never links the
// window, so the dependency runs one way only. Tests register a fake.

#include <cstdint>
#include <string>

class QWidget;

namespace reports {

struct TemplateRecord;

class ResultsServices {
public:
    virtual ~ResultsServices() = default;

    // Purpose 1: the off-screen context "nqContextExportWPP" of the container,
    // labelled and drawn. Purpose 2: "nqContextOrder" & n with its side views
    // "a" to "d", with the view of picture 2, and the container's face switches
    // 1063-1068 set for it.
    virtual void PrepareContainerContext(int16_t container, int16_t purpose) = 0;
    // Non-zero hides the grid windows and hides and disables the results window.
    virtual void SetViewerWindowsHidden(int16_t flag) = 0;
    virtual void switchNewDiagram(int16_t type) = 0;
    // Makes picture n the current picture, the one switchNewDiagram changes.
    virtual void setCurrentPicture(int16_t n) { (void)n; }
    // Writes the viewer settings outer "nqViewerZQ" and the load's units.
    virtual void mvUpdateNLF() = 0;
    // The multi-purpose dialog in mode 9: asks for the missing product name
    // (column 1) or code (column 2). True with the text on OK, false on Cancel.
    virtual bool AskMissingNameOrCode(int16_t column, std::string& text) = 0;
    // The multi-purpose dialog in mode 6: edits the template record; returns
    // its Accepted flag.
    virtual bool EditTemplateProperties(TemplateRecord& record) = 0;
    // The two-line progress form: shown with its lines, then hidden.
    virtual void ShowSecondaryAction(const std::string& line1, const std::string& line2) = 0;
    virtual void HideSecondaryAction() = 0;
    // The window disabled while an output works and enabled again afterwards.
    virtual void EnableResultsWindow(bool enabled) { (void)enabled; }
    // The window that owns the output's dialogs; null puts them on their own.
    virtual QWidget* resultsWindow() { return nullptr; }
};

// The registered window, or nullptr while none is open. Not owned.
ResultsServices* resultsServices();
void setResultsServices(ResultsServices* services);

} // namespace reports
