#pragma once
// Pallet style files (".PA4"): the boards of a pallet as a text file of
// five-character numbers, read by the kernel's pallet outer and by the load
// editor alike, so both take the same numbers from one file.
//
// Line 1, characters 2-11: the scramble flag (0 or more: the data numbers are
// stored scrambled). Lines 2-11 are free text. Line 12, characters 2-6, 7-11
// and 12-16: the counts of layers A, parts B and part types C. From line 13,
// fourteen numbers a line (characters 2-6, 7-11, ... 67-71): N = 4A + 3(B + C)
// + 4 numbers rounded up to a multiple of 14, in this order: A layer triples
// (unused, part count, kind), A + 1 layer start heights (the last is the top),
// B part references layer by layer (p names part type p / 2 from 1, turned when
// p is odd), B positions (x, y), C part types (length, width, height); what
// follows is unused. Numbers are millimetres, read as the C library's atoi
// reads a field (leading blanks, a sign, digits; anything else ends it).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::pallet {

// Scrambled numbers are made plain from the last to the first: each takes one
// step of the generator x <- (kMultiplier x + kIncrement) mod 2^31 from kSeed
// and loses kOffset + (x mod kSpan). Our own constants: no other program's
// scrambled files are read with them.
constexpr uint32_t kSeed = 20011;
constexpr uint32_t kMultiplier = 1103515245u;
constexpr uint32_t kIncrement = 12345;
constexpr int32_t kOffset = 3000;
constexpr int32_t kSpan = 10000;

// Files beyond these are refused.
constexpr int32_t kMaxLayers = 10;
constexpr int32_t kMaxParts = 50;
constexpr int32_t kMaxPartTypes = 20;
constexpr int32_t kMaxNumbers = 1000;
constexpr std::size_t kMaxFileSize = 1024u * 1024u;

constexpr int32_t kKindOnSide = 5; // the layer's parts lie on their side
constexpr int32_t kKindDeck = 6; // deck boards, drawn in the deck colour

struct PatternLayer {
    int32_t partCount = 0;
    int32_t kind = 0;
    bool operator==(const PatternLayer&) const = default;
};

struct PatternPart {
    int32_t reference = 0;
    int32_t x = 0, y = 0;
    int32_t type() const { return reference / 2; } // from 1
    bool turned() const { return reference % 2 != 0; }
    bool operator==(const PatternPart&) const = default;
};

struct PatternType {
    int32_t length = 0, width = 0, height = 0;
    bool operator==(const PatternType&) const = default;
};

struct PalletPattern {
    std::vector<PatternLayer> layers;
    std::vector<int32_t> heights; // one more than layers: where each starts, then the top
    std::vector<PatternPart> parts; // layer by layer, as the counts say
    std::vector<PatternType> types;

    // The layer of each part, by the layers' counts.
    std::vector<std::size_t> layerOfParts() const;
    bool operator==(const PalletPattern&) const = default;
};

// nullopt, with the reason in error when given, for a text that is short of a
// line, declares counts beyond the limits or inconsistent ones, or refers to a
// part type it does not have.
std::optional<PalletPattern> parsePalletPattern(std::string_view text, std::string* error = nullptr);
std::optional<PalletPattern> readPalletPattern(const std::filesystem::path& file, std::string* error = nullptr);

// The file's text for a pattern (CRLF line ends); nullopt when the pattern
// breaks a rule the reader checks or a number does not fit five characters.
std::optional<std::string> formatPalletPattern(const PalletPattern& pattern, bool scrambled);

// The data numbers made plain, or scrambled, in place.
void unscramble(std::vector<int32_t>& numbers);
void scramble(std::vector<int32_t>& numbers);

} // namespace platform::pallet
