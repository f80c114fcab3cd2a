#pragma once
// The order report window of the results display: the current container's
// summary and product table, or the whole order's product totals; modeless,
// docked to the results window's bottom-left corner, refilled from the kernel
// whenever it becomes active, with the printed order report behind its menus.

#include "reports/ordertablerow.h"

#include <platform/placement.h>

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

namespace reports {

// Every existing product of the order with its count in container n.
std::vector<OrderTableRow> ContainerTableRows(int16_t container);
// Every existing product with its count over the containers of the order.
std::vector<OrderTableRow> OrderSummaryRows();

// Makes container k current through the results window; outside 1..N it tells
// the user (phrase 1761) and changes nothing. False then.
bool SwitchToContainer(int32_t k);

class frmOrderRep : public QDialog {
public:
    explicit frmOrderRep(QWidget* parent = nullptr);
    ~frmOrderRep() override;

    void Fillspreadsheet();
    void ContainerRep();
    void OrderRep();
    void SetNext();
    void SetPrevious();
    void SetControlsPos();
    bool containerView() const { return m_containerView; }

    QTableWidget* SpreadSolDetails = nullptr;
    QTableWidget* SpreadOrderRep = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdOrderSum = nullptr;
    QAction* mnuPrintAll = nullptr;
    QAction* mnuPrintCurrent = nullptr;
    QAction* mnuPreviewAll = nullptr;
    QAction* mnuPreviewCurrent = nullptr;
    QAction* mnuPrintSetup = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuCopy = nullptr;
    QMenu* mnuEdit = nullptr;

    // The print and preview commands: item 0 every container, 1 the current one.
    void printOrderReport(int item);
    void previewOrderReport(int item);
    // The hidden Edit item: the product table's cells as tab-separated text.
    void copyProductTable();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runOrderReport(int item, bool preview);
    void buildMenus();
    void captionMenus(const QString& current, const QString& copy);
    void next();
    void previous();
    void orderSummary();
    int16_t m_menuContainer = 0;
    bool m_containerView = true;
    platform::ui::Growth m_growth;
};

} // namespace reports
