// An order appended to an order file as it stands on disk: a file that does
// not end in </orders> is refused and left as it was; one that does keeps all
// it held before its end, and the new file ends in </orders> again.

#include "fuzzinput.h"
#include "scratch.h"

#include "reports/solutionxml.h"

#include "common/messagebox.h"

#include "platform/files.h"

#include <memory>

namespace {

bool endsInOrders(const std::string& text)
{
    const auto end = text.find_last_not_of(" \t\r\n");
    return end != std::string::npos && end + 1 >= 9 && text.compare(end + 1 - 9, 9, "</orders>") == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        return true;
    }();
    (void)started;
    const std::string before(reinterpret_cast<const char*>(data), size);
    const std::string file = fuzz::writeScratchFile("orders.xml", before);

    std::string error;
    const bool appended = reports::WriteOrderXml(7, 2, file, &error);

    const std::string after = platform::files::readText(file).value_or(std::string());
    if (!appended) {
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(endsInOrders(after));
    const std::size_t lastLine = before.find_last_of("\r\n", before.find_last_not_of(" \t\r\n"));
    const std::string kept = lastLine == std::string::npos ? std::string() : before.substr(0, lastLine + 1);
    FUZZ_CHECK(after.compare(0, kept.size(), kept) == 0);
    return 0;
}
