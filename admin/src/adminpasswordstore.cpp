/*
 * Keeps the administrator password as one line of four fields parted by "$": scheme, iteration
 * count, salt and hash, the last two in Base64. Writing draws a new salt, derives the hash and
 * replaces the file atomically. Reading yields a state that matching depends on: a missing file
 * means no password is set, while one that cannot be read or parsed is damaged and matches
 * nothing. Matching derives the entry again with the stored salt and count.
 */
#include "admin/adminpasswordstore.h"

#include "common/pathtable.h"

#include "platform/files.h"

#include <QByteArray>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

namespace admin {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
// Raw lengths, before Base64. The parser demands them exactly, so changing either makes existing
// stores read as damaged.
constexpr std::size_t kSaltBytes = 16, kHashBytes = 32;

// Returns raw bytes, which may include zeros, or an empty string on failure. A real hash is never
// empty, so callers can test for that.
std::string derive(std::string_view password, const std::string& salt, int iterations)
{
    std::string out(kHashBytes, '\0');
    const int done = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                       reinterpret_cast<const unsigned char*>(salt.data()),
                                       static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                       static_cast<int>(out.size()), reinterpret_cast<unsigned char*>(out.data()));
    return done == 1 ? out : std::string();
}

std::string toBase64(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

// Only the one spelling toBase64 writes: a store edited by hand into another
// spelling of the same bytes is no store of ours.
bool fromBase64(std::string_view text, std::size_t bytes, std::string& out)
{
    // Without the abort option, Qt would skip foreign characters and still return bytes.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || static_cast<std::size_t>(decoded.decoded.size()) != bytes)
        return false;
    out = decoded.decoded.toStdString();
    // The last character before the padding has spare bits, so different texts can decode alike;
    // encoding again exposes them. By now out has been overwritten, even if the result is false.
    return toBase64(out) == text;
}

// The parts are views into line and must not outlive it. Empty fields are kept: "a$$b" gives three
// parts, an empty line one.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t dollar; (dollar = line.find('$', start)) != std::string_view::npos; start = dollar + 1)
        parts.push_back(line.substr(start, dollar - start));
    parts.push_back(line.substr(start));
    return parts;
}

PasswordStore damaged()
{
    PasswordStore store;
    store.state = PasswordStore::State::Damaged;
    return store;
}

} // namespace

PasswordStore ParsePasswordStore(std::string_view text)
{
    // Removes one line end only; a second stays in the hash field and fails there.
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n'))
        text.remove_suffix(1);
    const std::vector<std::string_view> parts = fields(text);
    if (parts.size() != 4 || parts[0] != kScheme)
        return damaged();
    PasswordStore store;
    const std::string_view count = parts[1];
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), store.iterations);
    // The error test comes first because an empty count has no front(). The end test refuses
    // trailing text such as "1000x".
    if (error != std::errc() || end != count.data() + count.size() || count.front() == '0' ||
        store.iterations < kMinIterations || store.iterations > kMaxIterations)
        return damaged();
    if (!fromBase64(parts[2], kSaltBytes, store.salt) || !fromBase64(parts[3], kHashBytes, store.hash))
        return damaged();
    store.state = PasswordStore::State::Set;
    return store;
}

std::string FormatPasswordStore(std::string_view password, int iterations)
{
    std::string salt(kSaltBytes, '\0');
    // A new salt each time means the same password gives a different line at every call.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1)
        return {};
    const std::string hash = derive(password, salt, iterations);
    if (hash.empty())
        return {};
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + toBase64(salt) + "$" + toBase64(hash) +
        "\n";
}

std::string adminPasswordStorePath()
{
    return common::pathTable().SystemFolder + "siteadmin.pwd";
}

PasswordStore ReadAdminPassword(const std::string& file)
{
    std::error_code error;
    // A failed lookup is not taken for a missing file, since that would let an empty entry match.
    if (!std::filesystem::exists(file, error) && !error)
        return PasswordStore{};
    const std::optional<std::string> text = platform::files::readText(file);
    return text ? ParsePasswordStore(*text) : damaged();
}

bool WriteAdminPassword(const std::string& file, std::string_view password, std::string& error)
{
    const std::string text = FormatPasswordStore(password);
    // Returning before the write leaves an existing store untouched.
    if (text.empty()) {
        error = "no random salt could be made";
        return false;
    }
    return platform::files::writeAtomic(file, text, &error);
}

bool MatchesAdminPassword(const PasswordStore& store, std::string_view entry)
{
    switch (store.state) {
    case PasswordStore::State::NotSet: return entry.empty();
    case PasswordStore::State::Damaged: return false;
    case PasswordStore::State::Set: break;
    }
    const std::string candidate = derive(entry, store.salt, store.iterations);
    // The length test keeps the comparison inside both buffers and rejects a failed derivation.
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return candidate.size() == store.hash.size() &&
        CRYPTO_memcmp(candidate.data(), store.hash.data(), candidate.size()) == 0;
}

} // namespace admin
