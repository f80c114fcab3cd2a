#include "common/globalsreset.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/printer.h"
#include "common/screenmode.h"
#include "common/shapetemplates.h"

namespace common {

void resetGlobalsForTests()
{
    resetPathTableGlobals();
    screenLayout() = ScreenLayout{};
    printPageRange() = PrintPageRange{};
    LastKernelStatus() = 0;
    inputFileHandles() = InputFileHandles{};
    fileDialogParams() = FileDialogParams{};
    shapeTable() = ShapeTable{};
}

} // namespace common
