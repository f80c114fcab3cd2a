#pragma once
// A document package (.docx, .dotx) as the zip of named parts it is. Reading
// checks every entry's size and checksum against bounds before it keeps the
// bytes, so a damaged or hostile file is refused with a message, never a crash.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::docx {

// Far beyond any word-processor template; they bound what one read may cost.
constexpr std::size_t kMaxPackageSize = 64u * 1024u * 1024u;
constexpr std::size_t kMaxPartSize = 64u * 1024u * 1024u;
constexpr std::size_t kMaxTotalSize = 256u * 1024u * 1024u;
constexpr std::size_t kMaxParts = 10000;

struct Part {
    std::string name; // as stored, without a leading '/'
    std::vector<uint8_t> bytes;
};

class Package {
public:
    // Part names compare without case, as the package format says.
    Part* find(std::string_view name);
    const Part* find(std::string_view name) const;
    // Replaces the part's bytes, or appends a new part.
    void put(std::string_view name, std::vector<uint8_t> bytes);
    void put(std::string_view name, std::string_view text);
    void remove(std::string_view name);
    const std::vector<Part>& parts() const { return m_parts; }

private:
    std::vector<Part> m_parts;
};

// nullopt with a message in error when the bytes are not a readable zip
// within the bounds above. Folder entries are left out.
std::optional<Package> readPackage(std::span<const uint8_t> bytes, std::string* error = nullptr);
// The package as zip bytes, parts in order and deflated; nullopt when libzip fails.
std::optional<std::vector<uint8_t>> writePackage(const Package& package, std::string* error = nullptr);

} // namespace platform::docx
