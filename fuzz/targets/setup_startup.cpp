// The site's set-up file zqsetup.ini and the installer's setupdefs.nuf as the
// start of every program reads them (the program folder settled or repaired, the
// rights checked, the folders, dictionary settings, bin folder and units read):
// the start either ends with a message shown, or gives folders that end in '/',
// units 0 or 1, a language its character set allows and the dictionary's path
// from its folder and name; a second start on the file the first one left asks
// nothing and reads the same.
//
// Input: the set-up file up to the first lone backslash (see fuzzinput.h), the
// defaults after it. "$SITE/" in the set-up file stands for the site's folder.
// Set-up files whose program or system folder lies outside the scratch folder are
// left out: the start writes and removes files in them.

#include "fuzzinput.h"
#include "scratch.h"

#include "common/folders.h"
#include "common/globalsreset.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/startup.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string site()
{
    return fuzz::scratchFolder() + "site/";
}

void startOnce()
{
    static const bool started = [] {
        const std::string root = fuzz::scratchFolder();
        ::setenv("CARGOVANE_REGISTRY", (root + "registry.ini").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        ::setenv("CARGOVANE_WINDOWS_DIR", (root + "windows").c_str(), 1);
        return true;
    }();
    (void)started;
}

std::string withSite(std::string text)
{
    const std::string token = "$SITE/";
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + site().size()))
        text.replace(at, token.size(), site());
    return text;
}

void layOutSite(const std::string& setup, const std::string& defaults)
{
    const std::string root = fuzz::scratchFolder();
    std::error_code error;
    for (const char* folder : {"site", "data", "config", "windows"})
        fs::remove_all(root + folder, error);
    fs::create_directories(site() + "system", error);
    for (const char* folder : {"data", "config", "windows"})
        fs::create_directories(root + folder, error);
    fuzz::writeScratchFile("site/zqsetup.ini", setup);
    fuzz::writeScratchFile("site/setupdefs.nuf", defaults);
    fuzz::writeScratchFile("registry.ini", "[HKLM\\SOFTWARE\\cargovane\\paths]\r\nAppPath=" + site() + "\r\n");
    fs::current_path(site(), error);
}

bool insideScratch(const std::string& path)
{
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        return false;
    const std::string text = resolved.string() + "/";
    const std::string root = fs::weakly_canonical(fuzz::scratchFolder(), error).string() + "/";
    return text.compare(0, root.size(), root) == 0;
}

// Whether the start keeps to the scratch folder: a program folder that exists is
// the site itself, the system folder (where the users file is written) lies inside.
bool staysInScratch()
{
    namespace ini = platform::ini;
    const std::string file = site() + "zqsetup.ini";
    const std::string program = platform::text::trim(ini::getString(file, "Paths", "program", "", 255));
    std::error_code error;
    if (!program.empty() && common::folderExists(program) && !fs::equivalent(program, site(), error))
        return false;
    return insideScratch(ini::getString(file, "Paths", "system", site() + "system/", 255));
}

bool endsInSlash(const std::string& folder)
{
    return folder.empty() || folder.back() == '/';
}

void checkFolders()
{
    const common::PathTable& p = common::pathTable();
    FUZZ_CHECK(endsInSlash(common::appFolder()) && !common::appFolder().empty());
    for (const std::string* folder :
         {&p.RavoZererFolder, &p.WordTemplatesFolder, &p.CustomReportsFolder, &p.SystemFolder, &p.ImagesFolder,
          &p.PalletLoadsFolder, &p.SharedWebFolder, &p.GlobalWebFolder, &p.PrivateWebFolder,
          &p.GeneralDatabaseFolder, &p.SharedDatabaseFolder, &p.BottleShapesFolder, &p.BagShapesFolder,
          &p.GableShapesFolder, &p.RectBottleShapesFolder, &p.CaseShapesFolder, &p.TrayShapesFolder,
          &p.OvalShapesFolder, &p.PalletBaseFolder, &p.DictionaryFolder, &p.BinFolder})
        FUZZ_CHECK(endsInSlash(*folder));
    FUZZ_CHECK(p.Units == 0 || p.Units == 1);
    FUZZ_CHECK(p.Language >= 1);
    FUZZ_CHECK(p.InstallLanguage == p.Language || (p.InstallLanguage >= 1 && p.InstallLanguage <= 6));
    FUZZ_CHECK(p.DictionaryPath == p.DictionaryFolder + p.DictionaryFileName);
}

struct Start {
    bool ended = false;
    std::size_t messages = 0;
    std::string appFolder, systemFolder, vehicleFolder, dictionaryPath;
    int language = 0;
};

Start runStart()
{
    common::resetGlobalsForTests();
    common::programTitle() = "fuzz";
    const auto box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(box);
    Start start;
    try {
        common::LoadSetupPaths();
    } catch (const common::ProgramEnd&) {
        start.ended = true;
    }
    start.messages = box->shown().size();
    const common::PathTable& p = common::pathTable();
    start.appFolder = common::appFolder();
    start.systemFolder = p.SystemFolder;
    start.vehicleFolder = p.RavoZererFolder;
    start.dictionaryPath = p.DictionaryPath;
    start.language = p.Language;
    return start;
}

// The start changes the working folder to the program folder; libFuzzer names
// its corpus and artifacts relative to the folder it was started in.
class KeepWorkingFolder {
public:
    KeepWorkingFolder() : m_folder(fs::current_path()) {}
    ~KeepWorkingFolder()
    {
        std::error_code error;
        fs::current_path(m_folder, error);
    }
    KeepWorkingFolder(const KeepWorkingFolder&) = delete;
    KeepWorkingFolder& operator=(const KeepWorkingFolder&) = delete;

private:
    fs::path m_folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    const KeepWorkingFolder keep;
    fuzz::FuzzInput input(data, size);
    const std::string setup = withSite(input.takeString());
    layOutSite(setup, input.takeRest());
    if (!staysInScratch())
        return 0;

    const Start first = runStart();

    if (first.ended) {
        FUZZ_CHECK(first.messages > 0);
        return 0;
    }
    checkFolders();
    const Start second = runStart();
    FUZZ_CHECK(!second.ended && second.messages == 0);
    FUZZ_CHECK(second.appFolder == first.appFolder && second.systemFolder == first.systemFolder);
    FUZZ_CHECK(second.vehicleFolder == first.vehicleFolder && second.dictionaryPath == first.dictionaryPath);
    FUZZ_CHECK(second.language == first.language);
    return 0;
}
