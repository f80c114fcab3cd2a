#pragma once
// The start-up chain that every user-interface program runs before its first
// window: single instance, program folder and set-up file, rights, temporary
// folder, regional signs, command line, help file and dictionary. Every failure
// shows its message and ends the program (ProgramEnd).

#include <cstdint>
#include <string>
#include <vector>

class QLocale;

namespace common {

// Fills AppFolder, the path table and the help topic table from zqsetup.ini; may
// repair the set-up file or end the program.
void LoadSetupPaths();

// The user's private temporary folder, through GetShortPath; when none can be
// made, a message and the end of the program (ProgramEnd 1).
std::string GetTempFolder();

// "Test Line" write and zqDrop.txt delete in AppFolder; end the program on failure.
void CheckDeleteRights();
void CheckWriteRights();

// The regional signs as the system gives them; empty fields take ".", "," and
// "MM/dd/yyyy".
struct RegionalInput {
    std::string decimalSign;
    std::string thousandsSign;
    std::string shortDateFormat;
};
// The signs of a locale as Windows-1252 bytes; the C locale gives none (the defaults).
RegionalInput regionalInputFrom(const QLocale& locale);
RegionalInput systemRegionalInput(); // from QLocale::system()

// Fills RegionalSymbols; asks when the two signs are equal and ends on No.
void CheckRegionalSettings(const RegionalInput& input);
void CheckRegionalSettings();

// The first run of y (then Y) letters, up to four, made into four; else unchanged.
std::string NormaliseYear(const std::string& shortDateFormat);

// Opens the dictionary or ends the program, telling the launcher through
// [zqFront] Connected = "0".
void InitLanguage();

// 2: never the Windows 9x family.
int16_t GetPlatform();

// The steps of the chain for a program that checks for its single instance
// only after them (the solution viewer, the web publisher): the set-up file and
// folders, the private temporary folder, the regional signs, the command line,
// the dictionary, the screen mode, and the kernel's image-wrap folder.
void RunProgramSetup(const std::vector<std::string>& args);

// The whole chain of a user-interface program: args are the arguments after the
// program's name. Needs a QApplication.
void RunStartupChain(const std::string& programName, const std::vector<std::string>& args);

} // namespace common
