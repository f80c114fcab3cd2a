// The path report on fixture installations: a program folder with its set-up
// file, a system folder with the users file and settings files, a registry
// store of the test's own and fixed system facts.

#include "pathinfo/pathreport.h"

#include "common/messagebox.h"

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"

#include "testsupport/fakeprogram.h"
#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixed values stand in for what the machine would report, so the text is the same everywhere. The
// fields surface as the system name, "Temp path", "Decimal symbol", "Thousand symbol" and
// "Regional settings Language".
const pathinfo::SystemFacts kFacts{"Debian GNU/Linux 12", "/tmp/cargovane-1000/", ",", ".", "German"};

// Gives each test its own folder tree, registry file and scripted message box. The report is built
// afresh from the files at every call of report(), so a test may rewrite them between calls and
// compare the results.
class PathReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only folders are made here, no set-up file: MissingSetupFileIsToldAndWritesNoReport
        // depends on that.
        std::filesystem::create_directories(m_scratch.path() / "prog/system");
        std::filesystem::create_directories(m_scratch.path() / "here");
        // The named file does not exist until a test writes registry.ini, so the store starts out
        // empty.
        m_registry = std::make_unique<testsupport::ScopedEnvironment>("CARGOVANE_REGISTRY",
                                                                      m_scratch.file("registry.ini").c_str());
        // No test creates this file. Without the redirection, a machine-wide store on the test
        // computer could add values to the report.
        platform::registry::setMachineStorePathForTests(m_scratch.path() / "no-machine-store.ini");
        // Shared with the backend, so the test can still read shown() after the code under test
        // has put up its messages.
        m_box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(m_box);
    }
    void TearDown() override
    {
        // Both settings outlive the fixture object, so they are put back here or the next test in
        // the process would inherit them.
        common::setMessageBoxBackend(nullptr);
        platform::registry::setMachineStorePathForTests({});
    }

    // The folder helpers end in a slash because folders and file names are joined by plain
    // concatenation, as in system() + "pathinfo.log".
    std::string prog() const { return m_scratch.file("prog") + "/"; }
    std::string system() const { return m_scratch.file("prog/system") + "/"; }
    std::string here() const { return m_scratch.file("here") + "/"; }
    void setup(const std::string& text) const { m_scratch.write("prog/zqsetup.ini", text); }
    // A set-up file whose [Paths] names the system folder, with more sections after it.
    void setupWith(const std::string& more) const { setup("[Paths]\r\nsystem=" + system() + "\r\n" + more); }
    std::string report() const { return pathinfo::BuildPathReport(prog(), here(), kFacts).text; }

    // Declared first and therefore destroyed last: the environment variable is restored while the
    // folder it points into is still there.
    testsupport::ScratchFolder m_scratch{"pathinfo"};
    std::unique_ptr<testsupport::ScopedEnvironment> m_registry;
    std::shared_ptr<common::ScriptedMessageBox> m_box;
};

// The search resumes behind the inserted text, so a replacement that contains the searched text
// does not loop: "a" to "aa" turns "a" into "aa" and stops. An empty search text would match
// forever, so it must not be passed.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A client/server installation with everything the report shows, against the
// golden report (@ROOT@ stands for the scratch folder, @root@ for it in
// lower case).
TEST_F(PathReportTest, ClientServerInstallationGivesTheGoldenReport)
{
    // The keys differ in case, one has blanks around its equals sign, one line has no equals sign
    // and palbase is a key that yields no line, so one golden text covers these readings together.
    setup("[Paths]\r\n"
          "Program=" +
          prog() +
          "\r\n"
          "SYSTEM=" +
          system() +
          "\r\n"
          "palbase=/elsewhere/pal/\r\n"
          "no equals sign here\r\n"
          "LoadSpace = " +
          prog() +
          "trucks/ \r\n"
          "RavoZerer=/old/trucks/\r\n"
          "CReports=" +
          prog() +
          "CusRpt/\r\n"
          "[Dictionary]\r\nDictPath=/Opt/Lang\r\nLangFile=zqlang1.lan\r\n"
          "[InstallType]\r\nLangAtSetup=2\r\nSite=1\r\nCharSet=1\r\nunits=1\r\nType=1\r\n"
          "[Pallets]\r\nPath=" +
          prog() + "pallets/\r\n");
    std::filesystem::create_directories(m_scratch.path() / "Bin");
    m_scratch.write("Bin/program.rel", "[program release]\r\nrelease=R2.13B\r\n");
    // BinPath carries a blank on either side and AppPath spells the program folder in capitals, so
    // the golden text pins how such values are shown.
    m_scratch.write("registry.ini",
                    "[HKLM\\SOFTWARE\\cargovane\\paths]\r\nBinPath= " + m_scratch.file("Bin") +
                        " \r\nAppPath=" + m_scratch.file("PROG") + "\r\n");
    // The three users cover a filled settings file, none at all (xyz) and an empty one. The id ABC
    // belongs to nzqabc.ini, which ties the file name to the lower-case id.
    m_scratch.write("prog/system/zqusers.nul",
                    "[NetworkAdmin]\r\nNumOfUsers=3\r\n"
                    "[user1]\r\nid=ABC\r\nname=Ann Bell\r\nprivatepath=/p/abc/\r\n"
                    "[user2]\r\nid=xyz\r\nname=Xavier\r\n"
                    "[user3]\r\nid=emp\r\nname=Empty\r\nprivatepath=/p/emp/\r\n");
    // Mixes CRLF, a lone LF and lone CRs, and has no line end at the close, so the copying of a
    // settings file into the report is tested on each.
    m_scratch.write("prog/system/nzqabc.ini", "[Settings]\r\nUnits=0\nLast=\r\rend");
    m_scratch.write("prog/system/nzqemp.ini", "");

    const pathinfo::ReportResult result = pathinfo::BuildPathReport(prog(), here(), kFacts);
    ASSERT_TRUE(result.setupFound);
    EXPECT_EQ(result.reportPath, system() + "pathinfo.log");
    const auto golden = platform::files::readText(PATHINFO_GOLDEN_DIR "/clientserver.log");
    ASSERT_TRUE(golden);
    const std::string root = m_scratch.path().string();
    // The two markers differ only in case and the search is case-sensitive, so neither replacement
    // touches the other's marker.
    EXPECT_EQ(result.text,
              replaceAll(replaceAll(*golden, "@ROOT@", root), "@root@", platform::text::toLowerAscii(root)));
}

// The installation lines, each case against a set-up file naming the system folder.
TEST_F(PathReportTest, InstallationSettingsGiveTheirLines)
{
    struct Case {
        const char* name;
        std::string more;
        std::string expected;
    };
    // Most fragments run across neighbouring lines, which pins order and blank lines too. "Setup
    // Type=None set" directly followed by "Decimal symbol" leaves no room for a line between them.
    const std::vector<Case> cases{
        {"type 0", "[InstallType]\r\nType=0\r\n", "Setup Type=Central Location Setup\r\nDecimal symbol=,\r\n"},
        {"type 2", "[InstallType]\r\nType=2\r\n", "Setup Type=None set\r\nDecimal symbol=,\r\n"},
        {"units 3", "[InstallType]\r\nunits=3\r\n", "\r\nDefault Units=3\r\n\r\n"},
        {"defaults", "",
         "Installation Language=None\r\n\r\nShipping Location=<none set>\r\n\r\nWindows Character set=ASCII\r\n\r\n"
         "Pallets - Path=\r\n\r\nDefault Units=Metric\r\n"},
        {"no dictionary", "", "Temp path = /tmp/cargovane-1000/\r\n\r\n\r\nInstallation Language="},
        {"dictionary name only", "[Dictionary]\r\nLangFile=zqlang2.lan\r\n",
         "Temp path = /tmp/cargovane-1000/\r\n\r\nDictionary Name=zqlang2.lan\r\n\r\nInstallation"},
        {"regional block", "",
         "Decimal symbol=,\r\nThousand symbol=.\r\nRegional settings Language=German\r\n\r\n"
         "System Path="},
    };
    for (const Case& c : cases) {
        setupWith(c.more);
        const std::string text = report();
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ":\n" << text;
        // The case name selects this extra check: a case renamed so that it no longer begins with
        // "type" loses it silently.
        if (std::string(c.name).starts_with("type")) {
            EXPECT_EQ(text.find("Bin Path="), std::string::npos) << c.name;
        }
    }
}

TEST_F(PathReportTest, PathsKeysAreMatchedWithoutCaseInFileOrder)
{
    // The heading matches despite blanks and case, and CR, LF and CRLF all end a line. Of the
    // entries, palbase, the one without a key and the one without an equals sign give no line. The
    // second [Paths] section and the key under [Other] are ignored.
    const pathinfo::PathsBlock block = pathinfo::readPathsBlock(
        "[Other]\r\nsystem=/not/this/\r\n"
        "[ paths ]\r\nSystem=/a/\nImages=/img/\rpalbase=/pal/\r\nSYSTEM=/b/\r\n=/x/\r\nbare\r\n"
        "globalwpp = /g/ \r\n"
        "[Paths]\r\nsystem=/second/section/\r\n");
    EXPECT_TRUE(block.sectionFound);
    EXPECT_EQ(
        block.lines,
        (std::vector<std::string>{"System Path=/a/", "Images Path=/img/", "System Path=/b/", "Global WPP Path=/g/"}));
    // A repeated key gives a line each time, but the last one decides the folder: /a/ is listed
    // first, then /b/ replaces it.
    EXPECT_EQ(block.systemFolder, "/b/");

    // A section holding only blank lines counts as not found, and the key behind the next heading
    // is not borrowed for it.
    EXPECT_FALSE(pathinfo::readPathsBlock("[Paths]\r\n\r\n  \r\n[Next]\r\nsystem=/a/\r\n").sectionFound);
    EXPECT_FALSE(pathinfo::readPathsBlock("system=/a/\r\n").sectionFound);
    const auto onlyUnknown = pathinfo::readPathsBlock("[Paths]\r\npalbase=/p/\r\n");
    // One non-blank line is enough for the section to count as found, even when it yields neither
    // a line nor a system folder.
    EXPECT_TRUE(onlyUnknown.sectionFound);
    EXPECT_TRUE(onlyUnknown.lines.empty());
    EXPECT_FALSE(onlyUnknown.systemFolder);
}

TEST_F(PathReportTest, WithoutPathsTheCurrentFolderServes)
{
    // With no system folder named, here() takes its place for the report, the users file and the
    // users' settings files alike.
    setup("[InstallType]\r\nType=0\r\n");
    m_scratch.write("here/zqusers.nul", "[NetworkAdmin]\r\nNumOfUsers=1\r\n[user1]\r\nid=cur\r\nname=Current\r\n");
    const pathinfo::ReportResult result = pathinfo::BuildPathReport(prog(), here(), kFacts);
    EXPECT_EQ(result.reportPath, here() + "pathinfo.log");
    EXPECT_NE(result.text.find("\r\n\r\nNo paths section found in " + prog() +
                               "zqsetup.ini\r\n\r\n"
                               "Number of registered user(s) = 1\r\n"),
              std::string::npos)
        << result.text;
    EXPECT_NE(result.text.find(here() + "nzqcur.ini not found\r\n"), std::string::npos);
}

TEST_F(PathReportTest, UsersBlockEdgeCases)
{
    // The system folder exists but has no users file, which reads as a count of 0 and not as a
    // failure.
    setupWith("");
    EXPECT_TRUE(report().ends_with("\r\n\r\nNumber of registered user(s) = 0\r\n")) << "no users file";

    m_scratch.write("prog/system/zqusers.nul", "[NetworkAdmin]\r\nNumOfUsers=-2\r\n[user1]\r\nid=abc\r\n");
    EXPECT_TRUE(report().ends_with("Number of registered user(s) = -2\r\n")) << "a negative count lists no user";

    // An id that is no plain file name is not followed out of the system folder.
    m_scratch.write("secret.ini", "password=x\r\n");
    // Both ids are lower-cased before use, so Emp finds nzqemp.ini. The first user's missing file
    // does not stop the list: the second still follows, with absent keys shown empty and nothing
    // between Begin and End.
    m_scratch.write("prog/system/zqusers.nul",
                    "[NetworkAdmin]\r\nNumOfUsers=2\r\n[user1]\r\nid=../../SECRET\r\n[user2]\r\nid=Emp\r\n");
    m_scratch.write("prog/system/nzqemp.ini", "");
    const std::string text = report();
    EXPECT_EQ(text.find("password"), std::string::npos);
    EXPECT_NE(text.find(system() + "nzq../../secret.ini not found\r\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("ID = emp\r\nName = \r\nPrivate Path = \r\n++++ Begin (nzqemp.ini) ++++\r\n"
                               "++++ End (nzqemp.ini) ++++\r\n"))
        << text;
}

TEST_F(PathReportTest, RunWritesTheReportAndOpensIt)
{
    setupWith("");
    std::vector<std::string> opened;
    // The last argument opens the finished report. Its result decides the return value: true gives
    // 0 here.
    EXPECT_EQ(pathinfo::PathReport(
                  prog(), here(), kFacts,
                  [&](const std::string& path) {
        opened.push_back(path);
        return true;
                  }),
              0);
    EXPECT_EQ(opened, std::vector<std::string>{system() + "pathinfo.log"});
    // Building the text a second time gives the same result because the facts are fixed and the
    // written log is not among the report's inputs.
    EXPECT_EQ(m_scratch.read("prog/system/pathinfo.log"), report());
    EXPECT_TRUE(m_box->shown().empty());

}

TEST_F(PathReportTest, AReportNothingCanShowIsToldAndFailsTheRun)
{
    setupWith("");

    // The refusal turns the return value into 1, yet the report has been written by then and
    // stays, so the message can name its path.
    EXPECT_EQ(pathinfo::PathReport(prog(), here(), kFacts, [](const std::string&) { return false; }), 1);

    EXPECT_EQ(m_scratch.read("prog/system/pathinfo.log"), report());
    // An ASSERT, since the next lines index the first message and must not run on an empty list.
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_NE(m_box->shown()[0].prompt.find(system() + "pathinfo.log"), std::string::npos);
    EXPECT_NE(m_box->shown()[0].prompt.find("no editor for text files"), std::string::npos);
}

// The desktop's handler played by the fake program: one that ends at once with a
// failure found no editor; one still running when the wait is over showed it.
TEST_F(PathReportTest, TheDesktopHandlerOpensOnlyWhenItDoesNotFail)
{
    const std::string handler = testsupport::installFakeProgram(m_scratch.path() / "bin", "xdg-open").string();
    struct Case {
        const char* name;
        const char* scenario;
        bool opened;
    };
    // The sleep of 2000 is well above the wait of 500 passed below, so the last handler is still
    // running when the wait ends, even on a slow machine.
    const Case cases[] = {
        {"no editor", "exit:3", false},
        {"editor started and the handler ended", "exit:0", true},
        {"the handler stays with its editor", "sleep:2000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one turn of the loop, so each case starts the same fake program with its own
        // scenario.
        testsupport::ScopedEnvironment scenario("CV_FAKE_SCENARIO", c.scenario);

        EXPECT_EQ(pathinfo::OpenWithDesktopHandler(here() + "pathinfo.log", handler, 500), c.opened);
    }
    // A handler that cannot be started counts as not opened, just like one that fails at once.
    EXPECT_FALSE(pathinfo::OpenWithDesktopHandler(here() + "pathinfo.log", m_scratch.file("missing"), 500));
}

TEST_F(PathReportTest, MissingSetupFileIsToldAndWritesNoReport)
{
    bool opened = false;
    // The callback would record a call and also report success, so the result of 1 together with
    // opened still false shows it was not reached.
    EXPECT_EQ(pathinfo::PathReport(prog(), here(), kFacts, [&](const std::string&) { return opened = true; }), 1);
    EXPECT_FALSE(opened);
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "Copy to your CARGOVANE path then try again !");
    EXPECT_FALSE(m_scratch.exists("here/pathinfo.log"));
}

TEST_F(PathReportTest, UnwritableReportFolderFailsTheRun)
{
    // The folder is named but never created. Because the opener reports success, the 1 can only
    // come from writing the report.
    setup("[Paths]\r\nsystem=" + m_scratch.file("missing") + "/\r\n");
    EXPECT_EQ(pathinfo::PathReport(prog(), here(), kFacts, [](const std::string&) { return true; }), 1);
}

} // namespace
