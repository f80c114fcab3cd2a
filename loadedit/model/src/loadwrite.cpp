/*
 * Turns a load into the bytes of a load file and saves them. WriteLoadFile recalculates the load,
 * refuses one with too many items or products, brings the records kept in the model up to date and
 * then puts them out in a fixed order. It changes the load as well as reading it, because counts,
 * flags and the version are stored in those records first. SaveLoadFile writes to disk only when
 * no error came back. CheckQuantities can also be called by itself to collect warning lines.
 */
#include "loadedit/loadfile.h"

#include "loadedit/blocklists.h"
#include "loadedit/recalculate.h"
#include "loadedit/saturate.h"

#include <platform/dict.h>
#include <platform/files.h>
#include <platform/records.h>

#include <algorithm>

namespace loadedit {
namespace {

constexpr std::size_t kLoadNumber = 2, kKindChar = 17, kAllQuantities = 62;
// 31 bytes from offset 7 hold one bit per layer, enough for 248 layers.
constexpr std::size_t kPadBits = 7, kPadBytes = 31;
// "The load holds more items or products than a load file can count; it was not saved."
constexpr int kTooManyPhrase = 2799;

template <class Record>
void put(platform::RecordWriter& out, const Record& record)
{
    out.putBytes(record.bytes());
}

// Rounds down to a multiple of scale, also below zero: with scale 10, 27 becomes 20 and -27
// becomes -30, where plain division would give -20. The scale must be positive.
int32_t snapDown(int64_t v, int64_t scale)
{
    const int64_t q = v >= 0 ? v / scale : -((-v + scale - 1) / scale);
    return Saturate(q * scale);
}

// Every block of layers 1 and up as single items, each layer raised by the
// heights of the layers below it.
void putItems(platform::RecordWriter& out, const CLoadModel& load)
{
    const int64_t scale = load.lengthScaleInt;
    // Runs on across all layers, so the first item gets 1 and numbers do not repeat. WriteLoadFile
    // checks the item count before this 16 bit counter is used.
    int16_t number = 0;
    int64_t zBase = 0;
    for (std::size_t l = 1; l < load.layers.size(); ++l) {
        int64_t layerHeight = 0;
        for (const std::unique_ptr<CItemBlock>& b : load.layers[l]->blocks) {
            // Item size from the block's extent; max(1, ...) keeps a count of 0 from dividing by
            // zero.
            const int64_t px = (int64_t(b->xMax) - b->xMin) / std::max(1, b->countX);
            const int64_t py = (int64_t(b->yMax) - b->yMin) / std::max(1, b->countY);
            const int64_t pz = (int64_t(b->zMax) - b->zMin) / std::max(1, b->countZ);
            for (int32_t i = 0; i < b->countX; ++i) {
                for (int32_t j = 0; j < b->countY; ++j) {
                    for (int32_t k = 0; k < b->countZ; ++k) {
                        int64_t x = b->x + i * px, y = b->y + j * py, z = b->z + k * pz;
                        // Taken before zBase is added, so it measures from the layer's own floor.
                        // If the tallest item of layer 1 ends at 500, items at z 0 in layer 2 are
                        // written at 500.
                        layerHeight = std::max(layerHeight, z + pz);
                        z += zBase;
                        // A negative overhang shifts the items: -50 turns x 200 into 150. A
                        // positive one leaves them in place.
                        if (load.space.overhangLength < 0)
                            x += load.space.overhangLength;
                        if (load.space.overhangWidth < 0)
                            y += load.space.overhangWidth;
                        loadrecords::PlacedItem item;
                        item.setInteger(item.kNumber, ++number);
                        item.setInteger(item.kProduct, int16_t(b->innerType ? b->innerType->productNumber : 0));
                        item.setInteger(item.kGroup, int16_t(b->group));
                        item.setInteger(item.kOrientation, int16_t(b->orientation));
                        item.setLong(item.kX, snapDown(x, scale));
                        item.setLong(item.kY, snapDown(y, scale));
                        item.setLong(item.kZ, snapDown(z, scale));
                        put(out, item);
                    }
                }
            }
        }
        // An empty layer adds 0, so the next one starts at the same height.
        zBase += layerHeight;
    }
}

void setPadBits(CLoadModel& load)
{
    auto& bytes = load.editorState.bytes();
    // Clears old bits first, or a pad that has since been removed would stay set in the record.
    std::fill(bytes.begin() + kPadBits, bytes.end(), uint8_t(0));
    for (std::size_t k = 1; k < load.layers.size(); ++k) {
        // Layer 1 is bit 0 of byte 7, layer 10 is bit 9 and so bit 1 of byte 8. Layers beyond the
        // bit field are left out.
        const std::size_t bit = k - 1;
        if (load.layers[k]->LayerPad && bit < 8 * kPadBytes)
            bytes[kPadBits + bit / 8] |= uint8_t(1u << (bit % 8));
    }
    load.editorState.setInteger(0, int16_t(load.topCapShown));
    load.editorState.setInteger(2, int16_t(load.cornerPostsShown));
    load.editorState.setInteger(4, 0);
}

// A count out of range is stored as 0, not as the nearest limit: 5 axles become 0.
void clampCounts(CLoadModel& load)
{
    load.axles.setInteger(0, int16_t(load.axleCount >= 1 && load.axleCount <= 4 ? load.axleCount : 0));
    load.sections.setInteger(0, int16_t(load.sectionCount >= 1 && load.sectionCount <= 3 ? load.sectionCount : 0));
}

} // namespace

// Returns true if a product is loaded more often than its quantity allows; exactly the quantity is
// still fine. lines may be null when the answer alone is wanted.
bool CheckQuantities(const CLoadModel& load, std::vector<std::string>* lines)
{
    bool over = false;
    for (const std::unique_ptr<CInnerType>& type : load.products) {
        if (CountLoadItemsOfType(load, type.get()) <= type->record.integer(EditorProductFields::kQuantity))
            continue;
        over = true;
        if (lines)
            lines->push_back("W" + platform::dict::phraseText(2039) + " \"" + type->name + "\" " +
                             platform::dict::phraseText(2041));
    }
    return over;
}

WriteResult WriteLoadFile(CLoadModel& load)
{
    WriteResult result;
    // Comes before the counting, so the counts and the records written below belong to the
    // recalculated load.
    Recalculate(load, 1, 1);
    const int64_t items = CountLoadItems(load);
    // Tested while the counts are still 64 bits wide, ahead of the int16_t casts below.
    if (items > kMaxFileCount || int64_t(load.products.size()) > kMaxFileCount) {
        result.error = std::to_string(items) + " items and " + std::to_string(load.products.size()) +
                       " products do not fit a load file (at most " + std::to_string(kMaxFileCount) + " each)";
        result.phrase = kTooManyPhrase;
        return result;
    }
    for (const std::unique_ptr<CInnerType>& type : load.products)
        type->record.setInteger(EditorProductFields::kItemCount, int16_t(CountLoadItemsOfType(load, type.get())));
    load.summary.setInteger(loadrecords::LoadSummary::kItemCount, int16_t(items));
    CheckQuantities(load);
    load.summary.setInteger(kAllQuantities, 1);
    // A child load keeps the kind and number already in its summary. For other loads, kind 3 is
    // stored as the character '3', and a kind outside 1 to 4 leaves the byte alone.
    if (!load.childFlag) {
        if (load.loadKind >= 1 && load.loadKind <= 4)
            load.summary.bytes()[kKindChar] = uint8_t('0' + load.loadKind);
        load.summary.setInteger(kLoadNumber, int16_t(load.loadNumber));
    }
    load.header.setVersion(4);
    setPadBits(load);
    clampCounts(load);

    // The order of these calls is the file layout. The records must be up to date by now, since
    // put copies their bytes as they stand.
    platform::RecordWriter out;
    put(out, load.header);
    put(out, load.summary);
    put(out, load.input);
    put(out, load.vehicle);
    for (const std::unique_ptr<CInnerType>& type : load.products)
        put(out, type->record);
    putItems(out, load);
    put(out, load.editorState);
    put(out, load.axles);
    put(out, load.sections);
    put(out, load.spare);
    for (const std::unique_ptr<CInnerType>& type : load.products)
        put(out, type->rules);
    result.bytes = out.take();
    return result;
}

// error and phrase may be null. phrase is set on success too, and a refused load leaves the file
// at path untouched.
bool SaveLoadFile(CLoadModel& load, const std::filesystem::path& path, std::string* error, int* phrase)
{
    WriteResult written = WriteLoadFile(load);
    if (phrase)
        *phrase = written.phrase;
    if (!written.error.empty()) {
        if (error)
            *error = written.error;
        return false;
    }
    return platform::files::writeAtomic(path, written.bytes, error);
}

} // namespace loadedit
