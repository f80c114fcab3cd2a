// The vehicle list from any settings file: every row names a plain vehicle
// file of the vehicle folder, a listed row is found by IsTruckListed, and the
// list costs no more than the names the file holds, whatever count it gives.

#include "fuzzinput.h"
#include "scratch.h"

#include "calc/vehiclefiles.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include <filesystem>
#include <memory>

namespace {

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
    auto& paths = common::pathTable();
    paths.RavoZererFolder = fuzz::scratchFolder() + "trucks/";
    fuzz::writeScratchFile("nzqfz.ini", "");
    std::filesystem::create_directories(paths.RavoZererFolder);
    paths.UserSettingsPath = fuzz::scratchFolder() + "nzqfz.ini";
    for (const char* name : {"Box20.LSC", "Box40.LSC"}) {
        calc::FillNewVehicleRecord(name);
        calc::WriteVehicleFile(name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    fuzz::writeScratchFile("nzqfz.ini", std::string_view(reinterpret_cast<const char*>(data), size));

    calc::RefreshTruckList();

    const auto& rows = calc::vehicleList().Rows;
    const bool listed = calc::UseTruckListActive();
    FUZZ_CHECK(listed || rows.size() == 2);
    for (const auto& row : rows) {
        FUZZ_CHECK(calc::IsPlainVehicleName(row.FileName));
        FUZZ_CHECK(calc::FindVehicleFile(row.FileName).has_value());
        FUZZ_CHECK(!listed || calc::IsTruckListed(row.FileName));
    }
    return 0;
}
