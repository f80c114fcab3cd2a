/*
 * Lists the packaging shape scripts found in seven folders and builds kernel outers from them. The
 * listing functions scan the folders afresh and fill shared lists, which then stay until the next
 * listing or resetShapeScripts. A build function takes one listed ShapeScript, opens its file
 * again by folder and name, and turns the percentages there into sizes of the outer passed in.
 * Cases and trays are described face by face. Bags and bottles go through buildStack, which stacks
 * sections whose form the build function supplies.
 */
#include "calc/shapescripts.h"

#include <common/colours.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/shapetemplates.h>
#include <loadrecords/numbers.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/wildcard.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace calc {
namespace {

using platform::ini::Profile;

constexpr std::size_t kNameBuffer = 20;
constexpr int16_t kTrayType = 5, kCaseType = 6;
// The order matters, because BuildOvalBottleFromScript picks by index: 0 is the top X diameter, 1
// the bottom X, 2 the top Y and 3 the bottom Y.
constexpr uint16_t kEllipse[] = {common::PropTopDiameterX, common::PropBottomDiameterX, common::PropTopDiameterY,
                                  common::PropBottomDiameterY};
// Index 0 is the X offset and index 1 the Y offset; buildStack sets these two properties on the
// section just below the neck.
constexpr uint16_t kRectShoulder[] = {common::PropShoulderOffsetX, common::PropShoulderOffsetY};
constexpr uint16_t kOvalShoulder[] = {common::PropTopOffsetX, common::PropTopOffsetY};
// The faces of a case or tray whose script is gone are uncut: a case face whose
// cut widths meet (as the face editor closes one), a tray wall at full height.
constexpr double kClosedCutHeight = 30, kClosedCutWidth = 50;
constexpr double kFullWallHeight = 100, kEvenWallWidth = 20;

// A length for the kernel's whole-millimetre positions; scripts can hold any number.
int32_t wholeMillimetres(double value)
{
    // The negated test also catches NaN, which becomes 0. Converting a double outside the int32_t
    // range is undefined, so both ends are held at 2000000000. Fractions drop toward zero: 12.9
    // gives 12 and -12.9 gives -12.
    if (!(value > -2e9))
        return value != value ? 0 : -2000000000;
    return value < 2e9 ? static_cast<int32_t>(std::trunc(value)) : 2000000000;
}

// An RGB colour of a script; none for "-1", a blank (where blank means none) or a
// number outside 0-16777215.
std::optional<uint32_t> colourOf(const std::string& text, bool blankIsNone)
{
    if (text == "-1" || (blankIsNone && text.empty()))
        return std::nullopt;
    const double value = loadrecords::Val(text);
    // The range is tested before the cast, since a negative or too large double has no defined
    // conversion to an unsigned integer. A fraction within the range is dropped.
    if (value < 0 || value > 16777215)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

const std::string& folderOf(int order)
{
    const common::PathTable& p = common::pathTable();
    // The index is not checked, so order must be 0 to 6. This sequence also sets the order in
    // which scripts reach the lists, as scanFolders walks it from the start.
    const std::string* folders[] = {&p.BagShapesFolder,   &p.BottleShapesFolder, &p.RectBottleShapesFolder,
                                    &p.GableShapesFolder, &p.TrayShapesFolder,   &p.CaseShapesFolder,
                                    &p.OvalShapesFolder};
    return *folders[order];
}

// The scripts of the seven folders in their order, as the scan reads them.
std::vector<ShapeScript> scanFolders()
{
    std::vector<ShapeScript> scripts;
    for (int order = 0; order < 7; ++order) {
        const std::string& folder = folderOf(order);
        if (folder.empty())
            continue;
        for (const std::string& name : platform::wildcard::list(folder, "*.NSF")) {
            // Folder and file name are joined without a separator, so the folder paths of the
            // table must end in one.
            const Profile file = Profile::read(folder + name);
            ShapeScript s;
            s.FileName = name;
            s.Type = static_cast<int16_t>(file.getInt("Object", "Type", 0));
            // The default "<None>" marks a script without a name; LoadPrimaryPackTypes compares
            // with this exact text and shows a blank instead.
            s.Name = file.getString("Object", "Name", "<None>", kNameBuffer);
            s.Sections = static_cast<int16_t>(file.getInt("Object", "Sections", 0));
            scripts.push_back(std::move(s));
        }
    }
    return scripts;
}

// A script as read; a file the folder does not hold reads as an empty profile.
struct Script {
    Profile file;
    bool found = false;
};

// A blank folder, a name that is not a plain path component and a file that is not found all give
// the same result: an empty profile with found false. Reads from it then yield their defaults, so
// callers need no error path. The case and tray builders look at found to choose other defaults.
Script scriptIn(const std::string& folder, const std::string& fileName)
{
    if (folder.empty() || !platform::paths::isPlainComponent(fileName))
        return {};
    const auto found = platform::paths::findShipped(folder, fileName);
    if (!found)
        return {};
    return {Profile::read(*found), true};
}

int wholeNumber(const Profile& file, const std::string& section, const std::string& key)
{
    // The value is read as text and not with getInt, so that a decimal or huge number goes through
    // the clamp: "3.7" gives 3.
    return wholeMillimetres(loadrecords::Val(file.getString(section, key, "0")));
}

// The percentage of a section key, its integer part, as a share of size.
double percentOf(const Profile& file, const std::string& section, const std::string& key, double size)
{
    // ScriptValue first brings a scaled number back to a percentage, and the fraction is cut
    // before the size is applied. With 755000 and a size of 200 the steps are 75.5, then 75, then
    // 150. A missing key counts as 0 percent.
    return std::trunc(ScriptValue(static_cast<double>(file.getInt(section, key, 0)))) * size / 100.0;
}

void faceColour(GkHandle outer, const Profile& file, const std::string& section, int face)
{
    // A face whose script gives no usable colour is not touched and keeps the one it has.
    if (const auto colour = colourOf(file.getString(section, "Color", "-1"), false))
        common::SetOneFaceColour(outer, *colour, face);
}

void setSize(GkHandle outer, double length, double width, double height)
{
    common::SetDoubleProp(outer, common::PropLength, length);
    common::SetDoubleProp(outer, common::PropWidth, width);
    common::SetDoubleProp(outer, common::PropHeight, height);
}

std::array<int, 3> thicknesses(const Profile& file)
{
    // The order is length, width, height. The values go back to the caller of the build function
    // and are not set on the outer here.
    return {wholeNumber(file, "Object", "ThickLength"), wholeNumber(file, "Object", "ThickWidth"),
            wholeNumber(file, "Object", "ThickHeight")};
}

// One section of a stacked shape, made by the builder and described by its keys.
struct SectionShape {
    // make creates an empty outer in the load, and fill sets its lengths, widths or diameters from
    // one script section. fill returns the height instead of setting it, because buildStack needs
    // the number both for the property and for placing the next section.
    GkHandle (*make)(GkHandle load);
    std::function<double(GkHandle section, const Profile& file, const std::string& key)> fill; // its height
};

// The naming and colouring that differ between stacked shapes. The section number is added to the
// word, so the second section of a bag is named BagInner2. neckWord may stay null when buildStack
// gets no neck shape, as it is read for a neck section alone.
struct StackStyle {
    const char* word;
    const char* neckWord = nullptr; // the last section, made by neck
    bool greyEnds = false; // bags: first and last sections without colour
    bool blankIsNoColour = false; // cylinder bottles
};

// Sections 1..n become outers placed one above the other as inners of outer.
void buildStack(GkHandle outer, const Profile& file, int sections, const StackStyle& style, const SectionShape& body,
                const SectionShape* neck, const uint16_t* shoulderIds, double length, double width)
{
    // Shoulder offsets are percentages of the whole length and width, cut to whole units: 15
    // percent of 70 is 10.5 and becomes 10. They do not pass through ScriptValue, so a scaled
    // number is not recognised here.
    const double shoulderX =
        std::trunc(loadrecords::Val(file.getString("Object", "ShoulderXoffSet", "0.0")) * length / 100.0);
    const double shoulderY =
        std::trunc(loadrecords::Val(file.getString("Object", "ShoulderYoffSet", "0.0")) * width / 100.0);
    double z = 0;
    // With a section count below 1 the loop does not run and no inner is made.
    for (int k = 1; k <= sections; ++k) {
        const std::string key = "Section" + std::to_string(k);
        // The neck takes the place of the last section and is not an extra one. A shape with a
        // neck and a single section therefore consists of the neck alone.
        const bool isNeck = neck && k == sections;
        const SectionShape& shape = isNeck ? *neck : body;
        const GkHandle section = shape.make(common::currentLoad());
        // This must come before the height property and the placement below, as both use its
        // result.
        const double height = shape.fill(section, file, key);
        common::SetDoubleProp(section, common::PropHeight, height);
        common::SetStringProp(section, common::PropName, std::string(isNeck ? style.neckWord : style.word) + std::to_string(k));
        common::SetWordProp(section, common::PropNested, 1);
        common::SetWordProp(section, common::PropShowFaces, 1);
        const auto colour = colourOf(file.getString(key, "Color", "-1"), style.blankIsNoColour);
        // Without a colour, the first and last sections of a bag turn grey; other sections without
        // one turn white.
        if (!colour && style.greyEnds && (k == 1 || k == sections))
            common::SetGreyFaces(section);
        else
            common::SetAllFaceColours(section, colour.value_or(common::kWhite));
        // The section under the neck gets the offsets as properties of its own form, and the neck
        // is then moved by the same amounts, so the two agree.
        const bool shoulder = shoulderIds && neck && k == sections - 1;
        if (shoulder) {
            common::SetDoubleProp(section, shoulderIds[0], shoulderX);
            common::SetDoubleProp(section, shoulderIds[1], shoulderY);
        }
        const bool offset = shoulderIds && isNeck;
        GkOuterNewInner(outer, offset ? wholeMillimetres(shoulderX) : 0, offset ? wholeMillimetres(shoulderY) : 0,
                        wholeMillimetres(z), 0, section);
        // The running height keeps its fraction and is cut only when a section is placed, so
        // errors do not add up. Three sections of 33.5 stand at 0, 33 and 67; adding cut heights
        // would put the third at 66.
        z += height;
    }
    // Stacking comes after the last inner is in place, and it is this call's status that is kept.
    common::LastKernelStatus() = GkOuterStack(outer);
}

SectionShape trapezoidSection(double l, double w, double h)
{
    // The sizes are captured by value because the returned shape outlives this call. X1 and Y1
    // give the top face, X2 and Y2 the bottom face and Z the height, each as a percentage of the
    // full size.
    return {GkLoadNewTrapOuter, [l, w, h](GkHandle s, const Profile& f, const std::string& key) {
                common::SetDoubleProp(s, common::PropLength, l);
                common::SetDoubleProp(s, common::PropWidth, w);
                common::SetDoubleProp(s, common::PropTopLength, percentOf(f, key, "X1", l));
                common::SetDoubleProp(s, common::PropTopWidth, percentOf(f, key, "Y1", w));
                common::SetDoubleProp(s, common::PropBottomLength, percentOf(f, key, "X2", l));
                common::SetDoubleProp(s, common::PropBottomWidth, percentOf(f, key, "Y2", w));
                return percentOf(f, key, "Z", h);
            }};
}

} // namespace

ShapeScriptLists& shapeScriptLists()
{
    static ShapeScriptLists lists;
    return lists;
}

int ShapeListOfType(int type)
{
    // Types 1 and 4 share list 0, the two types BuildBagFromScript handles. The later types move
    // down by one: 5 goes to list 3, 6 to list 4 and 7 to list 5. Other types give -1, which
    // callers must test before indexing.
    static constexpr int kList[] = {0, 1, 2, 0, 3, 4, 5};
    return type >= 1 && type <= 7 ? kList[type - 1] : -1;
}

std::vector<ProductTypeEntry>& ProductTypeList()
{
    static std::vector<ProductTypeEntry> list;
    return list;
}

std::vector<ProductTypeEntry>& PrimaryPackTypeList()
{
    static std::vector<ProductTypeEntry> list;
    return list;
}

// Rebuilds the lists per type and the common shape table from one scan, so references to earlier
// entries do not survive a call.
void ListShapeScripts()
{
    ShapeScriptLists& lists = shapeScriptLists();
    for (auto& list : lists)
        list.clear();
    common::ShapeTable& table = common::shapeTable();
    table = common::ShapeTable{};
    // Three blank entries come first, so scripts start at index 3. Their kind is the type plus 10,
    // which keeps them apart from the kinds 0 to 2.
    table.entries.resize(3);
    for (ShapeScript& s : scanFolders()) {
        const int list = ShapeListOfType(s.Type);
        if (list < 0)
            continue;
        // The file name and the name are copied before the last line moves the script away; moving
        // it earlier would leave them empty.
        table.entries.push_back({static_cast<int16_t>(s.Type + 10), s.FileName, s.Name});
        table.kindLists[static_cast<std::size_t>(list)].push_back(s.FileName);
        lists[static_cast<std::size_t>(list)].push_back(std::move(s));
    }
}

void LoadPrimaryPackTypes()
{
    ListShapeScripts();
    auto& list = PrimaryPackTypeList();
    list.clear();
    // The three built-in kinds have no script, so their phrase, 4040 to 4042, fills both the name
    // and the file name place.
    for (int16_t kind = 0; kind < 3; ++kind) {
        const std::string phrase = common::GetPhrase(4040 + kind);
        list.push_back({kind, phrase, phrase});
    }
    // The folders are scanned again, since ListShapeScripts sorted its own scan into lists by type
    // and this list needs folder order.
    for (const ShapeScript& s : scanFolders()) {
        if (s.Type == kTrayType || s.Type == kCaseType)
            continue;
        const std::string name = s.Name == "<None>" ? std::string() : s.Name;
        list.push_back({static_cast<int16_t>(s.Type + 10), name, s.FileName});
    }
}

// Writes the scripts into ProductTypeList from position first on, replacing what stands there and
// growing the list as needed. Entries before first, and those after the last one written, stay as
// they are.
void FillShapeProductTypes(std::size_t first, bool exclude)
{
    auto& list = ProductTypeList();
    std::size_t at = first;
    for (const ShapeScript& s : scanFolders()) {
        // A skipped script does not advance the position, so leaving out trays and cases makes no
        // gaps.
        if (exclude && (s.Type == kTrayType || s.Type == kCaseType))
            continue;
        if (list.size() <= at)
            list.resize(at + 1);
        list[at++] = {static_cast<int16_t>(s.Type + 10), s.Name, s.FileName};
    }
}

double ScriptValue(double value)
{
    // Scripts may hold a percentage as it is or multiplied by 10000. Values up to and including
    // 100 are taken as they are; 452500 becomes 45.25.
    return value > 100 ? value / 10000 : value;
}

bool IsTrayScript(GkHandle outer)
{
    if (outer == 0)
        return false;
    // The description property of the outer serves as the script's file name. A missing script
    // reads as type 0, so the answer is then false.
    const Profile file =
        scriptIn(common::pathTable().TrayShapesFolder, common::GetStringProp(outer, common::PropDescription)).file;
    return file.getInt("Object", "Type", 0) == kTrayType;
}

void BuildCutAwayFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height,
                            std::array<int, 3>& thickness)
{
    setSize(outer, length, width, height);
    const Script script = scriptIn(common::pathTable().CaseShapesFolder, entry.FileName);
    const Profile& file = script.file;
    thickness = thicknesses(file);
    for (int16_t face = 0; face < 6; ++face) {
        const std::string section = "Face" + std::to_string(face);
        auto value = [&](const char* key, double closed) {
            // The closed value replaces a missing script, not a missing key: a key absent from a
            // script that was found reads as 0.
            return script.found ? static_cast<double>(file.getInt(section, key, 0)) : closed;
        };
        GkCutAwyOuterSetFaceHeight(outer, face, value("H0", kClosedCutHeight), value("H1", kClosedCutHeight));
        common::LastKernelStatus() =
            GkCutAwyOuterSetFaceWidth(outer, face, value("W0", kClosedCutWidth), value("W1", kClosedCutWidth));
        faceColour(outer, file, section, face);
    }
}

void BuildTrayFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height,
                         std::array<int, 3>& thickness)
{
    setSize(outer, length, width, height);
    common::SetWordProp(outer, common::PropShowFaceA, 0);
    const Script script = scriptIn(common::pathTable().TrayShapesFolder, entry.FileName);
    const Profile& file = script.file;
    thickness = thicknesses(file);
    for (int16_t face = 1; face <= 4; ++face) {
        const std::string section = "Face" + std::to_string(face);
        auto value = [&](const char* key) {
            if (script.found)
                return static_cast<double>(file.getInt(section, key, 0));
            // The first letter of the key tells heights from widths. The five widths of 20 add up
            // to 100, so together they span the whole wall.
            return key[0] == 'H' ? kFullWallHeight : kEvenWallWidth;
        };
        GkVTrayOuterSetFaceHeight(outer, face, value("H0"), value("H1"), value("H2"), value("H3"), value("H4"),
                                  value("H5"));
        common::LastKernelStatus() =
            GkVTrayOuterSetFaceWidth(outer, face, value("W0"), value("W1"), value("W2"), value("W3"), value("W4"));
        faceColour(outer, file, section, face);
    }
}

void BuildBagFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height)
{
    const common::PathTable& p = common::pathTable();
    // Type 1 is looked up in the bag folder and other types in the gable folder. If the script is
    // gone, the sections counted in entry are still made, with zero percentages.
    const Profile file = scriptIn(entry.Type == 1 ? p.BagShapesFolder : p.GableShapesFolder, entry.FileName).file;
    buildStack(outer, file, entry.Sections, {"BagInner", nullptr, true, false}, trapezoidSection(length, width, height),
               nullptr, nullptr, length, width);
}

void BuildBottleFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height)
{
    const Profile file = scriptIn(common::pathTable().BottleShapesFolder, entry.FileName).file;
    // A round section needs a square footprint, so the larger side is used both ways: 60 by 80
    // gives 80 by 80.
    const double across = std::max(length, width);
    const SectionShape cone{GkLoadNewConeOuter, [=](GkHandle s, const Profile& f, const std::string& key) {
                                common::SetDoubleProp(s, common::PropLength, across);
                                common::SetDoubleProp(s, common::PropWidth, across);
                                common::SetDoubleProp(s, common::PropTopDiameter, percentOf(f, key, "Top", length));
                                common::SetDoubleProp(s, common::PropBottomDiameter, percentOf(f, key, "Bottom", width));
                                return percentOf(f, key, "Height", height);
                            }};
    buildStack(outer, file, entry.Sections, {"BottleInner", nullptr, false, true}, cone, nullptr, nullptr, length,
               width);
}

void BuildRectBottleFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height)
{
    const Profile file = scriptIn(common::pathTable().RectBottleShapesFolder, entry.FileName).file;
    const SectionShape neck{GkLoadNewConeOuter, [=](GkHandle s, const Profile& f, const std::string& key) {
                                common::SetDoubleProp(s, common::PropLength, length);
                                common::SetDoubleProp(s, common::PropWidth, width);
                                // One key gives both diameters, so the neck is a straight
                                // cylinder. It is a share of the width, not of the length.
                                const double diameter = percentOf(f, key, "Y1", width);
                                common::SetDoubleProp(s, common::PropTopDiameter, diameter);
                                common::SetDoubleProp(s, common::PropBottomDiameter, diameter);
                                return percentOf(f, key, "Z", height);
                            }};
    buildStack(outer, file, entry.Sections, {"RectBotBodyInner", "RectBotNeckInner", false, false},
               trapezoidSection(length, width, height), &neck, kRectShoulder, length, width);
}

void BuildOvalBottleFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height)
{
    const Profile file = scriptIn(common::pathTable().OvalShapesFolder, entry.FileName).file;
    auto ellipse = [=](bool isNeck) {
        return SectionShape{GkLoadNewEllipticConeOuter, [=](GkHandle s, const Profile& f, const std::string& key) {
                                common::SetDoubleProp(s, common::PropLength, length);
                                common::SetDoubleProp(s, common::PropWidth, width);
                                // A neck measures both axes against the width, so equal
                                // percentages give a circle. Its bottom repeats its top, and X2
                                // and Y2 are not read. A body section measures X against the
                                // length and has its own bottom.
                                const double topX = percentOf(f, key, "X1", isNeck ? width : length);
                                const double topY = percentOf(f, key, "Y1", width);
                                common::SetDoubleProp(s, kEllipse[0], topX);
                                common::SetDoubleProp(s, kEllipse[1], isNeck ? topX : percentOf(f, key, "X2", length));
                                common::SetDoubleProp(s, kEllipse[2], topY);
                                common::SetDoubleProp(s, kEllipse[3], isNeck ? topY : percentOf(f, key, "Y2", width));
                                return percentOf(f, key, "Z", height);
                            }};
    };
    const SectionShape neck = ellipse(true);
    buildStack(outer, file, entry.Sections, {"OvalBottleBodyInner", "OvalBottleNeckInner", false, false},
               ellipse(false), &neck, kOvalShoulder, length, width);
}

void resetShapeScripts()
{
    // The common shape table is not reset here; ListShapeScripts replaces it.
    shapeScriptLists() = ShapeScriptLists{};
    ProductTypeList().clear();
    PrimaryPackTypeList().clear();
}

} // namespace calc
