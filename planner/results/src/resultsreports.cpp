/*
 * Sends previews, prints and clipboard copies of the results to one of two report families by the
 * shared ReportStyle: for previews and prints, 1 takes the new style and any other value the
 * classic one.
 */
#include "results/resultsreports.h"

#include "results/frmsecondaryaction.h"
#include "results/viewerstate.h"

#include "reports/classicprint.h"
#include "reports/newstylecommands.h"
#include "reports/picturepages.h"
#include "reports/rptform.h"

#include "common/phrases.h"

#include <QApplication>
#include <QWidget>

namespace results {

namespace {

reports::ReportScope scopeOf(int16_t scope)
{
    // Any scope but 2 falls back to the current container. The classic calls take the raw number
    // instead.
    return scope == 2 ? reports::ReportScope::FullOrder : reports::ReportScope::CurrentContainer;
}

} // namespace

void PreviewResultsReport(QWidget* window, int16_t scope)
{
    if (viewerState().ReportStyle == 1) {
        reports::NewStylePreview(window, scopeOf(scope));
        return;
    }
    reports::PreviewClassicReport(scope);
}

void PrintResultsReport(QWidget* window, int16_t scope)
{
    if (viewerState().ReportStyle == 1) {
        reports::NewStylePrint(window, scopeOf(scope));
        return;
    }
    reports::PrintClassicReport(scope);
}

void CopyResultsToClipboard(QWidget& window, int16_t action, int phrase)
{
    QApplication::processEvents();
    window.activateWindow();
    // The window stays disabled during the copy, so that the user cannot start a second command
    // from it.
    window.setEnabled(false);
    ShowSecondaryAction(common::GetPhrase(phrase) + (action == 6 ? ". . ." : ""), "");
    viewerState().OutputState = action;
    // The new style copy serves action 2 alone; other actions use CopyReportToClipboard whatever
    // the style.
    if (action == 2 && viewerState().ReportStyle == 1)
        reports::NewStyleCopy();
    else
        reports::CopyReportToClipboard();
    window.setEnabled(true);
    HideSecondaryAction();
    QApplication::processEvents();
    window.activateWindow();
}

} // namespace results
