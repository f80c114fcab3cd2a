/*
 * Builds model objects from outside sources: a child load from its own file, or types and item
 * blocks from a pallet pattern or from single measures. Types and blocks are made through file
 * records, which hold sizes and positions in file units. An item names its type by a number
 * counted from 1, so the numbering of types and items must agree. Two further functions turn a
 * configured folder and a file name into a path that exists.
 */
#include "loadedit/childfiles.h"

#include "loadedit/colortable.h"
#include "loadreader.h"

#include <platform/files.h>
#include <platform/palletpattern.h>
#include <platform/paths.h>

#include <algorithm>

namespace loadedit {

namespace {

using Fields = EditorProductFields;

// A zeroed product record of the sizes (millimetres) and colour.
loadrecords::EditorProductRecord sizedRecord(double length, double width, double height, int32_t colour)
{
    loadrecords::EditorProductRecord r;
    r.setLong(Fields::kColour, colour);
    r.setSingle(Fields::kLength, float(length));
    r.setSingle(Fields::kWidth, float(width));
    r.setSingle(Fields::kHeight, float(height));
    return r;
}

// The kind of the last layer whose parts name each type (0: none does).
std::vector<int32_t> kindOfTypes(const platform::pallet::PalletPattern& p)
{
    std::vector<int32_t> kinds(p.types.size(), 0);
    const std::vector<std::size_t> layerOf = p.layerOfParts();
    for (std::size_t i = 0; i < p.parts.size(); ++i) {
        const int32_t t = p.parts[i].type();
        // Type numbers count from 1. A part with a number outside the list is ignored, which keeps
        // the write inside kinds.
        if (t >= 1 && std::size_t(t) <= kinds.size())
            kinds[std::size_t(t - 1)] = p.layers[layerOf[i]].kind;
    }
    return kinds;
}

int32_t orientationOf(const platform::pallet::PatternPart& part, int32_t layerKind)
{
    // Gives 5 or 6 for a layer on its side and 1 or 2 for the others, the higher one for a turned
    // part.
    const int32_t flat = layerKind == platform::pallet::kKindOnSide ? 5 : 1;
    return part.turned() ? flat + 1 : flat;
}

} // namespace

int ReadChildLoadFile(CLoadModel& child, const std::filesystem::path& file, ChildChain& chain)
{
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    // The chain holds only the files being read at this moment, so a repeat means that a file
    // contains itself, directly or through others. The canonical path makes two spellings of one
    // file compare equal.
    const bool repeat = std::find(chain.files.begin(), chain.files.end(), canonical) != chain.files.end();
    if (ec || repeat || chain.files.size() >= ChildChain::kMaxChildDepth)
        return 0;
    const auto bytes = platform::files::readAll(file);
    if (!bytes)
        return 0;
    chain.files.push_back(canonical);
    const ArchiveError error = readLoadBytes(child, *bytes, chain);
    // Removing the entry lets two children side by side use the same file.
    chain.files.pop_back();
    return error ? 0 : 1;
}

int ReadPalletPatternFile(const CLoadModel& load, const std::filesystem::path& file, CLoadModel::TypeList& types,
                          CLayer::BlockList& blocks)
{
    const std::optional<platform::pallet::PalletPattern> pattern = platform::pallet::readPalletPattern(file);
    // An unreadable pattern returns before anything is appended to types or blocks.
    if (!pattern)
        return 0;
    const std::vector<int32_t> kinds = kindOfTypes(*pattern);
    const InnerTypeSettings settings = load.innerTypeSettings();
    for (std::size_t t = 0; t < pattern->types.size(); ++t) {
        const platform::pallet::PatternType& type = pattern->types[t];
        const int32_t colour = kinds[t] == platform::pallet::kKindDeck ? colorTable().PalletDeckColorIndex()
                                                                       : colorTable().PalletBoardColorIndex();
        // t + 1 is the number by which the parts below name this type in kProduct.
        types.push_back(std::make_unique<CInnerType>(sizedRecord(type.length, type.width, type.height, colour),
                                                     settings, int32_t(t + 1)));
    }
    const std::vector<std::size_t> layerOf = pattern->layerOfParts();
    for (std::size_t b = 0; b < pattern->parts.size(); ++b) {
        const platform::pallet::PatternPart& part = pattern->parts[b];
        loadrecords::PlacedItem item;
        item.setInteger(item.kNumber, int16_t(b + 1));
        item.setInteger(item.kProduct, int16_t(part.type()));
        item.setInteger(item.kGroup, 1);
        item.setInteger(item.kOrientation, int16_t(orientationOf(part, pattern->layers[layerOf[b]].kind)));
        item.setLong(item.kX, part.x);
        item.setLong(item.kY, part.y);
        // The height belongs to the layer, so all parts of one layer get the same z.
        item.setLong(item.kZ, pattern->heights[layerOf[b]]);
        blocks.push_back(std::make_unique<CItemBlock>(item));
    }
    return 1;
}

void AddTypeAndItem(const CLoadModel& load, CLoadModel::TypeList& types, CLayer::BlockList& blocks, int32_t x,
                    int32_t y, int32_t z, int32_t length, int32_t width, int32_t height, int32_t orientation,
                    int32_t colour)
{
    // Taken before push_back, so it equals the place of the new type counted from 1, and the item
    // below can name it.
    const int32_t number = int32_t(types.size()) + 1;
    types.push_back(std::make_unique<CInnerType>(
        sizedRecord(load.ToFileLength(length), load.ToFileLength(width), load.ToFileLength(height), colour),
        load.innerTypeSettings(), number));
    loadrecords::PlacedItem item;
    item.setInteger(item.kNumber, int16_t(blocks.size() + 1));
    item.setInteger(item.kProduct, int16_t(number));
    item.setInteger(item.kGroup, 1);
    item.setInteger(item.kOrientation, int16_t(orientation));
    item.setLong(item.kX, load.ToFileRounded(x));
    item.setLong(item.kY, load.ToFileRounded(y));
    item.setLong(item.kZ, load.ToFileRounded(z));
    blocks.push_back(std::make_unique<CItemBlock>(item));
}

std::string ProfileFolder(std::string_view value)
{
    std::string folder(value);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.empty())
        return folder;
    // Without a leading slash the folder is relative to the program folder: data\pallets becomes
    // that folder followed by data/pallets/. Nothing is put between the two, so programFolder must
    // end in a slash itself.
    if (folder.front() != '/')
        folder = platform::paths::programFolder() + folder;
    return platform::paths::withTrailingSlash(folder);
}

std::optional<std::filesystem::path> FindNamedFile(const std::filesystem::path& folder, std::string_view name)
{
    // The name must be a single component, and two dots in a row are refused anywhere, even in
    // a..b. A directory of that name does not count as found.
    if (!platform::paths::isPlainComponent(name) || name.find("..") != std::string_view::npos)
        return std::nullopt;
    std::optional<std::filesystem::path> found = platform::paths::findShipped(folder, name);
    if (!found || !std::filesystem::is_regular_file(*found))
        return std::nullopt;
    return found;
}

} // namespace loadedit
