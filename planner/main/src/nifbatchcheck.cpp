/*
 * Decides whether a batch file can be calculated as it stands and, if not, words the first fault
 * found. CheckNifFile runs a Checker over the already parsed file: a layout test comes first, then
 * the rules for [General], those for [Truck Restrictions], and the product rules for each counted
 * section. check compares one field with one rule and returns the reason; section and product put
 * the place in front of it. The units flag is read before the tables are walked, because the
 * limits depend on it.
 */
#include "nifbatchcheck.h"

#include "planner/inputrecords.h"
#include "planner/nifnumbers.h"
#include "planner/productmodels.h"

#include "loadrecords/numbers.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace planner {
namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kTruck = "Truck Restrictions";
// The rule tables hold millimetres and kilograms; these factors turn a limit into inches or
// pounds, so 1000000 mm becomes about 39370.08 in.
constexpr double kInchesPerMm = 1 / 25.4, kPoundsPerKg = 2.2046;
constexpr double kInt16Max = std::numeric_limits<int16_t>::max(), kInt16Min = std::numeric_limits<int16_t>::min();

// Picks the scale and unit of a limit. Whole has neither, and its value is rounded before it is
// compared.
enum class Kind { Length, Weight, Whole };

// One numeric field: its range in the file's units (lengths and weights scaled
// to English when the file is) and whether a missing key is a fault.
struct FieldRule {
    int field;
    const char* what;
    Kind kind;
    double lowest, highest;
    // False makes the lower limit exclusive: with lowest 0, a length of 0 is refused.
    bool lowestIncluded;
    bool required;
};

constexpr FieldRule kGeneralRules[] = {
    {5, "descriptions shown", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {7, "units", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {9, "number of products", Kind::Whole, 0, kInt16Max, true, true},
    {26, "calculation at start", Kind::Whole, kInt16Min, kInt16Max, true, false},
};

// The options land as digits in the wizard options: fields 10 and 11 are
// stored as the value less one and plus two.
constexpr FieldRule kTruckRules[] = {
    {2, "maximum load weight", Kind::Weight, 0, kHeaviestBatchWeight, true, false},
    {3, "wizard type", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {4, "loading priority", Kind::Whole, 0, 9, true, false},
    {5, "sequence codes", Kind::Whole, 0, 9, true, false},
    {6, "orientation codes", Kind::Whole, 0, 9, true, false},
    {7, "stack restrictions", Kind::Whole, 0, 9, true, false},
    {8, "internal overhang", Kind::Whole, 0, 99, true, false},
    {9, "restriction kind", Kind::Whole, 0, 9, true, false},
    {10, "build all loads", Kind::Whole, 1, 10, true, false},
    {11, "load direction", Kind::Whole, -2, 7, true, false},
    {17, "maximum load height", Kind::Length, -kLongestBatchLength, kLongestBatchLength, true, false},
};

// Field 3 stands first because readFor uses it to decide whether 9, 20, 21 and 24 are checked at
// all. A product without a weight passes; one without a length, width or height does not.
constexpr FieldRule kProductRules[] = {
    {3, "product type", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {5, "colour", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {6, "length", Kind::Length, 0, kLongestBatchLength, false, true},
    {7, "width", Kind::Length, 0, kLongestBatchLength, false, true},
    {8, "height", Kind::Length, 0, kLongestBatchLength, false, true},
    {9, "tray wall height", Kind::Length, 0, kLongestBatchLength, true, false},
    {10, "weight", Kind::Weight, 0, kHeaviestBatchWeight, true, false},
    {12, "quantity", Kind::Whole, 1, kMostBatchQuantity, true, true},
    {14, "control face", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {15, "loading sequence", Kind::Whole, 1, 99, true, true},
    {16, "orientation", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {17, "priority", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {18, "stack restriction", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {20, "layers per load", Kind::Whole, 0, 999, true, false},
    {21, "products per layer", Kind::Whole, 0, 999, true, false},
    {24, "pieces", Kind::Whole, 0, kInt16Max, true, false},
    {25, "loading rule", Kind::Whole, kInt16Min, kInt16Max, true, false},
    {26, "non-stackable", Kind::Whole, kInt16Min, kInt16Max, true, false},
};

// The whole text a number: an optional sign, digits with at most one '.'
// (or one ',' where there is no '.'), at least one digit, nothing else.
bool isDecimalNumber(const std::string& text)
{
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // A comma counts as the decimal mark only where the text holds no point: "1,5" passes,
    // "1,234.5" fails at the comma.
    const bool comma = text.find('.') == std::string::npos;
    // sign records that the decimal mark has been met, so a second one, as in "1.2.3", is refused;
    // a leading plus or minus is already skipped.
    bool digit = false, sign = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // isdigit is undefined for most negative values, which a plain char can have, hence the
        // cast.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if ((c == '.' || (comma && c == ',')) && !sign) {
            sign = true;
        } else {
            return false;
        }
    }
    // False for "-" or "." alone, which get through the loop without a digit.
    return digit;
}

std::string shown(double value)
{
    // The size test comes before the cast, which would be undefined for values beyond long long.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return NifNumberText(value);
}

// "a length above 0 and at most 1000000 mm", in the file's units.
std::string expectation(const FieldRule& rule, bool english)
{
    const double scale = rule.kind == Kind::Length ? (english ? kInchesPerMm : 1.0)
        : rule.kind == Kind::Weight                ? (english ? kPoundsPerKg : 1.0)
                                                   : 1.0;
    const std::string unit = rule.kind == Kind::Length ? (english ? " in" : " mm")
        : rule.kind == Kind::Weight                    ? (english ? " lb" : " kg")
                                                       : "";
    // The upper limit is rounded down for display only; check compares with the unrounded product.
    // In an English file a length reads "above 0 and at most 39370 in", while the limit applied is
    // about 39370.08.
    const double lowest = rule.lowest * scale, highest = std::floor(rule.highest * scale);
    if (rule.kind == Kind::Whole)
        return "a whole number from " + shown(lowest) + " to " + shown(highest);
    return "a number " + std::string(rule.lowestIncluded ? "from " : "above ") + shown(lowest) +
        (rule.lowestIncluded ? " to " : " and at most ") + shown(highest) + unit;
}

// Holds the file by reference, so the Profile must outlive it. run sets m_english, on which the
// limits in check and expectation rely.
class Checker {
public:
    Checker(const platform::ini::Profile& file, const std::string& name) : m_file(file), m_name(name) {}

    std::optional<std::string> run()
    {
        // Another layout gives the same nullopt as a sound file, so a caller has to test field 1
        // itself, as ReadNifGeneral does.
        if (NifNumber(text(kGeneral, 1)) != 21)
            return std::nullopt;
        // Set before the first call of check, which scales by it; field 7 gets its own check just
        // after, with the rest of [General].
        m_english = NifNumber(text(kGeneral, 7)) != 0;
        if (auto fault = section(kGeneral, "[General]", kGeneralRules))
            return fault;
        if (auto fault = section(kTruck, "[Truck Restrictions]", kTruckRules))
            return fault;
        // Field #9 has passed its rule by now. Sections past kMaxProducts are left unchecked;
        // ReadNifGeneral caps the count at the same constant.
        const int count = std::min<int>(loadrecords::ClampedWholeNumber<int16_t>(NifNumber(text(kGeneral, 9))),
                                        kMaxProducts);
        for (int n = 1; n <= count; ++n) {
            if (auto fault = product(n, count))
                return fault;
        }
        return std::nullopt;
    }

private:
    std::string text(const std::string& section, int field) const
    {
        // Same key form, default and last argument as field() in the reader, so that the check
        // sees the text that is later read.
        return m_file.getString(section, "Field #" + std::to_string(field), "", 256);
    }

    std::string fault(const std::string& where, const std::string& what) const
    {
        return "Batch file " + m_name + ", " + where + ": " + what;
    }

    // The array reference carries the table's length N, so a row added to a table is checked
    // without further change.
    template <std::size_t N>
    std::optional<std::string> section(const std::string& name, const std::string& where,
                                       const FieldRule (&rules)[N]) const
    {
        for (const FieldRule& rule : rules) {
            if (auto why = check(name, rule))
                return fault(where, *why);
        }
        return std::nullopt;
    }

    std::optional<std::string> product(int n, int count) const
    {
        const std::string s = "Product#" + std::to_string(n);
        // Cut to the 12 characters the product record keeps.
        const std::string name = platform::text::trim(text(s, 1)).substr(0, 12);
        const std::string where = "product " + std::to_string(n) + (name.empty() ? "" : " \"" + name + "\"") +
            " (row " + std::to_string(n) + ")";
        // Tested first: otherwise an absent section would be reported as a missing length, the
        // first required field.
        if (m_file.keyNames(s).empty())
            return fault(where, "the section [" + s + "] is missing or empty, but [General] Field #9 gives " +
                                    std::to_string(count) + " products");
        for (const FieldRule& rule : kProductRules) {
            // Text left in a field that the reader passes over for this type does not refuse the
            // file.
            if (!readFor(s, rule.field))
                continue;
            if (auto why = check(s, rule))
                return fault(where, *why);
        }
        return std::nullopt;
    }

    // Whether the reader takes the field for this product's type (field 3 is
    // checked before any field that depends on it).
    bool readFor(const std::string& section, int field) const
    {
        const int code = loadrecords::ClampedWholeNumber<int16_t>(NifNumber(text(section, 3)));
        const int16_t type = FileCodeToProductType(static_cast<int16_t>(code));
        switch (field) {
        case 9: return type == 3 || type == 100;
        case 20:
        case 21: return type >= 5 && type <= 8;
        // Decided by the file's code, not by the converted type, with the same test as in
        // readProductSection; the two have to change together. Code 5 has no pieces.
        case 24: return (code >= 1 && code <= 4) || (code >= 6 && code <= 11);
        default: return true;
        }
    }

    // Returns the reason without the place. Blank text is settled first, then the form of the
    // text, then the range, so the conversion works on a plain decimal.
    std::optional<std::string> check(const std::string& section, const FieldRule& rule) const
    {
        const std::string value = platform::text::trim(text(section, rule.field));
        const std::string field = "Field #" + std::to_string(rule.field) + " (" + rule.what + ")";
        const std::string expected = expectation(rule, m_english);
        if (value.empty()) {
            if (!rule.required)
                return std::nullopt;
            return field + " is missing; expected " + expected;
        }
        // Cut so that a long faulty value does not swell the message.
        const std::string is = field + " is \"" + value.substr(0, 40) + "\"; expected ";
        if (!isDecimalNumber(value))
            return is + expected;
        const double scale = rule.kind == Kind::Length ? (m_english ? kInchesPerMm : 1.0)
            : rule.kind == Kind::Weight                ? (m_english ? kPoundsPerKg : 1.0)
                                                       : 1.0;
        double v = NifNumber(value);
        // Rounded before the comparison, so a quantity of "0.6" counts as 1 and passes, while
        // "0.4" counts as 0 and is refused.
        if (rule.kind == Kind::Whole)
            v = std::nearbyint(v);
        // The bounds are scaled, not the value: a length of 40000 is refused in an English file,
        // where the limit is about 39370.08, and passes in a metric one.
        const bool aboveLowest = rule.lowestIncluded ? v >= rule.lowest * scale : v > rule.lowest * scale;
        if (!std::isfinite(v) || !aboveLowest || v > rule.highest * scale)
            return is + expected;
        return std::nullopt;
    }

    const platform::ini::Profile& m_file;
    std::string m_name;
    bool m_english = false;
};

} // namespace

std::optional<std::string> CheckNifFile(const platform::ini::Profile& file, const std::string& fileName)
{
    return Checker(file, fileName).run();
}

} // namespace planner
