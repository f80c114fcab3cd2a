#pragma once
// A product of the edited load (the editor's messages call it an InnerType): the
// 248-byte product record as read, kept whole so the load writes it back, and what
// drawing, hit-testing, mirroring and weighing derive from it.

#include "loadedit/units.h"

#include <loadrecords/records.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace loadedit {

class CLoadModel;

// A picture the drawing code caches per orientation; the inner type owns it.
class CachedPicture {
public:
    virtual ~CachedPicture() = default;
};

// What construction needs of the load: its label length and its length conversion.
struct InnerTypeSettings {
    int labelLength = 4; // the load clamps it to 1..8; a longer one is cut to 8 here
    LengthConversion toInternal;
};

// Offsets of the product record that the editor reads (beside kColour and kStyleCode).
struct EditorProductFields {
    static constexpr std::size_t kItemCount = 0, kCode = 2, kNumberText = 14, kColour = 16, kStyleCode = 20,
                                 kChildFile = 40, kLabel = 77, kLength = 137, kWidth = 141, kHeight = 145,
                                 kWeight = 149, kLengthInch = 153, kWidthInch = 157, kHeightInch = 161,
                                 kQuantity = 171, kControlFace = 177;
};

class CInnerType {
public:
    static constexpr int kOrientations = 24;
    static constexpr int kWorkingValues = 31;
    static constexpr int kMaxLabel = 8;
    using PictureSet = std::array<std::unique_ptr<CachedPicture>, kOrientations>;

    CInnerType(const loadrecords::EditorProductRecord& record, const InnerTypeSettings& settings,
               int32_t productNumber);
    // Every field but the copied counts (0) and the pictures (none).
    CInnerType(const CInnerType& other);
    CInnerType& operator=(const CInnerType&) = delete;

    void FreePlanImages();
    void FreeMainImages();

    loadrecords::EditorProductRecord record;
    loadrecords::ProductRuleRecord rules; // zero until the load reads its rule records
    std::array<int32_t, kWorkingValues> workingValues{};
    int32_t productNumber = 0;
    std::string name; // the code at 2, trimmed, lower case
    std::string label;
    int32_t colour = 0; // RGB, or a palette number 1 to 20
    int32_t secondColour = 0; // style code characters 9-11
    int32_t length = 0, width = 0, height = 0; // internal units
    std::array<int32_t, 3> copiedCounts{}; // the counts of the block a copy was made from
    int32_t controlFace = 0;
    int32_t style = 0; // characters 0-2: 0 box ... 200 cylinder, 300-303 layered, 390/400/401 pallet loads
    int32_t count1 = 0, count2 = 0, count3 = 0; // characters 3-4, 5-6, 7-8 below style 300
    int32_t wallPercent = 0; // characters 12-14 below style 300
    int32_t baseCode = 0; // character 15
    int32_t layersPerLoad = 0; // characters 6-8 from style 300 on
    double weight = 0; // kg, one item
    std::array<PictureSet, 2> planImages;
    std::array<PictureSet, 2> mainImages;
    int32_t pictureState = 0;
    CLoadModel* childLoad = nullptr; // owned by the load's product list

private:
    void deriveLabel(int labelLength);
    void deriveStyle();
};

} // namespace loadedit
