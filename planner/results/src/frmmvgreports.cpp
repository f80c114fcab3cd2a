// The results window's report commands: print preview, print, the copies to the
// clipboard and the solution data exports, handed to the report code.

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
#include "results/frmsecondaryaction.h"
#include "results/viewerstate.h"

namespace results {
void frmMVG::wireReportCommands()
{
    for (int16_t scope = 1; scope <= 2; ++scope) {
        wireAction(menuItem("mnuPrevwOrder", scope), [this, scope] { previewReport(scope); });
        wireAction(menuItem("mnuRCPP", scope), [this, scope] { previewReport(scope); });
        wireAction(menuItem("mnuPrnOrder", scope), [this, scope] { printReport(scope); });
        wireAction(menuItem("mnuRCPrint", scope), [this, scope] { printReport(scope); });
    }
    for (int16_t index = 1; index <= 2; ++index)
        wireAction(menuItem("mnuPDF", index), [index] { reports::mnuPDF_Click(index); });
    wireAction(toolButton(19), [] { reports::mnuPDF_Click(1); });
    wireAction(toolButton(3), [this] { printReport(1); });
    wireAction(toolButton(4), [this] { previewReport(1); });
    wireAction(menuItem("mnuEdit", 1), [this] { copyToClipboard(6, 699); });
    wireAction(menuItem("mnuEdit", 3), [this] { copyToClipboard(2, 3961); });
    wireAction(menuItem("mnuEdit", 2), [this] {
        if (reports::ShowPictureSizeCommand(this))
            copyToClipboard(6, 699);
    });
    wireAction(menuItem("mnuExport", 1), [this] { reports::ShowSettingsCommand(this, 2); });
    connect(m_commands["CmdOR"], &QPushButton::clicked, this, [this] { reports::OpenOrderReportWindow(this); });
    connect(m_commands["CmdSummary"], &QPushButton::clicked, this, [this] { reports::OpenLoadDetailsWindow(this); });
    wireAction(menuItem("mnuSinfo", 1), [] { reports::ExportSolutionInfoText(); });
    wireAction(menuItem("mnuSinfo", 2), [] { reports::LoadXmlCommand(); });
    wireAction(menuItem("mnuSinfo", 3), [] { reports::ViewXmlCommand(); });
    wireAction(menuItem("mnuExport2", 2), [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reports::ExportPictureWithText(1);
        QApplication::restoreOverrideCursor();
    });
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

void frmMVG::previewReport(int16_t scope)
{
    if (viewerState().ReportStyle == 1) {
        reports::NewStylePreview(this,
                                 scope == 2 ? reports::ReportScope::FullOrder : reports::ReportScope::CurrentContainer);
        return;
    }
    reports::PreviewClassicReport(scope);
}

void frmMVG::printReport(int16_t scope)
{
    if (viewerState().ReportStyle == 1) {
        reports::NewStylePrint(this,
                               scope == 2 ? reports::ReportScope::FullOrder : reports::ReportScope::CurrentContainer);
        return;
    }
    reports::PrintClassicReport(scope);
}

// The copy of the report or its graphics: the window disabled behind the progress
// form while the report code puts the picture on the clipboard.
void frmMVG::copyToClipboard(int16_t action, int phrase)
{
    QApplication::processEvents();
    activateWindow();
    setEnabled(false);
    ShowSecondaryAction(common::GetPhrase(phrase) + (action == 6 ? ". . ." : ""), "");
    viewerState().OutputState = action;
    if (action == 2 && viewerState().ReportStyle == 1)
        reports::NewStyleCopy();
    else
        reports::CopyReportToClipboard();
    setEnabled(true);
    HideSecondaryAction();
    QApplication::processEvents();
    activateWindow();
}

} // namespace results
