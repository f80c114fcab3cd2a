#pragma once
// Shape templates (INI files the shape wizard writes) as the outers of a load name
// them, and the table of templates the shape-script scan fills.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace common {

// The template file name the outer carries in its description, found in a shape
// folder; empty when it is no plain file name or no folder holds it.
std::string FindShapeFolder(GkHandle outer);
// The outer's template in the case folder has [Object] Type 6; in the tray folder 5.
bool IsDisplayCaseShape(GkHandle outer);
bool IsVariableTrayShape(GkHandle outer);
bool ShapeTemplateExists(GkHandle outer);

// The shape table of the shape-script scan: entries 0 to 2 are not templates; from
// entry 3 on one per template. Six per-kind lists hold the template names.
struct ShapeEntry {
    int16_t kind = 0; // 11 to 17
    std::string fileName;
    std::string name;
};
struct ShapeTable {
    std::vector<ShapeEntry> entries;
    std::array<std::vector<std::string>, 6> kindLists; // lists 1 to 6
};
ShapeTable& shapeTable();

// The first table entry from 3 on whose name matches without case; -1 when none.
int16_t FindShapeIndex(const std::string& name);
// The same by the template's file name; the template name is tried after, so a
// script named either way is found.
int16_t FindShapeFileIndex(const std::string& name);
// The position in the kind's list (kinds 11 and 14 share one); -1 when none or for
// a kind outside 11 to 17.
int16_t FindShapeInKindList(int16_t kind, const std::string& name);

} // namespace common
