// The registers of who is working and the catalogue lock, from any file: an
// entry added reads back, a full register stays as it was, a removed entry and
// a cleared lock are gone. The registers are changed in memory (their changes
// on bytes, which the file functions save under their lock); the lock file
// goes through its file.

#include "fuzzinput.h"
#include "scratch.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/registers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

void setUpSite()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
    common::pathTable().SystemFolder = fuzz::scratchFolder();
}

// One register's add, find and remove on the input's bytes; held(bytes) says
// whether the added entry is found.
template <class Add, class Held, class Remove>
void checkRegister(const std::vector<uint8_t>& bytes, Add add, Held held, Remove remove)
{
    const int16_t count = common::RecordCountOf(bytes);
    const std::optional<std::vector<uint8_t>> added = add(bytes);
    FUZZ_CHECK(added.has_value() == (count < INT16_MAX));
    if (!added)
        return;
    FUZZ_CHECK(common::RecordCountOf(*added) == count + 1);
    FUZZ_CHECK(held(*added));
    const std::optional<std::vector<uint8_t>> removed = remove(*added);
    FUZZ_CHECK(removed && !held(*removed));
}

void checkPublisher(const std::vector<uint8_t>& bytes, const std::string& id)
{
    const common::RegisterEntry entry{id, "Ann", "12/28/2026", "14:00:00", "/home/abc/"};
    checkRegister(
        bytes, [&](const auto& b) { return common::ConnectionAdded(b, entry); },
        [&](const auto& b) { return common::ConnectionHeld(b, id); },
        [&](const auto& b) { return common::ConnectionRemoved(b, id); });
}

void checkCatalogue(const std::vector<uint8_t>& bytes, const std::string& id)
{
    const std::string path = "/web/" + id;
    const common::RegisterEntry entry{id, "Ann", "12/28/2026", "14:00:00", path};
    checkRegister(
        bytes, [&](const auto& b) { return common::CatalogueConnectionAdded(b, entry); },
        [&](const auto& b) { return common::CatalogueConnectionHolder(b, path).has_value(); },
        [&](const auto& b) { return common::CatalogueConnectionRemoved(b, path); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    setUpSite();
    fuzz::FuzzInput in(data, size);
    const std::string contents = in.takeString();
    const int which = in.takeInt(0, 2);
    const std::string id = std::string(1, char('a' + in.takeInt(0, 25))) + "bc";
    std::vector<uint8_t> bytes(contents.begin(), contents.end());
    // A count past 1,000 grows the register to megabytes before it is read back
    // twice, which would hold the run to a few inputs a second: such counts are
    // folded below 1,001, except the full register's 32,767.
    if (bytes.size() >= 2) {
        const int count = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
        if (count > 1000 && count != INT16_MAX) {
            bytes[0] = static_cast<uint8_t>((count % 1001) & 0xFF);
            bytes[1] = static_cast<uint8_t>((count % 1001) >> 8);
        }
    }
    std::string who;
    switch (which) {
    case 0: checkPublisher(bytes, id); break;
    case 1: checkCatalogue(bytes, id); break;
    default:
        common::pathTable().UserId = id;
        common::pathTable().UserName = "Ann";
        fuzz::writeScratchFile("name.map", contents);
        common::CheckCatalogueLock(fuzz::scratchFolder(), who);
        common::ClearCatalogueLock(fuzz::scratchFolder());
        FUZZ_CHECK(common::CheckCatalogueLock(fuzz::scratchFolder(), who));
        common::WriteCatalogueLock("Spring", fuzz::scratchFolder());
        FUZZ_CHECK(!common::CheckCatalogueLock(fuzz::scratchFolder(), who) && who == "Ann");
        break;
    }
    return 0;
}
