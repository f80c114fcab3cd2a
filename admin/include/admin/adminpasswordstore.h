#pragma once
// The site's administrator password. The store is one file in the system
// folder, "siteadmin.pwd", readable by every user of the site (each copy of the
// site administrator checks against it) and holding no password text: one line
//   pbkdf2-sha256$<iterations>$<salt>$<hash>
// (salt 16 random bytes, hash 32 bytes of PBKDF2-HMAC-SHA256, both base64, at
// least 200,000 iterations). No file means no password is set, and the empty
// entry logs on; anything else that is not exactly such a line is a damaged
// store, which accepts no entry until someone who may write the system folder
// deletes it.

#include <string>
#include <string_view>

namespace admin {

inline constexpr int kMinIterations = 200000;
// Beyond this a store is refused: checking one entry would take minutes.
inline constexpr int kMaxIterations = 10000000;

struct PasswordStore {
    enum class State { NotSet, Set, Damaged };
    State state = State::NotSet;
    int iterations = 0;
    std::string salt; // 16 bytes
    std::string hash; // 32 bytes
};

// A store's text to its state: Set, or Damaged (never NotSet).
PasswordStore ParsePasswordStore(std::string_view text);
// The store's text for a password, with a fresh random salt.
std::string FormatPasswordStore(std::string_view password, int iterations = kMinIterations);

std::string adminPasswordStorePath(); // the system folder's "siteadmin.pwd"
// A missing file is NotSet; a file that cannot be read is Damaged.
PasswordStore ReadAdminPassword(const std::string& file);
// Replaces the store atomically; false with the reason when it cannot.
bool WriteAdminPassword(const std::string& file, std::string_view password, std::string& error);

// Whether the entry (already trimmed) is the stored password, compared in
// constant time with its letter case. NotSet takes the empty entry only;
// Damaged takes none.
bool MatchesAdminPassword(const PasswordStore& store, std::string_view entry);

} // namespace admin
