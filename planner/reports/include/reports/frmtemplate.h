#pragma once
// The template manager: the user's custom report templates in an eight-column
// list with the template folder below it. Add copies a template into the folder
// (or takes the one already there) and asks for its picture settings; Edit asks
// again; Delete takes a template off the list, its file stays. The list reaches
// the settings file only when the manager closes, renumbered 1 .. count.

#include "reports/customreports.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace reports {

class frmTemplate : public QDialog {
public:
    explicit frmTemplate(QWidget* parent = nullptr);

    // 1 read the list from the settings file, 2 append the template of
    // TemplateRecord, 3 renumber; each refills the list.
    void LoadTemplateList(int mode);

    void cmdAddClick();
    void CmdEditClick();
    void cmdDeleteClick();
    // Writes the list and closes; closing the window by its frame does the same.
    void cmdCloseClick();

    const cCRTemplates& templates() const { return m_templates; }
    QTreeWidget* lstgTemplate = nullptr;
    QLabel* lblTemplatePath = nullptr;
    QPushButton *cmdAdd = nullptr, *CmdEdit = nullptr, *cmdDelete = nullptr, *cmdClose = nullptr;

protected:
    void reject() override;

private:
    void refill();
    QStringList rowText(const cProduct& t) const;
    void tell(int phrase);
    bool addChosenFile(std::string& name);

    cCRTemplates m_templates;
    int32_t m_oldCount = 0;
};

} // namespace reports
