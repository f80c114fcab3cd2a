#pragma once
// The product types of the product dialog and what each one does to the dialog's
// controls: the type list, the type-change table (one row per control, one column
// per family), the orientation code of the five check boxes and the fit of a
// product into the vehicle. Window-free: the dialog applies the table to its widgets.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace products {

// List indexes 0-9 are the built-in types; script entries follow.
inline constexpr int kCylinderType = 4;
inline constexpr int kPalletLoadObjectType = 9;
inline constexpr int kFirstScriptType = 10;
bool isLayeredType(int type);

// The seven columns of the type-change table.
enum class TypeFamily { Box, Tray, Cylinder, Layered, PalletLoadObject, CaseScript, TrayScript };

// The controls the type changes touch.
enum class Control {
    LengthField,
    DimsCaption,
    WidthCaption,
    TrayWallRow,
    PalletWeight,
    LayerRows,
    FillWizButton,
    ColourButton,
    ControlFaceButton,
    PalletInfoMenu,
    ImageMenu,
    FillWizMenus,
    Orient0,
    Orient1,
    Orient2,
    Orient3,
    Orient4,
    ShowLayers,
    Pieces,
    SizeFields, // width, height and weight; the length has its own row
    ColourMenu,
    Count
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);

// What one cell of the table does to its control. Caption sets the phrase only.
enum class Action {
    Keep,
    Show,
    Hide,
    Enable,
    Disable,
    ShowEnabled,
    ShowDisabled,
    ShowDisabledOff, // shown, disabled, cleared
    ShowEnabledOn, // shown, enabled, ticked
    ShowEnabledUnlessArranged, // shown; enabled unless the product has an arrangement
    ShowLayerDisplay, // shown, ticked as the product's layer display
    Caption,
};
struct Cell {
    Action action = Action::Keep;
    int phrase = 0;
};
struct TypeRow {
    Control control;
    std::array<Cell, 7> cells; // by TypeFamily
};
const std::vector<TypeRow>& typeChangeTable();

// The state of one control as the dialog shows it.
struct ControlState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    int caption = 0; // phrase, 0 none
};
using ControlStates = std::array<ControlState, kControlCount>;
inline ControlState& stateOf(ControlStates& states, Control c)
{
    return states[static_cast<std::size_t>(c)];
}
inline const ControlState& stateOf(const ControlStates& states, Control c)
{
    return states[static_cast<std::size_t>(c)];
}
// Applies the family's column; hasArrangement and layersShown answer the two
// conditional cells.
void applyTypeColumn(ControlStates& states, TypeFamily family, bool hasArrangement, bool layersShown);

// The type list: the ten phrases, then every tray script and every case script.
std::vector<std::string> ProductTypes();
// The family of list entry index with its text; a script name that is not (or no
// longer) a known case script counts as a V-tray script.
TypeFamily familyOf(int index, const std::string& listText);

// The ProductTypeList entry (from 3 on) whose script file name matches without
// case; -1 when none.
int FindScriptTypeIndex(const std::string& fileName);

// Boxes 0-2 length, width, height; 3 and 4 the cylinder's width and height.
using OrientChecks = std::array<bool, 5>;
int16_t GetOrientCode(int type, const OrientChecks& checks);
// Codes 3 to 9 set the boxes; any other code leaves them as they are.
void SetOrientChecks(int16_t code, OrientChecks& checks);

// True when one dimension the code lets stand vertical fits under the height and
// the other two fit the floor either way round; every bound includes equality.
bool ProductFitsVehicle(float length, float width, float height, float vehicleLength, float vehicleWidth,
                        float vehicleHeight, int16_t orientCode);

} // namespace products
