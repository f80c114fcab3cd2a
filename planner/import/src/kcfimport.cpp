/*
 * Runs one import from the file choice to the opened window, stopping at the first step that
 * returns false, and installs this run as the planner's KCF import command.
 */
#include "palletimport/kcfimport.h"

#include "palletimport/kcffile.h"

#include "planner/mainform.h"
#include "planner/palletimport.h"

#include "productdb/location.h"

namespace palletimport {

void ImportKcfAsAnalysis(planner::MainForm& window)
{
    if (!productdb::ChooseKcfFile(&window.widget()))
        return;
    if (!ImportKcfFile())
        return;
    const auto& state = productdb::kcfImportState();
    if (!WriteKcfLoadFile(state.LoadFilePath))
        return;
    window.OpenImportedInputFile(state.LoadFilePath, state.Path);
}

void InstallKcfAnalysisImport()
{
    // The whole command set is read, changed in one member and set again, so the other commands
    // keep their handlers.
    planner::PalletImportCommands commands = planner::palletImportCommands();
    commands.importKcf = [](planner::MainForm& window) { ImportKcfAsAnalysis(window); };
    planner::setPalletImportCommands(std::move(commands));
}

} // namespace palletimport
