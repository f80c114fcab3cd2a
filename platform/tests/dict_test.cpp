/*
 * Tests phrase look-up from two sides: dictionaries laid out byte by byte, for record shapes the
 * compiler does not write, and phrase lists run through the real compiler as a child process. A
 * test writes a file, hands its path to SetLangFile and then looks phrases up. That path is state
 * of the whole process, so the fixture resets it before and after each test. A phrase that cannot
 * be had reads as three stars.
 */
#include "platform/dict.h"

#include "platform/files.h"
#include "platform/records.h"

#include "testsupport/scratchfolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using testsupport::ScratchFolder;
using namespace platform;

// Declared at global scope, since inside a namespace it would name a different variable.
extern char** environ;

namespace {

// The exit code stays -1 when the tool could not be started or was ended by a signal, so neither
// passes for a real status.
struct ToolRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the dictionary compiler as the build does, with its errors in a file.
ToolRun runMkdict(const ScratchFolder& folder, const fs::path& source, const fs::path& output)
{
    std::string errorFile = (folder / "mkdict.err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's standard error. O_TRUNC clears the file on each run, so messages
    // of an earlier row cannot satisfy a later check.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn wants writable char pointers, so the arguments are kept in local strings that
    // outlive the call.
    std::string tool = CV_MKDICT, in = source.string(), out = output.string();
    char* argv[] = {tool.data(), in.data(), out.data(), nullptr};
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.errors = files::readText(errorFile).value_or("");
    return run;
}

// A dictionary laid out by hand, for records the compiler never writes: the
// table holds entries 0 to records.size() + 1.
std::vector<uint8_t> handMadeDictionary(const std::vector<std::string>& records)
{
    RecordWriter w;
    // Entry 0 is 0, the following entries are the record starts, and the last one is the end of
    // the file. One record of 3 bytes needs 3 entries of 4 bytes, so the table reads 0, 12, 15 and
    // the record begins at byte 12.
    uint32_t offset = 4u * static_cast<uint32_t>(records.size() + 2);
    w.putLong(0);
    for (const std::string& record : records) {
        w.putLong(static_cast<int32_t>(offset));
        offset += static_cast<uint32_t>(record.size());
    }
    w.putLong(static_cast<int32_t>(offset));
    for (const std::string& record : records)
        w.putFixedString(record, record.size());
    return w.bytes();
}

std::string lookUp(int16_t id, int16_t size, int16_t& result)
{
    // The "#" filling shows whether the look-up wrote anything, and strnlen stays inside the
    // buffer if no terminator was written. A size of 0 or less still gets one byte, so there is
    // something to inspect.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 1), '#');
    result = dict::GetMessageString(id, buffer.data(), size);
    return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

class DictTest : public ::testing::Test {
protected:
    void SetUp() override { dict::resetForTests(); }
    void TearDown() override { dict::resetForTests(); }

    ScratchFolder m_folder{"cv-dict"};
};

} // namespace

TEST_F(DictTest, LookUpFollowsTheRecordTableAndTheCallersSize)
{
    // A record is two NUL-separated strings, and the second is the phrase. Phrase id n lies
    // between table entries n+1 and n+2, so id 0 runs from byte 28 to byte 35 here: seven table
    // entries of 4 bytes, then the 7 bytes of the first record.
    ASSERT_TRUE(files::writeAtomic(m_folder / "hand.lan",
                                   handMadeDictionary({
                                       std::string("a\0hello", 7),
                                       std::string("a\0\0", 3),
                                       "",
                                       std::string("\0", 1) + std::string(600, 'x') + std::string("\0", 1),
                                       "no terminator at all",
                                   })));
    ASSERT_EQ(dict::SetLangFile((m_folder / "hand.lan").c_str()), 12);
    struct Row {
        const char* name;
        int16_t id;
        int16_t size;
        std::string text;
        int16_t result;
    };
    // The caller's size less one limits how much of the record is read. Size 4 reads "a", NUL and
    // "h", giving "h"; size 3 reads "a" and NUL, which leaves no text, so stars fill the two
    // places. The long record starts with a NUL, so size 512 reads 511 bytes and yields 510
    // letters, while size 2000 stops at 512 bytes and yields 511.
    const Row rows[] = {
        {"second string of the record", 0, 512, "hello", 5},
        {"size 4 reads three bytes", 0, 4, "h", 1},
        {"size 3 leaves no text", 0, 3, "**", 2},
        {"size 2 leaves no text", 0, 2, "*", 1},
        {"size 1 writes the terminator only", 0, 1, "", 0},
        {"empty second string", 1, 512, "***", 3},
        {"equal start and end", 2, 512, "***", 3},
        {"long record cut at size less one", 3, 512, std::string(510, 'x'), 510},
        {"long record cut at the work area", 3, 2000, std::string(511, 'x'), 511},
        {"record without its first terminator", 4, 512, "***", 3},
        {"table entries beyond the file", 15999, 512, "***", 3},
        {"below the range", -1, 512, "***", 3},
        {"above the range", 16000, 512, "***", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int16_t result = -99;
        EXPECT_EQ(lookUp(row.id, row.size, result), row.text);
        EXPECT_EQ(result, row.result);
    }
    // A null buffer is refused with 0 instead of being written to.
    EXPECT_EQ(dict::GetMessageString(0, nullptr, 512), 0);
    // With size 0 not even a terminator may be written, so the filling survives. The temporary
    // int16_t lives until the statement ends, long enough for the reference to it.
    EXPECT_EQ(lookUp(0, 0, *std::make_unique<int16_t>(0)), "#");
}

TEST_F(DictTest, CompiledPhraseListReadsBackPhraseByPhrase)
{
    // Packs the accepted forms into one list: a comment, an empty line, a CR LF ending, an empty
    // text, both escapes, a byte above 127, an over-long phrase and a last line with no line end.
    // The doubled backslashes put a single one into the file.
    const std::string source = "# comment line\n"
                               "0\tfirst\n"
                               "\n"
                               "30\tYes\r\n"
                               "31\t\n"
                               "100\tLine one\\nLine two\n"
                               "101\tback\\\\slash \x80\n"
                               "200\t" +
        std::string(600, 'y') +
        "\n"
        "15999\tlast";
    ASSERT_TRUE(files::writeAtomic(m_folder / "english.txt", source));
    ToolRun run = runMkdict(m_folder, m_folder / "english.txt", m_folder / "zqlang1.lan");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(dict::SetLangFile((m_folder / "zqlang1.lan").c_str()), 12);
    struct Row {
        const char* name;
        int id;
        std::string text;
    };
    // The 600 letters come back as 510, the same cut as for a 512-byte buffer in the hand-made
    // dictionary.
    const Row rows[] = {
        {"first number", 0, "first"},
        {"last number", 15999, "last"},
        {"line with CR LF", 30, "Yes"},
        {"empty text", 31, "***"},
        {"missing", 32, "***"},
        {"line break escape", 100, "Line one\nLine two"},
        {"backslash escape and high byte", 101, "back\\slash \x80"},
        {"over-long phrase", 200, std::string(510, 'y')},
        {"below the range", -1, "***"},
        {"above the range", 16000, "***"},
        {"beyond a 16-bit number", 70000, "***"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dict::phraseText(row.id), row.text);
    }
    int16_t result = 0;
    // A phrase with empty text and a phrase that is missing give the same stars and the same
    // length, so a caller cannot tell them apart.
    lookUp(31, 512, result);
    EXPECT_EQ(result, 3);
    lookUp(32, 512, result);
    EXPECT_EQ(result, 3);
}

TEST_F(DictTest, CompilerRefusesABadPhraseListWithItsLine)
{
    struct Row {
        const char* name;
        std::string source;
        std::string error;
    };
    const Row rows[] = {
        {"no tab", "1 OK\n", "line 1: no TAB"},
        {"number above the range", "16000\tx\n", "line 1: phrase number"},
        {"not a number", "#\n1a\tx\n", "line 2: phrase number"},
        {"negative number", "-1\tx\n", "line 1: phrase number"},
        {"number given twice", "1\tOK\n1\tAgain\n", "line 2: phrase 1 is given twice"},
        {"unknown escape", "1\ta\\tb\n", "line 1: unknown escape"},
        {"backslash at the end", "1\ta\\\n", "line 1: unknown escape"},
        {"nul byte", std::string("1\ta\0b\n", 6), "line 1: NUL byte"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(files::writeAtomic(m_folder / "bad.txt", row.source));

        ToolRun run = runMkdict(m_folder, m_folder / "bad.txt", m_folder / "bad.lan");

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find(row.error), std::string::npos) << run.errors;
        // A refused list must leave no output, or a half-made dictionary could be picked up later.
        EXPECT_FALSE(fs::exists(m_folder / "bad.lan"));
    }
    EXPECT_EQ(runMkdict(m_folder, m_folder / "missing.txt", m_folder / "bad.lan").exitCode, 1);
}

TEST_F(DictTest, SetLangFileKeepsTheOldPathWhenTheNewOneCannotBeOpened)
{
    ASSERT_TRUE(files::writeAtomic(m_folder / "good.lan", handMadeDictionary({std::string("\0OK", 3)})));
    ASSERT_EQ(dict::SetLangFile((m_folder / "good.lan").c_str()), 12);
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(::mkfifo((m_folder / "pipe.lan").c_str(), 0600), 0);
    struct Row {
        const char* name;
        std::string path;
    };
    // The long name has 5000 characters, beyond what file systems commonly allow for one name, so
    // the open itself fails.
    const Row rows[] = {
        {"missing file", (m_folder / "missing.lan").string()},
        {"folder", m_folder.path().string()},
        {"named pipe with no writer", (m_folder / "pipe.lan").string()},
        {"path too long", (m_folder / std::string(5000, 'a')).string()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dict::SetLangFile(row.path.c_str()), 0);
        // Looking a phrase up after each refusal shows that the good dictionary is still the one
        // in use.
        EXPECT_EQ(dict::phraseText(0), "OK");
    }
    EXPECT_EQ(dict::SetLangFile(nullptr), 0);
    EXPECT_EQ(dict::phraseText(0), "OK");
}

TEST_F(DictTest, ShortOrEmptyFileIsStoredAndHasNoPhrases)
{
    // The length is given because the bytes begin with NULs. Five bytes hold one table entry and a
    // single byte of the next, too little to locate any record.
    ASSERT_TRUE(files::writeAtomic(m_folder / "short.lan", std::string_view("\0\0\0\0\x08", 5)));
    ASSERT_TRUE(files::writeAtomic(m_folder / "empty.lan", std::string_view("")));
    int16_t result = 0;

    EXPECT_EQ(dict::SetLangFile((m_folder / "short.lan").c_str()), 5);
    EXPECT_EQ(lookUp(0, 512, result), "***");
    EXPECT_EQ(result, 3);
    // An empty file returns 0, the same value as a path that could not be opened.
    EXPECT_EQ(dict::SetLangFile((m_folder / "empty.lan").c_str()), 0);
    EXPECT_EQ(lookUp(0, 512, result), "***");
    EXPECT_EQ(result, 3);
}

TEST_F(DictTest, NoDictionaryOrAVanishedOneGivesStarsAndTheirLength)
{
    int16_t result = -1;
    // No dictionary has been set since the reset, which must give stars and not an error.
    EXPECT_EQ(lookUp(1, 512, result), "***");
    EXPECT_EQ(result, 3);

    ASSERT_TRUE(files::writeAtomic(m_folder / "gone.lan", handMadeDictionary({std::string("\0OK", 3)})));
    ASSERT_EQ(dict::SetLangFile((m_folder / "gone.lan").c_str()), 12);
    // The file goes away after its path was accepted. Stars afterwards show that the look-up
    // depends on the file still being there, not on contents kept from SetLangFile.
    fs::remove(m_folder / "gone.lan");

    EXPECT_EQ(lookUp(0, 512, result), "***");
    EXPECT_EQ(result, 3);
}

TEST_F(DictTest, BuildStagesTheEnglishDictionary)
{
    // Needs the environment variable that names the staged install folder; without it the test
    // fails instead of skipping.
    const char* stage = std::getenv("CV_STAGE_DIR");
    ASSERT_NE(stage, nullptr);

    ASSERT_EQ(dict::SetLangFile((fs::path(stage) / "share/cargovane/site/system/zqlang1.lan").c_str()), 12);

    EXPECT_EQ(dict::phraseText(30), "Yes");
    EXPECT_EQ(dict::phraseText(31), "No");
}
