/*
 * Converts load records from an older layout in place. The rule picks the route: Keep leaves
 * everything as it is, PalletLoad converts just the product codes, and the other rules also
 * refresh the carried text, vehicle and product defaults. Each converting route ends by stamping
 * the layout tag. The conversion must run only once: a second pass would turn a converted stack
 * restriction of 0 into 9999, and the tag lets a caller see that it is done.
 */
#include "loadrecords/oldlayout.h"

#include "loadrecords/numbers.h"

#include <algorithm>
#include <string>

namespace loadrecords {
namespace {

long numberIn(const std::string& text)
{
    return static_cast<long>(Val(text));
}

// Record kind and pieces (characters 17-19) from the loading type in
// characters 1-3; a type outside the known ranges keeps its code.
void upgradeStyleCode(ProductRecord& p)
{
    using R = ProductRecord;
    std::string code = p.styleCode();
    const long type = numberIn(code.substr(0, 3));
    p.setInteger(R::kRecordKind, 2);
    // Needs a code of at least 16 characters. The substr limits the replacement to three, so the
    // code keeps its length.
    auto setPieces = [&code](const std::string& pieces) { code.replace(16, 3, pieces.substr(0, 3)); };
    if (type <= 199) {
        // Code 020030405 has type 20 and counts 03, 04 and 05, so the pieces are 60 and are
        // written as 060.
        const long pieces = numberIn(code.substr(3, 2)) * numberIn(code.substr(5, 2)) * numberIn(code.substr(7, 2));
        setPieces(FormatNumber(static_cast<double>(pieces), "000"));
    } else if (type == 200) {
        p.setInteger(R::kRecordKind, 1);
        code.replace(3, 6, "010101");
        setPieces("001");
    } else if ((type >= 201 && type <= 304) || type == 400 || type == 401) {
        p.setInteger(R::kRecordKind, type == 400 ? 5 : type == 401 ? 6 : 4);
        setPieces("001");
    }
    p.setText(R::kStyleCode, 20, code);
}

// What every rule converts of a product.
void upgradeProductCodes(ProductRecord& p, OldLayout rule)
{
    using R = ProductRecord;
    const int16_t orientation = p.integer(R::kOrientCode);
    // 0 becomes 3 under each rule, but a stored 3 stays 3 only under Convert; with ConvertZeroOnly
    // it becomes 9 like the rest.
    const bool upright = orientation == 0 || (rule == OldLayout::Convert && orientation == 3);
    p.setInteger(R::kOrientCode, upright ? 3 : 9);
    upgradeStyleCode(p);
    if (p.integer(R::kControlFace) == 3)
        p.setInteger(R::kControlFace, 6);
    p.fill(R::kValues, 6, 0);
    p.setInteger(R::kLoadCode, 0);
    p.fill(R::kFlags, 1, '0');
    p.fill(R::kText, 1, '0');
}

void upgradeProduct(ProductRecord& p, OldLayout rule)
{
    using R = ProductRecord;
    upgradeProductCodes(p, rule);
    if (p.integer(R::kPriorityCode) == 0)
        p.setInteger(R::kPriorityCode, 1);
    if (p.integer(R::kSequence) == 0)
        p.setInteger(R::kSequence, 1);
    p.setInteger(R::kStackRestriction, p.integer(R::kStackRestriction) == 1 ? 0 : 9999);
    p.fill(R::kLabel + 4, 4, ' ');
}

void upgradePalletLoad(LoadRecords& r)
{
    const int16_t n = r.input.productCount();
    // The count field can be negative or exceed the rows held in memory, so it is bounded both
    // ways.
    const std::size_t rows = n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), r.products.size()) : 0;
    for (std::size_t i = 0; i < rows; ++i)
        upgradeProductCodes(r.products[i], OldLayout::ConvertZeroOnly);
    r.input.setText(InputDataRecord::kLayoutTag, 4, kLayoutTag);
}

} // namespace

void UpgradeOldLayout(LoadRecords& r, OldLayout rule)
{
    if (rule == OldLayout::Keep)
        return;
    if (rule == OldLayout::PalletLoad) {
        upgradePalletLoad(r);
        return;
    }
    const int16_t n = r.input.productCount();
    if (n > 0) {
        r.input.fill(InputDataRecord::kCarriedText, 250, ' ');
        r.vehicle.setInteger(VehicleRecord::kAvailable, 32000);
        r.vehicle.setText(VehicleRecord::kShortName, 12, r.vehicle.text(VehicleRecord::kDescription, 12));
        // Options that start with neither 0 nor 1 are replaced whole by the default set.
        const char first = r.input.wizardOptions()[0];
        if (first != '0' && first != '1')
            r.input.setWizardOptions("000130115000");
        const std::size_t rows = std::min<std::size_t>(static_cast<std::size_t>(n), r.products.size());
        for (std::size_t i = 0; i < rows; ++i)
            upgradeProduct(r.products[i], rule);
    }
    r.input.setText(InputDataRecord::kLayoutTag, 4, kLayoutTag);
}

} // namespace loadrecords
