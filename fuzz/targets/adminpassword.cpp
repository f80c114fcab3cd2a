// The administrator's password store from any file content: one well-formed
// line (scheme, iterations in range, a 16-byte salt and a 32-byte hash) or
// damaged, and a damaged store takes no entry, the empty one included.

#include "fuzzinput.h"

#include "admin/adminpasswordstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const admin::PasswordStore store = admin::ParsePasswordStore(text);

    FUZZ_CHECK(store.state != admin::PasswordStore::State::NotSet);
    if (store.state == admin::PasswordStore::State::Damaged) {
        FUZZ_CHECK(!admin::MatchesAdminPassword(store, ""));
        FUZZ_CHECK(!admin::MatchesAdminPassword(store, "Secret"));
        return 0;
    }
    FUZZ_CHECK(store.salt.size() == 16 && store.hash.size() == 32);
    FUZZ_CHECK(store.iterations >= admin::kMinIterations && store.iterations <= admin::kMaxIterations);
    FUZZ_CHECK(text.find('\n') == std::string::npos || text.find('\n') >= text.size() - 2);
    return 0;
}
