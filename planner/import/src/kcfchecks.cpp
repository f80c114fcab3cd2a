// The value checks of an accepted KCF file. They read the built records, so
// lengths and weights are compared in millimetres and kilograms whatever the
// file's units; every check runs whatever failed before, and nothing is corrected.

#include "palletimport/kcffile.h"

#include "kcfstyle.h"

#include "planner/entryfields.h"

#include "productdb/location.h"

#include "loadrecords/numbers.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/text.h"

#include <algorithm>
#include <filesystem>

namespace palletimport {

using loadrecords::ProductRecord;
using loadrecords::VehicleRecord;

namespace {

namespace fs = std::filesystem;

// Phrase numbers of the message parts; kPhraseValue is the default opening of a message and
// kPhraseRecord stands before the record code.
constexpr int kPhrasePath = 4295, kPhraseValue = 4296, kPhraseRecord = 4297, kPhraseDims = 3401;

std::string phrase(int number)
{
    return planner::TrimNulls(common::GetPhrase(number));
}

bool blank(const std::string& s)
{
    return platform::text::trim(s).empty();
}

// Both ends belong to the range, so {0, 1} admits 0 and 1.
struct Range {
    int32_t low, high;
    bool holds(int32_t v) const { return v >= low && v <= high; }
};
// As an upper end it sets no limit, so a group using it is refused only for a value below its
// lower end.
constexpr int32_t kAny = INT32_MAX;

// Loading options: position (1-based), width, allowed range.
struct Group {
    // Counts characters from 1, so {8, 2} covers the eighth and ninth character.
    std::size_t position, width;
    Range allowed;
};
// The ten groups cover twelve characters without a gap. The text 000030105200 splits into 0, 0, 0,
// 0, 3, 0, 1, 05, 20 and 0, each inside its range. Groups five and seven do not admit 0, so a text
// of zeros alone is refused.
constexpr std::array<Group, 10> kWizardOptionGroups{{{1, 1, {0, 1}},
                                                     {2, 1, {0, 1}},
                                                     {3, 1, {0, 1}},
                                                     {4, 1, {0, 3}},
                                                     {5, 1, {3, 4}},
                                                     {6, 1, {0, 1}},
                                                     {7, 1, {1, 4}},
                                                     {8, 2, {0, 99}},
                                                     {10, 2, {0, 99}},
                                                     {12, 1, {0, 1}}}};
// Style codes beginning "3" or "4" (positions 1-3 apart) and all others.
constexpr std::array<Group, 7> kLayeredStyleGroups{{{4, 3, {0, kAny}},
                                                    {7, 3, {0, kAny}},
                                                    {10, 3, {0, 20}},
                                                    {13, 3, {0, kAny}},
                                                    {16, 1, {0, 3}},
                                                    {17, 3, {0, kAny}},
                                                    {20, 1, {0, 0}}}};
// Covers positions 4 to 20 like the layered table, but splits 4 to 9 into three pairs instead of
// two triples. A new group must keep the positions joined, or a character goes unchecked.
constexpr std::array<Group, 8> kPlainStyleGroups{{{4, 2, {0, 25}},
                                                  {6, 2, {0, 25}},
                                                  {8, 2, {0, 25}},
                                                  {10, 3, {0, 20}},
                                                  {13, 3, {0, 100}},
                                                  {16, 1, {0, 0}},
                                                  {17, 3, {0, kAny}},
                                                  {20, 1, {0, 0}}}};

template <std::size_t N>
bool groupsHold(std::string_view code, const std::array<Group, N>& groups)
{
    // Stops at the first group out of range; the caller learns only that the code is bad, not
    // which group.
    return std::all_of(groups.begin(), groups.end(), [&](const Group& g) {
        return g.allowed.holds(StyleGroupValue(code, g.position, g.width));
    });
}

bool styleCodeHolds(const std::string& code)
{
    // The first three characters name the kind and pick the table for the rest. Kind 302 is tested
    // against the layered groups and 102 against the plain ones, while 304 and 103 fail whatever
    // follows them.
    const int32_t kind = StyleGroupValue(code, 1, 3);
    if (code[0] == '3' || code[0] == '4') {
        const bool kindHolds = (kind >= 300 && kind <= 303) || kind == 400 || kind == 401;
        // The size test stands before code[19], so the twentieth character is read only when it
        // exists. It has to be the character 0 itself, beyond what the last group asks of its
        // value.
        return kindHolds && groupsHold(code, kLayeredStyleGroups) && code.size() >= 20 && code[19] == '0';
    }
    constexpr std::array<int32_t, 7> kKinds{0, 1, 2, 100, 101, 102, 200};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end() && groupsHold(code, kPlainStyleGroups);
}

// The product fits the space in one of the six orders of its sides.
bool fitsSomeOrder(float a, float b, float c, float length, float width, float height)
{
    // A product of 300 x 200 x 1200 fits a space of 1200 x 800 x 400 through the order c, a, b:
    // 1200 <= 1200, 300 <= 800 and 200 <= 400. Sides equal to the space still fit.
    const std::array<std::array<float, 3>, 6> orders{
        {{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}}};
    return std::any_of(orders.begin(), orders.end(),
                       [&](const auto& o) { return o[0] <= length && o[1] <= width && o[2] <= height; });
}

// Collects the outcome of the checks. Messages are added to the caller's text, and the failed
// flag, once set, stays set, so later checks that pass cannot hide an earlier failure.
class Checker {
public:
    // Keeps a reference to the problem text, which must outlive the checker, but its own copy of
    // the name. The name therefore has to be final before the checker is built.
    Checker(std::string& problems, std::string namePart) : m_problems(problems), m_name(std::move(namePart)) {}

    // One message when the check fails.
    void check(bool fails, std::string_view keyword, std::string_view record, int number = kPhraseValue)
    {
        // The argument is the failing condition, not the passing one: check(len <= 0, ...) reports
        // a length of zero or less.
        if (!fails)
            return;
        m_failed = true;
        m_problems += phrase(number) + " " + std::string(keyword) + " -- " + m_name + ":  " + phrase(kPhraseRecord) +
                      " " + std::string(record) + "\r\n";
    }
    // Marks a failure without a message, for a caller that writes its own.
    void fail() { m_failed = true; }
    bool failed() const { return m_failed; }

private:
    std::string& m_problems;
    std::string m_name;
    bool m_failed = false;
};

// Splits LDFILE at its last "\" or "/" into KcfImportState's folder and name
// parts (a missing folder becomes the private folder); true when check 1 passes.
bool splitLoadFile(const std::string& loadFile, productdb::KcfImportState& state)
{
    const std::string text = platform::text::trimRight(loadFile);
    const std::size_t cut = text.find_last_of("\\/");
    // For C:\LOADS\A.C01 the folder is C:\LOADS and the name A.C01. Without any separator the
    // folder is empty and the whole text is the name.
    std::string folder = cut == std::string::npos ? std::string() : text.substr(0, cut);
    state.LoadFileNamePart = platform::text::trim(cut == std::string::npos ? text : text.substr(cut + 1));
    // The slashes are turned only in this copy, which is used to ask the file system; the stored
    // folder keeps the spelling of the file.
    std::string onDisk = folder;
    std::replace(onDisk.begin(), onDisk.end(), '\\', '/');
    std::error_code ec;
    // A missing folder does not fail the check by itself, since the private folder takes its place
    // and is the one tested below.
    if (folder.empty() || !fs::exists(onDisk, ec)) {
        folder = common::pathTable().PrivateFolder;
        onDisk = folder;
    }
    state.LoadFileFolderPart = folder;
    const std::string upper = platform::text::toUpperAscii(state.LoadFileNamePart);
    // The kind is compared as it stands with an upper-cased name, so it has to be a capital
    // letter. An empty kind counts as C.
    const char kind = state.InputKind.empty() ? 'C' : state.InputKind[0];
    // Wants a three-character extension that begins with the kind letter: with kind C, A.C01
    // passes, while A.X01 and A.C1 do not. The size test keeps the indexes inside short names.
    const bool extensionHolds = upper.size() >= 4 && upper[upper.size() - 4] == '.' && upper[upper.size() - 3] == kind;
    const bool wild = text.find_first_of("*?") != std::string::npos;
    // The folder must be a directory, as a plain file of that name would have passed the exists
    // test above. Wildcards are refused anywhere in the text, folder included.
    return extensionHolds && fs::is_directory(onDisk, ec) && !wild;
}

void checkInput(Checker& c, const loadrecords::LoadRecords& r)
{
    const std::string units = r.input.text(loadrecords::InputDataRecord::kUnitsLetter, 1);
    // Only the capital letters E and M pass.
    c.check(units != "E" && units != "M", "PDUNITS", "10002");
    c.check(blank(r.input.text(6, 25)), "PDSDESC", "10002");
    c.check(blank(r.header.text(loadrecords::LoadRecordHeader::kName, 8)), "LDFILE", "10003");
    const std::string options = r.input.wizardOptions();
    c.check(blank(options), "LDPAR", "10003");
    // Runs even when the blank test above has failed, so one options text may produce two LDPAR
    // messages.
    c.check(!std::all_of(kWizardOptionGroups.begin(), kWizardOptionGroups.end(),
                         [&](const Group& g) {
        return g.allowed.holds(StyleGroupValue(options, g.position, g.width));
    }),
            "LDPAR", "10003");
}

void checkVehicle(Checker& c, const loadrecords::LoadRecords& r)
{
    const VehicleRecord& v = r.vehicle;
    // Positions in the vehicle record do not follow the order of the keywords. Values 14, 15 and 9
    // are the three dimensions that checkProduct later uses as the space for a product.
    const float len = v.value(0), wid = v.value(1), hgt = v.value(2), tare = v.value(3), dim3 = v.value(9),
                maxLaden = v.value(10), cgrad = v.value(11), thirteenth = v.value(12), dim1 = v.value(14),
                dim2 = v.value(15), mid1 = v.value(17), mid2 = v.value(18), mid3 = v.value(19);
    constexpr std::string_view kRecord = "20001";
    // The source kind must be exactly 3.
    c.check(v.integer(VehicleRecord::kSourceKind) != 3, "LBTYPE", kRecord);
    c.check(len <= 0, "LBLEN", kRecord);
    c.check(wid <= 0, "LBWID", kRecord);
    c.check(hgt <= 0, "LBHGT", kRecord);
    c.check(tare < 0, "LBWGT", kRecord);
    c.check(tare > maxLaden, "LBMAXLW", kRecord);
    // The first two inner dimensions may equal the outer ones but not exceed them; the third only
    // has to be above zero.
    c.check(dim1 > len, "LBDIM1", kRecord);
    c.check(dim2 > wid, "LBDIM2", kRecord);
    c.check(dim3 <= 0, "LBDIM3", kRecord);
    c.check(mid1 < 0, "LBMID1", kRecord);
    c.check(mid2 < 0, "LBMID2", kRecord);
    c.check(mid3 < 0, "LBMID3", kRecord);
    c.check(cgrad > dim2, "LBCGRAD", kRecord);
    c.check(thirteenth > dim3, "LBMAXLW", kRecord);
    // Turned round compared with the other text checks: this field must be blank, and a file name
    // in it is the failure. It is reported under a record code of its own.
    c.check(!blank(v.text(VehicleRecord::kFileName, 12)), "LBFILE", "20002");
}

void checkAxlesAndSections(Checker& c, const loadrecords::LoadRecords& r, const KcfValues& values)
{
    const float len = r.vehicle.value(0), tare = r.vehicle.value(3), maxLaden = r.vehicle.value(10);
    const auto& a = r.axles;
    const float pos1 = a.value(1), pos2 = a.value(2), max1 = a.value(9), max2 = a.value(10), pre1 = a.value(13),
                pre2 = a.value(14), s12 = r.sections.value(1), s23 = r.sections.value(2);
    constexpr std::string_view kRecord = "20003";
    c.check(pos1 < 0 || pos1 > len, "AXLEPOS1", kRecord);
    c.check(pos2 < 0 || pos2 > len, "AXLEPOS2", kRecord);
    // Equal positions pass. Since this shares its keyword with the range check above, a bad second
    // position can be reported twice.
    c.check(pos1 > pos2, "AXLEPOS2", kRecord);
    c.check(max1 < 0, "AXLEMAXWGT1", kRecord);
    c.check(max2 < 0, "AXLEMAXWGT2", kRecord);
    // The two axles together must carry the laden weight, with one kilogram of slack: 20000
    // against 9999.5 + 9999.7 passes, as the sum plus 1 is 20000.2.
    c.check(maxLaden > max1 + max2 + 1, "AXLEMAXWGT1+2", kRecord);
    c.check(pre1 < 0, "AXLEPREWGT1", kRecord);
    c.check(pre2 < 0, "AXLEPREWGT2", kRecord);
    // The same slack the other way: with a tare of 7000, preloads adding up to 7000.8 pass and
    // 7001.2 fails.
    c.check(pre1 + pre2 > tare + 1, "AXLEPREWGT1+2", kRecord);
    // The record holds 0 for a colour outside 0 to 20; the check sees the number read.
    constexpr std::array<std::string_view, 3> kColours{"SECTION1COLOR", "SECTION2COLOR", "SECTION3COLOR"};
    // The three colours sit at indexes 6 to 8 of the values as read, and are rounded before the
    // comparison.
    for (std::size_t i = 0; i < 3; ++i)
        c.check(loadrecords::RoundHalfEven(values.axles[6 + i]) > 20, kColours[i], kRecord);
    c.check(s12 < 0 || s12 > len, "SECTION12X", kRecord);
    c.check(s23 < 0 || s23 > len, "SECTION23X", kRecord);
    // Together with the ranges above this keeps 0 <= s12 <= s23 <= len; a middle section of zero
    // length is allowed.
    c.check(s12 > s23, "SECTION23X", kRecord);
    const int16_t count = r.input.productCount();
    // Tests the count the input record states, while CheckKcfData walks the products that were
    // built.
    c.check(count < 1 || count > kKcfMaxProducts, "PDNUMA", "30000");
}

void checkProduct(Checker& c, const ProductRecord& p, const VehicleRecord& v, int k)
{
    // The product number starts at 1. Each product has two record codes: numeric fields are
    // reported under the first, and name, style and file under the second, which is offset by
    // 1000.
    const std::string first = KcfIndexToCode(k), second = KcfIndexToCode(1000 + k);
    auto integer = [&](std::size_t at) { return p.integer(at); };
    // Length, width, height and weight lie one after another as four-byte values, hence the steps
    // of 4.
    const float length = p.single(ProductRecord::kMetric), width = p.single(ProductRecord::kMetric + 4),
                height = p.single(ProductRecord::kMetric + 8), weight = p.single(ProductRecord::kMetric + 12);
    c.check(!Range{0, 32000}.holds(integer(ProductRecord::kNumber)), "LANUM", first);
    c.check(!Range{0, 20}.holds(integer(16)), "LACOLOR", first);
    c.check(length <= 0, "LADIM1", first);
    c.check(width <= 0, "LADIM2", first);
    c.check(height <= 0, "LADIM3", first);
    // The only value check with a phrase of its own, because it concerns the three sides together
    // and not a single keyword.
    c.check(!fitsSomeOrder(length, width, height, v.value(14), v.value(15), v.value(9)), "DIMS", first,
            kPhraseDims);
    c.check(weight < 0, "LAWGT", first);
    const int16_t face = integer(ProductRecord::kControlFace);
    // The accepted faces are not a continuous range, so Range does not serve here.
    c.check(face != 0 && face != 1 && face != 2 && face != 6, "LAGR2", first);
    c.check(!Range{0, 10000}.holds(integer(ProductRecord::kQuantity)), "LAMAX", first);
    // From here the lower end differs from field to field: sequence, orientation and priority
    // start at 1, while stack restriction and load code may be 0.
    c.check(!Range{1, 99}.holds(integer(ProductRecord::kSequence)), "LAGR4", first);
    c.check(!Range{1, 9}.holds(integer(ProductRecord::kOrientCode)), "LAGR1", first);
    c.check(!Range{1, 9999}.holds(integer(ProductRecord::kPriorityCode)), "LAGR3", first);
    c.check(!Range{0, 9999}.holds(integer(ProductRecord::kStackRestriction)), "LAGR5", first);
    c.check(!Range{0, 9999}.holds(integer(ProductRecord::kLoadCode)), "LAMIN", first);

    const std::string style = p.styleCode();
    c.check(blank(p.text(ProductRecord::kName, 12)), "LANAME", second);
    c.check(blank(style), "LATYPE", second);
    c.check(!styleCodeHolds(style), "LATYPE", second);
    // Only styles beginning with 4 need a load file; those beginning with 3 pass without one.
    // Index 0 of an empty style reads the string's terminator, so the test holds for it too.
    c.check(style[0] == '4' && blank(p.text(ProductRecord::kLoadFile, 12)), "LAFILE", second);
    // The label check compares an 8-character slice with an empty text: it never fails.
}

} // namespace

// Expects the records to be built and the reading to be filled. New messages are added after those
// already in the reading's problem text, which is not cleared here.
bool CheckKcfData()
{
    auto& state = productdb::kcfImportState();
    KcfReading& reading = kcfReading();
    const loadrecords::LoadRecords& r = kcfRecords();
    // Has to come before the checker is built, since it fills the name part that every checker
    // message quotes.
    const bool pathHolds = splitLoadFile(reading.values.loadFile, state);
    Checker c(reading.problems, state.LoadFileNamePart);
    if (!pathHolds) {
        c.fail();
        reading.problems += phrase(kPhrasePath) + " \"" + state.FileName + "\":  " + phrase(kPhraseRecord) + "10003\r\n";
    }
    checkInput(c, r);
    checkVehicle(c, r);
    checkAxlesAndSections(c, r, reading.values);
    for (std::size_t k = 0; k < r.products.size(); ++k)
        checkProduct(c, r.products[k], r.vehicle, static_cast<int>(k + 1));
    return !c.failed();
}

} // namespace palletimport
