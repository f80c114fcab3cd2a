/*
 * Shows one container's load details in a tool window, a summary grid above a product table, and
 * opens, raises and closes the grid report windows. The constructor builds the menus first, places
 * both tables beneath them and fills them for the viewer's current container. Printing and
 * previewing do not read the tables: a fresh report collects its own data and hands over a
 * finished document. Window pointers and the open flags in the shared viewer state together decide
 * whether an open call raises an existing window or creates one.
 */
#include "reports/frmsoldetails.h"

#include "gridtable.h"
#include "newstyledesigner.h"
#include "reports/reportoutput.h"
#include "reports/gridreports.h"
#include "reports/resultsservices.h"
#include "reports/summarygrid.h"

#include "common/frmabout.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/printer.h"
#include "results/viewerstate.h"

#include <platform/reportpreview.h>

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reports {

using common::PhraseText;

frmSolDetails::frmSolDetails(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    const platform::ui::ScreenScale scale = gridtable::screenScale();
    setFont(gridtable::gridFont());
    SpreadSolDetails = new QTableWidget(this);
    SpreadSolProducts = new QTableWidget(this);
    buildMenus();
    // buildMenus must have run by now, since it creates the layout and the menu bar read here. The
    // bar's height then shifts both tables down, because they are placed by hand and not by the
    // layout.
    const int menu = layout()->menuBar()->sizeHint().height();
    platform::ui::placeInTwips(*SpreadSolDetails, 0, 12, 9408, 2292, scale);
    // The summary grid covers 12 to 12 + 2292 = 2304 twips, so the product table starts exactly
    // where it ends.
    platform::ui::placeInTwips(*SpreadSolProducts, 0, 2304, 9408, 1995, scale);
    SpreadSolDetails->move(SpreadSolDetails->x(), SpreadSolDetails->y() + menu);
    SpreadSolProducts->move(SpreadSolProducts->x(), SpreadSolProducts->y() + menu);
    // The summary grid widens with the window; the product table takes the rest.
    m_growth.add(*SpreadSolDetails, platform::ui::GrowWidth);
    m_growth.add(*SpreadSolProducts, platform::ui::GrowWidth | platform::ui::GrowHeight);
    gridtable::growTo(*this, m_growth,
                      QSize(platform::ui::twipsToPixels(9510, scale.x), platform::ui::twipsToPixels(4710, scale.y) + menu));
    setWindowTitle(PhraseText(3546) + " #" + QString::number(results::viewerState().CurrentContainer));
    gridtable::dock(*this);
    Fillspreadsheet();
    results::viewerState().LoadDetailsOpen = 1;
}

// Clearing the flag in the destructor covers a close by the user and a delete by code alike.
frmSolDetails::~frmSolDetails() { results::viewerState().LoadDetailsOpen = 0; }

void frmSolDetails::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_growth.apply(size());
}

void frmSolDetails::buildMenus()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(PhraseText(5));
    mnuPrint = file->addAction(PhraseText(3544), this, [this] { runReport(false); });
    mnuPreview = file->addAction(PhraseText(2202), this, [this] { runReport(true); });
    file->addAction(PhraseText(2203), this, [this] {
        common::ShowPrintDlg(this, common::PD_PRINTSETUP);
        SpreadSolDetails->setFocus();
    });
    file->addSeparator();
    file->addAction(PhraseText(3808), this, [this] { close(); });
    mnuEdit = bar->addMenu(PhraseText(4));
    // The Edit menu does not show in the bar, but its copy action still exists through mnuCopy.
    mnuEdit->menuAction()->setVisible(false);
    mnuCopy = mnuEdit->addAction(PhraseText(3545), this, [this] { copyDetails(); });
    gridtable::addHelpMenu(*bar, *this, 7187);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->setContentsMargins(0, 0, 0, 0);
}

void frmSolDetails::Fillspreadsheet()
{
    const platform::ui::ScreenScale scale = gridtable::screenScale();
    FillSummaryGrid(*SpreadSolDetails, CollectSummaryCells());
    SizeSummaryGrid(*SpreadSolDetails, scale.x, scale.y);
    using gridtable::twoLines;
    const std::vector<gridtable::Column> columns {
        { "No.", "WWW", Qt::AlignLeft, &OrderTableRow::number },
        { PhraseText(3453), "WWWWWWWWWWWWWWW", Qt::AlignLeft, &OrderTableRow::name },
        { PhraseText(3531) + "\nQty", "WWWWWWWW", Qt::AlignHCenter, &OrderTableRow::ordered },
        { twoLines(3453, PhraseText(2289)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::loaded },
        { twoLines(3532, PhraseText(3864)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::perUnit },
        { twoLines(3532, PhraseText(2289)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::items },
        { twoLines(3104, PhraseText(7212)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::pieces },
        { twoLines(3104, PhraseText(3245)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::piecesLoaded },
    };
    std::vector<OrderTableRow> rows = ContainerTableRows(results::viewerState().CurrentContainer);
    // The last row shows a dash for pieces, as the totals row of the printed report does. back()
    // needs at least one row here.
    rows.back().pieces = "-";
    gridtable::fill(*SpreadSolProducts, columns, rows, 1);
}

// The load details preview stays open beside the window.
void frmSolDetails::showModelessPreview(platform::report::Document doc)
{
    // As a child of this window the preview is destroyed with it, or earlier when the user closes
    // it.
    auto* dialog = new platform::report::PreviewDialog(std::move(doc), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(PhraseText(2202));
    // The document was moved into the dialog, so the handler has to print from the dialog and not
    // from doc.
    dialog->setPrintHandler([dialog](QWidget* parent) { PrintWithDialog(parent, dialog->document()); });
    dialog->setModal(false);
    dialog->show();
    m_preview = dialog;
}

void frmSolDetails::runReport(bool preview)
{
    // Disabling the window keeps its menus from starting a second report while this one runs. The
    // catch below lets the re-enabling line run after a standard exception too.
    setEnabled(false);
    try {
        rptSolutionDetails report;
        // This call empties the report's fixed texts and the next two append to them, so it has to
        // come first.
        report.GenerateReportTitle();
        report.GenerateLoadDetails();
        report.GenerateTotalOrderSpread();
        if (preview)
            showModelessPreview(report.run());
        else
            PrintWithDialog(this, report.run());
    } catch (const std::exception& e) {
        common::ShowRunTimeError(0, e.what());
    }
    setEnabled(true);
    SpreadSolDetails->setFocus();
}

// Copies the summary grid; the product table is not part of it.
void frmSolDetails::copyDetails() { gridtable::copyTable(*SpreadSolDetails); }

namespace {

// The QPointer turns null by itself when the window is destroyed, so a closed window is not
// mistaken for an open one.
QPointer<frmOrderRep>& orderReportWindow()
{
    static QPointer<frmOrderRep> window;
    return window;
}

template <class Window> void raise(Window* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

frmSolDetails* OpenLoadDetailsWindow(QWidget* results)
{
    // The cast gives null for an empty pointer or another window type, and the flag must agree as
    // well. A window that passes is raised as it stands, without being refilled.
    if (auto* open = dynamic_cast<frmSolDetails*>(gridtable::loadDetailsWindow().data());
        open && results::viewerState().LoadDetailsOpen == 1) {
        raise(open);
        return open;
    }
    auto* window = new frmSolDetails(results);
    window->setAttribute(Qt::WA_DeleteOnClose);
    gridtable::loadDetailsWindow() = window;
    window->show();
    return window;
}

void CloseLoadDetailsWindow() { gridtable::closeLoadDetailsWindow(); }

frmOrderRep* OpenOrderReportWindow(QWidget* results)
{
    results::ViewerState& viewer = results::viewerState();
    if (viewer.OrderReportOpen != 0 && orderReportWindow()) {
        raise(orderReportWindow().data());
        return orderReportWindow();
    }
    viewer.OrderReportOpen = -1;
    auto* window = new frmOrderRep(results);
    window->setAttribute(Qt::WA_DeleteOnClose);
    orderReportWindow() = window;
    window->show();
    return window;
}

void CloseGridWindows()
{
    // Deleting directly skips the window's close handling and nulls the QPointer, so a later open
    // call builds a new window.
    if (orderReportWindow())
        delete orderReportWindow().data();
    CloseLoadDetailsWindow();
    results::viewerState().OrderReportOpen = 0;
}

} // namespace reports
