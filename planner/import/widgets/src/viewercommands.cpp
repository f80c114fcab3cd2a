// The main window's Database items 7 to 9: a pallet-program file chosen, opened
// (an NL2 or M00-M99 file converted first) and shown in the load-file viewer.

#include "palletimport/frmviewloadfile.h"

#include "palletimport/filechoice.h"
#include "palletimport/palletloadconversion.h"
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

void yieldToEvents()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The viewer in the mode the opening chose (none: not shown), then the product
// list rebuilt when an export changed the analysis; the window enabled again.
void showAndRefresh(planner::MainForm& w, std::optional<ViewerMode> mode)
{
    if (mode)
        ShowLoadFileViewer(&w.widget(), *mode);
    if (w.UseModelData)
        w.UpdateSpread();
    w.widget().setEnabled(true);
}

bool askYesNo(const std::string& text, const std::string& title)
{
    return common::BeepMsgBox(text, common::MB_YESNO, common::MB_ICONQUESTION, title) == common::IDYES;
}

std::optional<ViewerMode> openPalletLoad()
{
    const common::WaitCursor busy;
    switch (SourceKindOf(planner::ImportSource().Name)) {
    case SourceKind::Nl2:
    case SourceKind::MFile: {
        const bool converted =
            SourceKindOf(planner::ImportSource().Name) == SourceKind::Nl2 ? ConvertNl2File() : ConvertMFile();
        if (!converted)
            return std::nullopt;
        yieldToEvents();
        return ViewerMode::PalletLoad;
    }
    case SourceKind::Nlf:
        if (!OpenPalletLoadFile())
            return std::nullopt;
        yieldToEvents();
        if (!IsOrderFulfilmentFile())
            return ViewerMode::PalletLoad;
        if (askYesNo(common::GetPhrase(5587), common::GetPhrase(4274)))
            return ViewerMode::OrderFulfilment;
        return std::nullopt;
    case SourceKind::Unknown: break;
    }
    return std::nullopt;
}

void importPalletLoad(planner::MainForm& w)
{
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
        const common::WaitCursor busy;
        if (OpenPalletLoadFile()) {
            yieldToEvents();
            mode = ViewerMode::OrderFulfilment;
        }
    }
    if (mode && !IsOrderFulfilmentFile()) {
        mode = askYesNo("This NLF contains a normal Pallet Load solution\r\nDo you still want to proceed",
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
    if (OpenSecondaryPackFile()) {
        yieldToEvents();
        mode = ViewerMode::SecondaryPack;
    }
    showAndRefresh(w, mode);
}

} // namespace

void InstallLoadFileViewer()
{
    planner::PalletImportCommands commands = planner::palletImportCommands();
    commands.importPalletLoad = importPalletLoad;
    commands.importOrderFulfilment = importOrderFulfilment;
    commands.importProduct = importProduct;
    planner::setPalletImportCommands(std::move(commands));
}

} // namespace palletimport
