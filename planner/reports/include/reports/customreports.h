#pragma once
// Custom reports: the user's list of word-processor templates in the settings
// file ([Template1] .. [Template<n>]), the Custom Report submenu of the results
// window, and the run that hands the current container's solution text and
// pictures to a template and opens the finished document.

#include "reports/newstylerows.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QWidget;

namespace reports {

// The templates in list order, each under its key (its Number as text).
class cCRTemplates {
public:
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // 1-based position; nullptr outside 1 .. Count.
    cProduct* Item(int32_t position) const;
    // nullptr for a key not in the list.
    cProduct* Item(const QString& key) const;
    // An empty template appended under key.
    cProduct& Add(const QString& key);
    // Removes the first template whose name equals name without case.
    bool deleteTemplate(const QString& name);
    // Number and key of every template become its position 1 .. Count.
    void renumber();

private:
    std::vector<std::pair<QString, std::unique_ptr<cProduct>>> m_items;
};

// The templates of the settings file as the manager reads them: sections with
// an empty Name are skipped; Width and Height whole numbers; out-of-range
// values replaced by the defaults.
void ReadTemplateList(cCRTemplates& templates);
// Removes [Template1] .. [Template<oldCount>] and writes the list in order;
// [Template1] also holds TemplateCount.
void WriteTemplateList(const cCRTemplates& templates, int32_t oldCount);
// [Template1] TemplateCount as the number its text starts with.
int32_t StoredTemplateCount();

// The word processor is built in, so this always holds; sets WordReportMode 2.
bool CheckWordVersion();

// The results window's File menu entry "Custom Report" and its submenu: item 0
// opens the template manager, items 1 to 15 run the templates they show.
struct CustomReportMenu {
    QAction* entry = nullptr;
    std::array<QAction*, 16> items{};
};
void BuildCustomReportMenu(const CustomReportMenu& menu);
void mnuCustomClick(const CustomReportMenu& menu, int index, QWidget* owner);
void RunCustomReport(const CustomReportMenu& menu, int index, QWidget* owner);

// How the finished document is opened; programs open it with the desktop's
// handler for it, tests record the path. available says whether any opener
// exists at all.
struct DocumentOpener {
    std::function<bool()> available;
    std::function<bool(const std::string& path)> open;
};
// Installs an opener and returns the one it replaces (empty: the desktop's).
DocumentOpener setDocumentOpener(DocumentOpener opener);

// The word processor that converts an old binary template (.dot) to a package
// once: its program path, or "" when none is installed. Tests replace the search.
using ConverterFinder = std::function<std::string()>;
ConverterFinder setConverterFinder(ConverterFinder finder);

} // namespace reports
