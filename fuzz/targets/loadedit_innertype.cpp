// A load editor product from any 248 bytes, any label length from 0 to 12 and any
// length scale: no crash, and the label never longer than 8 characters.

#include "fuzzinput.h"

#include "loadedit/innertype.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    loadedit::InnerTypeSettings settings;
    settings.labelLength = input.takeInt(0, 12);
    settings.toInternal.scale = input.takeDouble();
    settings.toInternal.parentScale = input.takeInt(0, 3) == 0 ? input.takeDouble() : 0;
    const std::string bytes = input.takeRest();
    loadrecords::EditorProductRecord record;
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.kSize), record.bytes().begin());

    loadedit::CInnerType type(record, settings, 1);
    loadedit::CInnerType copy(type);

    FUZZ_CHECK(type.label.size() <= 8);
    FUZZ_CHECK(type.name.size() <= 12);
    FUZZ_CHECK(copy.label == type.label && copy.record == type.record);
    return 0;
}
