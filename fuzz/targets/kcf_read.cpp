// A line-coded text file (KCF) as outside software may hand it over: any bytes go
// through the reader and its checks. A refused file shows its problems once and
// builds nothing further; an accepted one is written as impKCF.KCF, which reads
// back with the record family's reader to the records built, at 2283 + 370 N bytes.

#include "fuzzinput.h"
#include "plannersite.h"

#include "palletimport/kcffile.h"

#include "productdb/location.h"

#include "loadrecords/recordfile.h"

#include "common/messagebox.h"

#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::startPlannerSite();
    auto messages = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(messages);
    auto& state = productdb::kcfImportState();
    state = {};
    state.FileName = "ORDER7.KCF";
    state.Path = fuzz::writeScratchFile(state.FileName, std::string_view(reinterpret_cast<const char*>(data), size));

    const bool accepted = palletimport::ImportKcfFile();

    FUZZ_CHECK(messages->shown().size() == (accepted ? 0u : 1u));
    if (!accepted)
        return 0;
    const auto& built = palletimport::kcfRecords();
    const std::size_t n = built.products.size();
    FUZZ_CHECK(n >= 1 && n <= 999 && built.rules.size() == n);
    FUZZ_CHECK(palletimport::WriteKcfLoadFile(state.LoadFilePath));
    std::error_code ec;
    FUZZ_CHECK(std::filesystem::file_size(state.LoadFilePath, ec) == 2283 + 370 * n);
    loadrecords::LoadRecords back;
    FUZZ_CHECK(loadrecords::ReadRecordFileAt(state.LoadFilePath, back, loadrecords::ReadOptions{}).read());
    FUZZ_CHECK(back.header == built.header && back.summary == built.summary && back.input == built.input);
    FUZZ_CHECK(back.vehicle == built.vehicle && back.products == built.products && back.rules == built.rules);
    FUZZ_CHECK(back.axles == built.axles && back.sections == built.sections && back.spare == built.spare);
    FUZZ_CHECK(back.editorState == built.editorState && back.placed.empty());
    std::filesystem::remove(state.LoadFilePath, ec);
    return 0;
}
