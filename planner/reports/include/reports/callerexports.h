#pragma once
// The answers to a calling program (the sister pallet program) that started this
// program with a batch file and asked for "Export and Exit": the solution written
// as files in the temporary folder, and their names in [returns] of the exchange
// file "nqExt.ini" (common::LinkExchangeFile, looked up again before each write).
// Keys an answer does not write keep whatever value they had; every value is one
// line (line breaks become blanks).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reports {

// The answer text: the temporary folder, the batch file's name up to its first "."
// in lower case, and ".txt"; "test.txt" when there is no batch file, it does not
// exist, or its path holds no ".". Only the generated name is lower-cased.
std::string CallerAnswerTextPath();

// The text in list form (in the version [general] "ASCIIVersion" of the exchange
// file asks, the export settings' version kept) and the report-page picture of
// the current container; [returns] "txt" and "jpeg".
void ExportCurrentLoadForCaller();

// The whole order as INI form and one report-page picture per container;
// [returns] "trucks", "txt" and "jpeg1".."jpegN".
void ExportFullOrderForCaller();

// One picture of a report page for a calling program: its full path, the
// container it shows (1 for the current-container run) and -1 on the last page of
// its container, else 0.
struct CallerAnswerPicture {
    std::string FileName;
    int16_t ContainerKey = 0;
    int16_t LastOfContainer = 0;
};
// Writes the new-style report pages as JPEG pictures named after the text file:
// every container (all non-zero) or the current one; returns them in order.
using CallerPictureWriter = std::function<std::vector<CallerAnswerPicture>(int16_t all, const std::string& textPath)>;
// Replaces the writer (tests); an empty function puts the report engine's back.
void setCallerPictureWriter(CallerPictureWriter writer);

// The INI form and the report pages as pictures, of every container (mode
// non-zero) or of the current one; [returns] "TotalPics", "trucks",
// ("CurrentLoad"), "txt", then "jpeg", "TruckKey" and "LastTruck" of each picture.
void ExportPicturesForCaller(int16_t mode);

// The File menu's "Export and Exit": the answer the link state asks for, then
// [general] "returnType" = "0". The caller closes the results window afterwards.
void ExportForCaller();

} // namespace reports
