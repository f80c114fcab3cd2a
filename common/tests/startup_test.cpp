/*
 * Checks the start-up chain step by step and then as a whole: set-up paths and their repair, the
 * temporary folder, regional signs, the dictionary, and giving way to a running instance. A test
 * changes its own copy of the site, runs a step and reads the outcome from the global path table,
 * the ini files or the scripted message box. A fatal end arrives as a thrown ProgramEnd, so the
 * messages can still be examined afterwards. The dictionary step builds on the earlier ones, which
 * is why its tests call loadSite() first.
 */
#include "common/startup.h"

#include "sitefixture.h"

#include "common/commandline.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/singleinstance.h"

#include "platform/ini.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
namespace ini = platform::ini;
using common::pathTable;

namespace {

class StartupChain : public SiteTest {
protected:
    void TearDown() override
    {
        // Tests that run the whole chain claim an instance in this process; it is given up here
        // even when the test failed halfway.
        common::releaseInstance();
        // TMPDIR goes back before the base TearDown, which asks for the temporary folder and would
        // otherwise get the test's own path, perhaps one that is no folder at all.
        m_tmpdir.reset();
        m_extraFolder.reset();
        SiteTest::TearDown();
    }

    void setSetup(std::string_view section, std::string_view key, std::string_view value)
    {
        ini::writeString(site() + "zqsetup.ini", section, key, value);
    }

    void useTmpDir(const std::string& dir)
    {
        fs::create_directories(dir);
        pointTmpDirAt(dir);
    }
    // TMPDIR at path as it stands, a folder or not.
    void pointTmpDirAt(const std::string& path)
    {
        // One guard serves all calls within a test, so the value put back at the end is the one
        // from before the first call.
        if (!m_tmpdir)
            m_tmpdir.emplace("TMPDIR");
        m_tmpdir->set(path.c_str());
    }

    std::string setupValue(std::string_view section, std::string_view key)
    {
        return ini::getString(site() + "zqsetup.ini", section, key, "<none>");
    }

    // A folder of the test's own outside the site, made before TMPDIR moves.
    std::optional<testsupport::ScratchFolder> m_extraFolder;

private:
    std::optional<testsupport::ScopedEnvironment> m_tmpdir;
};

TEST_F(StartupChain, MissingSetupFileIsFatal)
{
    fs::remove(site() + "zqsetup.ini");

    // Without the set-up file no repair is offered: one critical box comes up and the program
    // ends.
    EXPECT_THROW(common::LoadSetupPaths(), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt,
              "Application path is inValid. Run 'fixpaths.exe' to re-set paths\nAborting Program");
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
}

TEST_F(StartupChain, EmptyProgramPathIsRepairedWithoutQuestion)
{
    common::LoadSetupPaths();

    EXPECT_TRUE(messages().empty());
    // The registry store names the site without a trailing '/', but the folder that is kept and
    // written back to the set-up file has one.
    EXPECT_EQ(common::appFolder(), site());
    EXPECT_EQ(setupValue("Paths", "Program"), site());
    EXPECT_EQ(pathTable().SystemFolder, site() + "system/");
    EXPECT_EQ(pathTable().RavoZererFolder, site() + "trucks/");
    EXPECT_EQ(pathTable().DictionaryPath, site() + "system/zqlang1.lan");
    EXPECT_EQ(pathTable().SharedDatabaseFolder, site() + "Databases/Shared/");
    EXPECT_EQ(pathTable().PalletBaseFolder, site() + "palbase/");
    EXPECT_EQ(pathTable().BinFolder, site());
    EXPECT_EQ(pathTable().HelpFolder, site());
    EXPECT_EQ(pathTable().ExeFolder, platform::paths::programFolder());
    EXPECT_EQ(common::helpTopicTable()[2].file, "zq3.chm");
    EXPECT_EQ(common::helpTopicTable()[18].topic, "New Features");
}

TEST_F(StartupChain, WrongProgramPathAsksAndCancelEnds)
{
    setSetup("Paths", "Program", "/Gone/CargoVane/");
    answerWith({common::IDCANCEL});

    EXPECT_THROW(common::LoadSetupPaths(), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Repair Paths");
    EXPECT_EQ(messages()[0].buttons, common::MB_OKCANCEL);
    // The message shows the wrong path in lower case, while the check of the set-up file below
    // expects the stored spelling to be untouched after Cancel.
    EXPECT_NE(messages()[0].prompt.find("Application Path NOT Found ! (/gone/cargovane/)."), std::string::npos);
    EXPECT_NE(messages()[0].prompt.find("CARGOVANE path will be set to (" + site() + ")"), std::string::npos);
    EXPECT_EQ(setupValue("Paths", "Program"), "/Gone/CargoVane/");
}

TEST_F(StartupChain, WrongProgramPathRepairedOnOk)
{
    setSetup("Paths", "Program", "/Gone/CargoVane/");
    answerWith({common::IDOK});

    common::LoadSetupPaths();

    // OK both takes the site for this run and stores it, so the next start has nothing to ask.
    EXPECT_EQ(common::appFolder(), site());
    EXPECT_EQ(setupValue("Paths", "Program"), site());
}

TEST_F(StartupChain, ExistingProgramPathIsTaken)
{
    std::string other = (root() / "other").string();
    fs::create_directories(other);
    setSetup("Paths", "Program", other);

    common::LoadSetupPaths();

    // Any existing folder is accepted without a question, even though the registry store names
    // another one; only the closing '/' is added.
    EXPECT_EQ(common::appFolder(), other + "/");
    EXPECT_TRUE(messages().empty());
}

TEST_F(StartupChain, VehicleFolderReadsLoadspaceThenOlderKey)
{
    common::LoadSetupPaths();
    // The key is deleted after a first load, so nothing that load may have left under loadspace
    // can hide the older key.
    ini::deleteKey(site() + "zqsetup.ini", "Paths", "loadspace");
    setSetup("Paths", "RavoZerer", "/old/trucks");
    common::LoadSetupPaths();
    EXPECT_EQ(pathTable().RavoZererFolder, "/old/trucks/");

    // Both keys are now present, and loadspace wins. Neither folder exists on disk, so this path
    // is taken as it is written.
    setSetup("Paths", "loadspace", "/new/trucks");
    common::LoadSetupPaths();
    EXPECT_EQ(pathTable().RavoZererFolder, "/new/trucks/");
}

TEST_F(StartupChain, SetupValuesOutsideTheirRangesFallBack)
{
    struct Case {
        const char* name;
        const char* charSet;
        const char* language;
        const char* installLang;
        const char* units;
        int wantLanguage;
        int wantInstallLanguage;
        int wantUnits;
    };
    // With CharSet 2, language 1 turns into 6 and an InstallLang of 0 follows it, while language 2
    // with InstallLang 3 stays as given. An InstallLang of 7 falls back to the language, here 4,
    // and language 0 becomes 1. Units of 5 or -1 become 0.
    const Case cases[] = {
        {"JapaneseLanguageOneBecomesSix", "2", "1", "0", "1", 6, 6, 1},
        {"JapaneseLanguageTwoStays", "2", "2", "3", "0", 2, 3, 0},
        {"InstallLangSevenFollowsLanguage", "1", "4", "7", "5", 4, 4, 0},
        {"LanguageZeroBecomesOne", "1", "0", "0", "-1", 1, 1, 0},
    };
    common::LoadSetupPaths();
    // The rows share one site and one path table, so each sets all four inputs; one left out would
    // carry over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini::writeString(site() + "setupdefs.nuf", "InstallType", "CharSet", c.charSet);
        setSetup("Dictionary", "Language", c.language);
        setSetup("Dictionary", "InstallLang", c.installLang);
        setSetup("InstallType", "units", c.units);

        common::LoadSetupPaths();

        EXPECT_EQ(pathTable().Language, c.wantLanguage);
        EXPECT_EQ(pathTable().InstallLanguage, c.wantInstallLanguage);
        EXPECT_EQ(pathTable().Units, c.wantUnits);
        // The dictionary's file name is written back to match the corrected language, so the first
        // row stores zqlang6.lan although the file said language 1.
        EXPECT_EQ(setupValue("Dictionary", "langfile"), "zqlang" + std::to_string(c.wantLanguage) + ".lan");
    }
}

TEST_F(StartupChain, DictionaryErrorsCarryPaths)
{
    common::LoadSetupPaths();

    // Loading the paths already fills in these texts, before anything tries to open the
    // dictionary; InitLanguage later shows one of them.
    EXPECT_EQ(pathTable().DictionaryErrors[0], "Dictionary Not Found\n Dictionary=" + site() + "system/zqlang1.lan");
    EXPECT_EQ(pathTable().DictionaryErrors[1], "Dictionary Path Not Found\nPath=" + site() + "system/");
    EXPECT_EQ(pathTable().DictionaryErrors[2], "Error opening dictionary");
}

TEST_F(StartupChain, RightsChecksRemoveDropFileAndLeaveNoTestFile)
{
    writeFile(site() + "zqDrop.txt", "drop");

    common::LoadSetupPaths();

    // The scan goes by prefix and extension, so it catches both the drop file and a test file left
    // by the rights check, whatever its full name.
    std::vector<std::string> leftovers;
    for (const auto& entry : fs::directory_iterator(site()))
        if (entry.path().filename().string().rfind("zq", 0) == 0 && entry.path().extension() == ".txt")
            leftovers.push_back(entry.path().filename().string());
    EXPECT_TRUE(leftovers.empty());
}

TEST_F(StartupChain, UndeletableDropFileEndsTheProgram)
{
    // writeFile creates the parent folders, so zqDrop.txt becomes a folder with a file inside,
    // which cannot be removed the way a plain file can.
    writeFile(site() + "zqDrop.txt/inside", "a folder in the drop file's place");

    EXPECT_THROW(common::LoadSetupPaths(), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    // A result of 0 from rfind with start position 0 means that the prompt begins with this text.
    EXPECT_EQ(messages()[0].prompt.rfind("Run-time error #", 0), 0u);
    EXPECT_NE(messages()[0].prompt.find("(checkpermission2)"), std::string::npos);
}

TEST_F(StartupChain, DefaultUsersFileIsWrittenWhenMissing)
{
    fs::remove(site() + "system/zqusers.nul");

    common::LoadSetupPaths();

    std::string users = site() + "system/zqusers.nul";
    // The default file holds one user, with the ID ONE and the site's common private folder.
    EXPECT_EQ(ini::getString(users, "NetworkAdmin", "NumOfUsers", ""), "1");
    EXPECT_EQ(ini::getString(users, "User1", "ID", ""), "ONE");
    EXPECT_EQ(ini::getString(users, "User1", "PrivatePath", ""), site() + "private/");
}

// Temporary files never go into the installation's shared folder: a long
// temporary path is used as it is, and without a usable one the program ends.
TEST_F(StartupChain, TheTemporaryFolderIsTheUsersOwnOrTheProgramEnds)
{
    common::LoadSetupPaths();
    // The effective user id is part of the folder name, so users who share one temporary path
    // still get separate folders.
    std::string suffix = "cargovane-" + std::to_string(::geteuid()) + "/";
    m_extraFolder.emplace("cvt");
    std::string base = m_extraFolder->path().string() + "/";
    std::string dir = base + std::string(120, 'x');
    useTmpDir(dir);

    EXPECT_EQ(common::GetTempFolder(), dir + "/" + suffix);

    const std::string notAFolder = base + "file";
    std::ofstream(notAFolder) << "x";
    // This path exists but is a regular file, so no folder can be made beneath it.
    pointTmpDirAt(notAFolder);
    EXPECT_THROW(common::GetTempFolder(), common::ProgramEnd);
}

TEST(NormaliseYear, MakesFirstYearRunFourLetters)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A run of one, two or three year letters grows to four in its own letter case, so "dd.MM.YY"
    // gives "dd.MM.YYYY". A run of four stays, and a format without a year is left alone.
    const Case cases[] = {
        {"d/M/yy", "d/M/yyyy"},    {"dd.MM.YY", "dd.MM.YYYY"},   {"MMM d", "MMM d"},
        {"y-MM-dd", "yyyy-MM-dd"}, {"yyyy/MM/dd", "yyyy/MM/dd"}, {"yyy.M.d", "yyyy.M.d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(common::NormaliseYear(c.in), c.out);
    }
}

TEST(RegionalInput, LocaleSignsBecomeWindows1252Bytes)
{
    struct Case {
        const char* name;
        QLocale locale;
        const char* decimal;
        const char* thousands;
        const char* date;
    };
    // French groups digits with a narrow no-break space, which Windows-1252 lacks, so the plain
    // no-break space, byte A0, stands in for it. Two-letter years pass through here unchanged, as
    // CheckRegionalSettings is what widens them. The C locale gives empty texts, which that step
    // replaces with defaults.
    const Case cases[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates), ".", ",", "M/d/yy"},
        {"German", QLocale(QLocale::German, QLocale::Germany), ",", ".", "dd.MM.yy"},
        {"FrenchNarrowNoBreakSpace", QLocale(QLocale::French, QLocale::France), ",", "\xa0", "dd/MM/yyyy"},
        {"CLocaleGivesNone", QLocale::c(), "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        common::RegionalInput input = common::regionalInputFrom(c.locale);

        EXPECT_EQ(input.decimalSign, c.decimal);
        EXPECT_EQ(input.thousandsSign, c.thousands);
        EXPECT_EQ(input.shortDateFormat, c.date);
    }
}

TEST_F(StartupChain, EqualSignsAskAndYesKeepsThem)
{
    answerWith({common::IDYES});

    common::CheckRegionalSettings(common::RegionalInput{",", ",", "d/M/yy"});

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].buttons, common::MB_YESNO);
    // Yes accepts the equal signs as they are, and the year in the date format is still widened to
    // four letters.
    EXPECT_EQ(common::regionalSymbols().DecimalSign, ",");
    EXPECT_EQ(common::regionalSymbols().ThousandsSign, ",");
    EXPECT_EQ(common::regionalSymbols().ShortDateFormat, "d/M/yyyy");
}

TEST_F(StartupChain, EqualSignsAndNoEndsTheProgram)
{
    answerWith({common::IDNO});

    EXPECT_THROW(common::CheckRegionalSettings(common::RegionalInput{".", ".", ""}), common::ProgramEnd);
}

TEST_F(StartupChain, EmptyRegionalSignsTakeDefaults)
{
    // A blank counts as empty too. The defaults that replace the signs differ from each other, so
    // the question about equal signs does not come up.
    common::CheckRegionalSettings(common::RegionalInput{"", " ", ""});

    EXPECT_EQ(common::regionalSymbols().DecimalSign, ".");
    EXPECT_EQ(common::regionalSymbols().ThousandsSign, ",");
    EXPECT_EQ(common::regionalSymbols().ShortDateFormat, "MM/dd/yyyy");
    EXPECT_TRUE(messages().empty());
}

TEST_F(StartupChain, MissingDictionaryTellsLauncherAndEnds)
{
    fs::remove(site() + "system/zqlang1.lan");
    loadSite();
    // The argument carries the user ID abc, which decides that nzqabc.ini is the file where
    // Connected is set to 0 for the launcher.
    common::ParseCommandLine({"200\"abc\""});

    EXPECT_THROW(common::InitLanguage(), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, pathTable().DictionaryErrors[0]);
    EXPECT_EQ(ini::getString(site() + "system/nzqabc.ini", "zqFront", "Connected", ""), "0");
}

TEST_F(StartupChain, MissingDictionaryFolderShowsSecondError)
{
    loadSite();
    setSetup("Dictionary", "DictPath", site() + "nowhere");
    // DictPath is read while the paths are loaded, so the changed value needs a second load to
    // take effect.
    loadSite();

    EXPECT_THROW(common::InitLanguage(), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, pathTable().DictionaryErrors[1]);
}

TEST_F(StartupChain, UnreadableDictionaryShowsThirdError)
{
    // The empty file is found where it should be, so the failure comes from opening it, and the
    // third text is shown instead of the first.
    writeFile(site() + "system/zqlang1.lan", "");
    loadSite();

    EXPECT_THROW(common::InitLanguage(), common::ProgramEnd);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, pathTable().DictionaryErrors[2]);
}

TEST_F(StartupChain, WholeChainStartsTheProgram)
{
    // The process id makes the instance name unique; with a fixed name, another test program
    // running at the same time could be taken for the first instance.
    std::string name = "chain-" + std::to_string(::getpid());

    common::RunStartupChain(name, {"200\"abc\""});

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(common::appFolder(), site());
    EXPECT_EQ(pathTable().UserId, "abc");
    EXPECT_EQ(common::programHelpFile(), site() + "zq3.chm");
    EXPECT_FALSE(pathTable().TempFolder.empty());
    // The fixture set the title to "loadplanner", so this shows that the chain replaced it.
    EXPECT_EQ(common::programTitle(), "CargoVane Load Planner");
}

TEST_F(StartupChain, AFirstStartMakesTheUsersPrivateFolder)
{
    const std::string name = "private-" + std::to_string(::getpid());
    // The example site ships the private folders of its fixture users.
    fs::remove_all(site() + "private");

    common::RunStartupChain(name, {"200\"abc\""});

    // The user ID from the command line names the folder below private/.
    EXPECT_EQ(pathTable().PrivateFolder, site() + "private/abc/");
    EXPECT_TRUE(fs::is_directory(pathTable().PrivateFolder));
}

// Notes, for each box, whether the pointer was the hourglass when it came up.
class PointerWatchingBox : public common::ScriptedMessageBox {
public:
    int show(const common::MessageRequest& request) override
    {
        // The pointer is noted before the base class answers, so the entry shows the state at the
        // moment the box comes up.
        hourglass.push_back(QGuiApplication::overrideCursor() != nullptr);
        return ScriptedMessageBox::show(request);
    }
    std::vector<bool> hourglass;
};

TEST_F(StartupChain, PointerIsHourglassWhileChainRunsAndNormalAfterwards)
{
    auto box = std::make_shared<PointerWatchingBox>();
    // This box takes the place of the fixture's own, so its record is read from box and not
    // through messages().
    common::setMessageBoxBackend(box);
    std::string name = "pointer-" + std::to_string(::getpid());

    common::RunStartupChain(name, {"200\"abc\""});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The claim is given up between the runs because they share one name, and the next run has to
    // start as a first instance.
    common::releaseInstance();

    // The remaining runs fail at different points: first at the missing dictionary, then, with the
    // set-up file gone as well, already while the paths are loaded. Each adds one entry to
    // hourglass, and after both the pointer has to be back to normal although the chain was left
    // by an exception.
    fs::remove(site() + "system/zqlang1.lan");
    EXPECT_THROW(common::RunStartupChain(name, {"200\"abc\""}), common::ProgramEnd);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    common::releaseInstance();

    fs::remove(site() + "zqsetup.ini");
    EXPECT_THROW(common::RunStartupChain(name, {"200\"abc\""}), common::ProgramEnd);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The dictionary message comes with the normal pointer, the earlier ones under
    // the hourglass.
    EXPECT_EQ(box->hourglass, (std::vector<bool>{false, true}));
}

TEST_F(StartupChain, SecondStartAgainstSameInstallationActivatesFirstAndEnds)
{
    std::string name = "second-" + std::to_string(::getpid());
    int activations = 0;
    common::setActivationHandler([&] { ++activations; });
    // This process has to hold the instance before the helper starts, or the helper would find no
    // first instance and run on.
    common::RunStartupChain(name, {"200\"abc\""});

    int exitCode = runSecondStart({name, "--chain", "200\"abc\""}, [&] { return activations > 0; });
    // The handler refers to the local counter, so it is removed before the test returns.
    common::setActivationHandler(nullptr);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(activations, 1);
}

} // namespace
