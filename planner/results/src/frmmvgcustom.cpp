// The File menu's Custom Report submenu: the template manager in item 0, the
// templates of the user's list in items 1 to 15, built at every set-up.
#include "results/frmmvg.h"

#include "reports/customreports.h"

#include <QAction>
#include <QMenu>

namespace results {

namespace {

reports::CustomReportMenu customMenu(const frmMVG& window)
{
    reports::CustomReportMenu menu;
    menu.entry = window.menuItem("mnuFile", 10);
    for (int i = 0; i <= 15; ++i)
        menu.items[static_cast<std::size_t>(i)] = window.menuItem("mnuCustom", i);
    return menu;
}

} // namespace

void frmMVG::wireCustomReports()
{
    QMenu* custom = m_menus->menu("mnuCustom");
    for (int i = 0; i <= 15; ++i) {
        QAction* item = custom->addAction(QString());
        item->setVisible(i == 0);
        m_menus->addItem("mnuCustom", i, item);
        connect(item, &QAction::triggered, this, [this, i] { reports::mnuCustomClick(customMenu(*this), i, this); });
    }
}

void frmMVG::BuildCustomReportMenu()
{
    reports::BuildCustomReportMenu(customMenu(*this));
}

} // namespace results
