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
        GkSetString(box, common::PropLabel, common::GetStringProp(product, common::PropLabel).c_str());
        GkSetShort(box, common::PropQuantity, common::GetWordProp(product, common::PropQuantity));
        GkSetLong(box, common::PropPieces, common::GetLongProp(product, common::PropPieces));
        GkSetLong(box, common::PropColor, common::GetLongProp(product, common::PropColor));
        GkSetShort(box, common::PropProductType, common::GetWordProp(product, common::PropProductType));
    }
}

} // namespace reports_tests
