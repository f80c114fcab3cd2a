/*
 * Reads and writes a pallet pattern as a text file of fixed-width numbers. Twelve header lines
 * come first, the first holding the scramble flag and the last the counts of layers, parts and
 * part types; lines of fourteen numbers follow. Parsing checks the counts, reads the fields,
 * unscrambles them if needed, and has unflatten rebuild the pattern, which checkPattern then
 * tests. Formatting runs the same checks and takes those steps in reverse, so a change to the
 * order of the numbers must be made in both flatten and unflatten.
 */
#include "platform/palletpattern.h"

#include "platform/files.h"
#include "platform/lines.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <numeric>

namespace platform::pallet {
namespace {

// A data line is one leading character and fourteen fields of five, 71 characters in all; field j
// starts at position 1 + 5 * j.
constexpr std::size_t kPerLine = 14;
constexpr std::size_t kFieldWidth = 5;
constexpr std::size_t kHeaderLines = 12;

// The generator's steps for a run of n numbers, first step first.
std::vector<int32_t> masks(std::size_t n)
{
    // The sequence depends on the constants alone, so reader and writer get the same steps for the
    // same n. Changing a constant would make existing scrambled files unreadable. Each step lies
    // between kOffset and kOffset + kSpan - 1.
    std::vector<int32_t> m(n);
    uint32_t x = kSeed;
    for (std::size_t k = 0; k < n; ++k) {
        x = (kMultiplier * x + kIncrement) & 0x7fffffffu;
        m[k] = kOffset + int32_t(x % uint32_t(kSpan));
    }
    return m;
}

// A field read as atoi reads it; past the line's end it reads as 0.
int32_t field(std::string_view line, std::size_t first, std::size_t width)
{
    if (first >= line.size())
        return 0;
    // Skips white space, takes one sign and stops at the first character that is no digit: "  12x"
    // reads as 12, "   -7" as -7, and a blank field as 0.
    std::string_view f = line.substr(first, width);
    std::size_t i = 0;
    while (i < f.size() && (f[i] == ' ' || (f[i] >= '\t' && f[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < f.size() && (f[i] == '+' || f[i] == '-'))
        negative = f[i++] == '-';
    // The widest field (the flag's ten characters) fits 64 bits; beyond 32 bits
    // it saturates.
    int64_t v = 0;
    for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i)
        v = v * 10 + (f[i] - '0');
    v = negative ? -v : v;
    // Ten digits can pass the 32-bit limit: "9999999999" comes back as 2147483647.
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The pattern itself takes 4a + 1 + 3b + 3c numbers, three more are added, and the sum is rounded
// up to full lines. With 2 layers, 5 parts and 1 type that is 27, then 30, then 42 numbers on 3
// lines. The sum is done in 32 bits, so checkCounts must test the counts against their limits
// first.
std::size_t numberCount(int32_t a, int32_t b, int32_t c)
{
    std::size_t n = std::size_t(4 * a + 3 * (b + c) + 4);
    return (n + kPerLine - 1) / kPerLine * kPerLine;
}

// Returns false so that a check can report and leave in one statement; error may be null when the
// caller wants no reason.
bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

std::nullopt_t refuse(std::string* error, const std::string& why)
{
    fail(error, why);
    return std::nullopt;
}

// The counts' own rules, for the reader and the writer alike.
bool checkCounts(int32_t a, int32_t b, int32_t c, std::string* error)
{
    if (a < 0 || b < 0 || c < 0)
        return fail(error, "negative count");
    if (a > kMaxLayers || b > kMaxParts || c > kMaxPartTypes)
        return fail(error,
                    "more than " + std::to_string(kMaxLayers) + " layers, " + std::to_string(kMaxParts) + " parts or " +
                        std::to_string(kMaxPartTypes) + " part types");
    if (numberCount(a, b, c) > std::size_t(kMaxNumbers))
        return fail(error, "more than " + std::to_string(kMaxNumbers) + " numbers");
    return true;
}

// Tests what the counts alone cannot show: the layers' part counts add up to the parts, there is
// one more height than layers, and each part refers to a type within the list.
bool checkPattern(const PalletPattern& p, std::string* error)
{
    int32_t total = 0;
    for (const auto& l : p.layers) {
        if (l.partCount < 0 || l.partCount > kMaxParts)
            return fail(error, "layer part count " + std::to_string(l.partCount) + " out of range");
        total += l.partCount;
    }
    if (total != int32_t(p.parts.size()))
        return fail(error,
                    "layers hold " + std::to_string(total) + " parts, the file has " + std::to_string(p.parts.size()));
    if (p.heights.size() != p.layers.size() + 1)
        return fail(error, "layer heights do not match the layers");
    for (const auto& part : p.parts)
        if (part.reference < 2 || part.type() > int32_t(p.types.size()))
            return fail(error, "part reference " + std::to_string(part.reference) + " names no part type");
    return true;
}

// The data numbers in file order.
std::vector<int32_t> flatten(const PalletPattern& p)
{
    // Three numbers per layer, the first of them 0, then the heights, then all part references,
    // then all x and y pairs, then the types' dimensions. References and positions are in separate
    // blocks, not side by side.
    std::vector<int32_t> n;
    for (const auto& l : p.layers)
        n.insert(n.end(), {0, l.partCount, l.kind});
    n.insert(n.end(), p.heights.begin(), p.heights.end());
    for (const auto& part : p.parts)
        n.push_back(part.reference);
    for (const auto& part : p.parts)
        n.insert(n.end(), {part.x, part.y});
    for (const auto& t : p.types)
        n.insert(n.end(), {t.length, t.width, t.height});
    return n;
}

// Needs at least the numbers that numberCount gives for these counts, as it indexes without
// checks. The first number of each layer is skipped. With b = 5, part 1 has its reference at at +
// 1 and its x and y at at + 7 and at + 8.
PalletPattern unflatten(const std::vector<int32_t>& n, int32_t a, int32_t b, int32_t c)
{
    PalletPattern p;
    std::size_t at = 0;
    for (int32_t k = 0; k < a; ++k, at += 3)
        p.layers.push_back({n[at + 1], n[at + 2]});
    p.heights.assign(n.begin() + std::ptrdiff_t(at), n.begin() + std::ptrdiff_t(at + std::size_t(a) + 1));
    at += std::size_t(a) + 1;
    for (int32_t k = 0; k < b; ++k)
        p.parts.push_back({n[at + std::size_t(k)], n[at + std::size_t(b + 2 * k)], n[at + std::size_t(b + 2 * k + 1)]});
    at += 3 * std::size_t(b);
    for (int32_t k = 0; k < c; ++k, at += 3)
        p.types.push_back({n[at], n[at + 1], n[at + 2]});
    return p;
}

// The limits are what five characters can hold, the minus sign included.
bool fitsField(int32_t v)
{
    return v >= -9999 && v <= 99999;
}

void appendField(std::string& line, int32_t v, int width)
{
    // The width only pads; a longer number would be written in full and push the later fields out
    // of their columns.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%*d", width, int(v));
    line += buffer;
}

} // namespace

// Gives the layer index of each part, in part order: part counts 2, 0 and 1 give {0, 0, 2}. A
// negative count is taken as none.
std::vector<std::size_t> PalletPattern::layerOfParts() const
{
    std::vector<std::size_t> of;
    for (std::size_t l = 0; l < layers.size(); ++l)
        of.insert(of.end(), std::size_t(std::max(layers[l].partCount, 0)), l);
    return of;
}

// The steps run backwards over the numbers: the first step belongs to the last number. The vector
// must therefore have the full padded length, or each step would meet the wrong number.
void unscramble(std::vector<int32_t>& numbers)
{
    std::vector<int32_t> m = masks(numbers.size());
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[numbers.size() - 1 - k] -= m[k];
}

void scramble(std::vector<int32_t>& numbers)
{
    std::vector<int32_t> m = masks(numbers.size());
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[numbers.size() - 1 - k] += m[k];
}

std::optional<PalletPattern> parsePalletPattern(std::string_view text, std::string* error)
{
    std::vector<std::string_view> lines;
    text::LineSplitter splitter(text);
    while (auto line = splitter.next())
        lines.push_back(line->content);
    if (lines.size() < kHeaderLines)
        return refuse(error, "no line " + std::to_string(kHeaderLines));
    // Only a negative flag marks plain numbers. A 0 means scrambled, and so does a blank or
    // missing flag, which reads as 0.
    bool scrambled = field(lines[0], 1, 10) >= 0;
    std::string_view counts = lines[kHeaderLines - 1];
    int32_t a = field(counts, 1, kFieldWidth), b = field(counts, 6, kFieldWidth), c = field(counts, 11, kFieldWidth);
    if (!checkCounts(a, b, c, error))
        return std::nullopt;
    std::size_t n = numberCount(a, b, c);
    // Makes sure that the lines indexed below exist; further lines are ignored.
    if (lines.size() < kHeaderLines + n / kPerLine)
        return refuse(error, "short of data lines: " + std::to_string(n / kPerLine) + " needed");
    std::vector<int32_t> numbers;
    numbers.reserve(n);
    // Number 15, for example, is in the second data line at position 6.
    for (std::size_t k = 0; k < n; ++k)
        numbers.push_back(field(lines[kHeaderLines + k / kPerLine], 1 + kFieldWidth * (k % kPerLine), kFieldWidth));
    if (scrambled)
        unscramble(numbers);
    PalletPattern p = unflatten(numbers, a, b, c);
    if (!checkPattern(p, error))
        return std::nullopt;
    return p;
}

std::optional<PalletPattern> readPalletPattern(const std::filesystem::path& file, std::string* error)
{
    auto text = files::readText(file, kMaxFileSize);
    if (!text)
        return refuse(error, "cannot be read, or larger than " + std::to_string(kMaxFileSize) + " bytes");
    return parsePalletPattern(*text, error);
}

// Returns nothing if the pattern breaks a rule or a number does not fit its field; no reason is
// given.
std::optional<std::string> formatPalletPattern(const PalletPattern& p, bool scrambled)
{
    auto a = int32_t(p.layers.size()), b = int32_t(p.parts.size()), c = int32_t(p.types.size());
    if (!checkCounts(a, b, c, nullptr) || !checkPattern(p, nullptr))
        return std::nullopt;
    std::vector<int32_t> numbers = flatten(p);
    // The padding must be added before scrambling, since it takes steps too and the length decides
    // which step each number gets.
    numbers.resize(numberCount(a, b, c), 0);
    if (scrambled)
        scramble(numbers);
    std::string out = " ";
    appendField(out, scrambled ? 0 : -1, 10);
    out += "\r\n";
    for (std::size_t k = 1; k < kHeaderLines - 1; ++k)
        out += "\r\n";
    std::string counts = " ";
    for (int32_t v : {a, b, c})
        appendField(counts, v, int(kFieldWidth));
    out += counts + "\r\n";
    for (std::size_t k = 0; k < numbers.size(); k += kPerLine) {
        std::string line = " ";
        for (std::size_t j = k; j < k + kPerLine; ++j) {
            // Tested after scrambling, because a step may push a number that fitted beyond five
            // characters.
            if (!fitsField(numbers[j]))
                return std::nullopt;
            appendField(line, numbers[j], int(kFieldWidth));
        }
        out += line + "\r\n";
    }
    return out;
}

} // namespace platform::pallet
