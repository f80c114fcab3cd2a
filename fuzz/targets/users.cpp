// The users file as it stands: finding the first, the last and a missing user
// answers at once, and a user found has a private folder that ends in '/'.

#include "fuzzinput.h"
#include "scratch.h"

#include "common/pathtable.h"
#include "common/users.h"

#include "platform/ini.h"
#include "platform/text.h"

namespace {

void checkFind(const std::string& id, int16_t count)
{
    std::string name = "untouched", folder = "untouched";
    int index = -1;
    if (!common::FindUser(id, name, folder, index)) {
        FUZZ_CHECK(name == "untouched" && folder == "untouched" && index == -1);
        return;
    }
    FUZZ_CHECK(index >= 1 && index <= count);
    FUZZ_CHECK(!folder.empty() && folder.back() == '/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    common::appFolder() = fuzz::scratchFolder();
    common::pathTable().SystemFolder = fuzz::scratchFolder();
    const std::string file =
        fuzz::writeScratchFile("zqusers.nul", std::string_view(reinterpret_cast<const char*>(data), size));
    const int16_t count = common::GetNumUsers();
    FUZZ_CHECK(count >= 0 && count <= 9999);
    const platform::ini::Profile users = platform::ini::Profile::read(file);
    checkFind(platform::text::trim(users.getString("User1", "ID", "", 255)), count);
    checkFind(platform::text::trim(users.getString("User" + std::to_string(count), "ID", "", 255)), count);
    checkFind("\x01no such user", count);
    return 0;
}
