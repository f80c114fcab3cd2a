#include "common/pathtable.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/printer.h"
#include "common/screenmode.h"
#include "common/shapetemplates.h"

namespace common {
namespace {

struct Globals {
    PathTable pathTable;
    std::string appFolder;
    HelpTopicTable helpTopics;
    RegionalSymbols regional;
    LinkState link;
    std::string programTitle;
    std::string programHelpFile;
};

Globals& globals()
{
    static Globals g;
    return g;
}

} // namespace

PathTable& pathTable() { return globals().pathTable; }
std::string& appFolder() { return globals().appFolder; }
HelpTopicTable& helpTopicTable() { return globals().helpTopics; }
RegionalSymbols& regionalSymbols() { return globals().regional; }
LinkState& linkState() { return globals().link; }
std::string& programTitle() { return globals().programTitle; }
std::string& programHelpFile() { return globals().programHelpFile; }

void resetGlobalsForTests()
{
    globals() = Globals{};
    screenLayout() = ScreenLayout{};
    printPageRange() = PrintPageRange{};
    LastKernelStatus() = 0;
    inputFileHandles() = InputFileHandles{};
    fileDialogParams() = FileDialogParams{};
    shapeTable() = ShapeTable{};
}

} // namespace common
