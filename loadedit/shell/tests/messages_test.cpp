/*
 * Checks the phrase, status and error messages against a small dictionary that the tests build
 * byte by byte. SetUp writes it to a scratch folder, profile() writes the settings that point to
 * it, and InitDictionary has to run on those before a phrase can be found. Boxes go to a scripted
 * backend that records them and gives the answers. The dictionary, the backend and the main window
 * are shared by the whole process, so TearDown puts them back.
 */
#include "loadedit/messages.h"

#include "testsupport/scratchfolder.h"

#include <platform/dict.h>
#include <platform/messagebox.h>
#include <platform/records.h>

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace loadedit;
using testsupport::ScratchFolder;

// A dictionary of the given phrases in the suite's format: a table of offsets
// (entry k + 1 starts phrase k) and records of two NUL-ended strings.
std::string dictionary(const std::map<int, std::string>& phrases)
{
    const int last = phrases.rbegin()->first;
    std::string records;
    platform::RecordWriter table;
    table.putLong(0);
    // The table holds the leading 0 and one offset for each id from 0 to last + 1, so last + 3
    // longs. With a last id of 2070 the records start at 4 * 2073 = 8292.
    const uint32_t start = 4u * uint32_t(last + 3);
    // Runs one past the last id so that the last record also has an end. An id without a phrase
    // gets the same offset as the next one, which makes its record empty.
    for (int id = 0; id <= last + 1; ++id) {
        table.putLong(int32_t(start + records.size()));
        // The length 2 keeps the NUL after the x; without it the string would end before the NUL.
        if (auto it = phrases.find(id); it != phrases.end())
            records += std::string("x\0", 2) + it->second + std::string(1, '\0');
    }
    const std::vector<uint8_t>& bytes = table.bytes();
    return std::string(bytes.begin(), bytes.end()) + records;
}

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::dict::resetForTests();
        m_before = platform::setMessageBoxBackend(m_boxes);
        m_folder.write("zqlang1.lan",
                       dictionary({{100, "First"}, {200, "Third"}, {2070, "Load Editor"}, {2036, "Too high"}}));
    }
    void TearDown() override
    {
        platform::setMessageBoxBackend(m_before);
        platform::dict::resetForTests();
        setMainWindow(nullptr);
    }

    std::string profile(const std::string& dictPath, const std::string& more = "")
    {
        m_folder.write("zqsetup.ini", "[Dictionary]\r\nLanguage=1\r\nLangFile=zqlang1.lan\r\nDictPath=" + dictPath +
                                          "\r\n" + more);
        return m_folder.file("zqsetup.ini");
    }

    ScratchFolder m_folder;
    // Answers are given out in order: in the first test two OKs go to the plain boxes, then Cancel
    // and No to the two questions.
    std::shared_ptr<platform::ScriptedMessageBox> m_boxes = std::make_shared<platform::ScriptedMessageBox>(
        std::vector<int>{platform::IDOK, platform::IDOK, platform::IDCANCEL, platform::IDNO});
    std::shared_ptr<platform::MessageBoxBackend> m_before;
};

TEST_F(Messages, PhraseBoxesJoinTheirPhrasesUnderCaption2070AndAnswer)
{
    ASSERT_TRUE(InitDictionary(profile(m_folder.path().string() + "/")));

    // Phrase 0 is left out without an empty line between the others; 0x10000 below has low bits of
    // 0 and is left out too.
    ShowPhraseMessage(100, 0, 200);
    ShowPhraseMessage(100, 0x10000, 0); // only the low 16 bits name a phrase
    int okCancel = AskPhraseOkCancel(100);
    int yesNo = AskPhraseYesNo(100, 200);

    EXPECT_EQ(okCancel, platform::IDCANCEL);
    EXPECT_EQ(yesNo, platform::IDNO);
    const auto& shown = m_boxes->shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].prompt, "First\nThird");
    EXPECT_EQ(shown[0].title, "Load Editor");
    EXPECT_EQ(shown[0].buttons, platform::MB_OK);
    EXPECT_EQ(shown[1].prompt, "First");
    EXPECT_EQ(shown[2].buttons, platform::MB_OKCANCEL);
    EXPECT_EQ(shown[3].buttons, platform::MB_YESNO);
    EXPECT_EQ(PhraseText(101), "***");
}

TEST_F(Messages, ADictionaryPathWithoutItsSeparatorIsNotFoundAndTheErrorShowsOnce)
{
    struct Row {
        const char* name;
        std::string more;
        std::string message;
    };
    const Row rows[] = {
        {"DefaultText", "", "Error opening dictionary."},
        {"OwnText", "ErrorMsg=Kein Woerterbuch\r\n", "Kein Woerterbuch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes = std::make_shared<platform::ScriptedMessageBox>();
        platform::setMessageBoxBackend(m_boxes);

        // The folder is joined to the file name as it stands, so without the separator the two run
        // together and no such file is found.
        bool opened = InitDictionary(profile(m_folder.path().string(), row.more));

        EXPECT_FALSE(opened);
        ASSERT_EQ(m_boxes->shown().size(), 1u);
        EXPECT_EQ(m_boxes->shown()[0].prompt, row.message);
        EXPECT_EQ(m_boxes->shown()[0].title, "loadedit32");
        EXPECT_EQ(PhraseText(100), "***");
    }
}

TEST_F(Messages, StatusPhrasesGoToTheMainWindowsStatusBarAndBeepOnlyThere)
{
    ASSERT_TRUE(InitDictionary(profile(m_folder.path().string() + "/")));

    ShowStatusPhrase(2036, 1); // no main window yet: nothing, no beep
    EXPECT_EQ(m_boxes->beeps(), 0);
    QMainWindow window;
    QStatusBar* bar = window.statusBar();
    // The window is a local of this test; TearDown sets the pointer back to null so that the next
    // test starts without one.
    setMainWindow(&window);
    ShowStatusPhrase(2036, 0);
    EXPECT_EQ(bar->currentMessage(), QString("Too high"));
    EXPECT_EQ(m_boxes->beeps(), 0);
    ShowStatusPhrase(100, 1);

    EXPECT_EQ(bar->currentMessage(), QString("First"));
    EXPECT_EQ(m_boxes->beeps(), 1);
    EXPECT_EQ(MainWindowHandle(), &window);
    EXPECT_TRUE(m_boxes->shown().empty());
}

TEST_F(Messages, ErrorBoxesNameTheCodeOrTheArchiveCause)
{
    ArchiveError archive;
    archive.cause = ArchiveError::kEndOfFile;
    // A copy with the same cause: the file error only adds the system code, so "3" becomes "3 2".
    ArchiveError file = archive;
    file.fileError = true;
    file.systemError = 2;

    ShowErrorCode(2700);
    ShowArchiveError(archive);
    ShowFileError(file);

    const auto& shown = m_boxes->shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].prompt, "Error: 2700");
    EXPECT_EQ(shown[1].prompt, "Archive Error: 3");
    EXPECT_EQ(shown[2].prompt, "Archive Error: 3 2");
    EXPECT_EQ(shown[2].icon, platform::MB_ICONNONE);
}

} // namespace
