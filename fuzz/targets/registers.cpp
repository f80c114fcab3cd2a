// The registers of who is working and the catalogue lock, from any file: an
// entry added reads back, a full register stays as it was, a removed entry and
// a cleared lock are gone.

#include "fuzzinput.h"
#include "scratch.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/registers.h"

#include "platform/files.h"

#include <cstdint>
#include <memory>

namespace {

std::vector<uint8_t> bytesOf(const std::string& file)
{
    return platform::files::readAll(file).value_or(std::vector<uint8_t>());
}

void setUpSite()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
    common::pathTable().SystemFolder = fuzz::scratchFolder();
    common::pathTable().PrivateFolder = "/home/abc/";
}

void addAndCheck(const std::string& file, bool publisher, const std::string& id)
{
    const std::vector<uint8_t> before = bytesOf(file);
    const int16_t count = common::ReadRecordCount(file);
    std::string who;
    if (publisher)
        common::AddPublisherUser(id);
    else
        common::AddCatalogueConnection("/web/" + id);
    if (count == INT16_MAX) {
        FUZZ_CHECK(bytesOf(file) == before);
        return;
    }
    FUZZ_CHECK(common::ReadRecordCount(file) == (count > 0 ? count + 1 : 1));
    FUZZ_CHECK(publisher ? common::IsPublisherUserConnected(id) : common::FindCatalogueConnection("/web/" + id, who));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    setUpSite();
    fuzz::FuzzInput in(data, size);
    const std::string contents = in.takeString();
    const int which = in.takeInt(0, 2);
    const std::string id = std::string(1, char('a' + in.takeInt(0, 25))) + "bc";
    common::pathTable().UserId = id;
    common::pathTable().UserName = "Ann";
    const std::string files[] = {common::publisherRegisterPath(), common::catalogueRegisterPath(),
                                 fuzz::scratchFolder() + "name.map"};
    const std::string& file = files[which];
    fuzz::writeScratchFile(file.substr(fuzz::scratchFolder().size()), contents);
    std::string who;
    switch (which) {
    case 0:
        addAndCheck(file, true, id);
        common::RemoveConnection(1, id);
        FUZZ_CHECK(!common::IsPublisherUserConnected(id));
        break;
    case 1:
        addAndCheck(file, false, id);
        common::RemoveCatalogueConnection("/web/" + id);
        FUZZ_CHECK(!common::FindCatalogueConnection("/web/" + id, who));
        break;
    default:
        common::CheckCatalogueLock(fuzz::scratchFolder(), who);
        common::ClearCatalogueLock(fuzz::scratchFolder());
        FUZZ_CHECK(common::CheckCatalogueLock(fuzz::scratchFolder(), who));
        common::WriteCatalogueLock("Spring", fuzz::scratchFolder());
        FUZZ_CHECK(!common::CheckCatalogueLock(fuzz::scratchFolder(), who) && who == "Ann");
        break;
    }
    return 0;
}
