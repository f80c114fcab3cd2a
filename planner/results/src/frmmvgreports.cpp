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
    auto wire = [this](QAction* action, std::function<void()> run) {
        if (action == nullptr)
            return;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    };
    for (int16_t scope = 1; scope <= 2; ++scope) {
        wire(menuItem("mnuPrevwOrder", scope), [this, scope] { previewReport(scope); });
        wire(menuItem("mnuRCPP", scope), [this, scope] { previewReport(scope); });
        wire(menuItem("mnuPrnOrder", scope), [this, scope] { printReport(scope); });
        wire(menuItem("mnuRCPrint", scope), [this, scope] { printReport(scope); });
    }
    wire(toolButton(3), [this] { printReport(1); });
    wire(toolButton(4), [this] { previewReport(1); });
    wire(menuItem("mnuEdit", 1), [this] { copyToClipboard(6, 699); });
    wire(menuItem("mnuEdit", 3), [this] { copyToClipboard(2, 3961); });
    wire(menuItem("mnuEdit", 2), [this] {
        if (reports::ShowPictureSizeCommand(this))
            copyToClipboard(6, 699);
    });
    wire(menuItem("mnuExport", 1), [this] { reports::ShowSettingsCommand(this, 2); });
    connect(m_commands["CmdOR"], &QPushButton::clicked, this, [this] { reports::OpenOrderReportWindow(this); });
    connect(m_commands["CmdSummary"], &QPushButton::clicked, this, [this] { reports::OpenLoadDetailsWindow(this); });
    wire(menuItem("mnuSinfo", 1), [] { reports::ExportSolutionInfoText(); });
    wire(menuItem("mnuSinfo", 2), [] { reports::LoadXmlCommand(); });
    wire(menuItem("mnuSinfo", 3), [] { reports::ViewXmlCommand(); });
    wire(menuItem("mnuExport2", 2), [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reports::ExportPictureWithText(1);
        QApplication::restoreOverrideCursor();
    });
    wire(menuItem("mnuExport8", 1), [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reports::ExportPictureWithText(2);
        QApplication::restoreOverrideCursor();
    });
    wire(menuItem("mnuExport8", 2), [] {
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
