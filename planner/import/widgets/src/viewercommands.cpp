// The main window's Database items 7 to 9: a pallet-program file chosen, opened
// (an NL2 or M00-M99 file converted first) and shown in the load-file viewer.

#include "palletimport/frmviewloadfile.h"

#include "palletimport/databaseimport.h"
#include "palletimport/filechoice.h"
#include "palletimport/palletloadfile.h"

#include "planner/mainform.h"
#include "planner/palletimport.h"

#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/waitcursor.h"

#include <QApplication>

#include <optional>

namespace palletimport {
namespace {

// Lets pending events such as repaints run during a long step, but holds back clicks and keys so
// that no second command starts in the middle of this one.
void yieldToEvents()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The viewer in the mode the opening chose (none: not shown), then the product
// list rebuilt when an export changed the analysis; the window enabled again.
void showAndRefresh(planner::MainForm& w, std::optional<ViewerMode> mode)
{
    // The flag is only ever set here, not cleared, so a flag already set on entry rebuilds the
    // list even when no viewer was shown.
    if (mode && ShowLoadFileViewer(&w.widget(), *mode))
        w.UseModelData = true;
    if (w.UseModelData)
        w.UpdateSpread();
    w.widget().setEnabled(true);
}

bool askYesNo(const std::string& text, const std::string& title)
{
    return common::BeepMsgBox(text, common::MB_YESNO, common::MB_ICONQUESTION, title) == common::IDYES;
}

// Opens the chosen file and gives the viewer mode for it. The code 0 means there is nothing to
// show; any other value is cast unchecked, so the codes must keep matching the ViewerMode values.
// The wait cursor ends on return, before the viewer appears.
std::optional<ViewerMode> openPalletLoad()
{
    const common::WaitCursor busy;
    const int mode = ViewerModeForChosenPalletLoad();
    if (mode == 0)
        return std::nullopt;
    yieldToEvents();
    return static_cast<ViewerMode>(mode);
}

void importPalletLoad(planner::MainForm& w)
{
    // A cancelled choice returns before the window is disabled; after that point each path has to
    // go through showAndRefresh, which enables it again.
    if (!ChoosePalletLoadFile(&w.widget(), 0))
        return;
    w.widget().setEnabled(false);
    showAndRefresh(w, openPalletLoad());
}

void importOrderFulfilment(planner::MainForm& w)
{
    if (!ChoosePalletLoadFile(&w.widget(), 0))
        return;
    w.widget().setEnabled(false);
    std::optional<ViewerMode> mode;
    {
        // The inner block takes the wait cursor away before the question below can be asked.
        const common::WaitCursor busy;
        if (OpenPalletLoadFile()) {
            yieldToEvents();
            mode = ViewerMode::OrderFulfilment;
        }
    }
    // A file opened without being an order fulfilment file is shown as an ordinary pallet load if
    // the user says Yes. No empties the mode, so no viewer opens but the window is still enabled
    // again.
    if (mode && !IsOrderFulfilmentFile()) {
        mode = askYesNo("Do you still want to proceed\r\nThis NLF contains a normal Pallet Load solution",
                        "Import Order Fulfillment")
                   ? std::optional(ViewerMode::PalletLoad)
                   : std::nullopt;
    }
    showAndRefresh(w, mode);
}

void importProduct(planner::MainForm& w)
{
    if (!ChooseSecondaryPackFile(&w.widget()))
        return;
    w.widget().setEnabled(false);
    std::optional<ViewerMode> mode;
    // When opening fails the mode stays empty, and showAndRefresh skips the viewer.
    if (OpenSecondaryPackFile()) {
        yieldToEvents();
        mode = ViewerMode::SecondaryPack;
    }
    showAndRefresh(w, mode);
}

} // namespace

void InstallLoadFileViewer()
{
    // Starts from the commands already registered and replaces three of them, so any others set
    // earlier survive.
    planner::PalletImportCommands commands = planner::palletImportCommands();
    commands.importPalletLoad = importPalletLoad;
    commands.importOrderFulfilment = importOrderFulfilment;
    commands.importProduct = importProduct;
    planner::setPalletImportCommands(std::move(commands));
}

} // namespace palletimport
