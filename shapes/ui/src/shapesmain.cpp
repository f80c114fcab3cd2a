/*
 * Starts the wizard: Main creates the application, StartShapes prepares the shared settings and
 * checks the requested shape type, and then the frame runs. A refused start leaves StartShapes as
 * a ProgramEnd exception, which Main turns into the exit code.
 */
#include "shapes/shapesmain.h"

#include <QApplication>

#include "common/commandline.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/registryaccess.h"
#include "common/screenmode.h"
#include "common/singleinstance.h"
#include "common/startup.h"
#include "shapes/frmwizardmdi.h"

namespace shapes {

namespace {

constexpr const char* kTitle = "Shape Wizard";

// Empty until setFrameStarter is called; Main then falls back on StartFrame.
std::function<int()>& frameStarter()
{
    static std::function<int()> starter;
    return starter;
}

} // namespace

void ParseShapesCommandLine(const std::vector<std::string>& args)
{
    common::CommandLineOptions options;
    options.readReportOutType = false;
    options.exchangeFromLinkFolder = false;
    common::ParseCommandLine(args, options);
}

void StartShapes(const std::vector<std::string>& args)
{
    common::programTitle() = kTitle;
    common::ActivatePrevInstance(kTitle, common::GetProgramFolder());
    common::LoadSetupPaths();
    common::CheckRegionalSettings();
    common::pathTable().TempFolder = common::GetTempFolder();
    ParseShapesCommandLine(args);
    common::InitScreenMode();
    // Read only after the command line has been parsed. Only 606 and 607 get past the test below,
    // so the help row needs just two cases.
    const int16_t code = common::pathTable().StartMode;
    // Help rows 6 and 7: the tray and the case wizard.
    if (code != 606 && code != 607) {
        common::BeepMsgBox("Invalid Command Line.", common::MB_OK, common::MB_ICONCRITICAL, kTitle);
        common::EndProgram(1, "shape type not handled by the wizard");
    }
    const int row = code == 606 ? 6 : 7;
    common::programHelpFile() = common::pathTable().HelpFolder + common::helpTopicTable()[row].file;
}

void setFrameStarter(std::function<int()> starter) { frameStarter() = std::move(starter); }

// The application object comes first, since Qt widgets cannot be created without it. The program
// name in argv[0] is not passed on.
int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kTitle);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    try {
        StartShapes(args);
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
    return frameStarter() ? frameStarter()() : StartFrame();
}

} // namespace shapes
