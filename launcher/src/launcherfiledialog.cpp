/*
 * Runs the shared file dialog on the launcher's behalf and reads the load type out of a kernel
 * file. The caller fills the one shared parameter object, calls LauncherFileDialog and finds the
 * path, folder and title in that same object.
 */
#include "launcher/launcherfiledialog.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <scenecore/gk.h>

namespace launcher {

LauncherDialogParams& launcherDialogParams()
{
    static LauncherDialogParams params;
    return params;
}

// Returns true when nothing was chosen, so a caller goes on only after false.
bool LauncherFileDialog(QWidget* owner)
{
    LauncherDialogParams& l = launcherDialogParams();
    common::FileDialogParams& c = common::fileDialogParams();
    c = common::FileDialogParams{};
    c.Filter = l.Filter;
    c.Flags = l.Flags;
    c.DialogTitle = l.DialogTitle;
    c.DefaultExt = l.DefaultExt;
    c.InitDir = l.InitDir.empty() ? common::pathTable().PrivateFolder : l.InitDir;
    c.Mode = l.Mode;
    const bool nothingChosen = common::ShowFileDialog(owner);
    // The mode is used up by each call: it must be set again before the next one, since mode 0
    // shows no dialog.
    l.Mode = 0;
    if (nothingChosen) {
        l.FullPath.clear();
        l.Folder.clear();
        return true;
    }
    l.FullPath = c.FullPath;
    SplitFilePath(l.FullPath, l.Folder, l.FileTitle);
    return false;
}

void SplitFilePath(const std::string& path, std::string& folder, std::string& fileTitle)
{
    common::SplitPath(path, folder, fileTitle);
}

int16_t ReadLoadType(const std::string& kernelFile)
{
    const GkHandle file = GkNewFile();
    if (file <= 0)
        return 0;
    common::LastKernelStatus() = GkFileLoad(file, kernelFile.c_str());
    int16_t type = 0;
    if (common::LastKernelStatus() != 0) {
        common::BeepMsgBox(common::GetPhrase(4376) + " (" + kernelFile + ")", common::MB_OK, common::MB_ICONCRITICAL,
                           common::GetPhrase(48));
    } else if (const GkHandle load = GkFileGetLoad(file, 0); load > 0) {
        type = common::GetWordProp(load, common::PropLoadType);
    }
    // Reached after a failed load too, so the file handle is released on both branches.
    GkDeleteFile(file);
    return type;
}

} // namespace launcher
