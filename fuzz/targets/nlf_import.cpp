// A sister-program load file as the user may pick it for import: any bytes go
// through opening it as a pallet load and as a secondary pack, the order
// fulfilment test and the selection of its unit load, with the load choice
// answered by the input. Every message shown is one of the import's refusals.

#include "fuzzinput.h"
#include "scratch.h"

#include "palletimport/palletloadfile.h"

#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/tempfiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::shared_ptr<common::ScriptedMessageBox> messages;
uint8_t choiceByte = 0;

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::pathTable().TempFolder = fuzz::scratchFolder();
    common::pathTable().SystemFolder = fuzz::scratchFolder(); // the temp list
    common::pathTable().UserId = "fz";
    // The load choice: cancelled, or one of the options the file offers.
    palletimport::setLoadChooser([](bool second, bool third) {
        const int option = choiceByte % 4;
        return (option == 2 && !second) || (option == 3 && !third) ? 1 : option;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    choiceByte = size > 0 ? data[size - 1] : 0;
    messages = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(messages);
    planner::resetImportSource();
    planner::ImportSource().Path =
        fuzz::writeScratchFile("PAL1.NLF", std::string_view(reinterpret_cast<const char*>(data), size));

    palletimport::OpenPalletLoadFile();
    palletimport::OpenSecondaryPackFile();
    palletimport::IsOrderFulfilmentFile();
    GkHandle unitLoad = 0;
    if (palletimport::SelectPalletLoadToImport(unitLoad))
        FUZZ_CHECK(unitLoad > 0);

    const auto texts = palletimport::RefusalTexts();
    for (const auto& shown : messages->shown())
        FUZZ_CHECK(std::find(texts.begin(), texts.end(), shown.prompt) != texts.end());
    productdb::CloseImportFile();
    std::filesystem::remove(common::tempListPath());
    return 0;
}
