#pragma once
// The planner's folders for a target, once per process: the temporary folder and
// the vehicle folder ("trucks/") in the scratch folder, user "fz", and every
// message answered by script. For targets that link the suite's common library.

#include "scratch.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include <filesystem>
#include <memory>

namespace fuzz {

inline void startPlannerSite()
{
    static const bool started = [] {
        auto& paths = common::pathTable();
        paths.TempFolder = scratchFolder();
        paths.RavoZererFolder = scratchFolder() + "trucks/";
        std::filesystem::create_directories(paths.RavoZererFolder);
        paths.UserId = "fz";
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        return true;
    }();
    (void)started;
}

} // namespace fuzz
