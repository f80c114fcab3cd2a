#pragma once
// The editor's palette: colour codes 1 to 20 index the [Colors] section of the
// profile INI; larger codes are RGB values themselves (red in the low byte).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace loadedit {

// A near-black that marks a code the table cannot answer.
constexpr uint32_t kNoColour = 0x010101;

class ColorTable {
public:
    static constexpr int kSlots = 256;
    // Errors 2800 to 2803 go to the shell's error box.
    using ErrorReport = std::function<void(int code)>;

    // Fills the table from [Colors]: NumColors, Color1 ... (three numbers split at
    // blanks, more ignored), PalletDeckIndex and PalletBoardIndex. A problem is
    // reported and leaves the table unusable (every lookup kNoColour).
    void ReadColors(const std::filesystem::path& profile, const ErrorReport& report = {});
    uint32_t LookupColor(int index) const;
    int32_t PalletDeckColorIndex() const { return m_deckIndex; }
    int32_t PalletBoardColorIndex() const { return m_boardIndex; }
    int32_t count() const { return m_count; }

private:
    int32_t m_count = 0;
    int32_t m_boardIndex = 0;
    int32_t m_deckIndex = 0;
    std::array<uint32_t, kSlots> m_colours{};
};

// The program's one table, read at start-up.
ColorTable& colorTable();
void resetColorTableForTests();

// Codes above 20 are RGB values; 1 to 20 the palette's; anything else kNoColour.
uint32_t EditorColourToRgb(int32_t code);

} // namespace loadedit
