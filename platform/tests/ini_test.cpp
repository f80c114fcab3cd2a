/*
 * Checks the settings-file code at three levels: functions that read and write a file per call, an
 * Editor that gathers changes until save, and an in-memory Document. Most expectations compare the
 * complete file text, so that comments, blanks, line ends and the spelling of names are seen to
 * survive a change nearby. Reading and replacing a value use the first match without regard to
 * case, while deleting takes out all matches. The Editor and the Document are held to the bytes
 * that the per-call functions produce for the same sequence of writes.
 */
#include "platform/ini.h"

#include "platform/files.h"

#include "testsupport/scratchfolder.h"

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;
using namespace platform;

namespace {

// Comments, blank lines, odd case, a repeated section and key, blanks around
// names and values, one LF-only line and no line end at the very end.
const std::string kSetup = "; site set-up\r\n"
                           "\r\n"
                           "[Paths]\r\n"
                           "AppPath = /opt/Cargo Vane/  \r\n"
                           "  dataPath=/data/\r\n"
                           "; DataPath=commented out\r\n"
                           "appPATH=second\r\n"
                           "Empty=\r\n"
                           "\r\n"
                           "[ DICTIONARY ]\r\n"
                           "Language=2\r\n"
                           "LangFile = zqlang2.lan\r\n"
                           "Number= -17kg\r\n"
                           "NoNumber=abc\r\n"
                           "Plus=+5\r\n"
                           "Sign=-\r\n"
                           "Big=99999999999999999999999\r\n"
                           "Small=-99999999999999999999999\r\n"
                           "Euro=\x80 5\r\n"
                           "[paths]\r\n"
                           "Extra=never read\r\n"
                           "[Tail]\n"
                           "Last=x";

// Each test starts from its own copy of kSetup on disk, so it can change the file freely and still
// use kSetup as the untouched reference.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_dir / "zqsetup.ini";
        ASSERT_TRUE(files::writeAtomic(m_file, kSetup));
    }

    // The marker text makes an unreadable file fail a comparison, where an empty string might look
    // like an emptied file.
    std::string contents() const { return files::readText(m_file).value_or("<unreadable>"); }

    // Builds the expected text from kSetup by changing one place, the first that matches exactly
    // in case. The check inside reports a search text that no longer occurs in kSetup, for
    // instance after someone edits it.
    static std::string replaced(std::string_view from, std::string_view to)
    {
        std::string s = kSetup;
        std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    }

    ScratchFolder m_dir{"cv-ini"};
    fs::path m_file;
};

} // namespace

// The size works like that of a C buffer with room for a closing zero: 5 leaves four characters,
// "/opt", while 1 and 0 both leave nothing. The cut applies to the default too, so "def" with size
// 3 gives "de".
TEST_F(IniTest, StringsAreReadWithoutCaseFirstMatchWinsAndCutToBuffer)
{
    struct Row {
        const char* name;
        const char* section;
        const char* key;
        std::size_t size;
        std::string expected;
    };
    const Row rows[] = {
        {"value trimmed of blanks", "paths", "apppath", 256, "/opt/Cargo Vane/"},
        {"indented key", "PATHS", "DATAPATH", 256, "/data/"},
        {"section name trimmed", "Dictionary", "LangFile", 256, "zqlang2.lan"},
        {"empty value is not the default", "Paths", "Empty", 256, ""},
        {"missing key gives default", "Paths", "Nothing", 256, "def"},
        {"missing section gives default", "Nowhere", "AppPath", 256, "def"},
        {"commented key is not a key", "Nowhere", "; DataPath", 256, "def"},
        {"repeated section is not read", "Paths", "Extra", 256, "def"},
        {"lf-only line and unterminated last line", "Tail", "Last", 256, "x"},
        {"bytes kept as they are", "Dictionary", "Euro", 256, "\x80 5"},
        {"cut at size less one", "Paths", "AppPath", 5, "/opt"},
        {"size one gives empty", "Paths", "AppPath", 1, ""},
        {"size zero gives empty", "Paths", "AppPath", 0, ""},
        {"default cut as well", "Paths", "Nothing", 3, "de"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The default "def" occurs nowhere in the file, so getting it back proves that nothing was
        // found. An existing key with no value must give an empty string instead.
        EXPECT_EQ(ini::getString(m_file, row.section, row.key, "def", row.size), row.expected);
    }
}

// Digits are read up to the first other character, so " -17kg" gives -17. Text without a number
// gives the default, and numbers out of range stop at the limits of long instead of wrapping.
TEST_F(IniTest, IntegersAreTheLeadingNumberOrTheDefault)
{
    struct Row {
        const char* key;
        long expected;
    };
    const Row rows[] = {
        {"Language", 2}, {"Number", -17}, {"Plus", 5},       {"NoNumber", 99},    {"Sign", 99},
        {"Empty", 99},   {"Missing", 99}, {"Big", LONG_MAX}, {"Small", LONG_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Empty is the one key of the table that stands in [Paths]; looked up in [Dictionary] it
        // would test a missing key a second time.
        std::string section = std::string(row.key) == "Empty" ? "Paths" : "Dictionary";
        EXPECT_EQ(ini::getInt(m_file, section, row.key, 99), row.expected);
    }
}

TEST_F(IniTest, WriteReplacesOnlyTheValueOfTheFirstMatch)
{
    ASSERT_TRUE(ini::writeString(m_file, "PATHS", "APPPATH", "/srv/cv/"));
    // Only the value changes: the key keeps its spelling, the blanks around the value stay, and
    // the later appPATH=second is left alone.
    EXPECT_EQ(contents(), replaced("/opt/Cargo Vane/", "/srv/cv/"));

    ASSERT_TRUE(ini::writeString(m_file, "paths", "empty", "now set"));
    EXPECT_EQ(ini::getString(m_file, "Paths", "Empty", ""), "now set");
    EXPECT_EQ(ini::getString(m_file, "Paths", "AppPath", ""), "/srv/cv/");
}

TEST_F(IniTest, MissingKeyIsAppendedAtTheEndOfItsSection)
{
    ASSERT_TRUE(ini::writeString(m_file, "paths", "HelpPath", "/help/"));
    // The new line goes after the last key and before the blank line, so the gap in front of the
    // next section is kept.
    EXPECT_EQ(contents(), replaced("Empty=\r\n\r\n", "Empty=\r\nHelpPath=/help/\r\n\r\n"));
}

TEST_F(IniTest, KeyAppendedAfterUnterminatedLastLineStartsItsOwnLine)
{
    ASSERT_TRUE(ini::writeString(m_file, "tail", "More", "y"));
    // The file ends with "Last=x" and no line end. One has to be added first, or the result would
    // be "Last=xMore=y", a changed value and no new key.
    EXPECT_EQ(contents(), kSetup + "\r\nMore=y\r\n");
}

TEST_F(IniTest, MissingSectionIsAppendedAtTheEndOfTheFile)
{
    ASSERT_TRUE(ini::writeString(m_file, "Colours", "Box", "255"));
    EXPECT_EQ(contents(), kSetup + "\r\n[Colours]\r\nBox=255\r\n");
}

// The first call makes both the file and the section; the second must find that section again
// instead of adding another.
TEST_F(IniTest, WriteCreatesAMissingFile)
{
    fs::path fresh = m_dir / "new.ini";

    ASSERT_TRUE(ini::writeString(fresh, "zqFront", "Connected", "1"));
    ASSERT_TRUE(ini::writeString(fresh, "zqFront", "ProgramLoaded", "0"));

    EXPECT_EQ(files::readText(fresh).value(), "[zqFront]\r\nConnected=1\r\nProgramLoaded=0\r\n");
}

TEST_F(IniTest, DeleteRemovesTheKeyLineOrTheWholeSection)
{
    ASSERT_TRUE(ini::deleteKey(m_file, "PATHS", "datapath"));
    // The comment line "; DataPath=commented out" stays, although it holds the same name.
    EXPECT_EQ(contents(), replaced("  dataPath=/data/\r\n", ""));

    ASSERT_TRUE(ini::deleteSection(m_file, "dictionary"));
    std::string expected = replaced("  dataPath=/data/\r\n", "");
    std::size_t from = expected.find("[ DICTIONARY ]");
    // Everything from the section's header up to the next header goes, the header line included.
    // The search for [paths] is exact in case, so it finds the repeated section and not [Paths].
    expected.erase(from, expected.find("[paths]") - from);
    EXPECT_EQ(contents(), expected);
}

// Deleting is judged by the end state, so an absent key, section or file counts as success. The
// missing file must not come into being through the attempt.
TEST_F(IniTest, DeletingWhatIsNotThereSucceedsAndChangesNothing)
{
    EXPECT_TRUE(ini::deleteKey(m_file, "Paths", "Nothing"));
    EXPECT_TRUE(ini::deleteKey(m_file, "Nowhere", "AppPath"));
    EXPECT_TRUE(ini::deleteSection(m_file, "Nowhere"));
    EXPECT_TRUE(ini::deleteKey(m_dir / "missing.ini", "a", "b"));
    EXPECT_EQ(contents(), kSetup);
    EXPECT_FALSE(fs::exists(m_dir / "missing.ini"));
}

// A name or value that would read back as something else is refused before the file is touched.
// The first row would otherwise add a section of its own.
TEST_F(IniTest, WritesThatWouldBreakTheLineStructureAreRefused)
{
    struct Row {
        const char* name;
        std::string section;
        std::string key;
        std::string value;
    };
    const Row rows[] = {
        {"line break in value", "Paths", "AppPath", "a\r\n[Evil]\r\nx=1"},
        {"lf in value", "Paths", "AppPath", "a\nb"},
        {"nul in value", "Paths", "AppPath", std::string("a\0b", 3)},
        {"equals sign in key", "Paths", "a=b", "v"},
        {"empty key", "Paths", " ", "v"},
        {"comment key", "Paths", ";x", "v"},
        {"bracket in section", "Pa]ths", "k", "v"},
        {"empty section", "", "k", "v"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(ini::writeString(m_file, row.section, row.key, row.value));
    }
    EXPECT_EQ(contents(), kSetup);
}

// A folder stands where the file should be, so the path exists but cannot be read. Reads fall back
// to the default, but writes and deletes must fail: taking it for an empty file would mean
// replacing contents nobody has seen.
TEST_F(IniTest, UnreadableFileReadsAsEmptyAndIsNotOverwritten)
{
    fs::path folder = m_dir / "folder.ini";
    fs::create_directory(folder);

    EXPECT_EQ(ini::getString(folder, "a", "b", "def"), "def");
    EXPECT_EQ(ini::getInt(folder, "a", "b", 7), 7);
    EXPECT_TRUE(ini::sectionNames(folder).empty());
    EXPECT_FALSE(ini::writeString(folder, "a", "b", "c"));
    EXPECT_FALSE(ini::deleteKey(folder, "a", "b"));
    // A missing file may be created, a missing folder may not.
    EXPECT_FALSE(ini::writeString(m_dir.path() / "no-folder" / "x.ini", "a", "b", "c"));
    EXPECT_EQ(ini::getString(m_dir / "missing.ini", "a", "b", "def"), "def");
}

TEST_F(IniTest, NamesAreListedInFileOrderOnce)
{
    // The later [paths] is folded into the first, and names appear as first spelled, so neither it
    // nor its key Extra is listed. In the same way appPATH does not appear beside AppPath.
    EXPECT_EQ(ini::sectionNames(m_file), (std::vector<std::string>{"Paths", "DICTIONARY", "Tail"}));
    EXPECT_EQ(ini::keyNames(m_file, "paths"), (std::vector<std::string>{"AppPath", "dataPath", "Empty"}));
    EXPECT_TRUE(ini::keyNames(m_file, "Nowhere").empty());
}

// Names are trimmed the same way when written and when looked up. Otherwise a second write would
// miss the key of the first and append another line.
TEST_F(IniTest, NamesWithBlanksAtEitherEndAreWrittenTrimmedAndFoundAgain)
{
    struct Row {
        const char* name;
        std::string section;
        std::string key;
    };
    const Row rows[] = {
        {"key with a leading blank", "a", " k"},
        {"section with a trailing blank", "a ", "k"},
        {"both with tabs", "\ta\t", "\tk "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::path file = m_dir / "blanks.ini";
        // Every row has to begin without a file, since the exact contents are compared below.
        fs::remove(file);

        ASSERT_TRUE(ini::writeString(file, row.section, row.key, "1"));
        // Must replace the 1 written just before; the comparison below would show a second k line
        // or a second [a].
        ASSERT_TRUE(ini::writeString(file, row.section, row.key, "2"));

        EXPECT_EQ(files::readText(file).value(), "[a]\r\nk=2\r\n");
        EXPECT_EQ(ini::findValue(file, row.section, row.key), "2");
        EXPECT_EQ(ini::findValue(file, "a", "k"), "2");
        EXPECT_TRUE(ini::deleteKey(file, row.section, row.key));
        EXPECT_EQ(ini::findValue(file, "a", "k"), std::nullopt);
    }
}

// A lone carriage return at the end already counts as a line end, so no further one is put in
// before the appended line. The value before it must still read as "v", without the carriage
// return.
TEST_F(IniTest, AppendsAfterALoneCrStartOnTheirOwnLineAndChangeNoValue)
{
    struct Row {
        const char* name;
        std::string section;
        std::string expected;
    };
    const Row rows[] = {
        {"new key", "a", "[a]\r\nk=v\rn=1\r\n"},
        {"new section", "b", "[a]\r\nk=v\r[b]\r\nn=1\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(files::writeAtomic(m_file, std::string_view("[a]\r\nk=v\r")));

        ASSERT_TRUE(ini::writeString(m_file, row.section, "n", "1"));

        EXPECT_EQ(contents(), row.expected);
        EXPECT_EQ(ini::findValue(m_file, "a", "k"), "v");
        EXPECT_EQ(ini::findValue(m_file, row.section, "n"), "1");
    }
}

// Unlike a write, which changes the first match, a delete has to take them all. If one stayed, a
// later read would find it and the key would seem to return with an old value.
TEST_F(IniTest, DeleteRemovesEveryMatchNotOnlyTheFirst)
{
    ASSERT_TRUE(files::writeAtomic(m_file, std::string_view("[a]\nk=1\nk=2\nj=3\n[A]\nK=4\n[b]\nk=5\n")));

    // Repeated sections count as well: k=1 and k=2 go from [a] and K=4 goes from [A], while the k
    // of [b] stays.
    ASSERT_TRUE(ini::deleteKey(m_file, "a", "k"));
    EXPECT_EQ(contents(), "[a]\nj=3\n[A]\n[b]\nk=5\n");

    ASSERT_TRUE(ini::deleteSection(m_file, "A"));
    EXPECT_EQ(contents(), "[b]\nk=5\n");
    EXPECT_EQ(ini::sectionNames(m_file), std::vector<std::string>{"b"});
}

TEST_F(IniTest, FileLargerThanASettingsFileMayBeIsRefusedWhole)
{
    // "[a]\nk=v\n" is 8 bytes long, so the file comes to exactly the limit and must still be read.
    // The text with "vv" is one byte longer and must not be.
    const std::string atLimit(ini::kMaxFileSize - 8, '\n');
    ASSERT_TRUE(files::writeAtomic(m_file, atLimit + "[a]\nk=v\n"));
    EXPECT_EQ(ini::getString(m_file, "a", "k", "def"), "v");

    const std::string over = atLimit + "[a]\nk=vv\n";
    ASSERT_TRUE(files::writeAtomic(m_file, over));
    std::string error;
    ini::Profile profile = ini::Profile::read(m_file, &error);

    EXPECT_EQ(profile.getString("a", "k", "def"), "def");
    // The message states the limit in bytes, 4194304, which is 4 * 1024 * 1024. A change of
    // kMaxFileSize needs this text changed as well.
    EXPECT_NE(error.find("at most 4194304 bytes"), std::string::npos) << error;
    EXPECT_EQ(ini::getString(m_file, "a", "k", "def"), "def");
    // Changes are refused too, because they start from the text that was read; saving after a
    // refused read would drop the whole contents.
    EXPECT_FALSE(ini::writeString(m_file, "a", "k", "w"));
    EXPECT_FALSE(ini::deleteSection(m_file, "a"));
    EXPECT_EQ(contents().size(), over.size());
}

TEST_F(IniTest, WholeSectionIsReadAsItsKeysAndReplacedInPlace)
{
    const auto keys = ini::readSection(m_file, "paths");
    ASSERT_TRUE(keys.has_value());
    // Unlike keyNames, this keeps a repeated key with its own value, and in file order. Keys of
    // the repeated [paths] section are not included.
    const ini::SectionKeys expected = {
        {"AppPath", "/opt/Cargo Vane/"}, {"dataPath", "/data/"}, {"appPATH", "second"}, {"Empty", ""}};
    EXPECT_EQ(*keys, expected);
    EXPECT_FALSE(ini::readSection(m_file, "Missing").has_value());

    ASSERT_TRUE(ini::writeSection(m_file, "PATHS", {{"New", "1"}, {"Two", "2"}}));
    std::string replacedPaths = kSetup;
    // The new keys take the place of the first two, directly under the header, and the comment
    // line after them stays.
    replacedPaths.replace(replacedPaths.find("AppPath"),
                          replacedPaths.find("; DataPath") - replacedPaths.find("AppPath"), "New=1\r\nTwo=2\r\n");
    // The remaining old keys go, also those of the repeated [paths], whose header is left
    // standing. Were Extra kept, it would still belong to a section that has just been replaced.
    replacedPaths.erase(replacedPaths.find("appPATH"), std::string("appPATH=second\r\nEmpty=\r\n").size());
    replacedPaths.erase(replacedPaths.find("Extra=never read\r\n"), std::string("Extra=never read\r\n").size());
    EXPECT_EQ(contents(), replacedPaths);

    // An empty list removes the keys but leaves the [Tail] header. That line ends in a line feed,
    // so [Fresh] can follow without another line end.
    ASSERT_TRUE(ini::writeSection(m_file, "Tail", {}));
    ASSERT_TRUE(ini::writeSection(m_file, "Fresh", {{"k", "v"}}));
    std::string expectedEnd = replacedPaths.substr(0, replacedPaths.find("Last=x")) + "[Fresh]\r\nk=v\r\n";
    EXPECT_EQ(contents(), expectedEnd);
    // With no keys to write, a section that does not exist is not created either, and the call
    // still succeeds.
    EXPECT_TRUE(ini::writeSection(m_file, "NeverThere", {}));
    EXPECT_FALSE(ini::writeSection(m_file, "Fresh", {{"bad", "line\r\nbreak"}}));
    EXPECT_EQ(contents(), expectedEnd);
}

// Runs one list of changes twice, through a file write per change and through an Editor saved
// once, and demands identical files.
TEST_F(IniTest, AnEditSavedOnceLeavesTheBytesOfTheSameWritesOneByOne)
{
    using Step = std::function<void(const std::function<void(std::string_view, std::string_view, std::string_view)>&,
                                    const std::function<void(std::string_view, std::string_view)>&,
                                    const std::function<void(std::string_view)>&)>;
    // The list receives its operations as callbacks, so both runs share one order of steps and
    // cannot drift apart when a step is added.
    const Step steps = [](auto write, auto removeKey, auto removeSection) {
        write("genNum", "Next", "2"); // a new section at the end
        write("paths", "DATAPATH", "/other/"); // a value in place, found without case
        write("dictionary", "Added", "yes"); // appended inside its section
        removeKey("PATHS", "appPath"); // every match
        write("page#1", "nlf", "Order.nlf");
        write("page#1", "caption", "A & B");
        removeSection("tail"); // the unterminated last section
        write("general", "number", "1");
    };
    const fs::path oneByOne = m_dir / "one-by-one.ini";
    ASSERT_TRUE(files::writeAtomic(oneByOne, kSetup));
    steps([&](auto s, auto k, auto v) { ASSERT_TRUE(ini::writeString(oneByOne, s, k, v)); },
          [&](auto s, auto k) { ASSERT_TRUE(ini::deleteKey(oneByOne, s, k)); },
          [&](auto s) { ASSERT_TRUE(ini::deleteSection(oneByOne, s)); });

    std::optional<ini::Editor> edit = ini::Editor::open(m_file);
    ASSERT_TRUE(edit.has_value());
    steps([&](auto s, auto k, auto v) { ASSERT_TRUE(edit->writeString(s, k, v)); },
          [&](auto s, auto k) { edit->deleteKey(s, k); }, [&](auto s) { edit->deleteSection(s); });

    EXPECT_EQ(contents(), kSetup); // nothing written before the save
    // Reads on the editor see the unsaved changes, including values in new sections and the
    // absence of a deleted one.
    EXPECT_EQ(edit->getInt("GENNUM", "next", 0), 2);
    EXPECT_EQ(edit->getString("page#1", "caption", ""), "A & B");
    EXPECT_FALSE(edit->findValue("tail", "last").has_value());
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(contents(), files::readText(oneByOne).value_or("<missing>"));
}

// Mixes changes at the end, near the top and in the middle of a growing text, to catch an editor
// that looks for a name at a place which has since moved.
TEST_F(IniTest, SectionsAndKeysAddedAtTheEndAreFoundChangedAndDeletedLikeAnyOther)
{
    ASSERT_TRUE(files::writeAtomic(m_file, std::string_view("[general]\r\nNumber=0\r\n")));
    std::optional<ini::Editor> edit = ini::Editor::open(m_file);
    ASSERT_TRUE(edit.has_value());
    const int pages = 30;
    for (int n = 1; n <= pages; ++n) {
        const std::string section = "page#" + std::to_string(n);
        ASSERT_TRUE(edit->writeString(section, "nlf", "o" + std::to_string(n) + ".nlf")); // a section at the end
        ASSERT_TRUE(edit->writeString(section, "height", std::to_string(n))); // a key at the end
        // At n = 10 the number grows from one digit to two, so all text after it moves by one byte
        // while nine page sections already stand behind it.
        ASSERT_TRUE(edit->writeString("GENERAL", "Number", std::to_string(n))); // a value near the top
    }
    edit->deleteKey("page#30", "NLF");
    // The longer value moves the whole of page 30 behind it.
    ASSERT_TRUE(edit->writeString("page#29", "height", "twenty-nine"));
    ASSERT_TRUE(edit->writeString("page#1", "trucks", "3")); // inside the text

    std::string expected = "[general]\r\nNumber=30\r\n";
    // Page 30 has lost its nlf line, page 29 has the changed height, and page 1 has the late key
    // trucks after its height.
    for (int n = 1; n <= pages; ++n) {
        expected += "[page#" + std::to_string(n) + "]\r\n";
        if (n < pages)
            expected += "nlf=o" + std::to_string(n) + ".nlf\r\n";
        expected += "height=" + (n == 29 ? std::string("twenty-nine") : std::to_string(n)) + "\r\n";
        if (n == 1)
            expected += "trucks=3\r\n";
    }
    EXPECT_EQ(edit->text(), expected);
    EXPECT_EQ(edit->getString("Page#17", "height", ""), "17");
    // The thirty pages plus [general]; a section added twice by mistake would be listed once,
    // which is why the full text is compared as well.
    EXPECT_EQ(edit->profile().sectionNames().size(), static_cast<std::size_t>(pages + 1));
}

TEST_F(IniTest, AnEditRefusesWhatBreaksALineAndAFailedSaveKeepsTheFile)
{
    std::optional<ini::Editor> edit = ini::Editor::open(m_file);
    ASSERT_TRUE(edit.has_value());

    EXPECT_FALSE(edit->writeString("a]", "k", "v"));
    EXPECT_FALSE(edit->writeString("a", "k", "two\nlines"));
    // Refused writes do not count as changes, so the save succeeds and leaves the file as it was.
    EXPECT_TRUE(edit->save()); // nothing changed: nothing written
    EXPECT_EQ(contents(), kSetup);

    const fs::path gone = m_dir / "gone" / "name.map";
    std::optional<ini::Editor> lost = ini::Editor::open(gone);
    ASSERT_TRUE(lost.has_value()); // a missing file edits as an empty one
    ASSERT_TRUE(lost->writeString("general", "Number", "1"));
    // Opening did not notice the missing folder; it shows only here, and the save must not create
    // the folder on its way.
    EXPECT_FALSE(lost->save());
    EXPECT_FALSE(fs::exists(gone));

    fs::create_directory(m_dir / "folder.ini");
    // Something that exists but cannot be read gives no editor at all, unlike a missing file,
    // which opens as an empty one.
    EXPECT_FALSE(ini::Editor::open(m_dir / "folder.ini").has_value());
}

// The in-memory document gives, byte for byte, what the same writes through the
// file function give, on files of every shape, and reads what they wrote.
TEST(IniDocument, WritesGiveTheBytesOfTheFileFunction)
{
    ScratchFolder folder("ini-document");
    struct Write {
        const char* section;
        const char* key;
        const char* value;
    };
    // The order matters, as later writes build on earlier ones: Two joins the section that One
    // created, and Third comes after two refused writes that must have left nothing behind.
    const std::vector<Write> writes{
        {"Paths", "AppPath", "new"}, // in place, the first of a repeated key
        {"paths", "New Key", "v"}, // appended after the section's last line
        {"DICTIONARY", "Language", ""},
        {"Added", "One", "1"}, // a new section at the end
        {"Added", "Two", "2"},
        {" Paths ", " dataPath ", " spaced "},
        {"Bad]", "k", "v"}, // refused: changes nothing
        {"Added", "Line", "a\nb"},
        {"Third", "k", "v"},
    };
    // The shapes differ in what an append has to respect: no text at all, a last line without an
    // end, plain line feeds, and a key that belongs to no section.
    const std::vector<std::pair<const char*, std::string>> texts{
        {"set-up file", kSetup},
        {"empty", ""},
        {"no line end at the end", "[A]\r\nk=1"},
        {"LF only", "[A]\nk=1\n\n[B]\nx=2\n"},
        {"keys before any section", "loose=1\r\n[Paths]\r\n"},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        const fs::path file = folder.path() / "file.ini";
        ASSERT_TRUE(files::writeAtomic(file, text));
        // The document is made from the text itself, not from the file, so the two sides share
        // only their starting contents.
        ini::Document doc = ini::Document::fromText(text);
        for (const auto& w : writes) {
            const bool written = ini::writeString(file, w.section, w.key, w.value);

            // Refusals must agree too: for "Bad]" and for the value with a line feed both sides
            // return false.
            EXPECT_EQ(doc.writeString(w.section, w.key, w.value), written);

            // Comparing after every single write points to the one that made the texts differ,
            // where a check at the end would show only the sum.
            ASSERT_EQ(doc.text(), files::readText(file, ini::kMaxFileSize).value_or("?")) << w.section << " " << w.key;
            EXPECT_EQ(doc.findValue(w.section, w.key), ini::findValue(file, w.section, w.key));
        }
        EXPECT_EQ(doc.getInt("Added", "Two", 0), 2);
        // The size limit holds for documents as well: a size of 1 leaves no room for a character,
        // although the value is "1".
        EXPECT_EQ(doc.getString("Added", "One", "", 1), "");
    }
}

TEST(IniDocument, SavesOnceAndKeepsTheOldFileWhenItCannot)
{
    ScratchFolder folder("ini-document-save");
    // Starts from nothing, so the first write has to create the section as well as the key.
    ini::Document doc;
    doc.writeString("INFO", "NumProducts", "0");
    const fs::path file = folder.path() / "out.KPF";

    ASSERT_TRUE(doc.save(file));
    EXPECT_EQ(files::readText(file, 100).value_or(""), "[INFO]\r\nNumProducts=0\r\n");
    std::string error;
    EXPECT_FALSE(doc.save(folder.path() / "missing/out.KPF", &error));
    // The error has to hold the path that failed, of which "missing" is the folder part.
    EXPECT_NE(error.find("missing"), std::string::npos);
    // Reading a missing file counts as a failure here, whereas Editor::open takes it as empty.
    EXPECT_FALSE(ini::Document::read(folder.path() / "none.ini"));
}
