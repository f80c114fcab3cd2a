#pragma once
// Shape scripts: the shape wizard's template files (".NSF", INI text) in the seven
// shape folders, listed for the product dialog and the arrangement wizard, and
// turned into kernel outers: cut-away cases and V-trays get their faces from the
// script, bags and bottles are built as stacks of section outers.
// Templates are read through the INI layer: keys without case, the first match,
// values trimmed; a missing key takes its default, a missing file reads as all
// defaults, but a case's or tray's faces then stay uncut (closed, full walls).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace calc {

struct ShapeScript {
    std::string FileName; // without folder
    int16_t Type = 0; // [Object] Type 1-7
    std::string Name = "<None>"; // [Object] Name, at most 19 characters
    int16_t Sections = 0;
};
// Six lists: bags and gable ends together, bottles, rectangular bottles, trays,
// cases, oval bottles.
using ShapeScriptLists = std::array<std::vector<ShapeScript>, 6>;
ShapeScriptLists& shapeScriptLists();
// The list a script type belongs in; -1 for a type outside 1-7.
int ShapeListOfType(int type);

struct ProductTypeEntry {
    int16_t Kind = 0; // a script's type + 10; 0-2 the built-in packs
    std::string DisplayName;
    std::string FileName;
};
std::vector<ProductTypeEntry>& ProductTypeList();
std::vector<ProductTypeEntry>& PrimaryPackTypeList();

// Rescans the seven folders (bags, bottles, rectangular bottles, gable ends,
// trays, cases, oval bottles, each in name order) into the six lists; scripts of
// other types are left out. The common shape table is filled to match.
void ListShapeScripts();
// Rescans, then the built-in box, cone and trapezoid and every script that is no
// tray or case.
void LoadPrimaryPackTypes();
// One entry per script of the seven folders from index first on (the list grows
// when it is too short); with exclude no trays and cases.
void FillShapeProductTypes(std::size_t first, bool exclude);

// A stored percentage: above 100 it is the percentage times 10000.
double ScriptValue(double value);
// The outer's script (property 1) in the tray folder has [Object] Type 5.
bool IsTrayScript(GkHandle outer);

// Faces from [Face0]-[Face5] (cases) or [Face1]-[Face4] (trays) of the entry's
// script; the outer's size is L x W x H mm; the three wall thicknesses come out.
void BuildCutAwayFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height,
                            std::array<int, 3>& thickness);
void BuildTrayFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height,
                         std::array<int, 3>& thickness);
// The sections of [Section1] ... as outers of the input load, placed as inners of
// outer one above the other and stacked.
void BuildBagFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height);
void BuildBottleFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height);
void BuildRectBottleFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height);
void BuildOvalBottleFromScript(GkHandle outer, const ShapeScript& entry, double length, double width, double height);

void resetShapeScripts();

} // namespace calc
