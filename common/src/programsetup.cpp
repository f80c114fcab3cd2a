// The start of a program that shows the kernel's pictures: the start-up chain
// and the kernel told where the 3-D images are. Part of the kernel-facing half
// of the common library.

#include "common/startup.h"

#include "common/commandline.h"
#include "common/pathtable.h"
#include "common/screenmode.h"

#include <scenecore/gk.h>

namespace common {

void RunProgramSetup(const std::vector<std::string>& args)
{
    LoadSetupPaths();
    // Never the site in its place: what a program keeps there is the user's alone.
    pathTable().TempFolder = GetTempFolder();
    CheckRegionalSettings();
    ParseCommandLine(args);
    InitLanguage();
    InitScreenMode();
    IwSetDSHDir(pathTable().ImagesFolder.c_str());
}

} // namespace common
