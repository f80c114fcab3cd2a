// The path report's reading of [Paths] from any set-up file text: one line per
// known key of the first [Paths] section, in file order, each a label of the
// report followed by the entry's value, and nothing else; the system folder is
// the value of the last "system" line.

#include "fuzzinput.h"

#include "pathinfo/pathreport.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const pathinfo::PathsBlock block = pathinfo::readPathsBlock(text);

    static constexpr std::array<std::string_view, 19> kLabels{"Program Path=",
                                                              "System Path=",
                                                              "Images Path=",
                                                              "Shared WPP Path=",
                                                              "Shared Database Path=",
                                                              "Trucks Path=",
                                                              "Pallet Loads Path=",
                                                              "Private WPP Path=",
                                                              "General Database Path=",
                                                              "Global WPP Path=",
                                                              "Bottle Shape Path=",
                                                              "Gable End Shape Path=",
                                                              "Rectangle Bottle Shape Path=",
                                                              "Variable Tray Shape Path=",
                                                              "Oval Shape Path=",
                                                              "Bag Shape Path=",
                                                              "Display Case Shape Path=",
                                                              "Custom Template Path=",
                                                              "Custom Reports Path="};
    FUZZ_CHECK(block.sectionFound || block.lines.empty());
    std::size_t lineBytes = 0;
    std::string lastSystem;
    for (const std::string& line : block.lines) {
        FUZZ_CHECK(std::any_of(kLabels.begin(), kLabels.end(),
                               [&](std::string_view label) { return line.starts_with(label); }));
        FUZZ_CHECK(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        if (line.starts_with("System Path="))
            lastSystem = line;
        lineBytes += line.size();
    }
    FUZZ_CHECK(lastSystem.empty() != block.systemFolder.has_value());
    FUZZ_CHECK(!block.systemFolder || lastSystem == "System Path=" + *block.systemFolder);
    // Each line comes from one entry of the text, so they can not outgrow it
    // by more than the longest label each.
    FUZZ_CHECK(lineBytes <= size + block.lines.size() * 28);
    return 0;
}
