// The real loadedit32 as the main program starts it: a child process with one
// argument, the interchange file and the set-up file joined by a double quote.
// Its boxes are answered and its commands run through the test script of its
// environment. Whatever happens, it ends with exit code 0.
#include "editorfixture.h"

#include <platform/process.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace loadedit;
using loadedit::testing::columnLoad;
using loadedit::testing::EditorTest;
using loadedit::testing::FileFixture;

class ChildProcess : public EditorTest {
protected:
    // The exit code of a run on the argument with the script given.
    int run(const std::string& argument, const std::string& script)
    {
        ::setenv("CARGOVANE_LOADEDIT_SCRIPT", script.c_str(), 1);
        platform::ChildProcess child;
        const bool started = child.start(LOADEDIT_TEST_PROGRAM, {argument});
        const bool ended = started && child.waitForExit(60000);
        ::unsetenv("CARGOVANE_LOADEDIT_SCRIPT");
        EXPECT_TRUE(started) << child.error();
        EXPECT_TRUE(ended);
        return child.exitCode().value_or(-1);
    }
};

TEST_F(ChildProcess, EveryWayOfEndingGivesExitCodeZero)
{
    const std::string exitOk = "1;57665", save = ";32769";
    struct Row {
        const char* name;
        std::function<void()> make;
        std::string script;
        bool fileKept;
    };
    FileFixture vehicle = columnLoad();
    vehicle.kindText = "LSC";
    vehicle.kindChar = '4';
    std::vector<uint8_t> cut = loadedit::testing::buildFile(columnLoad());
    cut.resize(1000);
    const Row rows[] = {
        {"Save and Update", [this] { writeProfile(); }, save, true},
        {"Exit deletes the handed-over file", [this] { writeProfile(); }, exitOk, false},
        {"Exit cancelled, then Exit", [this] { writeProfile(); }, "2,1;57665,57665", false},
        {"no dictionary", [this] { writeProfile(kColours, false); }, "1,1;57665", false},
        {"colour errors", [this] { writeProfile("[Colors]\r\nNumColors=1\r\nColor1=12 34\r\n"); },
         "1,1;57665", false},
        {"a vehicle load", [&] { writeProfile(), writeLoad(vehicle); }, exitOk, false},
        {"a file the reader refuses",
         [&] {
             writeProfile();
             m_folder.write("edtruck.c01", std::string(cut.begin(), cut.end()));
         },
         "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeLoad(columnLoad());
        row.make();
        const std::string before = m_folder.read("edtruck.c01");

        EXPECT_EQ(run(commandLine(), row.script), 0);

        const bool kept = std::filesystem::exists(m_folder.file("edtruck.c01"));
        EXPECT_EQ(kept, row.fileKept);
        if (kept && row.script == save) {
            EXPECT_NE(m_folder.read("edtruck.c01"), before);
        }
    }
    EXPECT_EQ(run(m_folder.file("none.c01") + "\"" + m_folder.file("zqsetup.ini"), ""), 0);
    EXPECT_EQ(run("", ""), 0);
    EXPECT_EQ(run(m_folder.file("edtruck.c01"), ""), 0) << "one piece: 2700";
}

} // namespace
