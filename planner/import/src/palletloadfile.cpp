/*
 * Opens the import copy and finds in it the unit load that the import will use, telling the user
 * why when it can't. Open operations only check the file, while select operations also offer the
 * load choice and hand the unit load back. Both run the same chain: open the copy, find the
 * solution, then for secondary packs check the pack item. The import slot and the import source's
 * load type are shared by all steps, so the copy has to be opened before anything is looked up.
 */
#include "palletimport/palletloadfile.h"

#include "palletimport/importslot.h"
#include "palletimport/legacysolution.h"
#include "palletimport/unitloadqueries.h"
#include "pointershape.h"

#include "planner/inputdatafile.h"
#include "planner/optiondialogs.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <utility>

namespace palletimport {
namespace {

using common::GetDoubleProp;
using common::GetStringProp;
using common::GetWordProp;

constexpr int16_t kOrderFulfilment = 12;
constexpr int16_t kPalletBaseLevel = 50;
constexpr int16_t kSecondaryPackLevel = 300;

// Open operations show the file's own texts, select operations phrases.
enum class Kind { Open, Select };

// The first two texts have phrase counterparts for the select operations (3567 and 4797). The
// texts from kTrapezoids on are shown by both kinds.
const char* const kNoViewerData = "No Graphics saved to NORQ PACK Load File";
const char* const kNoUnitLoadKey = "No Solution Unit Load found in NORQ PACK Load File";
const char* const kRecessedOpen = "NORQ PACK Load File contains Pallet Load with Recessed loading Objects.\n"
                                  " Recessed Solutions are not valid Pallet Loads.";
const char* const kTrapezoids = "Trapezoids are not supported for Secondary Pack types in Cargovane";
const char* const kCones = "Cones are not supported for Secondary Pack types in Cargovane";
const char* const kBags = "Bags are not supported for Secondary Pack types in Cargovane";
const char* const kOvalBottles = "Oval Bottles are not supported for Secondary Pack types in Cargovane";
const char* const kRectangularBottles = "Rectangular Bottles are not supported for Secondary Pack types in Cargovane";

// Built at each call from two phrases, laid out like kRecessedOpen: a line break, then a space.
std::string recessedSelect()
{
    return common::GetPhrase(3570) + "\n " + common::GetPhrase(3571);
}

// Returns false in every case, so a caller can show the text and fail in one statement.
bool refuse(const std::string& text)
{
    const PointerShape pointer(Qt::ArrowCursor);
    common::BeepMsgBox(text, 64, 0, common::GetPhrase(2643));
    return false;
}

// Read anew at each use, so no handle is held over from before the copy was opened.
GkHandle importLoad()
{
    return planner::importFileHandles().CurrentLoad;
}

// Folds negative results into 0, so callers have a single value to test for "not found".
GkHandle findKey(const std::string& key)
{
    const GkHandle outer = GkLoadFindOuterByString(importLoad(), key.c_str(), common::PropKey);
    return outer > 0 ? outer : 0;
}

int16_t loadType()
{
    return planner::ImportSource().LoadType;
}

// The first two steps of every reporting operation: the copy opened, with a load.
bool openReporting(bool addToTempList)
{
    if (!OpenImportCopy(true, addToTempList))
        return refuse(common::GetPhrase(3565));
    if (importLoad() == 0)
        return refuse(common::GetPhrase(3566));
    return true;
}

// The result is the number of the chosen load, or 0 when the user cancels, which findSolution
// takes as a quiet stop.
int showLoadChoice(bool second, bool third)
{
    planner::frmChooseLoad dialog;
    dialog.LoadMDA = second;
    dialog.LoadMax = third;
    common::runModal(dialog);
    return dialog.Cancelled() ? 0 : dialog.LoadToUse;
}

// While this is empty, chooseLoad shows the dialog; setLoadChooser puts a replacement here.
LoadChooser& loadChooser()
{
    static LoadChooser chooser;
    return chooser;
}

// The user chooses with the normal pointer; the hourglass of the select
// operation comes back after.
int chooseLoad(bool second, bool third)
{
    const PointerShape pointer(Qt::ArrowCursor);
    return loadChooser() ? loadChooser()(second, third) : showLoadChoice(second, third);
}

// The defaults describe a failure, and found is set only after the last check. Choice stays 1
// unless the user was asked.
struct Solution {
    bool found = false;
    GkHandle unitLoad = 0;
    int choice = 1;
};

// Finds the solution unit load, offering the load choice to the select operations.
Solution findSolution(Kind kind)
{
    const bool select = kind == Kind::Select;
    const GkHandle viewer = findKey(loadType() == kOrderFulfilment ? "nqViewerDP" : "nqViewerData");
    // The comma expression shows the refusal, drops its false and returns an empty Solution.
    if (viewer == 0)
        return refuse(select ? common::GetPhrase(3567) : kNoViewerData), Solution{};
    Solution solution;
    if (loadType() == kOrderFulfilment) {
        solution.unitLoad = findKey("nqUnitLoadMP1");
    } else if (!GetStringProp(viewer, common::PropViewerSolution).empty()) {
        std::string key = GetStringProp(viewer, common::PropSolutionKey);
        const std::string second = GetStringProp(viewer, common::PropSecondLoadKey);
        const std::string third = GetStringProp(viewer, common::PropThirdLoadKey);
        // Only a select operation with an alternative load asks; an open operation keeps the first
        // load's key. With a second key but no third, the dialog is offered (true, false), and
        // choice 2 replaces the key with the second one.
        if (select && (!second.empty() || !third.empty())) {
            solution.choice = chooseLoad(!second.empty(), !third.empty());
            // Cancelling is the user's own decision, so this failure carries no message.
            if (solution.choice == 0)
                return {};
            key = solution.choice == 2 ? second : solution.choice == 3 ? third : key;
        }
        if (key.empty())
            return refuse(select ? common::GetPhrase(4797) : kNoUnitLoadKey), Solution{};
        solution.unitLoad = findKey(key);
    } else {
        // A viewer without the solution property doesn't name its unit load by key, so the load is
        // looked up from the viewer itself.
        solution.unitLoad = FindLegacySolutionUnitLoad(viewer);
    }
    if (solution.unitLoad == 0)
        return refuse(common::GetPhrase(3568)), Solution{};
    solution.found = true;
    return solution;
}

// The pack item: the outer that the case of the unit load's content inner holds
// at its inner 0. Kind-4 patterns are looked into by the select operation only.
GkHandle packItem(GkHandle unitLoad, bool patternKind4Too)
{
    // A pallet base takes inner 0 and moves the content to inner 1; without one the content is at
    // inner 0.
    GkHandle contentInner = 0;
    if (HasPalletBaseFirst(unitLoad)) {
        contentInner = GkOuterGetInnerBySequence(unitLoad, 1);
    } else {
        // In these patterns the content sits one outer deeper, so the walk starts from that outer
        // instead of the unit load.
        GkHandle content = unitLoad;
        if (planner::IsPatternKind3(unitLoad) || (patternKind4Too && planner::IsPatternKind4(unitLoad)))
            content = planner::GetContentInnerOuter(unitLoad);
        contentInner = GkOuterGetInnerBySequence(content, 0);
    }
    const GkHandle packCase = contentInner > 0 ? GkInnerGetOuter(contentInner) : 0;
    const GkHandle inner = GkOuterGetInnerBySequence(packCase, 0);
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

// Types 21 and 31 count as recessed when the primary pack's kind is 101, types 22 and 32 when it
// is 201; without a primary pack they are not recessed. Other types go by the item's recess depth,
// where anything above 0 counts.
bool recessedForOpen(GkHandle item)
{
    const int16_t type = loadType();
    if (type == 21 || type == 31 || type == 22 || type == 32) {
        const GkHandle primary = findKey("nqPrimaryPack");
        const int16_t recessedKind = (type == 21 || type == 31) ? 101 : 201;
        return primary != 0 && GetWordProp(primary, common::PropPackKind) == recessedKind;
    }
    return GetDoubleProp(item, common::PropRecess) > 0;
}

// The first pack check that refuses the unit load's secondary pack, or empty.
std::string packRefusal(GkHandle unitLoad, Kind kind)
{
    // The order of the checks decides which text is shown: type 13 with unequal diameters is
    // refused as a cone, not as a bag, and a recessed item of type 15 as recessed.
    const GkHandle item = packItem(unitLoad, kind == Kind::Select);
    if (kind == Kind::Open ? recessedForOpen(item) : GetDoubleProp(item, common::PropRecess) > 0)
        return kind == Kind::Open ? kRecessedOpen : recessedSelect();
    if (loadType() == 15)
        return kTrapezoids;
    // An exact comparison without tolerance, so the smallest difference between the diameters
    // makes the item a cone.
    if (GetDoubleProp(item, common::PropTopDiameter) != GetDoubleProp(item, common::PropBottomDiameter))
        return kCones;
    if (loadType() == 13)
        return kBags;
    const int16_t shape = GetWordProp(item, common::PropShapeType);
    if (shape == 7)
        return kOvalBottles;
    if (shape == 3)
        return kRectangularBottles;
    return {};
}

} // namespace

bool OpenPalletLoadFile()
{
    return openReporting(false) && findSolution(Kind::Open).found;
}

// Order fulfilment files skip the pack checks and pass once their first unit load is found.
bool OpenSecondaryPackFile()
{
    if (!openReporting(false))
        return false;
    const Solution solution = findSolution(Kind::Open);
    if (!solution.found)
        return false;
    if (loadType() == kOrderFulfilment)
        return true;
    const std::string refusal = packRefusal(solution.unitLoad, Kind::Open);
    return refusal.empty() || refuse(refusal);
}

// A quiet probe that shows no message of its own. The tests short-circuit, so the load and its
// type are looked at only after the copy has opened. The first unit load must also have an order
// quantity above 0.
bool IsOrderFulfilmentFile()
{
    if (!OpenImportCopy(false, false) || importLoad() == 0 || loadType() != kOrderFulfilment)
        return false;
    const GkHandle first = findKey("nqUnitLoadMP1");
    return first != 0 && GetWordProp(first, common::PropOrderQuantity) > 0;
}

// The unitLoad argument is written only on success; after a false it still holds the caller's
// value.
bool SelectPalletLoadToImport(GkHandle& unitLoad)
{
    // Qt stacks override cursors, so the arrow pushed for a message or the load choice lies on top
    // of this one and the hourglass returns when it is popped.
    const PointerShape busy(Qt::WaitCursor);
    if (!openReporting(true))
        return false;
    const Solution solution = findSolution(Kind::Select);
    if (!solution.found)
        return false;
    // The second load gets its weights worked out here before it is handed over; the other choices
    // go out as they are.
    if (solution.choice == 2)
        SetMdaLoadWeights(solution.unitLoad);
    unitLoad = solution.unitLoad;
    return true;
}

bool SelectSecondaryPackToImport(GkHandle& unitLoad)
{
    const PointerShape busy(Qt::WaitCursor);
    if (!openReporting(true))
        return false;
    const Solution solution = findSolution(Kind::Select);
    if (!solution.found)
        return false;
    // As when opening, order fulfilment loads are not checked for their pack.
    if (loadType() != kOrderFulfilment) {
        const std::string refusal = packRefusal(solution.unitLoad, Kind::Select);
        if (!refusal.empty())
            return refuse(refusal);
    }
    unitLoad = solution.unitLoad;
    return true;
}

// The line number becomes part of the key: 3 looks for "nqUnitLoadMP3". No range is checked, so a
// number without a matching unit load simply returns false, without a message from here.
bool OpenOrderFulfilmentLoad(GkHandle& unitLoad, int orderLine)
{
    if (!OpenImportCopy(true, true) || importLoad() == 0 || loadType() != kOrderFulfilment)
        return false;
    const GkHandle line = findKey("nqUnitLoadMP" + std::to_string(orderLine));
    if (line == 0)
        return false;
    unitLoad = line;
    return true;
}

// Fills in the unit load's weights from its item count and the per-pack weights. With 48 items, a
// case weight of 10, a content weight of 8 and a base of 20, the content totals 384, the cases 480
// and the whole load 500. The inputs are the count, the pack and the base, not the totals written
// here.
void SetMdaLoadWeights(GkHandle unitLoad)
{
    const GkHandle pack =
        GkLoadFindOuterByStringLevel(importLoad(), "nqSecondaryPack", kSecondaryPackLevel, common::PropKey);
    const double caseWeight = GetDoubleProp(pack, common::PropWeight);
    const double contentWeight = GetDoubleProp(pack, common::PropContentWeight);
    const double items = common::GetLongProp(unitLoad, common::PropItemCount);
    // The unit load names its pallet base by key. If no outer at the base level has that key, the
    // base weighs 0 and the example's load comes to 480.
    const std::string baseKey = GetStringProp(unitLoad, common::PropLinkKey);
    const GkHandle base = GkLoadFindOuterByStringLevel(importLoad(), baseKey.c_str(), kPalletBaseLevel, common::PropKey);
    const double baseWeight = base > 0 ? GetDoubleProp(base, common::PropWeight) : 0;

    // Each total goes into two properties, and only PropWeight below includes the base.
    common::SetDoubleProp(unitLoad, common::PropMdaContentWeight, items * contentWeight);
    common::SetDoubleProp(unitLoad, common::PropContentWeightTotal, items * contentWeight);
    common::SetDoubleProp(unitLoad, common::PropMdaCaseWeight, items * caseWeight);
    common::SetDoubleProp(unitLoad, common::PropContentWeight, items * caseWeight);
    common::SetDoubleProp(unitLoad, common::PropWeight, items * caseWeight + baseWeight);
}

// Hands back the previous chooser so the caller can restore it; passing an empty one brings the
// dialog back.
LoadChooser setLoadChooser(LoadChooser chooser)
{
    return std::exchange(loadChooser(), std::move(chooser));
}

// Gathers the texts the refusals above can show, with phrases looked up at each call. A new
// refusal text has to be added here as well to be listed.
std::vector<std::string> RefusalTexts()
{
    std::vector<std::string> texts = {kNoViewerData, kNoUnitLoadKey, kRecessedOpen, kTrapezoids,
                                      kCones,        kBags,          kOvalBottles,  kRectangularBottles,
                                      recessedSelect()};
    for (int phrase : {3565, 3566, 3567, 3568, 4797})
        texts.push_back(common::GetPhrase(phrase));
    return texts;
}

} // namespace palletimport
