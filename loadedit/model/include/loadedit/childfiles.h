#pragma once
// Child loads of pallet-load products and the pallet bases of pallet pattern
// files: the parts of a load that come from other files.

#include "loadedit/loadmodel.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace loadedit {

// The files being read, outermost first: a child that repeats one of them, or
// lies deeper than kMaxChildDepth, is not read.
struct ChildChain {
    static constexpr std::size_t kMaxChildDepth = 8;
    std::vector<std::filesystem::path> files;
};

// Reads the file (whole, first) into a fresh child load; 1 when read, 0 otherwise
// (the load is then left as it was made).
int ReadChildLoadFile(CLoadModel& child, const std::filesystem::path& file, ChildChain& chain);
// Inner types (one per part type) and blocks (one per part, at its layer's start
// height) from a pallet pattern file; 1 when read, 0 otherwise (nothing appended).
int ReadPalletPatternFile(const CLoadModel& load, const std::filesystem::path& file, CLoadModel::TypeList& types,
                          CLayer::BlockList& blocks);
// One inner type of the sizes (internal units) and colour with one item of it.
void AddTypeAndItem(const CLoadModel& load, CLoadModel::TypeList& types, CLayer::BlockList& blocks, int32_t x,
                    int32_t y, int32_t z, int32_t length, int32_t width, int32_t height, int32_t orientation,
                    int32_t colour);

// A folder of the profile INI ("\" becomes "/", a relative one is taken from the
// program folder), with its trailing "/"; empty stays empty.
std::string ProfileFolder(std::string_view value);
// The file a record names in a folder, found without regard to case; nullopt
// when the name is no plain file name or no such file exists.
std::optional<std::filesystem::path> FindNamedFile(const std::filesystem::path& folder, std::string_view name);

} // namespace loadedit
