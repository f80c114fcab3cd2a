/*
 * Gathers the planner's input data as display texts and turns them into a report that is previewed
 * or printed. InputDataReportTexts collects the texts, keeping the ones shared by the whole report
 * in one map and giving each product a row of its own. rptInputData takes that object over, places
 * text boxes bound to named fields, and then supplies the field values one product at a time.
 * Collecting and layout are tied together by field names, so a name must be spelled alike in the
 * name list, in the code that fills it and in the layout. The generators have to run before the
 * texts are moved into the report.
 */
#include "products/inputdatareport.h"

#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include "calc/arrangement.h"
#include "calc/wizardoptions.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/printer.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/qttext.h"

#include "loadrecords/numbers.h"
#include "loadrecords/records.h"

#include "platform/reportpreview.h"
#include "platform/reportrender.h"
#include "platform/text.h"

#include <algorithm>

namespace products {

namespace {

using common::GetPhrase;
using common::QtText;
using loadrecords::ProductRecord;
using platform::text::trim;

// Units value 1 selects the inch figures and any other value the metric ones. Vehicle values,
// product sizes and tray walls all ask here, so they agree on the unit.
bool inInches()
{
    return common::pathTable().Units == 1;
}

std::string shown(double value)
{
    return loadrecords::FormatNumber(value, "0.0000");
}

// Vehicle value k of the set the analysis' units name.
std::string vehicleValue(int k)
{
    // The inch figures sit 20 places after the others in the vehicle record: k = 14 reads value 34
    // in inches and value 14 otherwise. Callers therefore pass the lower number.
    return shown(loadrecords::loadRecords().vehicle.value(inInches() ? k + 20 : k));
}

// Only the character '1' counts as yes; anything else at that position prints as N.
std::string yesNo(const std::string& options, int k)
{
    return calc::OptionAt(options, k) == '1' ? "Y" : "N";
}

// Fills one row of the vehicle table, joining prefix, axis and PD into the field name.
// ContainerDimensions with {14, 15, 16} sets ContainerDimensionsLengthPD from 14, the Width field
// from 15 and the Height field from 16. The values must come in that order, and there may be no
// more than three because kAxes has three entries.
void setVehicleRow(ReportTexts& t, const char* prefix, std::initializer_list<int> values)
{
    static constexpr const char* kAxes[3] = {"Length", "Width", "Height"};
    int axis = 0;
    for (int k : values)
        t[std::string(prefix) + kAxes[axis++] + "PD"] = vehicleValue(k);
}

} // namespace

// The order matters as well as the contents. BlankCalcSettings clears the run from
// LoadWizardHeaderPD through LoadingDirectionHeaderPD, so a new calculation setting belongs inside
// that run and other names outside it. LoadingDirectionPD has to stay ahead of its header, because
// clearing stops there. dataInitialize registers a report field for each entry.
const std::vector<std::string>& InputReportFieldNames()
{
    static const std::vector<std::string> names = {
        "TitleRH", "CLFRH", "DateRH", "ProblemDefinitionTitlePD", "ProductNameHeaderPD", "ProductNamePD",
        "ProductCodeHeaderPD", "ProductCodePD", "TruckRestrictionsTitlePD", "SelectTruckHeaderPD", "SelectTruckPD",
        "LengthHeaderPD", "WidthHeaderPD", "HeightHeaderPD", "ContainerDimensionsHeaderPD",
        "ContainerDimensionsLengthPD", "ContainerDimensionsWidthPD", "ContainerDimensionsHeightPD",
        "MaximumSpaceHeaderPD", "MaximumSpaceLengthPD", "MaximumSpaceWidthPD", "MaximumSpaceHeightPD",
        "ContainerThicknessHeaderPD", "ContainerThicknessLengthPD", "ContainerThicknessWidthPD",
        "ContainerThicknessHeightPD", "ContainerHeaderPD", "MaximumHeaderPD", "TareWeightHeaderPD",
        "TareWeightContainerPD", "TareWeightMaximumPD", "ACoGCWidthHeaderPD", "ACoGCHeightHeaderPD", "ACoGCHeaderPD",
        "ACoGCWidthPD", "ACoGCHeightPD", "CalcSettingsTitlePD", "LoadWizardHeaderPD", "LoadWizardPD",
        "LoadPriorityHeaderPD", "LoadPriorityPD", "ProductLoadingTitlePD", "UseProductSequenceHeaderPD",
        "UseProductSequencePD", "UseProductOrientationHeaderPD", "UseProductOrientationPD",
        "UseStackRestrictionsHeaderPD", "UseStackRestrictionsPD", "UseCustomCodesHeaderPD", "UseCustomCodesPD",
        "ContainerLoadsHeaderPD", "ContainerLoadsPD", "StackRestrictionsHeaderPD", "StackRestrictionsPD",
        "ProductOverhangHeaderPD", "ProductOverhangPD", "LoadingDirectionPD", "LoadingDirectionHeaderPD",
        "ProductSpecificationsTitlePS", "ProductNameHeaderPS", "LabelHeaderPS", "DescriptionHeaderPS",
        "ProductDimensionsHeaderPS", "LoadingRulesHeaderPS", "SequenceHeaderPS", "OrientationHeaderPS",
        "PriorityHeaderPS", "StackRestrictionHeaderPS", "LoadCodeHeaderPS", "ControlFaceHeader",
        "ProductNumberTitlePS", "ProductNamePS", "LabelPS", "DescriptionPS", "SKUCodeHeaderPS", "SKUCodePS",
        "QuantityHeaderPS", "QuantityPS", "LocationHeaderPS", "LocationPS", "ProductTypeHeaderPS", "ProductTypePS",
        "ShowLayersPS", "ShowLayersHeaderPS", "LengthHeaderPS", "LengthPS", "WidthHeaderPS", "WidthPS",
        "HeightHeaderPS", "HeightPS", "WeightHeaderPS", "WeightPS", "TrayWallHeightHeaderPS", "TrayWallHeightPS",
        "SequencePS", "OrientationPS", "PriorityPS", "StackRestrictionPS", "LoadCodePS", "ControlFacePS",
        "ArrangementNoHeaderPS", "ArrangementNoPS", "BundleArrangementPS", "BundleArrangementHeaderPS",
        "CountHeaderPS", "CountPS"};
    return names;
}

void InputDataReportTexts::GenerateReportHeader()
{
    m_texts["TitleRH"] = GetPhrase(1437) + " " + GetPhrase(2643);
    m_texts["CLFRH"] = trim(common::pathTable().LoadFileName);
    // Keeps the first ten characters of the date text; a shorter text is taken whole, since substr
    // limits the length to what is there.
    m_texts["DateRH"] = trim(planner::problemTexts().Date.substr(0, 10));
}

// Fills the problem, vehicle and settings fields from the current records and the phrase table.
// Numbers become strings here, so a unit change after this call does not reach the report until
// the texts are generated again.
void InputDataReportTexts::GenerateProblemDefinition()
{
    ReportTexts& t = m_texts;
    const auto& problem = planner::problemTexts();
    const auto& vehicle = loadrecords::loadRecords().vehicle;
    t["ProblemDefinitionTitlePD"] = GetPhrase(4998);
    t["ProductNameHeaderPD"] = GetPhrase(4467);
    t["ProductNamePD"] = platform::text::padFixed(problem.Name, 50);
    t["ProductCodeHeaderPD"] = GetPhrase(4468);
    t["ProductCodePD"] = platform::text::padFixed(problem.Code, 25);
    t["TruckRestrictionsTitlePD"] = GetPhrase(7543);
    t["SelectTruckHeaderPD"] = GetPhrase(3787);
    std::string truck = vehicle.text(loadrecords::VehicleRecord::kFileName, 12);
    truck.erase(std::remove(truck.begin(), truck.end(), '\0'), truck.end()); // never assigned: NULs
    t["SelectTruckPD"] = truck;
    t["LengthHeaderPD"] = GetPhrase(4471);
    t["WidthHeaderPD"] = GetPhrase(4472);
    t["HeightHeaderPD"] = GetPhrase(4473);
    t["ContainerDimensionsHeaderPD"] = GetPhrase(3483);
    setVehicleRow(t, "ContainerDimensions", {14, 15, 16});
    t["MaximumSpaceHeaderPD"] = GetPhrase(3484);
    // These three values are not neighbours in the record: length, width and height come from 0, 1
    // and 9, or from 20, 21 and 29 in inches.
    setVehicleRow(t, "MaximumSpace", {0, 1, 9});
    t["ContainerThicknessHeaderPD"] = GetPhrase(3485);
    setVehicleRow(t, "ContainerThickness", {17, 18, 19});
    t["ContainerHeaderPD"] = GetPhrase(3486);
    t["MaximumHeaderPD"] = GetPhrase(5900);
    t["TareWeightHeaderPD"] = GetPhrase(6679);
    t["TareWeightContainerPD"] = vehicleValue(3);
    t["TareWeightMaximumPD"] = vehicleValue(10);
    t["ACoGCWidthHeaderPD"] = GetPhrase(555);
    t["ACoGCHeightHeaderPD"] = GetPhrase(556);
    t["ACoGCHeaderPD"] = GetPhrase(564);
    t["ACoGCWidthPD"] = vehicleValue(11);
    t["ACoGCHeightPD"] = vehicleValue(12);
    t["CalcSettingsTitlePD"] = GetPhrase(3437);
    // Must come before calcSettings, which returns early for some wizard types and would otherwise
    // leave settings from a previous call in place.
    BlankCalcSettings();
    calcSettings();
}

// Walks the name list and clears from LoadWizardHeaderPD up to and including
// LoadingDirectionHeaderPD; the end test follows the clearing so that the last name is covered
// too. CalcSettingsTitlePD lies before the run and keeps its text. A name not yet in the map is
// added with empty text, so each setting has an entry even when calcSettings does not fill it.
void InputDataReportTexts::BlankCalcSettings()
{
    const auto& names = InputReportFieldNames();
    bool inside = false;
    for (const std::string& name : names) {
        inside = inside || name == "LoadWizardHeaderPD";
        if (inside)
            m_texts[name].clear();
        if (name == "LoadingDirectionHeaderPD")
            break;
    }
}

// Works in three stages by wizard type. Type 2 gets just the wizard's name, type 1 adds sequence,
// orientation and container loads, and the remaining types get the other settings as well.
// Whatever an early return skips stays blank.
void InputDataReportTexts::calcSettings()
{
    ReportTexts& t = m_texts;
    const std::string options = loadrecords::loadRecords().input.wizardOptions();
    const int16_t type = calc::programModeFlags().WizardType;
    t["LoadWizardHeaderPD"] = GetPhrase(3517) + ": ";
    t["LoadWizardPD"] = GetPhrase(type == 2 ? 3556 : (type == 1 ? 2659 : 2660));
    if (type == 2)
        return;
    t["ProductLoadingTitlePD"] = GetPhrase(3558);
    t["UseProductSequenceHeaderPD"] = GetPhrase(2649) + ": ";
    t["UseProductSequencePD"] = yesNo(options, 1);
    t["UseProductOrientationHeaderPD"] = GetPhrase(2650) + ":";
    t["UseProductOrientationPD"] = yesNo(options, 2);
    t["ContainerLoadsHeaderPD"] = GetPhrase(3574) + ":";
    // As the loading options and the calculation read it: "0" builds all loads.
    t["ContainerLoadsPD"] = GetPhrase(calc::OptionAt(options, 6) == '0' ? 3575 : 2652);
    if (type == 1)
        return;
    static constexpr int kPriorities[4] = {2654, 2655, 2656, 2657};
    const char priority = calc::OptionAt(options, 7);
    t["LoadPriorityHeaderPD"] = GetPhrase(2653) + ":";
    // The option is a digit character, so '3' becomes index 2 and phrase 2656. The range test
    // keeps other characters from indexing outside the table and gives them an empty text.
    t["LoadPriorityPD"] = priority >= '1' && priority <= '4' ? GetPhrase(kPriorities[priority - '1']) : "";
    t["UseStackRestrictionsHeaderPD"] = GetPhrase(2658) + ": ";
    t["UseStackRestrictionsPD"] = yesNo(options, 3);
    t["UseCustomCodesHeaderPD"] = GetPhrase(2679) + ": ";
    t["UseCustomCodesPD"] = yesNo(options, 12);
    t["StackRestrictionsHeaderPD"] = GetPhrase(3562);
    t["StackRestrictionsPD"] = GetPhrase(calc::OptionAt(options, 4) == '1' ? 3563 : 3564);
    // Two option characters form one decimal number: '0' and '5' give "05", which prints as 5. The
    // first is turned into a string so that + appends the second character instead of adding two
    // character codes.
    const std::string overhang = std::string(1, calc::OptionAt(options, 8)) + calc::OptionAt(options, 9);
    // Both fields receive the same complete text, and the layout places just ProductOverhangPD,
    // across the full width.
    t["ProductOverhangHeaderPD"] = t["ProductOverhangPD"] = GetPhrase(2661) + " " +
        std::to_string(static_cast<long>(loadrecords::Val(overhang))) + " " + GetPhrase(2662);
    t["LoadingDirectionHeaderPD"] = GetPhrase(3369) + ":";
    t["LoadingDirectionPD"] = GetPhrase(calc::OptionAt(options, 5) == '3' ? 3560 : 3561);
}

// Puts the product headings into the shared texts and then builds one row per product, in product
// order. The rows are cleared first so that a second call does not list the products twice.
void InputDataReportTexts::GenerateProductSpecs()
{
    ReportTexts& t = m_texts;
    static const std::pair<const char*, int> kHeaders[] = {
        {"ProductSpecificationsTitlePS", 3576}, {"ProductNameHeaderPS", 1646}, {"LabelHeaderPS", 745},
        {"DescriptionHeaderPS", 2673}, {"SKUCodeHeaderPS", 2674}, {"QuantityHeaderPS", 2349},
        {"LocationHeaderPS", 3375}, {"ProductTypeHeaderPS", 3416}, {"ProductDimensionsHeaderPS", 3418},
        {"LoadingRulesHeaderPS", 2644}};
    // These headings get a colon appended. TrayWallHeightHeaderPS is set here too, but each
    // product row carries its own text for it, which may be empty.
    static const std::pair<const char*, int> kColonHeaders[] = {
        {"TrayWallHeightHeaderPS", 3539}, {"SequenceHeaderPS", 2675}, {"OrientationHeaderPS", 4271},
        {"PriorityHeaderPS", 3521}, {"StackRestrictionHeaderPS", 3522}, {"LoadCodeHeaderPS", 3426},
        {"ControlFaceHeader", 3841}};
    for (const auto& [name, number] : kHeaders)
        t[name] = GetPhrase(number);
    for (const auto& [name, number] : kColonHeaders)
        t[name] = GetPhrase(number) + ":";
    m_rows.clear();
    for (int i = 0; i < planner::ProductCount(); ++i)
        m_rows.push_back(productRow(i));
}

// Builds the row for product i and leaves the shared texts alone. Entries that do not apply, such
// as the length of a cylinder, are simply not added; fetchData blanks the row fields beforehand,
// so a missing entry prints as nothing.
InputReportRow InputDataReportTexts::productRow(int i) const
{
    InputReportRow row;
    ReportTexts& t = row.texts;
    // Records are fetched by an index from 0, while the keys, the type description and the printed
    // number count from 1: i = 0 appears as #1.
    const int n = i + 1;
    const ProductRecord& record = planner::productRecord(i);
    const auto& shape = planner::shapeRecord(i);
    // One 50-character field carries three texts: characters 0 to 4 the label, 8 to 27 the SKU
    // code and 28 to 49 the location. The text must have at least 28 characters, because substr
    // throws when its start lies past the end.
    const std::string label = record.text(ProductRecord::kLabel, 50);
    t["ProductNumberTitlePS"] = GetPhrase(4965) + " #" + std::to_string(n);
    t["ProductNamePS"] = trim(record.text(ProductRecord::kName, 12));
    t["LabelPS"] = trim(label.substr(0, 5));
    t["DescriptionPS"] = trim(record.text(ProductRecord::kDescription, 25));
    t["SKUCodePS"] = trim(label.substr(8, 20));
    t["LocationPS"] = trim(label.substr(28, 22));
    t["ProductTypePS"] = trim(planner::ProductTypeDescription(n));
    // Products of type 5 to 9 get a show-layers entry. Phrase 4272 is used when no outer is found
    // under the product's key; otherwise ProductLayersShown decides between 5007 and 5008.
    if (shape.ProductType >= 5 && shape.ProductType <= 9) {
        const bool outer = common::FindOuterByKey(planner::ProductKey(n)) > 0;
        t["ShowLayersHeaderPS"] = "Show Layers";
        t["ShowLayersPS"] = GetPhrase(!outer ? 4272 : (planner::ProductLayersShown(n) ? 5007 : 5008));
    }
    const bool cylinder = record.integer(ProductRecord::kRecordKind) == 1;
    const planner::ProductSize size = inInches() ? planner::EnglishSize(record) : planner::MetricSize(record);
    // A cylinder gets no length, and its width appears under heading 4451 instead of 4472.
    if (!cylinder) {
        t["LengthHeaderPS"] = GetPhrase(4471);
        t["LengthPS"] = shown(size.Length);
    }
    t["WidthHeaderPS"] = GetPhrase(cylinder ? 4451 : 4472);
    t["WidthPS"] = shown(size.Width);
    t["HeightHeaderPS"] = GetPhrase(4473);
    t["HeightPS"] = shown(size.Height);
    t["WeightHeaderPS"] = GetPhrase(4474);
    t["WeightPS"] = shown(size.Weight);
    const float wall = inInches() ? shape.TrayWallEnglish : shape.TrayWallMetric;
    // A wall of 0 or less empties heading and value together, so no heading stands without a
    // number. The empty heading is stored on purpose: it replaces the shared one.
    t["TrayWallHeightHeaderPS"] = wall > 0 ? GetPhrase(3539) + ":" : "";
    t["TrayWallHeightPS"] = wall > 0 ? shown(wall) : "";
    t["SequencePS"] = std::to_string(record.integer(ProductRecord::kSequence));
    t["OrientationPS"] = GetPhrase(record.integer(ProductRecord::kOrientCode) == 9 ? 3737 : 4454);
    static constexpr int kFaces[4] = {756, 877, 6497, 2740};
    const int16_t face = record.integer(ProductRecord::kControlFace);
    // Codes 0 to 3 index the table, so 2 gives phrase 6497. Any other code, negative ones
    // included, gives an empty text.
    t["ControlFacePS"] = face >= 0 && face <= 3 ? GetPhrase(kFaces[face]) : "";
    // These four stay numbers until fetchData converts them. It writes them for each product,
    // which is why kRowFields does not need to list them.
    row.quantity = record.integer(ProductRecord::kQuantity);
    row.priority = record.integer(ProductRecord::kPriorityCode);
    row.stackRestriction = record.integer(ProductRecord::kStackRestriction);
    row.loadCode = record.integer(ProductRecord::kLoadCode);
    // The arrangement entries are added only when an outer is found under this product's numbered
    // key; a handle of 0 or below counts as not found.
    if (const GkHandle a = common::FindOuterByKey(planner::NumberedKey("nqAZQ", n)); a > 0) {
        t["ArrangementNoHeaderPS"] = GetPhrase(4449);
        t["ArrangementNoPS"] = "1";
        t["BundleArrangementHeaderPS"] = GetPhrase(3959);
        t["BundleArrangementPS"] =
            calc::ArrangementText(common::GetWordProp(a, common::PropArrangementX),
                                  common::GetWordProp(a, common::PropArrangementY),
                                  common::GetWordProp(a, common::PropArrangementZ),
                                  common::GetWordProp(a, common::PropArrangeType));
        t["CountHeaderPS"] = GetPhrase(4993);
        t["CountPS"] = std::to_string(common::GetLongProp(a, common::PropPacksPerSecondaryPack));
    }
    // Has to follow the block above, since it is derived from the heading set there. If the block
    // was skipped, the lookup adds an empty heading and the flag becomes true.
    row.noArrangement = trim(t["ArrangementNoHeaderPS"]).empty();
    return row;
}

} // namespace products

namespace products {

namespace {

using platform::report::Section;
using platform::report::TextBox;

// Distance from the top of one text line to the next. Boxes are 20 less in height, 240, which
// leaves a gap between lines.
constexpr int kLine = 260;
// The fields productRow can set, blanked before each product. A field added there needs its name
// here too, or a product without it would show the text of the product before.
constexpr const char* kRowFields[] = {
    "ProductNumberTitlePS", "ProductNamePS", "LabelPS", "DescriptionPS", "SKUCodePS", "LocationPS", "ProductTypePS",
    "ShowLayersPS", "ShowLayersHeaderPS", "LengthHeaderPS", "LengthPS", "WidthHeaderPS", "WidthPS", "HeightHeaderPS",
    "HeightPS", "WeightHeaderPS", "WeightPS", "TrayWallHeightHeaderPS", "TrayWallHeightPS", "SequencePS",
    "OrientationPS", "ControlFacePS", "ArrangementNoHeaderPS", "ArrangementNoPS", "BundleArrangementPS",
    "BundleArrangementHeaderPS", "CountHeaderPS", "CountPS"};
// Boxes that are shown or hidden together, depending on whether the product has an arrangement.
// They are looked up by control name.
const QStringList kArrangementPart = {"ArrangementNoHeaderPS", "ArrangementNoPS", "BundleArrangementHeaderPS",
                                      "BundleArrangementPS", "CountHeaderPS", "CountPS"};

// One box on a line: the field it is bound to, its left edge and its width. The name is a bare
// pointer and is not owned, so its text must live at least until line() returns.
struct Cell {
    const char* field;
    int left, width;
    bool bold = false;
};

// One line of bound text boxes at top; the next line's top.
int line(Section& section, int top, std::initializer_list<Cell> cells)
{
    for (const Cell& c : cells) {
        // The field name serves both as the control's own name and as its binding. The detail
        // section relies on this when it finds the arrangement boxes by field name.
        auto& box = section.add<TextBox>(c.field, QRect(c.left, top, c.width, kLine - 20), c.field);
        box.style.points = 9;
        box.style.bold = c.bold;
    }
    return top + kLine;
}

// Draws a rule over the full layout width of 10800. Its name is made from the position, so rules
// within one section need different tops to get different names.
void separator(Section& section, int top)
{
    section.add<platform::report::Line>(QString("Line%1").arg(top), QPoint(0, top), QPoint(10800, top));
}

// Places the boxes from top to bottom, with y carrying the next free position. A rule adds 100
// units between blocks: after the first three lines y is 780, the rule goes to 820 and the next
// title to 880. The section height is the final y, so lines added here enlarge the section by
// themselves.
void layOutProblemDefinition(Section& s)
{
    int y = line(s, 0, {{"ProblemDefinitionTitlePD", 0, 10800, true}});
    y = line(s, y, {{"ProductNameHeaderPD", 0, 2400}, {"ProductNamePD", 2400, 8400}});
    y = line(s, y, {{"ProductCodeHeaderPD", 0, 2400}, {"ProductCodePD", 2400, 8400}});
    separator(s, y + 40);
    y = line(s, y + 100, {{"TruckRestrictionsTitlePD", 0, 10800, true}});
    y = line(s, y, {{"SelectTruckHeaderPD", 0, 2400}, {"SelectTruckPD", 2400, 3000}});
    y = line(s, y, {{"LengthHeaderPD", 3000, 1800}, {"WidthHeaderPD", 4800, 1800}, {"HeightHeaderPD", 6600, 1800}});
    for (const std::string row : {"ContainerDimensions", "MaximumSpace", "ContainerThickness"}) {
        // The composed names are held in named strings because the cells take only their c_str()
        // pointers.
        const std::string h = row + "HeaderPD", l = row + "LengthPD", w = row + "WidthPD", z = row + "HeightPD";
        y = line(s, y, {{h.c_str(), 0, 3000}, {l.c_str(), 3000, 1800}, {w.c_str(), 4800, 1800}, {z.c_str(), 6600, 1800}});
    }
    y = line(s, y, {{"ContainerHeaderPD", 3000, 1800}, {"MaximumHeaderPD", 4800, 1800}});
    y = line(s, y, {{"TareWeightHeaderPD", 0, 3000}, {"TareWeightContainerPD", 3000, 1800},
                    {"TareWeightMaximumPD", 4800, 1800}});
    y = line(s, y, {{"ACoGCWidthHeaderPD", 3000, 1800}, {"ACoGCHeightHeaderPD", 4800, 1800}});
    y = line(s, y, {{"ACoGCHeaderPD", 0, 3000}, {"ACoGCWidthPD", 3000, 1800}, {"ACoGCHeightPD", 4800, 1800}});
    separator(s, y + 40);
    y = line(s, y + 100, {{"CalcSettingsTitlePD", 0, 10800, true}});
    y = line(s, y, {{"LoadWizardHeaderPD", 0, 3000}, {"LoadWizardPD", 3000, 7800}});
    y = line(s, y, {{"LoadPriorityHeaderPD", 0, 3000}, {"LoadPriorityPD", 3000, 7800}});
    y = line(s, y, {{"ProductLoadingTitlePD", 0, 10800, true}});
    y = line(s, y, {{"UseProductSequenceHeaderPD", 0, 3000}, {"UseProductSequencePD", 3000, 600},
                    {"UseProductOrientationHeaderPD", 5400, 3000}, {"UseProductOrientationPD", 8400, 600}});
    y = line(s, y, {{"UseStackRestrictionsHeaderPD", 0, 3000}, {"UseStackRestrictionsPD", 3000, 600},
                    {"UseCustomCodesHeaderPD", 5400, 3000}, {"UseCustomCodesPD", 8400, 600}});
    y = line(s, y, {{"ContainerLoadsHeaderPD", 0, 3000}, {"ContainerLoadsPD", 3000, 7800}});
    y = line(s, y, {{"StackRestrictionsHeaderPD", 0, 3000}, {"StackRestrictionsPD", 3000, 7800}});
    y = line(s, y, {{"LoadingDirectionHeaderPD", 0, 3000}, {"LoadingDirectionPD", 3000, 7800}});
    y = line(s, y, {{"ProductOverhangPD", 0, 10800}});
    separator(s, y + 40);
    // The specifications title closes this section instead of opening the detail section, so it is
    // not repeated with each product.
    y = line(s, y + 100, {{"ProductSpecificationsTitlePS", 0, 10800, true}});
    s.height = y;
}

// Lays out the block for one product. Ten lines bring y to 2600, the closing rule sits at 2640,
// and the height of 2720 leaves 80 units below it.
void layOutProduct(Section& s)
{
    int y = line(s, 0, {{"ProductNumberTitlePS", 0, 3000, true}, {"ArrangementNoHeaderPS", 3600, 1200},
                        {"ArrangementNoPS", 4800, 600}, {"BundleArrangementHeaderPS", 5400, 1800},
                        {"BundleArrangementPS", 7200, 1800}, {"CountHeaderPS", 9000, 1000}, {"CountPS", 10000, 800}});
    y = line(s, y, {{"ProductNameHeaderPS", 0, 1800}, {"ProductNamePS", 1800, 1800}, {"LabelHeaderPS", 3600, 1200},
                    {"LabelPS", 4800, 1200}, {"DescriptionHeaderPS", 6000, 1800}, {"DescriptionPS", 7800, 3000}});
    y = line(s, y, {{"SKUCodeHeaderPS", 0, 1800}, {"SKUCodePS", 1800, 1800}, {"QuantityHeaderPS", 3600, 1200},
                    {"QuantityPS", 4800, 1200}, {"LocationHeaderPS", 6000, 1800}, {"LocationPS", 7800, 3000}});
    y = line(s, y, {{"ProductTypeHeaderPS", 0, 1800}, {"ProductTypePS", 1800, 4200},
                    {"ShowLayersHeaderPS", 6000, 1800}, {"ShowLayersPS", 7800, 3000}});
    y = line(s, y, {{"ProductDimensionsHeaderPS", 0, 1800}, {"LengthHeaderPS", 1800, 1800},
                    {"WidthHeaderPS", 3600, 1800}, {"HeightHeaderPS", 5400, 1800}, {"WeightHeaderPS", 7200, 1800}});
    y = line(s, y, {{"LengthPS", 1800, 1800}, {"WidthPS", 3600, 1800}, {"HeightPS", 5400, 1800},
                    {"WeightPS", 7200, 1800}});
    y = line(s, y, {{"TrayWallHeightHeaderPS", 1800, 1800}, {"TrayWallHeightPS", 3600, 1800}});
    y = line(s, y, {{"LoadingRulesHeaderPS", 0, 1800}, {"SequenceHeaderPS", 1800, 1800}, {"SequencePS", 3600, 600},
                    {"OrientationHeaderPS", 4200, 1800}, {"OrientationPS", 6000, 4800}});
    y = line(s, y, {{"PriorityHeaderPS", 1800, 1800}, {"PriorityPS", 3600, 600}, {"StackRestrictionHeaderPS", 4200, 1800},
                    {"StackRestrictionPS", 6000, 600}, {"LoadCodeHeaderPS", 6600, 1800}, {"LoadCodePS", 8400, 600}});
    y = line(s, y, {{"ControlFaceHeader", 1800, 1800}, {"ControlFacePS", 3600, 3000}});
    separator(s, y + 40);
    s.height = y + 120;
}

} // namespace

// Takes the finished texts by move. The layout needs field names only, so it can be built before
// any field has a value.
rptInputData::rptInputData(InputDataReportTexts texts) : Report("rptInputData"), m_texts(std::move(texts))
{
    layOut();
}

void rptInputData::layOut()
{
    Section& header = section(Section::Kind::ReportHeader);
    int y = line(header, 0, {{"TitleRH", 0, 10800, true}});
    y = line(header, y, {{"CLFRH", 0, 7200}, {"DateRH", 7200, 3600}});
    header.height = y + 120;
    layOutProblemDefinition(section(Section::Kind::GroupHeader));
    Section& detail = section(Section::Kind::Detail);
    layOutProduct(detail);
    // Applies the flag fetchData set for the current row. The same boxes serve each product, so
    // they must be switched back on as well as off. The lambda holds this, so the report object
    // has to stay in place and alive while its sections are being printed.
    detail.beforePrint = [this](Section& s) {
        for (const QString& name : kArrangementPart)
            if (auto* control = s.find(name))
                control->setVisible(m_showArrangement);
    };
}

// Registers the fields afresh and goes back to the first row, so that another run starts with the
// first product again.
void rptInputData::dataInitialize()
{
    clearFields();
    for (const std::string& name : InputReportFieldNames())
        addField(QString::fromStdString(name));
    m_next = 0;
    // Headers are laid out before the first row arrives; with no product
    // nothing is set at all.
    if (!m_texts.rows().empty())
        for (const auto& [name, text] : m_texts.texts())
            setField(QString::fromStdString(name), QtText(text));
}

// Loads one product per call and signals the end on the call after the last row. With two products
// the first two calls deliver rows 0 and 1 and the third sets endOfData; with none, the first call
// does.
void rptInputData::fetchData(bool& endOfData)
{
    const auto& rows = m_texts.rows();
    if (m_next >= rows.size()) {
        endOfData = true;
        return;
    }
    // The shared texts go in once, and ahead of the row's own. Both contain
    // TrayWallHeightHeaderPS, and the row's version has to win.
    if (m_next == 0)
        for (const auto& [name, text] : m_texts.texts())
            setField(QString::fromStdString(name), QtText(text));
    const InputReportRow& row = rows[m_next];
    for (const char* name : kRowFields) // nothing of the previous product stays
        setField(name, {});
    for (const auto& [name, text] : row.texts)
        setField(QString::fromStdString(name), QtText(text));
    setField("QuantityPS", QString::number(row.quantity));
    setField("PriorityPS", QString::number(row.priority));
    setField("StackRestrictionPS", QString::number(row.stackRestriction));
    setField("LoadCodePS", QString::number(row.loadCode));
    m_showArrangement = !row.noArrangement;
    ++m_next;
    endOfData = false;
}

// Runs the whole path from records to paper or screen. With print set, the preview is skipped but
// the printer dialog still appears.
void ShowInputDataReport(QWidget* parent, bool print)
{
    InputDataReportTexts texts;
    texts.GenerateReportHeader();
    texts.GenerateProblemDefinition();
    texts.GenerateProductSpecs();
    rptInputData report(std::move(texts));
    platform::report::Document doc = report.run();
    // Used for direct printing and as the preview's print handler; any dialog result other than 0
    // prints nothing. It refers to doc without copying it, which works because doc is declared
    // before the preview and so outlives it.
    auto printIt = [&doc](QWidget* owner) {
        if (common::ShowPrinterDialog(owner, 0) == 0)
            platform::report::printDocument(doc, common::currentPrinter());
    };
    if (print) {
        printIt(parent);
        return;
    }
    platform::report::PreviewDialog preview(doc, parent);
    preview.setWindowTitle(QtText(common::GetPhrase(1437) + " " + common::GetPhrase(2643)));
    preview.setPrintHandler(printIt);
    platform::report::runPreview(preview);
}

} // namespace products
