/*
 * Matches file names against patterns with "*" and "?", and lists, counts or deletes the regular
 * files of one folder whose names fit. Both count and remove start from list, which tests names
 * through matches, so a pattern means the same in each of them. Letters compare without case, and
 * subfolders are neither entered nor returned.
 */
#include "platform/wildcard.h"

#include "platform/paths.h"

#include "together.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform::wildcard {
namespace {

bool sameLetter(char a, char b)
{
    // A negative char passed to tolower is undefined, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool onlyQuestionMarksFrom(std::string_view pattern, std::size_t at)
{
    return pattern.find_first_not_of('?', at) == std::string_view::npos;
}

// Iterative with one back-track point per "*", so no pattern costs more than
// name length times pattern length.
bool matchFrom(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Lets the last "*" take one more character and tries again: for "aab" and "*ab" the
            // "b" fails at index 1, the star grows to "a", and the rest fits.
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size() || onlyQuestionMarksFrom(pattern, p);
}

} // namespace

bool matches(std::string_view name, std::string_view pattern)
{
    return matchFrom(name, pattern);
}

std::vector<std::string> list(const std::string& folder, std::string_view pattern)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, not an exception.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        if (matches(name, pattern))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t count(const std::string& folder, std::string_view pattern)
{
    return list(folder, pattern).size();
}

std::size_t remove(const std::string& folder, std::string_view pattern, std::size_t* failures)
{
    const std::vector<std::string> names = list(folder, pattern);
    std::atomic<std::size_t> removed{0};
    // Calls may overlap, so the atomic counter is the one thing they share for writing.
    detail::forEachTogether(names.size(), [&](std::size_t i) {
        std::error_code ec;
        if (std::filesystem::remove(paths::join(folder, names[i]), ec))
            removed.fetch_add(1);
    });
    // A file gone since the listing counts as a failure, because remove then returns false.
    if (failures)
        *failures = names.size() - removed.load();
    return removed.load();
}

} // namespace platform::wildcard
