/*
 * Starts the planner: the startup chain runs first, then the frame and its main window are loaded
 * and shown, and finally a requested start mode is carried out. The caller owns the returned frame
 * and must keep it alive.
 */
#include "planner/mainprogram.h"

#include "planner/frmzqtab.h"
#include "planner/zqmdi.h"

#include "calc/axleform.h"
#include "calc/vehicleform.h"
#include "calc/vehiclemodel.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/phrasetext.h"
#include "common/propertyids.h"
#include "common/screenmode.h"
#include "common/startup.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QApplication>

namespace planner {

using namespace common;

std::unique_ptr<ZQMDI> Main(const std::vector<std::string>& args)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunStartupChain("loadplanner", args);
    auto frame = std::make_unique<ZQMDI>();
    frame->MDIForm_Load();
    frame->mainWindow().Form_Load();
    frame->show();
    ApplyStartMode(frame->mainWindow());
    QApplication::restoreOverrideCursor();
    return frame;
}

// Only the value 1 asks for a calculation; the fallback of 2 means a missing field does not.
bool NifRequestsCalculation()
{
    const auto& paths = pathTable();
    return paths.NifMode && platform::ini::getInt(paths.NifPath, "General", "Field #26", 2) == 1;
}

// A menu link takes precedence over the batch file, even when its mode is 0.
void ApplyStartMode(frmZQtab& window)
{
    if (GkHandle link = FindOuterByKey("nqMainMenuLink"); link > 0) {
        const int16_t mode = GetWordProp(link, PropStartMode);
        // Reset before acting, so the same request is not carried out twice.
        SetWordProp(link, PropStartMode, 0);
        if (mode == 1) {
            window.mnuFile_Click(10);
            QApplication::processEvents();
            window.mnuFile_Click(6);
        }
    } else if (NifRequestsCalculation()) {
        auto fault = calc::CheckVehicleRecord(loadrecords::loadRecords().vehicle);
        // The axle check runs only if the vehicle record passed, so one fault is reported.
        if (!fault)
            fault = calc::CheckStoredAxles(loadrecords::loadRecords(), pathTable().Units == 1);
        if (fault)
            BeepMsgBox("Batch file " + FileNamePart(pathTable().NifPath) + ": the vehicle file " +
                           platform::text::trim(calc::currentFileNames().VehicleFile) + " cannot be loaded: " + *fault,
                       MB_OK, MB_ICONCRITICAL, GetPhrase(3725));
        else
            window.mnuFile_Click(6);
    }
    // Cleared on every path, after which NifRequestsCalculation returns false.
    pathTable().NifMode = false;
}

int16_t PlannerSolutionDialogMode()
{
    return 0;
}
std::string PlannerSolutionFileDialog()
{
    return {};
}
std::string PlannerSolutionListDialog()
{
    return {};
}

} // namespace planner
