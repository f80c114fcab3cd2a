// The wiring of the results window's report commands: print preview, print, the
// copies to the clipboard and the solution data exports, handed to the report code.

#include "results/frmmvg.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "common/phrases.h"
#include "reports/classicprint.h"
#include "reports/frmsoldetails.h"
#include "reports/newstylecommands.h"
#include "reports/newstylefiles.h"
#include "reports/picturepages.h"
#include "reports/rptform.h"
#include "reports/settingscommands.h"
#include "reports/solutionexport.h"
#include "reports/solutionxml.h"
#include "results/resultsreports.h"

namespace results {
// Connects the window's print, preview, clipboard and export commands to the report code. Nothing
// is worked out here: each entry picks a function and fixes its arguments, and menu items, tool
// buttons and push buttons often lead to the same one. The loops capture their counter by value,
// so each item keeps its own number after the loop has ended.
void frmMVG::wireReportCommands()
{
    // Each scope has two menu entries for preview and two for print; the tool buttons further down
    // are fixed to scope 1.
    for (int16_t scope = 1; scope <= 2; ++scope) {
        wireAction(menuItem("mnuPrevwOrder", scope), [this, scope] { PreviewResultsReport(this, scope); });
        wireAction(menuItem("mnuRCPP", scope), [this, scope] { PreviewResultsReport(this, scope); });
        wireAction(menuItem("mnuPrnOrder", scope), [this, scope] { PrintResultsReport(this, scope); });
        wireAction(menuItem("mnuRCPrint", scope), [this, scope] { PrintResultsReport(this, scope); });
    }
    for (int16_t index = 1; index <= 2; ++index)
        wireAction(menuItem("mnuPDF", index), [index] { reports::mnuPDF_Click(index); });
    wireAction(toolButton(19), [] { reports::mnuPDF_Click(1); });
    wireAction(toolButton(3), [this] { PrintResultsReport(this, 1); });
    wireAction(toolButton(4), [this] { PreviewResultsReport(this, 1); });
    wireAction(menuItem("mnuEdit", 1), [this] { CopyResultsToClipboard(*this, 6, 699); });
    wireAction(menuItem("mnuEdit", 3), [this] { CopyResultsToClipboard(*this, 2, 3961); });
    // Makes the same copy as item 1, but asks for the picture size first and copies nothing when
    // that command returns false.
    wireAction(menuItem("mnuEdit", 2), [this] {
        if (reports::ShowPictureSizeCommand(this))
            CopyResultsToClipboard(*this, 6, 699);
    });
    wireAction(menuItem("mnuExport", 1), [this] { reports::ShowSettingsCommand(this, 2); });
    connect(m_commands["CmdOR"], &QPushButton::clicked, this, [this] { reports::OpenOrderReportWindow(this); });
    connect(m_commands["CmdSummary"], &QPushButton::clicked, this, [this] { reports::OpenLoadDetailsWindow(this); });
    wireAction(menuItem("mnuSinfo", 1), [] { reports::ExportSolutionInfoText(); });
    wireAction(menuItem("mnuSinfo", 2), [] { reports::LoadXmlCommand(); });
    wireAction(menuItem("mnuSinfo", 3), [] { reports::ViewXmlCommand(); });
    wireAction(menuItem("mnuExport2", 2), [] {
        // Qt keeps override cursors on a stack, so each set needs exactly one restore; a return
        // added between the two would leave the wait cursor showing.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reports::ExportPictureWithText(1);
        QApplication::restoreOverrideCursor();
    });
    // The same export as item 2 of mnuExport2, called with 2 instead of 1.
    wireAction(menuItem("mnuExport8", 1), [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reports::ExportPictureWithText(2);
        QApplication::restoreOverrideCursor();
    });
    wireAction(menuItem("mnuExport8", 2), [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reports::ExportFullOrderWithText();
        QApplication::restoreOverrideCursor();
    });
}

} // namespace results
