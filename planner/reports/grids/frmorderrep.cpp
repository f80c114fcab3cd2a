/*
 * Shows, in a tool window, how many of each product were ordered and how many are loaded, either
 * for the current container or for the whole order. Placed counts per product are turned into text
 * rows with a totals row, and the rows fill a table through column descriptions; the container
 * view adds a summary grid above it. The container on show is CurrentContainer in the shared
 * viewer state, which SwitchToContainer changes and the rest of the window reads back. After a
 * switch the tables, buttons and menu captions must therefore be refreshed, in that state's new
 * terms. Printing and preview build their own report from the same state.
 */
#include "reports/frmorderrep.h"

#include "gridtable.h"
#include "newstyledesigner.h"
#include "reports/reportoutput.h"
#include "reports/classicprint.h"
#include "reports/gridreports.h"
#include "reports/resultsservices.h"
#include "reports/summarygrid.h"

#include "common/frmabout.h"
#include "common/help.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"
#include "common/screenmode.h"
#include "common/sequencelists.h"
#include "results/viewerstate.h"

#include <platform/placement.h>
#include <platform/reportfonts.h>
#include <platform/text.h>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace reports {

using common::PhraseText;
using common::QtText;
using gridtable::gridFont;
using gridtable::screenScale;
using gridtable::twoLines;
using TableColumn = gridtable::Column;

namespace {

// Placed counts per product number of the given containers.
std::vector<int32_t> placedCounts(int16_t first, int16_t last)
{
    // Slots 0 to 200 are addressed by product number directly, so slot 0 stays unused by the rows.
    // The sums are 32 bits wide because they add 16-bit counts over several containers: 10 pieces
    // in one and 5 in the next give 15. A range with last below first gives zeros throughout.
    std::vector<int32_t> total(201, 0);
    for (int16_t n = first; n <= last; ++n) {
        // A fresh, zeroed vector per container keeps one container's counts from being added a
        // second time with the next.
        std::vector<int16_t> counts(201, 0);
        common::CountProductItems(counts, n);
        for (std::size_t p = 0; p < counts.size(); ++p)
            total[p] += counts[p];
    }
    return total;
}

// Builds one row per product that has an input box and closes with a totals row, so the result
// holds at least one row even for an empty order. ContainerRep relies on that when it addresses
// the last row.
std::vector<OrderTableRow> tableRows(const std::vector<int32_t>& counts)
{
    const int16_t products = common::GetWordProp(common::FindOuterByKey("nqInput"), common::PropProductCount);
    std::vector<OrderTableRow> rows;
    int64_t ordered = 0, loaded = 0, items = 0, piecesLoaded = 0;
    // Product numbers start at 1, and the second condition keeps the index inside the counts, so
    // products above 200 get no row.
    for (int16_t p = 1; p <= products && p < static_cast<int16_t>(counts.size()); ++p) {
        const GkHandle box = common::FindOuterByKey("nqInputBox" + std::to_string(p));
        if (!box)
            continue;
        const int32_t c = counts[static_cast<std::size_t>(p)];
        const int32_t u = common::GetItemsPerPallet(box, p);
        const int16_t quantity = common::GetWordProp(box, common::PropQuantity);
        const int32_t pieces = common::GetLongProp(box, common::PropPieces);
        // Zero items per pallet means loose items: c = 7 then counts as 7 items, while u = 12
        // gives 84. Widening u first makes the multiplication run in 64 bits.
        const int64_t loadedItems = u == 0 ? c : int64_t(u) * c;
        OrderTableRow row;
        // Numbered by the rows written so far, not by p: if product 2 has no box, product 3 is
        // shown as number 2.
        row.number = QString::number(rows.size() + 1);
        row.label = QtText(common::GetStringProp(box, common::PropLabel));
        row.name = QtText(platform::text::trim(common::GetStringProp(box, common::PropName)));
        row.ordered = QString::number(quantity);
        row.loaded = QString::number(c);
        // A dash stands for "not on pallets", so that the column does not show a misleading 0.
        row.perUnit = u == 0 ? "  -  " : QString::number(u);
        row.items = QString::number(loadedItems);
        row.pieces = QString::number(pieces);
        row.piecesLoaded = QString::number(int64_t(pieces) * c);
        row.colour = common::GetLongProp(box, common::PropColor);
        rows.push_back(row);
        ordered += quantity;
        loaded += c;
        items += loadedItems;
        piecesLoaded += int64_t(pieces) * c;
    }
    // Number, label, items per unit and pieces are left unset here, because adding up per-unit
    // figures of different products would mean nothing.
    OrderTableRow totals;
    totals.name = PhraseText(2514) + " / " + PhraseText(6662);
    totals.ordered = QString::number(ordered);
    totals.loaded = QString::number(loaded);
    totals.items = QString::number(items);
    totals.piecesLoaded = QString::number(piecesLoaded);
    rows.push_back(totals);
    return rows;
}

} // namespace

// A range of one container, first and last being the same.
std::vector<OrderTableRow> ContainerTableRows(int16_t container) { return tableRows(placedCounts(container, container)); }

std::vector<OrderTableRow> OrderSummaryRows()
{
    // The number of containers is stored on the first one. If that is missing the counts are all
    // zero, and the products still appear as ordered with nothing loaded.
    const GkHandle first = common::FindOuterByKey("nqCargoVane1");
    const int16_t containers = first ? common::GetWordProp(first, common::PropVehicleCount) : 0;
    return tableRows(containers > 0 ? placedCounts(1, containers) : std::vector<int32_t>(201, 0));
}

// Makes container k the current one and brings the results window along. Outside 1 to
// ContainerCount it shows a message, changes nothing and returns false, which callers use to leave
// their own window as it is.
bool SwitchToContainer(int32_t k)
{
    results::ViewerState& viewer = results::viewerState();
    if (k < 1 || k > viewer.ContainerCount) {
        // The closing bracket is added here, so the phrase itself has to supply the opening one.
        common::BeepMsgBox(common::GetPhrase(1761) + std::to_string(k) + ")", 64, 0, common::GetPhrase(3845));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the results window is told, because the picture it switches to is that of the
    // current container.
    viewer.CurrentContainer = static_cast<int16_t>(k);
    // There may be no results window; the switch then consists of the state change alone.
    if (ResultsServices* window = resultsServices()) {
        window->setCurrentPicture(2); // the container's picture shows the switched container
        window->switchNewDiagram(2);
    }
    if (viewer.LoadDetailsOpen == 1)
        gridtable::closeLoadDetailsWindow();
    // Balances the wait cursor set above; the early return for a bad number lies before both.
    QApplication::restoreOverrideCursor();
    return true;
}

// The order matters: the widgets and the menu bar must exist before Fillspreadsheet, which ends in
// SetControlsPos and moves them all, and the menu actions must exist before captionMenus writes to
// them.
frmOrderRep::frmOrderRep(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    const platform::ui::ScreenScale scale = screenScale();
    setFont(gridFont());
    SpreadSolDetails = new QTableWidget(this);
    SpreadOrderRep = new QTableWidget(this);
    // These are first positions; Fillspreadsheet sets them again to suit the view.
    platform::ui::placeInTwips(*SpreadSolDetails, 75, 150, 9405, 2295, scale);
    platform::ui::placeInTwips(*SpreadOrderRep, 75, 2445, 9405, 2355, scale);
    cmdPrev = new QPushButton("<", this);
    cmdNext = new QPushButton(">", this);
    cmdOrderSum = new QPushButton(PhraseText(1722), this);
    QFont arrows = gridFont();
    arrows.setPointSizeF(13.5);
    arrows.setBold(true);
    cmdPrev->setFont(arrows);
    cmdNext->setFont(arrows);
    connect(cmdNext, &QPushButton::clicked, this, [this] { next(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { previous(); });
    connect(cmdOrderSum, &QPushButton::clicked, this, [this] { orderSummary(); });
    buildMenus();
    setWindowTitle(PhraseText(3530));
    m_menuContainer = results::viewerState().CurrentContainer;
    captionMenus(PhraseText(3486) + " #" + QString::number(m_menuContainer),
        PhraseText(3529) + " #" + QString::number(m_menuContainer) + " to Clipboard");
    Fillspreadsheet();
    SetNext();
    SetPrevious();
}

// Clears the open flag when the window object is destroyed, so that the viewer state does not keep
// reporting a window that is gone.
frmOrderRep::~frmOrderRep() { results::viewerState().OrderReportOpen = 0; }

void frmOrderRep::buildMenus()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(PhraseText(5));
    QMenu* print = file->addMenu(PhraseText(3527));
    // The number handed to the print and preview handlers is 0 for all containers and 1 for the
    // current one.
    mnuPrintAll = print->addAction("All", QKeySequence("Ctrl+P"), this, [this] { printOrderReport(0); });
    mnuPrintCurrent = print->addAction({}, this, [this] { printOrderReport(1); });
    QMenu* preview = file->addMenu(PhraseText(2202));
    mnuPreviewAll = preview->addAction("All", this, [this] { previewOrderReport(0); });
    mnuPreviewCurrent = preview->addAction({}, this, [this] { previewOrderReport(1); });
    mnuPrintSetup = file->addAction(PhraseText(2203), this, [this] {
        common::ShowPrintDlg(this, common::PD_PRINTSETUP);
        SpreadOrderRep->setFocus();
    });
    file->addSeparator();
    mnuClose = file->addAction(PhraseText(3808), this, [this] { close(); });
    mnuEdit = bar->addMenu(PhraseText(4));
    // Hides the whole menu from the bar. The copy action is still created, and captionMenus needs
    // it to set its text.
    mnuEdit->menuAction()->setVisible(false);
    mnuCopy = mnuEdit->addAction({}, this, [this] { copyProductTable(); });
    gridtable::addHelpMenu(*bar, *this, 7);
    // The layout serves to hold the menu bar; the other widgets are placed by hand in
    // SetControlsPos, which also asks this layout for the bar's height.
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->setContentsMargins(0, 0, 0, 0);
}

void frmOrderRep::captionMenus(const QString& current, const QString& copy)
{
    mnuPrintCurrent->setText(current);
    mnuPreviewCurrent->setText(current);
    mnuCopy->setText(copy);
}

// Refills the view selected by m_containerView and then repositions everything, since the two
// views differ in height. Buttons and menu captions are not touched here; the callers see to them.
void frmOrderRep::Fillspreadsheet()
{
    SpreadSolDetails->setVisible(m_containerView);
    if (m_containerView)
        ContainerRep();
    else
        OrderRep();
    SetControlsPos();
}

void frmOrderRep::ContainerRep()
{
    FillSummaryGrid(*SpreadSolDetails, CollectSummaryCells());
    const platform::ui::ScreenScale scale = screenScale();
    SizeSummaryGrid(*SpreadSolDetails, scale.x, scale.y);
    const int16_t n = results::viewerState().CurrentContainer;
    // Each column ties a heading to a member of OrderTableRow, so columns can be reordered without
    // touching tableRows. This view has a label column that the order view lacks.
    const std::vector<TableColumn> columns {
        { "No.", "WWW", Qt::AlignLeft, &OrderTableRow::number },
        { PhraseText(745), "WWWWWW", Qt::AlignLeft, &OrderTableRow::label },
        { PhraseText(3453), "WWWWWWWWWWWW", Qt::AlignLeft, &OrderTableRow::name },
        { PhraseText(3531) + "\nQty", "WWWWWW", Qt::AlignHCenter, &OrderTableRow::ordered },
        { twoLines(3453, PhraseText(2289)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::loaded },
        { twoLines(3532, PhraseText(3864)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::perUnit },
        { twoLines(3532, PhraseText(2289)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::items },
        { twoLines(3104, PhraseText(7212)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::pieces },
        { twoLines(3104, PhraseText(3245)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::piecesLoaded },
    };
    const std::vector<OrderTableRow> rows = ContainerTableRows(n);
    gridtable::fill(*SpreadOrderRep, columns, rows, 1);
    // The last row holds the totals and column 2 is the name, where the totals caption stands. A
    // column inserted before the name would require a change of this index.
    SpreadOrderRep->item(static_cast<int>(rows.size()) - 1, 2)->setTextAlignment(Qt::AlignCenter);
    setWindowTitle(PhraseText(3530) + " - (" + PhraseText(3486) + " " + QString::number(n) + ")");
}

// Same table over all containers, without the label column and with a wider name column; the name
// is therefore column 1 here.
void frmOrderRep::OrderRep()
{
    const std::vector<TableColumn> columns {
        { "No.", "WWWW", Qt::AlignLeft, &OrderTableRow::number },
        { PhraseText(3453), "WWWWWWWWWWWWWW", Qt::AlignLeft, &OrderTableRow::name },
        { PhraseText(3531) + "\nQty", "WWWWWWW", Qt::AlignHCenter, &OrderTableRow::ordered },
        { twoLines(3453, PhraseText(2289)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::loaded },
        { twoLines(3532, PhraseText(3864)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::perUnit },
        { twoLines(3532, PhraseText(2289)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::items },
        { twoLines(3104, PhraseText(7212)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::pieces },
        { twoLines(3104, PhraseText(3245)), "WWWWWW", Qt::AlignHCenter, &OrderTableRow::piecesLoaded },
    };
    gridtable::fill(*SpreadOrderRep, columns, OrderSummaryRows(), 1);
    setWindowTitle(PhraseText(3530) + " - (" + PhraseText(3528) + ")");
}

void frmOrderRep::SetNext()
{
    const results::ViewerState& v = results::viewerState();
    // With three containers this is on for 1 and 2 and off for 3, matching the upper limit in
    // SwitchToContainer.
    cmdNext->setEnabled(v.CurrentContainer < v.ContainerCount);
}

void frmOrderRep::SetPrevious() { cmdPrev->setEnabled(results::viewerState().CurrentContainer > 1); }

// Places the controls for the current view, then hands them to m_growth, which stretches or moves
// them when the window is resized.
void frmOrderRep::SetControlsPos()
{
    const platform::ui::ScreenScale scale = screenScale();
    // Without the summary grid everything below it moves up by the same 2290 twips: 6330 to 4040
    // for the height, 2441.482 to 151.482 for the table and 4987.813 to 2697.813 for the buttons.
    // Change one pair and the other two have to follow.
    const double height = m_containerView ? 6330 : 4040;
    const double gridTop = m_containerView ? 2441.482 : 151.482;
    const double buttonTop = m_containerView ? 4987.813 : 2697.813;
    // The design positions leave out the menu bar, so its height in pixels is added to every
    // control and to the window height as well.
    const int menu = layout() && layout()->menuBar() ? layout()->menuBar()->sizeHint().height() : 0;
    const int shift = menu;
    auto place = [&](QWidget& w, int left, double top, int width, int h) {
        // Rounded to whole twips before the conversion, for example 4987.813 to 4988; the menu
        // shift is in pixels and so comes afterwards.
        platform::ui::placeInTwips(w, left, static_cast<int>(std::lround(top)), width, h, scale);
        w.move(w.x(), w.y() + shift);
    };
    place(*SpreadSolDetails, 75, 150, 9405, 2295);
    place(*SpreadOrderRep, 75, gridTop, 9405, 2355);
    place(*cmdPrev, 1800, buttonTop, 1635, 495);
    place(*cmdNext, 4065, buttonTop, 1635, 495);
    place(*cmdOrderSum, 6315, buttonTop, 1635, 495);
    // The summary widens with the window, the product table takes the rest, the
    // buttons stay centred below it.
    m_growth.clear();
    m_growth.add(*SpreadSolDetails, platform::ui::GrowWidth);
    m_growth.add(*SpreadOrderRep, platform::ui::GrowWidth | platform::ui::GrowHeight);
    for (QWidget* button : {static_cast<QWidget*>(cmdPrev), static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(cmdOrderSum)})
        m_growth.add(*button, platform::ui::MoveDown | platform::ui::CentreAcross);
    gridtable::growTo(*this, m_growth,
                      QSize(platform::ui::twipsToPixels(9525, scale.x),
                            platform::ui::twipsToPixels(static_cast<int>(height), scale.y) + shift));
    // Docked to the bottom-left corner of the results window.
    gridtable::dock(*this);
}

void frmOrderRep::next()
{
    // The switch comes first because all that follows reads CurrentContainer; on failure the
    // window stays as it was.
    if (!SwitchToContainer(results::viewerState().CurrentContainer + 1))
        return;
    m_containerView = true;
    Fillspreadsheet();
    SetNext();
    SetPrevious();
    m_menuContainer = results::viewerState().CurrentContainer;
    captionMenus(PhraseText(3486) + " #" + QString::number(m_menuContainer),
        PhraseText(3529) + " #" + QString::number(m_menuContainer) + " to Clipboard");
}

// The button has two jobs. In the container view it steps back by one; in the order view it
// returns to the current container without switching, because the first half of the condition is
// false. From the order view with container 2 current, the first click shows 2 and the second
// shows 1.
void frmOrderRep::previous()
{
    if (m_containerView && !SwitchToContainer(results::viewerState().CurrentContainer - 1))
        return;
    m_containerView = true;
    // From here on the changes made by orderSummary are undone: the hidden next button, the small
    // font and the long caption.
    cmdNext->setVisible(true);
    QFont arrows = cmdPrev->font();
    arrows.setPointSizeF(13.5);
    arrows.setBold(true);
    cmdPrev->setFont(arrows);
    cmdPrev->setText("<");
    Fillspreadsheet();
    SetNext();
    SetPrevious();
    m_menuContainer = results::viewerState().CurrentContainer;
    captionMenus(PhraseText(3486) + " #" + QString::number(m_menuContainer),
        PhraseText(3529) + " #" + QString::number(m_menuContainer) + " " + PhraseText(3534));
}

void frmOrderRep::orderSummary()
{
    m_containerView = false;
    Fillspreadsheet();
    cmdNext->setVisible(false);
    // Here the button leads back from the order view, so it must work even when container 1 is
    // current, where SetPrevious would turn it off.
    cmdPrev->setEnabled(true);
    QFont plain = cmdPrev->font();
    // The caption is now a phrase and not a single arrow, hence the small plain font; previous()
    // restores the large one.
    plain.setPointSizeF(8);
    plain.setBold(false);
    cmdPrev->setFont(plain);
    cmdPrev->setText(PhraseText(3486) + " # " + QString::number(results::viewerState().CurrentContainer) + " "
        + PhraseText(2592));
    captionMenus(PhraseText(3528), PhraseText(3533));
}

// Common path of print and preview; item 0 covers all containers, 1 the current one, and other
// values are ignored.
void frmOrderRep::runOrderReport(int item, bool preview)
{
    if (item != 0 && item != 1)
        return;
    // The window takes no input while the report runs, so a second one cannot be started from its
    // menus. The catch below lies before the matching call, so an exception does not leave the
    // window disabled.
    setEnabled(false);
    try {
        rptOrderReport report;
        report.mbPrintAll = item == 0;
        report.miCurrentContainer = results::viewerState().CurrentContainer;
        // Title and load details are generated after the two fields above are set and before run()
        // produces the output.
        report.GenerateReportTitle();
        report.GenerateLoadDetails();
        if (preview)
            ShowReportPreview(this, report.run(), { PhraseText(2202), 0, 0, false });
        else
            PrintWithDialog(this, report.run());
    } catch (const std::exception& e) {
        common::ShowRunTimeError(0, e.what());
    }
    setEnabled(true);
    // Focus can be given only after enabling, since a disabled widget does not accept it.
    SpreadOrderRep->setFocus();
}

void frmOrderRep::printOrderReport(int item) { runOrderReport(item, false); }

void frmOrderRep::previewOrderReport(int item) { runOrderReport(item, true); }

// Copies the table as it is filled now, so the result follows the view on show.
void frmOrderRep::copyProductTable() { gridtable::copyTable(*SpreadOrderRep); }

void frmOrderRep::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Works from the entries that SetControlsPos registered last, so the growth fits the current
    // view.
    m_growth.apply(size());
}

bool frmOrderRep::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // In the order view the buttons are left alone: SetPrevious would disable the way back
        // whenever container 1 is current.
        if (m_containerView) {
            SetNext();
            SetPrevious();
        }
        // The current container may have changed while the window was inactive, so the tables are
        // read anew on activation.
        Fillspreadsheet();
    }
    return QDialog::event(e);
}

} // namespace reports
