/*
 * Puts the shared state reached through the accessors back to its default values, so one test
 * doesn't see what another left. State added elsewhere is reset only if it gets a line here.
 */
#include "common/globalsreset.h"

#include "common/colours.h"
#include "common/dialogflag.h"
#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/printer.h"
#include "common/screenmode.h"
#include "common/shapetemplates.h"
#include "common/viewersettings.h"

#include <loadrecords/records.h>

namespace common {

void resetGlobalsForTests()
{
    resetPathTableGlobals();
    screenLayout() = ScreenLayout{};
    printPageRange() = PrintPageRange{};
    LastKernelStatus() = 0;
    inputFileHandles() = InputFileHandles{};
    // Assigned through the reference, so references taken earlier stay valid and see the defaults.
    fileDialogParams() = FileDialogParams{};
    shapeTable() = ShapeTable{};
    viewerSettings() = ViewerSettings{};
    PrimaryPackKind() = 0;
    SecondaryPackKind() = 0;
    ColourDialogCancelled() = false;
    loadrecords::loadRecords() = loadrecords::LoadRecords{};
    DialogFlag() = 0;
}

} // namespace common
