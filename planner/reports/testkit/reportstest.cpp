/*
 * Gives each report test its own small installation and takes it down again afterwards. SetUp
 * copies the example site into a scratch folder, resets the process-wide records, and only then
 * points paths, dictionary, phrases, date, regional signs and dialogs at the test's own versions.
 * The helpers rewrite parts of that state during a test, so a change counts for whatever reads it
 * later. TearDown frees the fixture load, resets the same records and removes the folder last.
 */
#include "reports_testkit/reportstest.h"

#include "reports/newstylefiles.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/printphrases.h"
#include "reports/reportenvironment.h"
#include "reports/resultsservices.h"

#include "results/viewerstate.h"

#include "common/globalsreset.h"
#include "reports/annotationstate.h"
#include "common/pathtable.h"

#include "platform/dict.h"
#include "platform/files.h"

#include <QLocale>

#include <cstdlib>
#include <map>

namespace fs = std::filesystem;

namespace reports_testkit {

namespace {

// A dictionary in the suite's format whose phrase n reads "P<n>", or its text
// in phrases.
std::string stubDictionary(const std::map<int, std::string>& phrases = {})
{
    // The format is a table of 32-bit offsets, low byte first, followed by the records, each a
    // zero byte, the text and another zero byte. Offsets count from the start of the file, hence
    // tableBytes is added. "P7" takes four bytes, so the offset after it is 4 higher. The sums
    // hold only while kTableEntries equals the entries pushed here: one leading zero, one per
    // phrase and one closing offset.
    std::string records;
    std::string table;
    const uint32_t tableBytes = 4u * platform::dict::kTableEntries;
    auto putOffset = [&table](uint32_t offset) {
        for (int b = 0; b < 4; ++b)
            table.push_back(static_cast<char>((offset >> (8 * b)) & 0xff));
    };
    putOffset(0);
    for (int id = platform::dict::kFirstPhrase; id <= platform::dict::kLastPhrase; ++id) {
        putOffset(tableBytes + static_cast<uint32_t>(records.size()));
        records += '\0';
        const auto given = phrases.find(id);
        records += given != phrases.end() ? given->second : "P" + std::to_string(id);
        records += '\0';
    }
    // The closing offset points just past the last record, so the last phrase has an end as the
    // others do.
    putOffset(tableBytes + static_cast<uint32_t>(records.size()));
    return table + records;
}

// Runs at both ends of a test, so one that stopped early leaves nothing to the next. Clearing the
// results services matters most: they point at m_results, a member that dies with the test object.
void resetEverything()
{
    common::resetGlobalsForTests();
    results::resetViewerGlobals();
    reports::resetOutputRecords();
    reports::resetCallerPictureList();
    reports::resetPageSettings();
    reports::resetPrintPhrases();
    reports::resetAnnotationState();
    reports::setResultsServices(nullptr);
}

} // namespace

fs::path sourceDir()
{
    const char* value = std::getenv("CV_SOURCE_DIR");
    // With the variable unset or empty, paths are relative to the current folder, so the tests
    // must then be started from the source root.
    return fs::path(value && *value ? value : ".");
}

void ReportsTest::SetUp()
{
    // File dialogs make the program folder current, as the program does; the
    // folder found here is made current again when the test ends.
    m_workingFolder = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite and test names go into the folder name, as in
    // "cv-reports-ClassicPdf-OneContainerWritesOnlyItsPages", which tells whose folder it is.
    m_scratch = std::make_unique<testsupport::ScratchFolder>(std::string("cv-reports-") + info->test_suite_name() +
                                                             "-" + info->name());
    m_root = m_scratch->path();
    fs::create_directories(m_root / "system");
    fs::create_directories(m_root / "user");
    fs::copy(sourceDir() / "data/site", m_root / "site", fs::copy_options::recursive);
    // Must come before the assignments below, or the reset could undo them.
    resetEverything();

    auto& paths = common::pathTable();
    paths.SystemFolder = systemFolder();
    paths.UserSettingsPath = settingsFile();
    paths.ImagesFolder = programFolder();
    paths.Language = 1;
    common::appFolder() = programFolder();
    useInch(false);

    const std::string dictionary = (m_root / "stub.lan").string();
    writeFile(dictionary, stubDictionary());
    platform::dict::SetLangFile(dictionary.c_str());
    stubPrintPhrases();

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    reports::setTodaySource([] { return QDate(2026, 3, 14); });
    reports::setRegionalSource([] { return common::RegionalInput{".", ",", "MM/dd/yyyy"}; });
    m_box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(m_box);
    m_fileDialog = std::make_shared<common::ScriptedFileDialog>();
    common::setFileDialogBackend(m_fileDialog);
    reports::setResultsServices(&m_results);
}

void ReportsTest::TearDown()
{
    // Also runs for tests that never built a fixture; the handles are then still 0.
    freeFixtureLoad(m_fixture);
    resetEverything();
    reports::setTodaySource({});
    reports::setRegionalSource({});
    common::setMessageBoxBackend(nullptr);
    common::setFileDialogBackend(nullptr);
    platform::dict::resetForTests();
    std::error_code ignored;
    // A file dialog may have made a folder inside the scratch folder current, so the old one is
    // restored before the scratch folder goes. The error code keeps a failure here from throwing
    // out of TearDown.
    fs::current_path(m_workingFolder, ignored);
    m_scratch.reset();
}

// Each call starts again from the stub: phrases not in the map read "P<n>", even if an earlier
// call had set them.
void ReportsTest::usePhrases(const std::map<int, std::string>& phrases)
{
    const std::string dictionary = (m_root / "phrases.lan").string();
    writeFile(dictionary, stubDictionary(phrases));
    platform::dict::SetLangFile(dictionary.c_str());
}

// Call it before buildFixture, which picks the fixture's units from m_inch; a load already built
// is not converted.
void ReportsTest::useInch(bool inch)
{
    m_inch = inch;
    common::pathTable().Units = inch ? 1 : 0;
}

void ReportsTest::useNewStyle(bool newStyle)
{
    results::viewerState().ReportStyle = newStyle ? 1 : 0;
}

void ReportsTest::useCommaLocale()
{
    reports::setRegionalSource([] { return common::RegionalInput{",", ".", "dd.MM.yyyy"}; });
}

// Expects bare "\n" in lines: "a\nb" is written as "a\r\nb", while a "\r\n" passed in would end up
// as "\r\r\n". No line break is added at the end.
void ReportsTest::writeSettings(const std::string& lines)
{
    std::string bytes;
    for (char c : lines)
        bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeFile(settingsFile(), bytes);
}

void ReportsTest::writeFile(const std::string& path, const std::string& bytes) const
{
    // A failed ASSERT leaves only this function; the test is marked as failed but runs on.
    ASSERT_TRUE(platform::files::writeAtomic(path, bytes)) << path;
}

void ReportsTest::expectSettingsGolden(const std::string& name) const
{
    expectFileGolden(settingsFile(), name);
}

void ReportsTest::expectFileGolden(const std::string& file, const std::string& name) const
{
    const std::string actual = readFile(file);
    const fs::path path = sourceDir() / "planner/reports/tests/golden" / name;
    // Only the presence of the variable counts, so an empty value also rewrites the golden file.
    // The comparison below still runs, against what was just written.
    if (std::getenv("CV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(platform::files::writeAtomic(path.string(), actual)) << path;
    }
    EXPECT_EQ(actual, readFile(path.string())) << name;
}

std::string ReportsTest::readFile(const std::string& path) const
{
    return platform::files::readText(path).value_or("<missing>");
}

// Frees the earlier load first, so a test may call it again, for instance after useInch.
void ReportsTest::buildFixture()
{
    freeFixtureLoad(m_fixture);
    m_fixture = buildFixtureLoad(m_inch ? FixtureUnits::Inch : FixtureUnits::Metric);
}

// The lists are flat and count from 1: phrase n of a slot stands at (slot - 1) * count + n, and
// element 0 stays empty. With 30 phrases a slot, phrase 5 of slot 2 is element 35. The order of
// the four lists must match kPhraseCounts and kPhraseWidths, which are read with the same index.
void ReportsTest::stubPrintPhrases()
{
    auto& table = reports::printPhraseTable();
    table = reports::PrintPhraseTable{};
    table.Slots = reports::kPrintLanguageSlots;
    table.Names.assign(table.Slots + 2, "Stub");
    table.Switch.assign(table.Slots + 1, 1);
    table.PrnSwitch.assign(table.Slots + 1, 1);
    std::vector<std::string>* lists[4] = {&table.PrintText6, &table.PrintText8, &table.PrintText20, &table.PrintText40};
    for (int c = 0; c < 4; ++c) {
        lists[c]->assign(static_cast<std::size_t>(table.Slots * reports::kPhraseCounts[c] + 1), "");
        for (int slot = 1; slot <= table.Slots; ++slot) {
            for (int n = 1; n <= reports::kPhraseCounts[c]; ++n)
                (*lists[c])[static_cast<std::size_t>((slot - 1) * reports::kPhraseCounts[c] + n)] =
                    "text" + std::to_string(reports::kPhraseWidths[c]) + "-" + std::to_string(n);
        }
    }
}

} // namespace reports_testkit
