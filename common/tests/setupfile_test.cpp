/*
 * Checks that RepairSetupFile writes a usable zqsetup.ini again, and checks the small lookups for
 * the release and for names. Each repair test first arranges the site, by removing a folder or by
 * writing or removing the installer's defaults in setupdefs.nuf. It then runs the repair and reads
 * the keys back from the new file. With Type=1 the repair also writes the registry and makes the
 * bin folder, and a failure there ends the program through a ProgramEnd exception.
 */
#include "common/setupfile.h"

#include "sitefixture.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"

#include "platform/ini.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
namespace ini = platform::ini;

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would then match forever.
std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

class SetupFile : public SiteTest {
protected:
    std::string setup() { return site() + "zqsetup.ini"; }
    std::string value(std::string_view section, std::string_view key)
    {
        // The default is a text no test expects, which tells a missing key from one that is
        // present but empty.
        return ini::getString(setup(), section, key, "<none>");
    }
};

// The repaired file of the bundled site, with @F@ standing for the site folder.
TEST_F(SetupFile, RepairWritesKeysInOrderByteForByte)
{
    // Without this file the repair uses its built-in values, which the expected file is made for.
    fs::remove(site() + "setupdefs.nuf");

    common::RepairSetupFile(site());

    std::string golden = readFile((sourceDir() / "common/tests/golden/zqsetup.ini").string());
    EXPECT_EQ(readFile(setup()), replaceAll(golden, "@F@", site()));
}

TEST_F(SetupFile, RepairNamesTheSitesFoldersAsTheSiteSpellsThem)
{
    // With the folder gone there is no spelling to take over, and the repair falls back to its own
    // "Gables/". The other folders exist and are written with the upper and lower case found on
    // disk.
    fs::remove_all(site() + "gables");

    common::RepairSetupFile(site());

    EXPECT_EQ(value("Paths", "Images"), site() + "images/");
    EXPECT_EQ(value("Paths", "CTemplates"), site() + "CusRpt/Word/");
    EXPECT_EQ(value("Paths", "GableShapes"), site() + "Gables/"); // none shipped: the default
    EXPECT_EQ(value("Paths", "sharedDB"), site() + "Databases/Shared/");
}

TEST_F(SetupFile, RepairWithoutInstallerDefaultsTakesFirstValues)
{
    fs::remove(site() + "setupdefs.nuf");

    common::RepairSetupFile(site());

    EXPECT_EQ(value("Dictionary", "Language"), "1");
    EXPECT_EQ(value("Dictionary", "InstallLang"), "1");
    EXPECT_EQ(value("InstallType", "LangAtSetup"), "1");
    EXPECT_EQ(value("Dictionary", "langfile"), "zqlang1.lan");
    EXPECT_EQ(value("InstallType", "units"), "0");
    EXPECT_EQ(value("InstallType", "Site"), "0");
    EXPECT_EQ(value("InstallType", "CharSet"), "1");
    EXPECT_EQ(value("InstallType", "Type"), "0");
    // Type 0 leaves the registry alone; the paths are written for Type 1.
    EXPECT_FALSE(platform::registry::readValue("HKLM\\SOFTWARE\\cargovane\\paths", "BinPath").has_value());
}

TEST_F(SetupFile, InstallerDefaultsAreCheckedBeforeUse)
{
    struct Case {
        const char* name;
        const char* defaults;
        const char* language;
        const char* units;
        const char* charSet;
        const char* site;
    };
    // Values out of range become 0, as units 7 and Site 3 do, while units 1 and Site 2 are kept.
    // CharSet 2 without a language also sets the language to 2.
    const Case cases[] = {
        {"JapaneseWithoutLanguageIsTwo", "[InstallType]\r\nCharSet=2\r\n", "2", "0", "2", "0"},
        {"UnitsSevenIsZero", "[InstallType]\r\nunits=7\r\nSite=2\r\n", "1", "0", "1", "2"},
        {"EnglishUnitsAndGerman", "[InstallType]\r\nunits=1\r\nLangAtSetup=5\r\nSite=3\r\n", "5", "1", "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setup file of the row before is still there when the next row runs. The second row
        // expects language 1 after the first left 2, so a repair must replace old values.
        writeFile(site() + "setupdefs.nuf", c.defaults);

        common::RepairSetupFile(site());

        EXPECT_EQ(value("Dictionary", "Language"), c.language);
        EXPECT_EQ(value("InstallType", "units"), c.units);
        EXPECT_EQ(value("InstallType", "CharSet"), c.charSet);
        EXPECT_EQ(value("InstallType", "Site"), c.site);
    }
}

TEST_F(SetupFile, RepairLeavesExistingUsersFile)
{
    // Only the setup file is rebuilt; the list of users has to come through a repair unchanged.
    std::string before = readFile(site() + "system/zqusers.nul");

    common::RepairSetupFile(site());

    EXPECT_EQ(readFile(site() + "system/zqusers.nul"), before);
}

TEST_F(SetupFile, TypeOneRepairWritesRegistryAndBinFolder)
{
    writeFile(site() + "setupdefs.nuf", "[InstallType]\r\nType=1\r\n");

    common::RepairSetupFile(site());

    std::string bin = (root() / "data/cargovane/bin").string();
    // site() ends with a slash, but the registry holds the path without it.
    EXPECT_EQ(platform::registry::readValue("HKLM\\SOFTWARE\\cargovane\\paths", "AppPath").value_or(""),
              site().substr(0, site().size() - 1));
    EXPECT_EQ(platform::registry::readValue("HKLM\\SOFTWARE\\cargovane\\paths", "BinPath").value_or(""), bin);
    EXPECT_TRUE(fs::is_directory(bin));
    EXPECT_EQ(value("Colors", "Color20"), "253 253 253  ; WHITE");
}

TEST_F(SetupFile, TypeOneRepairWithoutRegistryRightsRenamesFileAndEnds)
{
    writeFile(site() + "setupdefs.nuf", "[InstallType]\r\nType=1\r\n");
    // A plain file stands where the registry store needs a folder, so the store cannot be created.
    // The variable has to be set before the repair, which then fails on its first write there.
    writeFile((root() / "blocker").string(), "a file where the store's folder should be");
    std::string store = (root() / "blocker/registry.ini").string();
    ::setenv("CARGOVANE_REGISTRY", store.c_str(), 1);

    EXPECT_THROW(common::RepairSetupFile(site()), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt,
              "Could not create a subkey under HKEY_LOCAL_MACHINE in your Windows Registry !\n"
              "Repair process incomplete.\nProgram will shut down !");
    // The unfinished file is renamed, so that the next start does not take it for a complete
    // setup.
    EXPECT_FALSE(fs::exists(setup()));
    EXPECT_TRUE(fs::exists(site() + "zqsetup_err.ini"));
}

TEST_F(SetupFile, ProgramReleaseIsUnknownWithoutFile)
{
    common::pathTable().BinFolder = site();
    EXPECT_EQ(common::GetProgramRelease(), "1.0");

    fs::remove(site() + "program.rel");
    // The file is read on each call: once it is gone the earlier "1.0" is not remembered.
    EXPECT_EQ(common::GetProgramRelease(), "Unknown");
}

TEST(SetupNames, NamesForNumbersAndOthers)
{
    EXPECT_EQ(common::LanguageName(1), "English(US)");
    EXPECT_EQ(common::LanguageName(6), "Japanese");
    EXPECT_EQ(common::LanguageName(7), "None");
    EXPECT_EQ(common::CharSetName(2), "Japanese");
    EXPECT_EQ(common::CharSetName(0), "<none set>");
    EXPECT_EQ(common::SiteName(1), "London office");
    EXPECT_EQ(common::SiteName(3), "<none set>");
}

} // namespace
