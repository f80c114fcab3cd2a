// The results window's hand-overs to the outside programs and side windows: the
// load editor, the image editor, the loading-sequence stepper and the mail.

#include "results/frmmvg.h"

#include <QAction>
#include <QMenu>

#include "common/diagrams.h"
#include "reports/mailexports.h"
#include "reports/solutionexport.h"
#include "results/imageeditor.h"
#include "results/loadeditorroute.h"
#include "results/seqstop.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

namespace results {

// Ties menu items and tool buttons to the load editor, the image editor, the loading-sequence
// stepper, the exports and the mail. The two editors don't get the window itself but a small
// struct of callbacks, through which they hide it, redraw its pictures or mark the view as
// changed. The stepper instead disables the window and hands back a style number when it is done.
// Exports and mail go straight to the report code.
void frmMVG::wireHandovers()
{
    wireAction(menuItem("mnuEdit", 4), [this] { runLoadEditor(); });
    wireAction(toolButton(17), [this] { runLoadEditor(); });
    for (int16_t i = 1; i <= 3; ++i)
        wireAction(menuItem("mnuImage", i), [this, i] { imageMenu(i); });
    wireAction(toolButton(7), [this] { imageMenu(1); });
    wireAction(toolButton(8), [this] { imageMenu(2); });
    wireAction(menuItem("mnuView", 16), [this] { openLoadingSequence(); });
    for (int16_t i = 1; i <= 2; ++i)
        wireAction(menuItem("mnuhelpDesk", i), [this, i] { reports::MailHelpDesk(i, this, true); });
    // Both menus share one export and differ in the first argument: format 3 of mnuExport5 calls
    // ExportPicture(2, 3), that of mnuExport7 calls ExportPicture(1, 3).
    for (int16_t format = 1; format <= 8; ++format) {
        wireAction(menuItem("mnuExport5", format), [format] { reports::ExportPicture(2, format); });
        wireAction(menuItem("mnuExport7", format), [format] { reports::ExportPicture(1, format); });
    }
    wireAction(menuItem("mnuExport2", 3), [] { reports::ExportEachDiagramWithText(); });
    wireAction(menuItem("mnuExport2", 4), [] { reports::ExportWebPage(2); });
    wireAction(menuItem("mnuExport3", 3), [] { reports::ExportWebPage(1); });
    // Wired only when the item exists and opens no submenu.
    if (QAction* diagram = menuItem("mnuemail", 2); diagram != nullptr && diagram->menu() == nullptr)
        wireAction(diagram, [this] { reports::EmailPictures(2, this); });
    wireAction(menuItem("mnuAttach", 1), [this] { reports::EmailPictures(1, this); });
    wireAction(menuItem("mnuAttach", 2), [this] { reports::EmailReportPdf(this); });
    wireAction(toolButton(20), [this] { reports::EmailReportPdf(this); });
}

void frmMVG::CheckMailClient()
{
    // The qualified name calls the report code's check, not this method again; a result of 0
    // counts as usable.
    const bool usable = reports::CheckMailClient() == 0;
    for (QAction* item : {menuItem("mnuemail", 1), menuItem("mnuemail", 2)})
        if (item != nullptr)
            item->setEnabled(usable);
}

void frmMVG::runLoadEditor()
{
    LoadEditorWindow window;
    window.showCornerView = [this] { SetViewAndDraw(1); };
    window.setHidden = [this](int16_t flag) { SetViewerWindowsHidden(flag); };
    window.hideSequenceItems = [this] {
        for (int index : {15, 16})
            if (QAction* item = menuItem("mnuView", index))
                item->setVisible(false);
        std::string& mask = ViewTypeTable()[1].mask;
        // Overwrites the characters at offsets 35 and 36 in the table itself, through the
        // reference. The length test keeps shorter masks unchanged: replace would lengthen one of
        // 36 characters to 37, and would throw for one shorter than 35.
        if (mask.size() >= 37)
            mask.replace(35, 2, "00");
    };
    window.refreshPictures = [this] {
        FillQPanel();
        for (int16_t p = 1; p <= viewerState().PictureCount; ++p)
            DrawPicture(p);
    };
    window.markChanged = [this] { setViewChanged(true); };
    RunLoadEditorRoute(window);
}

void frmMVG::imageMenu(int16_t index)
{
    ImageMenuWindow window;
    window.setHidden = [this](int16_t flag) { SetViewerWindowsHidden(flag); };
    window.redrawPictures = [this] {
        for (int16_t p = 1; p <= viewerState().PictureCount; ++p)
            DrawPicture(p);
    };
    window.takeFocus = [this] { activateWindow(); };
    const int32_t diagram = diagramTable().cell(currentPicture(), DiagramTable::DiagramId);
    mnuImageClick(index, FindDiagramOuter(diagram), window);
}

void frmMVG::openLoadingSequence()
{
    // A second request while a stepper is open does nothing.
    if (LoadingSequenceStepperOpen())
        return;
    // The stepper works on the container of picture 2, so that picture is selected first; if its
    // diagram has no object, the method ends with the window still enabled.
    pictureClick(2);
    const GkHandle container = FindDiagramOuter(diagramTable().cell(2, DiagramTable::DiagramId));
    if (container == 0)
        return;
    // Runs with the chosen style and undoes the setEnabled(false) below. Style 1 or 2 ticks the
    // matching item and unticks the other; another value, such as 0, leaves both unticked.
    frmSeqStop* stepper = NewLoadingSequenceStepper(container, [this](int16_t style) {
        setEnabled(true);
        activateWindow();
        for (int16_t i = 1; i <= 2; ++i)
            if (QAction* item = menuItem("mnuRPTStyle", i))
                item->setChecked(style == i);
    });
    setEnabled(false);
    stepper->show();
}

} // namespace results
