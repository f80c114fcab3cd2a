/*
 * Tests a registry kept in INI files, with a store for the user and one for the whole machine.
 * Environment variables choose the user's file, and the fixture points the machine store into a
 * scratch folder so that an installed one cannot answer. Reads ask the user's store first and the
 * machine store second, while writes and deletions touch the user's store alone. Both settings
 * belong to the whole process, which is why the fixture restores them after each test.
 */
#include "platform/registry.h"

#include "platform/files.h"
#include "platform/paths.h"

#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;
using testsupport::ScratchFolder;
using namespace platform;

namespace {

// Although the key lies under HKLM, values written to it land in the user's store.
const char* kPaths = "HKLM\\SOFTWARE\\cargovane\\paths";

// The tests set the store's environment; it is put back afterwards.
class RegistryTest : public ::testing::Test {
protected:
    // Declared first because the constructor and the tests build their store paths inside it.
    ScratchFolder m_dir{"cv-registry"};
    ScopedEnvironment m_registry{"CARGOVANE_REGISTRY"};
    ScopedEnvironment m_configHome{"XDG_CONFIG_HOME"};
    ScopedEnvironment m_home{"HOME"};
    // No machine-wide store unless a test writes one.
    RegistryTest() { registry::setMachineStorePathForTests(m_dir / "machine.ini"); }
    // The path outlives the test object, so it is reset here; an empty one brings back the store
    // in the installation.
    ~RegistryTest() override { registry::setMachineStorePathForTests({}); }
};

} // namespace

TEST_F(RegistryTest, StoreComesFromEnvironmentThenXdgThenHome)
{
    ::setenv("HOME", "/home/planner", 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("CARGOVANE_REGISTRY");
    // Each step below sets a variable that outranks those before it, so the order of the steps
    // matters.
    EXPECT_EQ(registry::storePath(), fs::path("/home/planner/.config/cargovane/registry.ini"));

    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative XDG_CONFIG_HOME counts as not set, and HOME decides again.
    EXPECT_EQ(registry::storePath(), fs::path("/home/planner/.config/cargovane/registry.ini"));

    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(registry::storePath(), fs::path("/cfg/cargovane/registry.ini"));

    ::setenv("CARGOVANE_REGISTRY", "/etc/cv/reg.ini", 1);
    // This variable names the file itself; nothing is appended, unlike with the two folders.
    EXPECT_EQ(registry::storePath(), fs::path("/etc/cv/reg.ini"));
}

TEST_F(RegistryTest, ValuesAreWrittenReadAndDeletedPerKeyPath)
{
    ::unsetenv("CARGOVANE_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", m_dir.path().c_str(), 1);

    ASSERT_TRUE(registry::writeValue(kPaths, "AppPath", "/opt/cv/"));
    ASSERT_TRUE(registry::writeValue(kPaths, "BinPath", ""));
    ASSERT_TRUE(registry::writeValue("HKCU\\Software\\cargovane\\recent", "File1", "a.nlf"));

    // Key paths and value names are found without regard to case.
    EXPECT_EQ(registry::readValue("hklm\\software\\CARGOVANE\\paths", "apppath"), "/opt/cv/");
    // A value stored as empty is there, and differs from a missing one, which reads as nullopt.
    EXPECT_EQ(registry::readValue(kPaths, "BinPath"), "");
    EXPECT_EQ(registry::readValue(kPaths, "Missing"), std::nullopt);
    // Keys and values stand in the order they were written, spelled as the writer gave them, with
    // CRLF line ends.
    EXPECT_EQ(files::readText(m_dir / "cargovane" / "registry.ini").value(),
              "[HKLM\\SOFTWARE\\cargovane\\paths]\r\nAppPath=/opt/cv/\r\nBinPath=\r\n"
              "[HKCU\\Software\\cargovane\\recent]\r\nFile1=a.nlf\r\n");

    ASSERT_TRUE(registry::deleteValue(kPaths, "AppPath"));
    EXPECT_EQ(registry::readValue(kPaths, "AppPath"), std::nullopt);
    EXPECT_EQ(registry::readValue(kPaths, "BinPath"), "");
    ASSERT_TRUE(registry::deleteKey(kPaths));
    EXPECT_EQ(registry::readValue(kPaths, "BinPath"), std::nullopt);
    EXPECT_EQ(registry::readValue("HKCU\\Software\\cargovane\\recent", "File1"), "a.nlf");
}

TEST_F(RegistryTest, MissingStoreHasNoValues)
{
    ::setenv("CARGOVANE_REGISTRY", (m_dir / "none.ini").c_str(), 1);

    EXPECT_EQ(registry::readValue(kPaths, "AppPath"), std::nullopt);
    // Deleting what is not there succeeds, and it must not create the store as a side effect.
    EXPECT_TRUE(registry::deleteValue(kPaths, "AppPath"));
    EXPECT_FALSE(fs::exists(m_dir / "none.ini"));
}

TEST_F(RegistryTest, MachineStoreAnswersWhereTheUsersStoreHasNoValue)
{
    ::setenv("CARGOVANE_REGISTRY", (m_dir / "user.ini").c_str(), 1);
    const fs::path machine = m_dir / "share/cargovane/registry.ini";
    fs::create_directories(machine.parent_path());
    ASSERT_TRUE(files::writeAtomic(machine, std::string_view("[HKLM\\SOFTWARE\\cargovane\\paths]\r\n"
                                                             "AppPath=/opt/cv/share/cargovane/site\r\n"
                                                             "BinPath=/opt/cv/bin\r\n")));
    // Replaces the fixture's path, which names a file that was never written.
    registry::setMachineStorePathForTests(machine);

    EXPECT_EQ(registry::readValue(kPaths, "AppPath"), "/opt/cv/share/cargovane/site");
    EXPECT_TRUE(registry::keyExists("hklm\\software\\cargovane\\PATHS"));
    EXPECT_FALSE(registry::keyExists("HKCU\\Software\\cargovane\\recent"));

    ASSERT_TRUE(registry::writeValue(kPaths, "AppPath", "/home/planner/site"));
    EXPECT_EQ(registry::readValue(kPaths, "AppPath"), "/home/planner/site");
    // The fallback works value by value: the user's store now has this key but no BinPath, so the
    // machine store still answers for it.
    EXPECT_EQ(registry::readValue(kPaths, "BinPath"), "/opt/cv/bin");
    ASSERT_TRUE(registry::deleteKey(kPaths));
    // Deleting the key took away the user's value only, and the machine's shows through again.
    EXPECT_EQ(registry::readValue(kPaths, "AppPath"), "/opt/cv/share/cargovane/site");
    EXPECT_EQ(files::readText(machine).value().find("/home/planner"), std::string::npos);
}

TEST_F(RegistryTest, MachineStoreLiesInTheInstallationBesideTheProgramsFolder)
{
    registry::setMachineStorePathForTests({});
    // programFolder() ends in a slash, so the first parent_path() only strips that: "/opt/cv/bin/"
    // gives "/opt/cv/bin", and the second one below gives "/opt/cv".
    const fs::path program = fs::path(paths::programFolder()).parent_path();

    EXPECT_EQ(registry::machineStorePath(), program.parent_path() / "share/cargovane/registry.ini");
}
