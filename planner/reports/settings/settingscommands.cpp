/*
 * Opens the settings dialogs for the menu commands and does the loading that has to happen around
 * them.
 */
#include "reports/settingscommands.h"

#include "reports/frmsettings.h"
#include "reports/frmsetupprnlang.h"
#include "reports/pagesettings.h"
#include "reports/printphrases.h"
#include "reports/settingswriter.h"

#include "common/dialogflag.h"
#include "common/nqdialogs.h"

namespace reports {

void ShowSettingsCommand(QWidget* parent, int mode)
{
    SettingsDialogMode() = static_cast<uint8_t>(mode);
    ShowSettingsDialog(parent);
}

bool ShowPictureSizeCommand(QWidget* parent)
{
    // Set before the dialog opens, so a result left by an earlier dialog cannot decide this one.
    common::DialogFlag() = -1;
    ShowSettingsCommand(parent, 4);
    return common::DialogFlag() == -1;
}

void SetupPrintLanguageCommand(QWidget* parent)
{
    LoadPageSettings(1);
    {
        FrmSetupPRNLang dialog(parent);
        if (dialog.isLoaded())
            common::runModal(dialog);
    }
    // Runs even if the dialog did not load. It reads the file again in mode 0, bringing back the
    // slot layout in which language j has slot j.
    LoadPrintPhrases(0);
}

} // namespace reports
