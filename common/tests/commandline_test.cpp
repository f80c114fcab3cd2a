/*
 * Checks the program's command line in two stages. A table of cases drives
 * parseProgramCommandLine, which only sorts the pieces between double quotes into slots: start
 * mode, user id, then files and switches. The later tests call ParseCommandLine on a test site
 * with real files and look at what it leaves in the global path table and link state: user
 * folders, load file, batch mode, product import and exchange keys. Because that state is global,
 * a second call within one test also shows that values of the first are replaced.
 */
#include "common/commandline.h"

#include "sitefixture.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"

#include "platform/ini.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using common::ProgramCommandLine;

namespace {

// One command line and the slots expected from it. For a line marked invalid only that mark is
// compared, and the remaining values are fillers.
struct SplitCase {
    const char* name;
    std::vector<std::string> args;
    bool valid;
    int16_t mode;
    const char* userId;
    const char* nif;
    const char* nifSwitch;
    const char* load;
    const char* templ;
    const char* kpf;
    const char* kpfSwitch;
};

const SplitCase kSplitCases[] = {
    {"ModeIdAndLoadFile",
     {"200\"ABC\"/home/ann/loads/one.nlf"},
     true,
     200,
     "abc",
     "",
     "",
     "/home/ann/loads/one.nlf",
     "",
     "",
     ""},
    {"TwoLetterIdIsPadded", {"200\"ab\""}, true, 200, "ab ", "", "", "", "", "", ""},
    {"LongIdIsCut", {"200\"abcd\""}, true, 200, "abc", "", "", "", "", "", ""},
    {"BatchFileAndLowerCaseSwitch",
     {"200\"abc\"/data/run.nif\"/nif"},
     true,
     200,
     "abc",
     "/data/run.nif",
     "/nif",
     "",
     "",
     "",
     ""},
    {"TemplateByUserIdExtension",
     {"200\"abc\"/sys/CargoVane1.ABC\"/x/a.NLF"},
     true,
     200,
     "abc",
     "",
     "",
     "/x/a.NLF",
     "/sys/CargoVane1.ABC",
     "",
     ""},
    {"ProductFileAndImportSwitch",
     {"200\"abc\"/x/p.kpf\"/IMPORTKPF"},
     true,
     200,
     "abc",
     "",
     "",
     "",
     "",
     "/x/p.kpf",
     "/IMPORTKPF"},
    {"WindowsFilePieces",
     {"200\"abc\"c:\\loads\\a.nlf\"\\\\srv\\b.kpf"},
     true,
     200,
     "abc",
     "",
     "",
     "c:\\loads\\a.nlf",
     "",
     "\\\\srv\\b.kpf",
     ""},
    {"RelativePathIsIgnored", {"200\"abc\"loads/a.nlf"}, true, 200, "abc", "", "", "", "", "", ""},
    {"OneSlashPathIsNoFile", {"200\"abc\"/a.nlf"}, true, 200, "abc", "", "", "", "", "", ""},
    {"LaterPieceReplacesEarlier", {"200\"abc\"/x/a.nlf\"/x/b.nlf"}, true, 200, "abc", "", "", "/x/b.nlf", "", "", ""},
    {"ArgumentsWithoutQuotesArePieces", {"201", "abc", "/x/a.nlf"}, true, 201, "abc", "", "", "/x/a.nlf", "", "", ""},
    {"JoinedArgumentsAreSplitAtQuotes",
     {"200\"abc\"", "/x/a b.nlf"},
     true,
     200,
     "abc",
     "",
     "",
     "/x/a b.nlf",
     "",
     "",
     ""},
    {"FewerThanFiveCharacters", {"20\"a"}, false, 0, "", "", "", "", "", "", ""},
    {"Empty", {}, false, 0, "", "", "", "", "", "", ""},
    {"ModeNotANumber", {"abc\"def\""}, false, 0, "", "", "", "", "", "", ""},
    {"MoreThanEightPieces", {"200\"abc\"1\"2\"3\"4\"5\"6\"7"}, false, 0, "", "", "", "", "", "", ""},
    {"UserIdWithDots", {"200\"..\"/x/a.nlf"}, false, 0, "", "", "", "", "", "", ""},
    {"UserIdWithSlash", {"200\"a/b\""}, false, 0, "", "", "", "", "", "", ""},
    {"UserIdWithColon", {"200\"a:b\""}, false, 0, "", "", "", "", "", "", ""},
    {"UserIdWithControlCharacter", {"200\"a\tb\""}, false, 0, "", "", "", "", "", "", ""},
    {"UserIdWithAccentedLetter", {"200\"a\xe9\""}, false, 0, "", "", "", "", "", "", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Failures then show the case name instead of raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, SortsPiecesIntoSlots)
{
    const SplitCase& c = GetParam();

    ProgramCommandLine line = common::parseProgramCommandLine(c.args);

    // ASSERT stops here on a mismatch, since the slots mean nothing once the verdict is wrong.
    ASSERT_EQ(line.valid, c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(line.startMode, c.mode);
    EXPECT_EQ(line.userId, c.userId);
    EXPECT_EQ(line.nifFile, c.nif);
    EXPECT_EQ(line.nifSwitch, c.nifSwitch);
    EXPECT_EQ(line.loadFile, c.load);
    EXPECT_EQ(line.templateFile, c.templ);
    EXPECT_EQ(line.kpfFile, c.kpf);
    EXPECT_EQ(line.kpfSwitch, c.kpfSwitch);
}

// The case names become part of the test names, so GoogleTest needs them to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions count from 1 and 0 means not found: the last c of "a.b.C" is at 5. The search text
// must be a single character, so "ab" gives 0 although "abc" contains it.
TEST(CommandLineHelpers, InStrRevCharFindsLastWithoutCase)
{
    EXPECT_EQ(common::InStrRevChar("a.b.C", "c"), 5);
    EXPECT_EQ(common::InStrRevChar("a.b.c", "."), 4);
    EXPECT_EQ(common::InStrRevChar("abc", "x"), 0);
    EXPECT_EQ(common::InStrRevChar("abc", "ab"), 0);
}

class ParseCommandLineTest : public SiteTest {
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        loadSite();
    }
};

TEST_F(ParseCommandLineTest, FillsUserFoldersAndSettingsFile)
{
    std::string load = site() + "one.nlf";
    // The file has to exist, because a load file that is missing is dropped from the path table.
    writeFile(load, "x");

    common::ParseCommandLine({"200\"ABC\"" + load});

    const common::PathTable& p = common::pathTable();
    EXPECT_EQ(p.StartMode, 200);
    EXPECT_EQ(p.UserId, "abc");
    EXPECT_EQ(p.LoadFilePath, load);
    EXPECT_EQ(p.LoadFileName, "one.nlf");
    EXPECT_EQ(p.LoadFileTitle, "one");
    EXPECT_EQ(p.UserName, "Ann Baker");
    EXPECT_EQ(p.PrivateFolder, site() + "private/abc/"); // the users file names it relative to the site
    EXPECT_EQ(p.ExportFolder, p.PrivateFolder);
    // The user id becomes part of the settings file's name and of the folder names below, which is
    // why its lower-case form matters.
    EXPECT_EQ(p.UserSettingsPath, site() + "system/nzqabc.ini");
    EXPECT_EQ(p.UserDatabaseFolder, site() + "Databases/abc/");
    EXPECT_EQ(p.PrivateWebFolder, site() + "WebPages/abc/");
    EXPECT_TRUE(fs::is_directory(p.UserDatabaseFolder));
    EXPECT_TRUE(fs::is_directory(p.PrivateWebFolder));
    EXPECT_TRUE(fs::is_directory(site() + "trucks"));
    EXPECT_EQ(p.LinkPrivateFolder, p.PrivateFolder);
    EXPECT_EQ(p.CleanUp, 1);
}

TEST_F(ParseCommandLineTest, MissingLoadFileStartsWithout)
{
    // A load file that does not exist is no error: the call returns normally, with path and title
    // empty.
    common::ParseCommandLine({"200\"abc\"/no/such/file.nlf"});

    EXPECT_EQ(common::pathTable().LoadFilePath, "");
    EXPECT_EQ(common::pathTable().LoadFileTitle, "");
}

TEST_F(ParseCommandLineTest, UnknownUserKeepsEmptyNameButNamesSettingsFile)
{
    common::ParseCommandLine({"200\"zz\""});

    EXPECT_EQ(common::pathTable().UserName, "");
    EXPECT_EQ(common::pathTable().PrivateFolder, "");
    // The id is padded to three characters, so the blank is part of the file name. An unknown user
    // has no name or private folder but still gets this path.
    EXPECT_EQ(common::pathTable().UserSettingsPath, site() + "system/nzqzz .ini");
}

TEST_F(ParseCommandLineTest, BatchFileWithoutInputFileStartsBatchMode)
{
    std::string nif = site() + "run.nif";
    // Only field 1 is given. Batch mode starts because field 2, which would name an input file, is
    // absent.
    writeFile(nif, "[General]\r\nField #1=21\r\n");

    common::ParseCommandLine({"200\"abc\"" + nif + "\"/NIF"});

    EXPECT_TRUE(common::pathTable().NifMode);
    EXPECT_EQ(common::pathTable().NifPath, nif);
    EXPECT_EQ(common::pathTable().LoadFilePath, "");
}

TEST_F(ParseCommandLineTest, BatchFieldTwoOpensItsInputFile)
{
    std::string load = site() + "two.nlf";
    std::string nif = site() + "run.nif";
    writeFile(load, "x");
    // Field 2 turns the run into an ordinary start: its file becomes the load file and batch mode
    // stays off. The import switch has no effect either, as no product file is on the line.
    writeFile(nif, "[General]\r\nField #2=" + load + "\r\n");

    common::ParseCommandLine({"200\"abc\"" + nif + "\"/NIF\"/IMPORTKPF"});

    EXPECT_FALSE(common::pathTable().NifMode);
    EXPECT_FALSE(common::pathTable().ImportKpf);
    EXPECT_EQ(common::pathTable().LoadFileTitle, "two");
}

TEST_F(ParseCommandLineTest, BatchSwitchWithoutFileOrFileWithoutSwitchIsNoBatch)
{
    std::string nif = site() + "run.nif";
    writeFile(nif, "[General]\r\nField #1=21\r\n");

    // The switch comes without a file here, and below the file without its switch. Batch mode
    // needs both.
    common::ParseCommandLine({"200\"abc\"/NIF"});
    EXPECT_FALSE(common::pathTable().NifMode);

    common::ParseCommandLine({"200\"abc\"" + nif});
    EXPECT_FALSE(common::pathTable().NifMode);
}

TEST_F(ParseCommandLineTest, SwitchActsOnlyWhenItIsTheWholeWord)
{
    std::string nif = site() + "run.nif";
    writeFile(nif, "[General]\r\nField #1=21\r\n");
    struct Case {
        const char* name;
        std::string line;
        bool nifMode;
        bool importKpf;
    };
    // Switches are compared as whole words without regard to case: /Nif acts, while /NIFTY, which
    // merely begins the same way, does not.
    const Case cases[] = {
        {"BatchSwitch", "200\"abc\"" + nif + "\"/Nif", true, false},
        {"LongerBatchWord", "200\"abc\"" + nif + "\"/NIFTY", false, false},
        {"ImportSwitch", "200\"abc\"/x/p.kpf\"/ImportKpf", false, true},
        {"LongerImportWord", "200\"abc\"/x/p.kpf\"/IMPORTKPFS", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        // The path table is not reset between cases, so the second one also proves that the call
        // clears the batch flag which the first had set.
        common::ParseCommandLine({c.line});

        EXPECT_EQ(common::pathTable().NifMode, c.nifMode);
        EXPECT_EQ(common::pathTable().ImportKpf, c.importKpf);
    }
}

TEST_F(ParseCommandLineTest, ImportSwitchNamesProductFile)
{
    common::ParseCommandLine({"200\"abc\"/x/p.kpf\"/importkpf"});

    EXPECT_TRUE(common::pathTable().ImportKpf);
    // The path is kept as given, although the test creates no such file; a load file, by contrast,
    // has to exist.
    EXPECT_EQ(common::pathTable().KpfImportPath, "/x/p.kpf");
}

TEST_F(ParseCommandLineTest, InvalidLineShowsMessageAndEnds)
{
    // An id becomes part of file and folder names, so one with dots or a slash is refused. The
    // program's end arrives as an exception, which lets the test go on and look at the message.
    EXPECT_THROW(common::ParseCommandLine({"200\"../x\""}), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "Invalid Command Line.");
    EXPECT_EQ(messages()[0].title, "CARGOVANE");
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
}

TEST_F(ParseCommandLineTest, ExchangeKeysComeFromLinkFolderWhenItHoldsExtFile)
{
    std::string link = (root() / "data/norq pack/").string();
    std::string windows = (root() / "windows/").string();
    // Two exchange files with different values show which one was read. The Windows one names a
    // pp.ini that the test does not create, so the images folder stays empty at first.
    writeFile(windows + "nqXchange.ini", "[Paths]\r\nNQPath=/windows/pallet\r\nNQPathFile=/windows/pp.ini\r\n");
    writeFile(link + "nqXchange.ini",
              "[Paths]\r\nNORQ PACK Private=/link/private\r\nNQPath=/link/pallet\r\nNQPathFile=" + site() +
                  "pp.ini\r\n");
    writeFile(site() + "pp.ini", "[Paths]\r\nImages=/link/images\r\n");

    common::ParseCommandLine({"200\"abc\""});
    // The link folder has its own exchange file but no nqExt.ini yet, so the Windows keys win. The
    // folder also gains a closing slash.
    EXPECT_EQ(common::pathTable().LinkProgramFolder, "/windows/pallet/");
    EXPECT_EQ(common::pathTable().LinkImagesFolder, "");

    // The presence of nqExt.ini is enough to switch to the link folder's keys, even with
    // ActiveConnectionZQ=0. The images folder then comes from the pp.ini which those keys name.
    writeFile(link + "nqExt.ini", "[general]\r\nActiveConnectionZQ=0\r\n");
    common::ParseCommandLine({"200\"abc\""});
    EXPECT_EQ(common::pathTable().LinkPrivateFolder, "/link/private/");
    EXPECT_EQ(common::pathTable().LinkProgramFolder, "/link/pallet/");
    EXPECT_EQ(common::pathTable().LinkImagesFolder, "/link/images/");
}

TEST_F(ParseCommandLineTest, LinkedBatchReadsReturnTypesAndResetsLinkAtEnd)
{
    std::string link = (root() / "data/norq pack/").string();
    std::string nif = site() + "run.nif";
    writeFile(nif, "[General]\r\nField #1=21\r\n");
    writeFile(link + "nqExt.ini", "[general]\r\nActiveConnectionZQ=1\r\nreturnType=1\r\nReportOutType=3\r\n");

    // An active connection together with batch mode fills the link state: return type 1 and
    // report-output type 3.
    common::ParseCommandLine({"200\"abc\"" + nif + "\"/NIF"});
    common::ResetLinkActive();

    // ResetLinkActive writes 0 to the file for the next start, while the flag in memory stays set
    // for the rest of this run.
    EXPECT_TRUE(common::linkState().Active);
    EXPECT_EQ(common::linkState().ReturnType, 1);
    EXPECT_EQ(common::linkState().ReportOutType, 3);
    EXPECT_EQ(platform::ini::getString(link + "nqExt.ini", "general", "ActiveConnectionZQ", ""), "0");
}

// The shape wizard's older reading: no report-output type of the link, and the
// exchange keys from the Windows folder even when the link folder is active.
TEST_F(ParseCommandLineTest, OptionsReadNoReportTypeAndTakeExchangeKeysFromWindows)
{
    std::string link = (root() / "data/norq pack/").string();
    std::string windows = (root() / "windows/").string();
    std::string nif = site() + "run.nif";
    writeFile(nif, "[General]\r\nField #1=21\r\n");
    writeFile(windows + "nqXchange.ini", "[Paths]\r\nNQPath=/windows/pallet\r\n");
    writeFile(link + "nqXchange.ini", "[Paths]\r\nNQPath=/link/pallet\r\n");
    writeFile(link + "nqExt.ini", "[general]\r\nActiveConnectionZQ=1\r\nreturnType=1\r\nReportOutType=3\r\n");
    // The link state outlives a single test, and an earlier one may have left 3 here. Clearing it
    // makes the 0 checked below show that the report type was not read.
    common::linkState().ReportOutType = 0;

    common::CommandLineOptions options;
    // With both options off, the same kind of nqExt.ini as in the test before gives no report
    // type, and the exchange keys come from the Windows folder despite the active link. The return
    // type is still read.
    options.readReportOutType = false;
    options.exchangeFromLinkFolder = false;
    common::ParseCommandLine({"606\"abc\"" + nif + "\"/nif"}, options);
    common::ResetLinkActive();

    EXPECT_TRUE(common::linkState().Active);
    EXPECT_EQ(common::linkState().ReturnType, 1);
    EXPECT_EQ(common::linkState().ReportOutType, 0);
    EXPECT_EQ(common::pathTable().LinkProgramFolder, "/windows/pallet/");
    EXPECT_EQ(common::pathTable().StartMode, 606);
}

TEST_F(ParseCommandLineTest, HelpFolderAndCleanUpComeFromSettingsFile)
{
    writeFile(site() + "system/nzqabc.ini", "[misc]\r\ncleanUp=7\r\n[cargovane_help]\r\nPath=/opt/help\r\n");

    common::ParseCommandLine({"200\"abc\""});

    // The 7 in the file comes back as 1, so the number itself is not passed on.
    EXPECT_EQ(common::pathTable().CleanUp, 1);
    // The help path is taken from the file and gets its closing slash added.
    EXPECT_EQ(common::pathTable().HelpFolder, "/opt/help/");
}

TEST_F(ParseCommandLineTest, ProductDatabasesAreCopiedToUserFolderOnce)
{
    writeFile(site() + "Databases/zeprod.mdb", "general");

    common::ParseCommandLine({"200\"abc\""});
    // Changing the general database after the first start shows that the second start does not
    // overwrite the user's copy, which must still read "general".
    writeFile(site() + "Databases/zeprod.mdb", "changed");
    common::ParseCommandLine({"200\"abc\""});

    EXPECT_EQ(readFile(site() + "Databases/abc/zeprod.mdb"), "general");
    // This test writes no zmprod.mdb, and none may turn up in the user's folder.
    EXPECT_FALSE(fs::exists(site() + "Databases/abc/zmprod.mdb"));
}

} // namespace
