#pragma once
// The bridge to the load editor: the calculation file "edtruck.cNN" in the
// temporary folder, written from the global load records and read back after the
// editor has run, the weighing of a load, and the date stamps of a calculation.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace common {

// Colour the editor draws product i (1-based) with: pallet loads 15793887, an
// import load white when its build is a display-pallet load (load type 12), else
// 11788021; any other product its own colour.
uint32_t GetProductColour(int16_t product);

// Writes the global load records in version 4; false when the file cannot be saved.
bool WriteCalcFile(const std::string& path);
// Reads a calculation file into the global load records. False when there is no
// such file or it is refused (a version other than 2 to 4, a bad count, too
// short: the records stay as they were and the kernel log names the file); an
// empty file reads nothing and gives true.
bool ReadCalcFile(const std::string& path);

// TempFolder + "edtruck.c" + the two-digit container number.
std::string CalcFilePath(int16_t container);
// The load editor's program and its one argument: the calculation file, a double
// quote and the program folder's set-up file.
struct EditorCommand {
    std::string program;
    std::vector<std::string> arguments;
};
EditorCommand LoadEditorCommand(int16_t container);
// Runs the load editor on the container's calculation file and waits until it ends,
// the program's own events running meanwhile. A failed start is logged and shown,
// and gives false.
bool StartLoadEditor(int16_t container);

// Weighs the calculation file: axle weights into the axle record, section weights
// into the section record, the centre of gravity into the summary (kg, lb, mm, in).
// Every figure starts at 0, so a file that cannot be weighed gives zeros.
void CalcAxleWeights(const std::string& path);

// The date and time of now (or of when) into the summary, the input and the vehicle.
void StampCalcDates();
void StampCalcDates(const std::tm& when);

} // namespace common
