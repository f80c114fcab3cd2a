/*
 * Supplies the status bar and the help actions of the shape windows. Both work for an owner passed
 * in, and the help actions share one program-wide help file path.
 */
#include "shapes/windowparts.h"

#include "common/frmabout.h"
#include "common/help.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/statusbar.h"
#include "common/waitcursor.h"

namespace shapes {

QStatusBar* MakeStatusBar(QWidget* owner, const char* name, const char* units, std::array<QLabel*, 5>& panels)
{
    return common::MakeFivePanelStatusBar(owner, name, {"", units, "", "CAPS", "NUM"}, panels);
}

void RunHelpItem(QWidget* owner, int item, int backRow)
{
    common::WaitCursor wait;
    const common::HelpTopicTable& topics = common::helpTopicTable();
    switch (item) {
    case 0:
        common::ShowHtmlHelp(1);
        break;
    case 1:
        common::ShowHtmlHelp(2);
        break;
    case 3:
        // Item 3 borrows the shared path for one call, then sets it to backRow's file, not to its
        // previous value. So backRow must be a valid row of the topic table.
        common::programHelpFile() = common::pathTable().HelpFolder + topics[4].file;
        common::ShowHtmlHelp(1);
        common::programHelpFile() = common::pathTable().HelpFolder + topics[backRow].file;
        break;
    case 5: {
        common::frmAbout about(owner);
        common::runModal(about);
        break;
    }
    default:
        break;
    }
}

} // namespace shapes
