#pragma once
// The fixture keeps a product's order data on its product outer; the grid
// windows and their reports read them from the input box, so these tests copy
// them there.

#include <common/kernelaccess.h>
#include <common/propertyids.h>

#include <string>

namespace reports_tests {

inline void copyOrderDataToInputBoxes()
{
    for (int p : { 1, 2, 5 }) {
        const GkHandle product = common::FindOuterByKey("nqProduct" + std::to_string(p));
        const GkHandle box = common::FindOuterByKey("nqInputBox" + std::to_string(p));
        GkSetString(box, 400, common::GetStringProp(product, 400).c_str());
        GkSetShort(box, 5120, common::GetWordProp(product, 5120));
        GkSetLong(box, 9088, common::GetLongProp(product, 9088));
        GkSetLong(box, 9062, common::GetLongProp(product, 9062));
        GkSetShort(box, common::PropProductType, common::GetWordProp(product, common::PropProductType));
    }
}

} // namespace reports_tests
