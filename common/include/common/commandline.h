#pragma once
// The command line of the suite's programs: a start mode, the user id, then files
// and switches in any order, the pieces separated by double quotes, for example
//   200"abc"/home/ann/loads/one.nlf"/home/ann/cargovane/system/cargovane1.abc
// A file piece starts with two backslashes, holds a colon, or starts with '/' and
// holds a second '/'; the switches "/NIF" and "/IMPORTKPF" hold no second '/'. A
// piece that only begins like a switch takes the switch's slot but switches nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct ProgramCommandLine {
    bool valid = false;
    int16_t startMode = 0;
    std::string userId; // lower case, cut or padded to 3 characters
    std::string nifFile; // slot 3
    std::string nifSwitch; // slot 4
    std::string loadFile; // slot 5
    std::string templateFile; // slot 6
    std::string kpfFile; // slot 7
    std::string kpfSwitch; // slot 8
};

// The line the arguments after the program's name make: several arguments none of
// which holds a double quote are taken one piece each; otherwise they are joined
// with a blank and split at the double quotes.
std::vector<std::string> commandLinePieces(const std::vector<std::string>& args);

// Steps that need no file: length, pieces, mode, user id and the sorting into
// slots. Invalid: fewer than 5 characters, more than 8 pieces, a mode that is not
// a whole number, or a user id that is not letters and digits.
ProgramCommandLine parseProgramCommandLine(const std::vector<std::string>& args);

bool isFilePiece(std::string_view piece);
// ASCII letters and digits only (at least one; the line keeps the first 3): the id
// goes into file and folder names.
bool isValidUserId(std::string_view id);

// Fills the command-line members of the path table and the link state, finds the
// user, names the settings file and creates the missing data folders. An invalid
// line shows "Invalid Command Line." and ends the program.
void ParseCommandLine(const std::vector<std::string>& args);

// Where a program's older parser differs from the shared one: the shape wizard
// reads no report-output type of the link and always takes "nqXchange.ini" from
// the Windows folder.
struct CommandLineOptions {
    bool readReportOutType = true;
    bool exchangeFromLinkFolder = true;
};
void ParseCommandLine(const std::vector<std::string>& args, const CommandLineOptions& options);

// The folder "norq pack/" in the user's application-data folder, created when
// missing; empty when it cannot be had.
std::string GetLinkFolder();
// "nqExt.ini" of the link folder, found there under any letter case (the sister
// program may write it in capitals), else "nqExt.ini" of the Windows folder. Each
// call looks again, so a file that appears between two writes is taken.
std::string LinkExchangeFile();
// The exchange file of that name from the link folder when "nqExt.ini" is there
// (under any letter case), else from the Windows folder.
std::string exchangeFilePath(std::string_view name);

bool IsLinkActive();
void ResetLinkActive();
void ReadLinkedImagesPath();
void CreatePathFolders();

// Position (from 1) of the last occurrence of ch in text, without case; 0 when
// absent or when ch is not one character.
int InStrRevChar(std::string_view text, std::string_view ch);

} // namespace common
