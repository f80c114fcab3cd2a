#pragma once
// The load details window of the results display: the current container's
// summary and its product table; modeless, docked to the results window's
// bottom-left corner. The results window unloads it when the container
// changes, so it always shows the container it was opened on.

#include "reports/frmorderrep.h"

#include <platform/placement.h>
#include <platform/reportdocument.h>

#include <QDialog>
#include <QPointer>

class QAction;
class QMenu;
class QTableWidget;

namespace reports {

class frmSolDetails : public QDialog {
public:
    explicit frmSolDetails(QWidget* parent = nullptr);
    ~frmSolDetails() override;
    void Fillspreadsheet();

    QTableWidget* SpreadSolDetails = nullptr;
    QTableWidget* SpreadSolProducts = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuPreview = nullptr;
    QAction* mnuCopy = nullptr;
    QMenu* mnuEdit = nullptr;

    // The printed load details: the printer dialog first, or the preview.
    void runReport(bool preview);
    // The hidden Edit item: the summary grid as tab-separated text.
    void copyDetails();

    // The open preview, if any.
    QWidget* preview() const { return m_preview; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void showModelessPreview(platform::report::Document doc);
    QPointer<QWidget> m_preview;
    platform::ui::Growth m_growth;
};

// What the results window's buttons do: an open window is shown and focused
// (never reloaded), else a new one opens modeless. The window is the results
// window's child and goes with it.
frmSolDetails* OpenLoadDetailsWindow(QWidget* results);
frmOrderRep* OpenOrderReportWindow(QWidget* results);
void CloseLoadDetailsWindow();
// Both windows, as the results window closes.
void CloseGridWindows();

} // namespace reports
