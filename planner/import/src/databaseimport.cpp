/*
 * Turns the source file chosen earlier into the viewer mode that shows it, or 0 when nothing is to
 * be shown, by converting NL2 and M files and opening NLF files directly.
 */
#include "palletimport/databaseimport.h"

#include "palletimport/filechoice.h"
#include "palletimport/loadfileviewermodel.h"
#include "palletimport/palletloadconversion.h"
#include "palletimport/palletloadfile.h"

#include "planner/palletimport.h"

#include "common/messagebox.h"
#include "common/phrases.h"

namespace palletimport {

int ViewerModeForChosenPalletLoad()
{
    constexpr int pallet = static_cast<int>(ViewerMode::PalletLoad);
    constexpr int orders = static_cast<int>(ViewerMode::OrderFulfilment);
    switch (SourceKindOf(planner::ImportSource().Name)) {
    case SourceKind::Nl2: return ConvertNl2File() ? pallet : 0;
    case SourceKind::MFile: return ConvertMFile() ? pallet : 0;
    case SourceKind::Nlf:
        if (!OpenPalletLoadFile())
            return 0;
        if (!IsOrderFulfilmentFile())
            return pallet;
        // An order fulfilment file is shown only after a yes; any other answer gives 0, although
        // the file has been opened by then.
        return common::BeepMsgBox(common::GetPhrase(5587), common::MB_YESNO, common::MB_ICONQUESTION,
                                  common::GetPhrase(4274)) == common::IDYES
                   ? orders
                   : 0;
    case SourceKind::Unknown: break;
    }
    return 0;
}

} // namespace palletimport
