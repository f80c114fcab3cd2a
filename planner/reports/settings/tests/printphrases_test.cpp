/*
 * Exercises LoadPrintPhrases on a real prompts.cmf in the test's system folder, with the copy in
 * the program folder as the source for repairs. Each test arranges those files, calls the loader
 * with 0 or -1, then checks the return value, the bytes left on disk and the shared table behind
 * printPhraseTable(). A result of -1 goes with a loaded table and 0 with a load that found nothing
 * usable. The table outlives a single call, so a later load in the same test replaces what an
 * earlier one put there.
 */
#include "reports/printphrases.h"

#include "reports/pagesettings.h"
#include "reports_testkit/reportstest.h"

#include <QStringList>
#include <QtGlobal>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class PrintPhrasesTest : public reports_testkit::ReportsTest {
protected:
    std::string cmf() const { return systemFolder() + "prompts.cmf"; }
    std::string programCopy() const { return programFolder() + "promptscmf"; }
    std::string golden(const std::string& name) const
    {
        return readFile((reports_testkit::sourceDir() / "planner/reports/tests/golden" / name).string());
    }
    // Lines joined with CRLF, as the file is stored.
    static std::string crlf(const std::string& lines)
    {
        std::string bytes;
        // Expects bare \n line ends: "a\nb" becomes "a\r\nb", while text that already holds \r\n
        // would end up with a doubled \r.
        for (char c : lines)
            bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return bytes;
    }
};

// Two languages, the first installed; no Version, so every upgrade runs.
const char* const kVersionless = "[General]\nLanguages=2\n"
                                 "[LangDesc1]\nswitch=1\nName=English\n"
                                 "[LangDesc2]\nswitch=0\nName=Deutsch\n"
                                 "[English]\ntext6-1=Length\ntext40-3=Old boundary text\n"
                                 "[Deutsch]\ntext6-1=Laenge\n"
                                 "[default]\ntext6-1=Length\n";

TEST_F(PrintPhrasesTest, MissingFileIsRestoredFromTheProgramCopy)
{
    ASSERT_FALSE(fs::exists(cmf()));

    EXPECT_EQ(reports::LoadPrintPhrases(0), -1);

    // Equal bytes show that a restored file is taken as it is. The copy already carries Version=7,
    // so no upgrade rewrites it.
    EXPECT_EQ(readFile(cmf()), readFile(programCopy()));
    EXPECT_NE(readFile(cmf()).find("Version=7\r\n"), std::string::npos);
    EXPECT_EQ(reports::printPhraseTable().phrase(6, 1, 1), "Length");
}

TEST_F(PrintPhrasesTest, FileWithoutInstalledLanguageIsKeptAsCorruptedAndReplaced)
{
    // The version matches the program copy's, so the language with switch=0 is what makes this
    // file unusable, not its age.
    const std::string old = crlf("[General]\nLanguages=1\nVersion=7\n[LangDesc1]\nswitch=0\nName=English\n");
    writeFile(cmf(), old);

    EXPECT_EQ(reports::LoadPrintPhrases(0), -1);

    EXPECT_EQ(readFile(systemFolder() + "prompts_corrupted.cmf"), old);
    EXPECT_EQ(readFile(cmf()), readFile(programCopy()));
}

TEST_F(PrintPhrasesTest, WithoutProgramCopyAFileWithoutLanguagesIsLeftAlone)
{
    const std::string old = crlf("[General]\nLanguages=1\n[LangDesc1]\nswitch=0\nName=English\n");
    writeFile(cmf(), old);
    fs::remove(programCopy());
    // A marker value: if it survives the call, the failed load left the table untouched.
    reports::printPhraseTable().Slots = 3;

    EXPECT_EQ(reports::LoadPrintPhrases(0), 0);

    EXPECT_EQ(readFile(cmf()), old);
    EXPECT_FALSE(fs::exists(systemFolder() + "prompts_corrupted.cmf"));
    EXPECT_EQ(reports::printPhraseTable().Slots, 3);
}

TEST_F(PrintPhrasesTest, NoFileAndNoProgramCopyLoadsNothing)
{
    fs::remove(programCopy());

    EXPECT_EQ(reports::LoadPrintPhrases(0), 0);

    EXPECT_FALSE(fs::exists(cmf()));
}

TEST_F(PrintPhrasesTest, VersionlessFileRunsEveryUpgradeInOrder)
{
    writeFile(cmf(), crlf(kVersionless));

    EXPECT_EQ(reports::LoadPrintPhrases(0), -1);

    EXPECT_EQ(readFile(cmf()), golden("upgraded-from-0.cmf"));
    const auto& table = reports::printPhraseTable();
    // The arguments are width, number and language, so this is text40-3 of language 1. The input
    // had "Old boundary text" there, which proves the upgrade overwrites an existing phrase.
    EXPECT_EQ(table.phrase(40, 3, 1), "Boundary Between Sections 1 and 2");
    EXPECT_EQ(table.phrase(40, 10, 1), "Standard CARGOVANE Report");
    EXPECT_EQ(table.PrnSwitch[1], 1);
    // Language 2 has switch=0 in the input and still ends with its print switch on, so this switch
    // says nothing about whether phrases were loaded.
    EXPECT_EQ(table.PrnSwitch[2], 1);
    // The switched-off language keeps empty phrases.
    EXPECT_EQ(table.phrase(6, 1, 2), "");
    EXPECT_EQ(table.phrase(40, 3, 2), "");
}

TEST_F(PrintPhrasesTest, UpgradeFromVersionThreeOffersTheFirstSixLanguages)
{
    std::string file = "[General]\nLanguages=8\nVersion=3\n";
    for (int j = 1; j <= 8; ++j) {
        file += "[LangDesc" + std::to_string(j) + "]\n";
        // Languages 1 and 7 are installed, and language 8 has no switch line at all, which covers
        // the missing key.
        if (j != 8)
            file += std::string("switch=") + (j == 1 || j == 7 ? "1" : "0") + "\n";
        file += "Name=L" + std::to_string(j) + "\n";
    }
    writeFile(cmf(), crlf(file));

    EXPECT_EQ(reports::LoadPrintPhrases(0), -1);

    EXPECT_EQ(readFile(cmf()), golden("upgraded-from-3.cmf"));
    const auto& table = reports::printPhraseTable();
    // Language 6 is not installed but is among the first six, 7 lies past them but is installed,
    // and 8 is neither, so only 8 stays off.
    EXPECT_EQ(table.PrnSwitch[6], 1);
    EXPECT_EQ(table.PrnSwitch[7], 1);
    EXPECT_EQ(table.PrnSwitch[8], 0);
}

TEST_F(PrintPhrasesTest, SetUpLoadPutsDefaultFirstAndStartUpLoadPutsItBack)
{
    writeFile(cmf(), crlf(kVersionless));
    ASSERT_EQ(reports::LoadPrintPhrases(0), -1);
    // The first load has already upgraded the file, so these bytes must survive the set-up load
    // below unchanged.
    const std::string upgraded = readFile(cmf());

    ASSERT_EQ(reports::LoadPrintPhrases(-1), -1);

    const auto& setUp = reports::printPhraseTable();
    // Two languages plus the default make three slots. The default takes slot 1 and pushes English
    // from 1 to 2, for phrases and names alike.
    EXPECT_EQ(setUp.Slots, 3);
    EXPECT_EQ(setUp.Names[1], "Default");
    EXPECT_EQ(setUp.phrase(40, 3, 1), "Boundary distance between 1 and 2");
    EXPECT_EQ(setUp.phrase(40, 3, 2), "Boundary Between Sections 1 and 2");
    EXPECT_EQ(setUp.PrnSwitch[2], 0);
    EXPECT_EQ(readFile(cmf()), upgraded);

    ASSERT_EQ(reports::LoadPrintPhrases(0), -1);

    const auto& startUp = reports::printPhraseTable();
    EXPECT_EQ(startUp.Slots, 10);
    EXPECT_EQ(startUp.Names[1], "");
    // After a start-up load the names sit one place higher than the phrases: English is Names[2],
    // but its phrases and print switch are at index 1.
    EXPECT_EQ(startUp.Names[2], "English");
    EXPECT_EQ(startUp.phrase(40, 3, 1), "Boundary Between Sections 1 and 2");
    EXPECT_EQ(startUp.PrnSwitch[1], 1);
}

// The message handler must be a plain function pointer, so its lambda cannot capture a local list.
// This static gives it a place to write.
QStringList& capturedWarnings()
{
    static QStringList lines;
    return lines;
}

TEST_F(PrintPhrasesTest, MoreThanTenLanguagesLoadTenWithOneLogLine)
{
    // One language more than the ten that load. Each has its own word, W1 to W11, so a phrase
    // shows which language filled a slot.
    std::string file = "[General]\nLanguages=11\nVersion=7\n";
    for (int j = 1; j <= 11; ++j)
        file += "[LangDesc" + std::to_string(j) + "]\nswitch=1\nPrnSwitch=1\nName=L" + std::to_string(j) + "\n" + "[L" +
            std::to_string(j) + "]\ntext6-1=W" + std::to_string(j) + "\n";
    writeFile(cmf(), crlf(file));
    // The list lives as long as the process, so lines from an earlier run would spoil the count.
    capturedWarnings().clear();
    auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { capturedWarnings() << text; });

    // The result is kept and checked only after the old handler is back, so no check runs while
    // messages are still being captured.
    const int16_t result = reports::LoadPrintPhrases(0);

    qInstallMessageHandler(previous);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(readFile(cmf()), crlf(file));
    // The handler ignores the message type, so a stray debug line would also break this count.
    EXPECT_EQ(capturedWarnings().size(), 1);
    const auto& table = reports::printPhraseTable();
    EXPECT_EQ(table.phrase(6, 1, 10), "W10");
    EXPECT_EQ(table.phrase(6, 1, 11), "");
    // Indices 0 to 11: the names start at 2 after the default's place, so the tenth language lands
    // at 11.
    EXPECT_EQ(table.Names.size(), 12u);
}

TEST_F(PrintPhrasesTest, ShippedCopyGivesEveryPhraseWithinItsWidth)
{
    ASSERT_EQ(reports::LoadPrintPhrases(0), -1);
    reports::pageSettings().PrintLanguage = 1;

    for (int c = 0; c < 4; ++c) {
        for (int n = 1; n <= reports::kPhraseCounts[c]; ++n) {
            // kPhraseWidths and kPhraseCounts run in parallel over the four width groups, while
            // phrase numbers within a group start at 1.
            const int width = reports::kPhraseWidths[c];
            SCOPED_TRACE("text" + std::to_string(width) + "-" + std::to_string(n));
            const std::string text = reports::PrintPhrase(width, n);
            EXPECT_FALSE(text.empty());
            EXPECT_LE(text.size(), static_cast<std::size_t>(width));
        }
    }
    EXPECT_EQ(reports::printPhraseTable().PrnSwitch[1], 1);
    EXPECT_EQ(reports::printPhraseTable().Names[2], "English");
}

} // namespace
