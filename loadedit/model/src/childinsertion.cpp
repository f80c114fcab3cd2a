/*
 * Adds a load file to a load as a new product. The file is read into a child load, measured and
 * checked against the space; only then is a product record filled and a type made from it. The
 * load owns both, the child in childLoads and the type in products, while the type's childLoad is
 * a borrowed pointer. The two failure returns come before these lists are touched.
 */
#include "loadedit/childinsertion.h"

#include "loadedit/blocklists.h"
#include "loadedit/childfiles.h"
#include "loadedit/loadmodel.h"
#include "loadreader.h"

#include <loadrecords/records.h>
#include <platform/text.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace loadedit {
namespace {

using Fields = EditorProductFields;
constexpr double kInchPerMm = 0.0393701;
constexpr std::size_t kSummaryLoadWeight = 84, kVehicleTare = 135;
// Offsets of the 248-byte product record that only this insertion writes.
constexpr std::size_t kLoadCode = 169, kRecordKind = 173, kOrientCode = 175, kPriority = 179, kSequence = 181,
                      kStackRestriction = 183;

// The pallet-load style code: the item count in characters 12 to 14 (from 0);
// a container file (extension C...) is a vehicle load of one layer.
std::string styleCode(int64_t items, char kind)
{
    std::string code = "40000100400600110010";
    char count[8];
    // The clamp keeps the count at three digits and so the code at 20 characters; 48 items are
    // written as 048.
    std::snprintf(count, sizeof count, "%03d", int(std::clamp<int64_t>(items, 0, 999)));
    code.replace(12, 3, count);
    if (kind == 'C') {
        code[2] = '1';
        code[8] = '1';
        code[14] = '0';
    }
    return code;
}

// 4 for an S file, 5 for an M file, 6 for the others.
int16_t recordKind(char kind)
{
    return kind == 'S' ? 4 : kind == 'M' ? 5 : 6;
}

struct ChildSize {
    int32_t length = 0, width = 0, height = 0; // internal units of the top-level load
};

ChildSize sizeOf(const CLoadModel& child)
{
    // A throwaway type receives the size, so measuring needs no product in the load. The height is
    // taken from the child's space instead.
    CInnerType probe(loadrecords::EditorProductRecord{}, child.innerTypeSettings(), 0);
    SizeFromChild(probe, child);
    return {probe.length, probe.width, child.space.height};
}

bool fitsSpace(const ChildSize& s, const SpaceValues& space)
{
    // The child may be turned flat but not tipped: 1200 by 800 fits a space of 1000 by 1300
    // across, since 800 <= 1000 and 1200 <= 1300.
    const bool along = s.length <= space.length && s.width <= space.width;
    const bool across = s.width <= space.length && s.length <= space.width;
    return (along || across) && s.height <= space.height;
}

loadrecords::EditorProductRecord productRecord(const CLoadModel& child, const ChildSize& size, std::string name,
                                               char kind, int number)
{
    loadrecords::EditorProductRecord r;
    name = platform::text::toLowerAscii(name);
    r.setText(Fields::kCode, 12, name);
    r.setText(Fields::kChildFile, 12, name);
    char label[8];
    // The remainder keeps the label at four characters; number 1005 gives L005.
    std::snprintf(label, sizeof label, "L%03d", number % 1000);
    r.setText(Fields::kLabel, 4, label);
    r.setText(Fields::kStyleCode, 20, styleCode(CountLoadItems(child), kind));
    const double mm[3] = {child.ToFileLength(size.length), child.ToFileLength(size.width),
                          child.ToFileLength(size.height)};
    // Length, width and height lie in consecutive 4-byte singles, once in millimetres and once in
    // inches, so the order in mm must match.
    for (std::size_t i = 0; i < 3; ++i) {
        r.setSingle(Fields::kLength + 4 * i, float(mm[i]));
        r.setSingle(Fields::kLengthInch + 4 * i, float(mm[i] * kInchPerMm));
    }
    r.setSingle(Fields::kWeight, child.summary.single(kSummaryLoadWeight) + child.vehicle.single(kVehicleTare));
    r.setInteger(Fields::kQuantity, 0);
    r.setInteger(kLoadCode, 0);
    r.setInteger(kRecordKind, recordKind(kind));
    r.setInteger(kOrientCode, 3);
    r.setInteger(Fields::kControlFace, 0);
    r.setInteger(kPriority, 1);
    r.setInteger(kSequence, 1);
    r.setInteger(kStackRestriction, 9999);
    return r;
}

} // namespace

ChildInsertion InsertChildLoad(CLoadModel& load, const std::filesystem::path& file)
{
    std::unique_ptr<CLoadModel> child = MakeChildLoad(load);
    ChildChain chain;
    if (ReadChildLoadFile(*child, file, chain) == 0)
        return ChildInsertion::Unreadable;
    child->unread = 0;
    const ChildSize size = sizeOf(*child);
    if (!fitsSpace(size, load.space))
        return ChildInsertion::DoesNotFit;

    const std::string extension = file.extension().string();
    // extension() includes the dot, so the kind is its second character: pal.s01 gives S. A name
    // without an extension gives a blank, which recordKind turns into 6.
    const char kind = extension.size() > 1 ? char(platform::text::toUpperAscii(extension.substr(1, 1))[0]) : ' ';
    const int number = int(load.products.size()) + 1;
    auto type = std::make_unique<CInnerType>(productRecord(*child, size, file.filename().string(), kind, number),
                                             load.innerTypeSettings(), number);
    SizeFromChild(*type, *child);
    // The raw pointer must be taken before the move below empties child.
    type->childLoad = child.get();
    load.childLoads.push_back(std::move(child));
    if (!load.currentProduct)
        load.currentProduct = type.get();
    if (!load.firstInnerType)
        load.firstInnerType = type.get();
    load.products.push_back(std::move(type));
    // Set after push_back, so that the stored count includes the new product.
    load.input.setInteger(loadrecords::InputDataRecord::kProductCount, int16_t(load.products.size()));
    return ChildInsertion::Inserted;
}

} // namespace loadedit
