// The load editor's reader over any bytes, as a load of its own and as a child: a
// refused file leaves a freshly made load; an accepted one, written and read
// again, writes the same file (its items in any order, its figures worked out
// afresh) when its products have a size.

#include "fuzzinput.h"

#include "loadedit/childfiles.h"
#include "loadedit/loaddump.h"
#include "loadedit/loadfile.h"
#include "loadedit/blocklists.h"

#include <algorithm>
#include <vector>

namespace {

// The items of a written file as a sorted list of their records without their
// numbers: the drawing order may put like items in another order.
std::vector<std::vector<uint8_t>> itemsOf(const std::vector<uint8_t>& file, std::size_t at, std::size_t count)
{
    std::vector<std::vector<uint8_t>> items;
    for (std::size_t i = 0; i < count; ++i)
        items.emplace_back(file.begin() + std::ptrdiff_t(at + 20 * i + 2), file.begin() + std::ptrdiff_t(at + 20 * i + 20));
    std::sort(items.begin(), items.end());
    return items;
}

// The figures a save works out from the blocks as they stand in memory: the
// summary's efficiency, size, weight and centre of gravity, a vehicle load's axle
// and section weights. The overlap repair may move a block by less than the
// length scale, which the items' snapping to the scale then takes back, so a
// second save may differ there by such a part of a millimetre.
void clearFigures(std::vector<uint8_t>& file, std::size_t end)
{
    const std::pair<std::size_t, std::size_t> summary[] = {{32 + 42, 4}, {32 + 72, 56}};
    const std::pair<std::size_t, std::size_t> trailing[] = {{38 + 18, 16}, {38 + 70, 32}, {38 + 138 + 22, 32}};
    auto clear = [&](std::size_t at, std::size_t n) {
        for (std::size_t i = at; i < at + n && i < file.size(); ++i)
            file[i] = 0;
    };
    for (const auto& [at, n] : summary)
        clear(at, n);
    for (const auto& [at, n] : trailing)
        clear(end + at, n);
}

// The same records but for the figures, and the same items in any order.
bool sameFile(std::vector<uint8_t> a, std::vector<uint8_t> b, std::size_t products, std::size_t items)
{
    const std::size_t at = 1773 + 248 * products, end = at + 20 * items;
    if (a.size() != b.size() || a.size() < end)
        return false;
    clearFigures(a, end);
    clearFigures(b, end);
    return std::equal(a.begin(), a.begin() + std::ptrdiff_t(at), b.begin()) &&
           std::equal(a.begin() + std::ptrdiff_t(end), a.end(), b.begin() + std::ptrdiff_t(end)) &&
           itemsOf(a, at, items) == itemsOf(b, at, items);
}

void readAsItsOwnLoad(std::span<const uint8_t> bytes, const std::string& fresh)
{
    loadedit::CLoadModel load;
    if (loadedit::ReadLoadFile(load, bytes)) {
        FUZZ_CHECK(load.archiveErrorFlag == 1);
        load.archiveErrorFlag = 0;
        FUZZ_CHECK(loadedit::DumpLoad(load) == fresh);
        return;
    }
    loadedit::WriteResult written = loadedit::WriteLoadFile(load);
    if (!written.error.empty())
        return;
    // Items without a height give layers without one, which a layered load
    // cannot find again; the promise holds for products that have a size.
    for (const auto& type : load.products)
        if (type->length <= 0 || type->width <= 0 || type->height <= 0)
            return;
    loadedit::CLoadModel again;
    FUZZ_CHECK(!loadedit::ReadLoadFile(again, written.bytes));
    loadedit::WriteResult rewritten = loadedit::WriteLoadFile(again);
    FUZZ_CHECK(sameFile(written.bytes, rewritten.bytes, load.products.size(),
                        std::size_t(loadedit::CountLoadItems(load))));
}

void readAsAChild(std::span<const uint8_t> bytes)
{
    loadedit::CLoadModel parent;
    parent.lengthScale = 10;
    parent.lengthScaleInt = 10;
    loadedit::CLoadModel child;
    child.childFlag = 1;
    child.ResetToNew();
    child.topLevel = &parent;
    if (loadedit::ReadLoadFile(child, bytes))
        FUZZ_CHECK(child.products.empty() && child.layers.size() == 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::string fresh = loadedit::DumpLoad(loadedit::CLoadModel());
    const std::span<const uint8_t> bytes(data, size);
    readAsItsOwnLoad(bytes, fresh);
    readAsAChild(bytes);
    return 0;
}
