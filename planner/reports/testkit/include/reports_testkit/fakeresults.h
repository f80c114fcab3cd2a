#pragma once
// The results window as the report code sees it, over the fixture load.

#include "reports/outputrecords.h"
#include "reports/resultsservices.h"

#include <functional>
#include <string>
#include <vector>

namespace reports_testkit {

class FakeResults : public reports::ResultsServices {
public:
    // Purpose 1 makes "nqContextExportWPP" of the container in place of the one
    // before; purpose 2 makes "nqContextOrder" & n and its side views "a" to "d",
    // focused on the container, and sets its face switches for the order view: 1063-1065 = 1 and
    // 1066-1068 = 0, the reverse of what the full-order clean-up restores.
    void PrepareContainerContext(int16_t container, int16_t purpose) override;
    void SetViewerWindowsHidden(int16_t flag) override { hiddenCalls.push_back(flag); }
    void switchNewDiagram(int16_t type) override { diagramSwitches.push_back(type); }
    void mvUpdateNLF() override { ++nlfUpdates; }
    bool AskMissingNameOrCode(int16_t column, std::string& text) override;
    bool EditTemplateProperties(reports::TemplateRecord& record) override;
    void ShowSecondaryAction(const std::string& line1, const std::string& line2) override;
    void HideSecondaryAction() override { progressShown = false; }
    void EnableResultsWindow(bool enabled) override { windowEnabled = enabled; }

    std::vector<int16_t> hiddenCalls;
    std::vector<int16_t> diagramSwitches;
    int nlfUpdates = 0;
    std::vector<int16_t> askedColumns;
    std::vector<std::string> nameAnswers; // answered in order; none left: Cancel
    bool acceptTemplate = true;
    // Runs on the record before the answer, as the user's entries in the dialog.
    std::function<void(reports::TemplateRecord&)> templateEdit;
    std::vector<reports::TemplateRecord> templatesShown; // as each dialog opened
    bool progressShown = false;
    bool windowEnabled = true;
    std::vector<std::string> progressLines;
};

} // namespace reports_testkit
