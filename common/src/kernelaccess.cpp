/*
 * Wraps the kernel's typed property calls so that callers get plain values while the status lands
 * in one shared slot, LastKernelStatus. Later calls overwrite that slot, so it has to be read
 * straight after the call it concerns. The functions at the end find, replace and delete whole
 * outers on top of the same calls.
 */
#include "common/kernelaccess.h"

#include "common/propertyids.h"

#include <algorithm>
#include <vector>

namespace common {
namespace {

constexpr int32_t kStringBuffer = 2048;

int16_t toStatus(int32_t result)
{
    // Clamping keeps the sign of a result too big for 16 bits: 40000 becomes 32767, where a plain
    // cast would turn it negative.
    return static_cast<int16_t>(std::clamp<int32_t>(result, INT16_MIN, INT16_MAX));
}

} // namespace

template <typename T>
static T readNumber(GkStatus (*getter)(GkHandle, uint16_t, T*), GkHandle handle, uint16_t id)
{
    // Starts at zero, so a getter that fails without writing a value yields 0.
    T value{};
    LastKernelStatus() = getter(handle, id, &value);
    return value;
}

int16_t& LastKernelStatus()
{
    static int16_t status = 0;
    return status;
}

InputFileHandles& inputFileHandles()
{
    static InputFileHandles handles;
    return handles;
}

int16_t GetWordProp(GkHandle handle, uint16_t id)
{
    return readNumber<int16_t>(GkGetShort, handle, id);
}
int32_t GetLongProp(GkHandle handle, uint16_t id)
{
    return readNumber<int32_t>(GkGetLong, handle, id);
}
uint32_t GetDWordProp(GkHandle handle, uint16_t id)
{
    return readNumber<uint32_t>(GkGetDWord, handle, id);
}
double GetDoubleProp(GkHandle handle, uint16_t id)
{
    return readNumber<double>(GkGetDouble, handle, id);
}

std::string GetStringProp(GkHandle handle, uint16_t id)
{
    std::vector<char> buffer(kStringBuffer, '\0');
    const int32_t length = GkGetString(handle, id, buffer.data(), kStringBuffer);
    LastKernelStatus() = toStatus(length);
    // Zero or a negative result gives an empty string; the status set above tells the two apart.
    if (length < 1)
        return {};
    // At most 2047 characters are taken, even if the kernel reports a longer string.
    return std::string(buffer.data(), std::min(length, kStringBuffer - 1));
}

double GetDoubleValue(GkHandle handle, uint16_t id)
{
    return GetDoubleProp(handle, id);
}
int16_t GetWordValue(GkHandle handle, uint16_t id)
{
    return GetWordProp(handle, id);
}

void SetWordProp(GkHandle handle, uint16_t id, int16_t value)
{
    LastKernelStatus() = GkSetShort(handle, id, value);
}

void SetLongProp(GkHandle handle, uint16_t id, int32_t value)
{
    LastKernelStatus() = GkSetLong(handle, id, value);
}

void SetStringProp(GkHandle handle, uint16_t id, const std::string& value)
{
    LastKernelStatus() = GkSetString(handle, id, value.c_str());
}

void SetDoubleProp(GkHandle handle, uint16_t id, double value)
{
    LastKernelStatus() = GkSetDouble(handle, id, value);
}

void RemoveProp(GkHandle handle, uint16_t id)
{
    LastKernelStatus() = GkRemoveProp(handle, id);
}

GkHandle FindOuterByKey(const std::string& key)
{
    const GkHandle outer = GkLoadFindOuterByString(currentLoad(), key.c_str(), PropKey);
    // Negative results are folded into 0, so callers need to test for one value only.
    return outer > 0 ? outer : 0;
}

void StoreImageScale(int16_t scale)
{
    const GkHandle load = currentLoad();
    // An earlier outer of this name is deleted first, so repeated calls do not pile up scale
    // outers.
    if (GkHandle old = GkLoadFindOuterByName(load, "nq3DiScale"); old > 0)
        LastKernelStatus() = GkLoadDeleteOuter(old);
    const GkHandle outer = GkLoadNewBoxOuter(load);
    SetStringProp(outer, PropName, "nq3DiScale");
    SetWordProp(outer, PropImageScale, scale);
}

void DeleteOuterWithParts(GkHandle outer)
{
    std::vector<GkHandle> parts;
    const int16_t count = GkOuterGetNumInners(outer);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle item = GkInnerGetOuter(GkOuterGetInnerBySequence(outer, s));
        // Several inners may share one outer, so each handle is kept once and deleted once.
        // Deleting waits until the walk by sequence number is over.
        if (item > 0 && std::find(parts.begin(), parts.end(), item) == parts.end())
            parts.push_back(item);
    }
    for (GkHandle part : parts)
        LastKernelStatus() = GkLoadDeleteOuter(part);
    LastKernelStatus() = GkLoadDeleteOuter(outer);
}

} // namespace common
