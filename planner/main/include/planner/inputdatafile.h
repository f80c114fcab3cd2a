#pragma once
// The input-data file (a kernel file, extension NLF, load type 200) and the one
// working file in the user's temporary folder through which every one is opened
// and saved. The records of inputrecords.h mirror its outers while it is open.

#include <string>

#include "common/kernelaccess.h"

class QWidget;

namespace planner {

// The load type of this program's input-data files.
inline constexpr int16_t kInputDataLoadType = 200;

// TempFolder + "TEMPNLF." + the user id.
std::string WorkingFilePath();
// The user's template: SystemFolder + "CargoVane1." + the user id.
std::string UserTemplateFile();

void ResetInputRecords();
void NewInputData();
// True when path is an input-data file of this program. A foreign or unreadable
// file shows phrase 1665 with the file's name and gives false.
bool CheckFileProgram(const std::string& path);
// Opens path through the working file after CheckFileProgram. A refused file
// leaves the open analysis, the path table's file names and the start mode as they
// were. A name ending in "NQNEW.NLF" opens with no file name.
bool OpenInputData(const std::string& path);
void SaveInputData();
// Saves the analysis (SaveInputData) and copies the working file whole over
// target through the atomic save. Throws std::runtime_error naming target and
// why when the kernel could not save the working file or target cannot be
// written; target is then as it was.
void SaveInputDataAs(const std::string& target);
void CloseInputData();
// The user's template as LoadFilePath; false (with a message) when there is none.
bool PrepareUserTemplate();
void ClearInputFileHandles();
// The kernel file held for an import, and its release.
common::InputFileHandles& importFileHandles();
void ClearImportFileHandles();
void WriteLoadProperties();
void ReadInputDisplayOptions();
void SaveShowDescriptionOption();
void ReadUserTexts();
void WriteUserTextsToInput();
bool NoProductsEntered();
// "Field #<n>" of the section of the batch file at NifPath; empty when missing.
std::string ReadNifField(const std::string& section, int n);
// Asks for an input-data file name; true with the path table's names set.
bool ShowInputFileDialog(QWidget* form);

} // namespace planner
