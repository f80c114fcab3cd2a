#pragma once
// The loading wizard chosen for an analysis and its options. The wizard type is
// field 4 of ProgramModeFlags; the options are the 12-character WizardOptions
// string of the input data (offset 158), one setting a position:
//   1 sequence codes, 2 orientation codes, 3 stacking restrictions on, 4 their kind
//   ("1"/"2"), 5 load direction ("3" walls, "4"), 6 number of loads ("0" all,
//   "1" one), 7 priority "1"-"4", 8-9 internal overhang in percent of the
//   shortest side, 10-11 starting height, 12 load codes (never sent to the
//   loading component).

#include <cstdint>
#include <string>

namespace calc {

enum WizardType : int16_t {
    LoadingComponentWizard = 0, // the loading component with the user's options
    BuiltInContainerWizard = 1,
    EditTruckWizard = 2, // the load editor
    FixedOptionsWizard = 3, // the loading component with kFixedWizardOptions
};

inline constexpr char kDefaultWizardOptions[] = "111130115010";
inline constexpr char kFixedWizardOptions[] = "010131100010";

// The program's mode, read from the set-up files at start: [Input Options]
// ZQDescription (or the batch file), ZQShowLocation, ZQShowGravity, ZQDebugSDI
// and [ZQCALC] DebugExcelFile.
struct ProgramModeFlags {
    bool ShowDescriptions = false;
    bool ShowLocation = false;
    bool ShowGravity = false;
    int16_t WizardType = LoadingComponentWizard;
    bool MissingVehicle = false; // set by a start from a batch file
    bool BatchRefused = false; // a batch file that cannot be calculated as written: the program ends
    bool DebugOutput = false; // single-window debugging
    bool ExcelDebug = false; // the calculation debug file
    bool DebugScript = false; // only while "Calculate & write excel code" runs
};
ProgramModeFlags& programModeFlags();

// Sets wizard type 0 and the default options, unless the load editor's route is
// chosen (then nothing changes).
void SetDefaultWizardOptions();

// Character `position` (from 1) of the options; a blank past their end.
char OptionAt(const std::string& options, int position);
// The options with the text put at position (from 1), the string widened to 12.
std::string WithOption(std::string options, int position, const std::string& text);

} // namespace calc
