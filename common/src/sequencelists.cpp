/*
 * Sets the order of the inners in a container and counts items per product, working through kernel
 * handles. ApplyLoadingSequence takes the order from a text list separated by '@', and
 * RestoreInnerSequence puts back the plain index order. The result of the latest set call is left
 * in the shared LastKernelStatus. The counting function walks the inners by sequence number, so it
 * sees whatever numbering is in force.
 */
#include "common/sequencelists.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/val.h"

#include "loadrecords/numbers.h"

#include <string>

namespace common {
namespace {

constexpr std::size_t kCharactersPerValue = 7;
constexpr std::size_t kProductNumberAt = 9; // the key's tenth character on

// Sets inner i's sequence number from value i of the list. A list with fewer values
// than inners leaves the inners past its end as they are.
void applyList(GkHandle container, uint16_t listId)
{
    const int16_t count = GkOuterGetNumInners(container);
    if (count <= 0)
        return;
    // Room for seven characters per inner and one more: three inners give 22.
    std::vector<char> buffer(kCharactersPerValue * static_cast<std::size_t>(count) + 1, ' ');
    const int32_t length = GkGetString(container, listId, buffer.data(), static_cast<int32_t>(buffer.size()));
    // The status has 16 bits, so a longer length is capped instead of wrapping to a negative
    // number.
    LastKernelStatus() = static_cast<int16_t>(length > INT16_MAX ? INT16_MAX : length);
    if (length < 1)
        return;
    // The reported length is limited to the buffer, so a larger one cannot cause a read past its
    // end.
    const std::string list(buffer.data(), std::min<std::size_t>(static_cast<std::size_t>(length), buffer.size() - 1));
    const std::vector<std::string> values = SplitAtList(list);
    for (int16_t i = 0; i < count && static_cast<std::size_t>(i) < values.size(); ++i) {
        const int32_t value = loadrecords::ClampedWholeNumber<int32_t>(Val(values[static_cast<std::size_t>(i)]));
        LastKernelStatus() = GkInnerSetSequenceNo(GkOuterGetInner(container, i), value);
    }
}

} // namespace

// A piece counts only when an '@' follows it. With a leading '@', that sign is dropped and a
// closing one added if needed: "@3@1@2" becomes "3@1@2@" and gives 3, 1, 2. Two signs in a row
// give an empty value, which keeps later values at their index. Empty text and a lone "@" give no
// values.
std::vector<std::string> SplitAtList(const std::string& list)
{
    std::string text = list;
    if (!text.empty() && text.front() == '@') {
        text.erase(0, 1);
        if (!text.empty() && text.back() != '@')
            text += '@';
    }
    std::vector<std::string> values;
    std::size_t start = 0;
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', start)) {
        values.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return values;
}

void ApplyLoadingSequence(GkHandle container)
{
    applyList(container, PropItemList);
}
void RestoreInnerSequence(GkHandle container)
{
    const int16_t count = GkOuterGetNumInners(container);
    for (int16_t i = 0; i < count; ++i)
        LastKernelStatus() = GkInnerSetSequenceNo(GkOuterGetInner(container, i), i);
}

// Types 201 to 204 multiply layers by products per layer, so 5 layers of 8 give 40. Types 400 and
// 401 take the item count of the product's build object, or 0 if there is none. Other types give
// 0.
int32_t GetItemsPerPallet(GkHandle inputOuter, int16_t productNumber)
{
    const int16_t type = GetWordProp(inputOuter, PropProductType);
    if (type >= 201 && type <= 204) {
        const int16_t layers = GetWordProp(inputOuter, PropLayersPerLoad);
        const int16_t perLayer = GetWordProp(inputOuter, PropProductsPerLayer);
        return static_cast<int16_t>(layers * perLayer);
    }
    if (type != 400 && type != 401)
        return 0;
    const GkHandle build = FindOuterByKey("nqBuild" + std::to_string(productNumber));
    return build == 0 ? 0 : static_cast<int16_t>(GetDWordProp(build, PropItemCount));
}

// Adds to counts without clearing it, so several vehicles can be summed. The caller sets its size:
// product numbers at or beyond it are skipped. An unknown vehicle adds nothing.
void CountProductItems(std::vector<int16_t>& counts, int16_t vehicle)
{
    const GkHandle container = FindOuterByKey("nqCargoVane" + std::to_string(vehicle));
    const int16_t count = container == 0 ? 0 : GkOuterGetNumInners(container);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle item = GkInnerGetOuter(GkOuterGetInnerBySequence(container, s));
        if (item <= 0)
            continue;
        const std::string key = GetStringProp(item, PropKey);
        // A key of nine characters or fewer has no product number after its prefix.
        if (key.size() <= kProductNumberAt)
            continue;
        const double product = Val(key.substr(kProductNumberAt));
        if (product < 0 || product >= static_cast<double>(counts.size()))
            continue;
        ++counts[static_cast<std::size_t>(product)];
    }
}

} // namespace common
