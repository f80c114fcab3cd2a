#pragma once
// The program's global records of the start-up chain: the path table, the program
// folder, the help topics, the regional signs and the link with the sister pallet
// program. One instance each per process, filled once at start-up and read
// everywhere. Texts are Windows-1252 bytes; every folder ends in '/'.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

struct PathTable {
    std::string RavoZererFolder;
    std::string UserDatabaseFolder;
    std::string ProductDatabaseFile;
    std::string SystemFolder;
    int16_t Units = 0; // 0 metric (mm, kg), 1 English (in, lb)
    std::string DictionaryFolder;
    uint8_t Language = 0; // 1..6
    std::string DictionaryPath;
    std::array<std::string, 3> DictionaryErrors; // file missing, folder missing, cannot open
    std::string DictionaryFileName;
    std::string TempFolder;
    std::string UserId; // exactly 3 characters, lower case, blank padded
    std::string UserName;
    std::string PrivateFolder;
    uint8_t OptionsFlag = 0;
    std::string ExportFolder;
    std::string ImagesFolder;
    std::string SharedWebFolder;
    std::string GlobalWebFolder;
    std::string BinFolder;
    std::string ExeFolder;
    std::string HelpFolder;
    uint8_t InstallType = 0;
    std::string UserTemplatePath;
    std::string WordTemplatesFolder;
    std::string LoadFileTitle;
    uint8_t CleanUp = 1;
    std::string LoadFilePath;
    std::string LoadFileName;
    bool ResultsFlag = false;
    bool NifMode = false;
    std::string NifPath;
    std::string UserSettingsPath;
    std::string SharedDatabaseFolder;
    std::string CustomReportsFolder;
    std::string PalletLoadsFolder;
    std::string ExportFile;
    int16_t StartMode = 0;
    std::string LinkPrivateFolder;
    std::string PrivateWebFolder;
    std::string GeneralDatabaseFolder;
    std::string BottleShapesFolder;
    std::string BagShapesFolder;
    std::string GableShapesFolder;
    std::string OvalShapesFolder;
    std::string TrayShapesFolder;
    std::string CaseShapesFolder;
    std::string RectBottleShapesFolder;
    uint8_t InstallLanguage = 0;
    std::string PalletBaseFolder;
    bool ImportKpf = false;
    std::string KpfImportPath;
    std::string LinkProgramFolder;
    std::string LinkSettingsFile;
    std::string LinkImagesFolder;
};

struct HelpTopic {
    std::string topic;
    std::string file;
};
constexpr int kHelpTopicCount = 19;
using HelpTopicTable = std::array<HelpTopic, kHelpTopicCount>;

struct RegionalSymbols {
    std::string DecimalSign;
    std::string ThousandsSign;
    std::string ShortDateFormat; // always with a four-letter year
};

struct LinkPicture {
    int number = 0;
    std::string fileName;
    bool lastOfPage = false;
};

struct LinkState {
    bool Active = false;
    uint8_t ReturnType = 0;
    uint8_t ReportOutType = 0;
    int16_t PictureCount = 0;
    std::vector<LinkPicture> Pictures;
};

PathTable& pathTable();
std::string& appFolder();
HelpTopicTable& helpTopicTable();
RegionalSymbols& regionalSymbols();
LinkState& linkState();

// The title of this program's windows and messages: the program's own name until
// the dictionary is open, then its phrase.
std::string& programTitle();

// The help file of this program, set at start-up from the help topic table.
std::string& programHelpFile();

// Puts the records above back to their start state; resetGlobalsForTests
// (globalsreset.h) does so for the whole library.
void resetPathTableGlobals();

} // namespace common
