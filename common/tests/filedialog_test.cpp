/*
 * Checks the way from the shared dialog parameters to a dialog backend and back. A caller fills
 * fileDialogParams(), ShowFileDialog turns it into a request for the current backend, and the
 * answer is written into the same record; a return of true means that nothing was chosen. Most
 * tests put in a scripted backend, whose answers must be queued before the call and whose requests
 * can be read after it. One test runs the real Qt dialog, and others cover path splitting and the
 * folder chooser.
 */
#include "common/filedialog.h"

#include "common/pathtable.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace {

class FileDialog : public SiteTest {
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        common::appFolder() = site();
        m_dialog = std::make_shared<common::ScriptedFileDialog>();
        // The fixture keeps its own pointer to the backend, so that tests can queue answers and
        // look at the requests.
        common::setFileDialogBackend(m_dialog);
    }
    void TearDown() override
    {
        // The backend is global; dropping it here keeps a later test from reaching this one's
        // scripted answers.
        common::setFileDialogBackend(nullptr);
        SiteTest::TearDown();
    }
    std::shared_ptr<common::ScriptedFileDialog> m_dialog;
};

// Makes the answer of a successful choice: the error fields keep their defaults, and the filter
// index counts from 1.
common::FileDialogAnswer chosen(std::string name, int filterIndex = 1)
{
    common::FileDialogAnswer a;
    a.fileName = std::move(name);
    a.filterIndex = filterIndex;
    return a;
}

TEST_F(FileDialog, ScriptedAnswersFillTheRecordAsTheCommonDialogWould)
{
    struct Case {
        const char* name;
        int16_t mode;
        std::string proposed;
        std::optional<common::FileDialogAnswer> answer;
        bool wantNothing;
        std::string fullPath, folder, title;
        int16_t filterIndex, fileCount;
        int messages;
    };
    // The folder and the names are parted by zero characters. Each is added as a single char,
    // because a literal with a zero inside would end there when made into a string.
    const std::string three = std::string("/loads/in", 9) + '\0' + "a.nlf" + '\0' + "b.nlf" + '\0' + "c.nlf";
    common::FileDialogAnswer cancel;
    cancel.error = common::kDialogCancelError;
    common::FileDialogAnswer failure;
    // An error code other than the cancel one, so a message is expected where a cancel stays
    // silent.
    failure.error = 20476;
    failure.errorText = "buffer too small";
    // Getting the proposed name back counts as no choice when opening (mode 2), but as a real
    // choice when saving (mode 1). One file leaves the file count at 0; only several files are
    // counted. After a cancel or an error the filter index keeps the 3 set below.
    const Case cases[] = {
        {"ModeZeroShowsNothing", 0, "", std::nullopt, true, "", "", "", 0, 0, 0},
        {"OneFileChosen", 2, "", chosen("/loads/in/x.nlf", 2), false, "/loads/in/x.nlf", "/loads/in/", "x.nlf", 2, 0,
         0},
        {"SaveOnTheProposedNameSavesThere", 1, "/loads/in/x.nlf", chosen("/loads/in/x.nlf"), false,
         "/loads/in/x.nlf", "/loads/in/", "x.nlf", 1, 0, 0},
        {"ProposedNameConfirmed", 2, "x.nlf", chosen("x.nlf"), true, "", "", "", 0, 0, 0},
        {"ThreeFilesInOneFolder", 2, "", chosen(three), false, "/loads/in/a.nlf", "/loads/in/", "a.nlf", 1, 3, 0},
        {"CancelIsSilent", 2, "", cancel, true, "", "", "", 3, 0, 0},
        {"OtherErrorShowsTheRunTimeError", 2, "", failure, true, "", "", "", 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = common::fileDialogParams();
        // The record is shared by all cases, so it is emptied first. The "stale" texts then show
        // that both paths are cleared even when nothing is chosen.
        p = {};
        p.Mode = c.mode;
        p.FileName = c.proposed;
        p.FilterIndex = 3;
        p.MaxFileSize = 4096;
        p.FullPath = "stale";
        p.Folder = "stale";
        // The mode 0 case queues no answer, because the backend is not asked at all.
        if (c.answer)
            m_dialog->answer(*c.answer);
        // Messages pile up over the cases, so only the difference counts.
        const std::size_t before = messages().size();

        EXPECT_EQ(common::ShowFileDialog(nullptr), c.wantNothing);

        EXPECT_EQ(p.FullPath, c.fullPath);
        EXPECT_EQ(p.Folder, c.folder);
        if (!c.wantNothing) {
            EXPECT_EQ(p.FileTitle, c.title);
        }
        EXPECT_EQ(p.FilterIndex, c.filterIndex);
        EXPECT_EQ(p.FileCount, c.fileCount);
        EXPECT_EQ(p.MultiSelect, c.fileCount > 0);
        // Mode and size are back at 0 after the call, so a caller has to set them again before
        // each dialog.
        EXPECT_EQ(p.Mode, 0);
        EXPECT_EQ(p.MaxFileSize, 0);
        EXPECT_EQ(messages().size() - before, static_cast<std::size_t>(c.messages));
    }
    // Seven cases give six requests, since mode 0 shows no dialog; request 0 is therefore the
    // second case.
    ASSERT_EQ(m_dialog->requests().size(), 6u);
    EXPECT_TRUE(m_dialog->requests()[1].save);
    EXPECT_FALSE(m_dialog->requests()[0].save);
    EXPECT_EQ(m_dialog->requests()[0].maxFileSize, 4096);
    EXPECT_EQ(m_dialog->requests()[0].filterIndex, 3);
    // No start folder was set in the record, and the request carries the app folder chosen in
    // SetUp.
    EXPECT_EQ(m_dialog->requests()[0].initDir, site());
}

TEST_F(FileDialog, ADefaultExtensionGivenAsAPatternReachesTheDialogAsAnExtension)
{
    // Only the star in front is taken off; the case of the letters is kept, and an empty extension
    // stays empty.
    const std::pair<const char*, const char*> cases[] = {{"*.LSC", ".LSC"}, {".pdf", ".pdf"}, {"", ""}};
    for (const auto& [given, shown] : cases) {
        SCOPED_TRACE(given);
        auto& params = common::fileDialogParams();
        params.Mode = 1;
        params.DefaultExt = given;
        common::FileDialogAnswer cancel;
        // A cancel is enough here, as only the request is looked at.
        cancel.error = common::kDialogCancelError;
        m_dialog->answer(cancel);

        common::ShowFileDialog(nullptr);

        EXPECT_EQ(m_dialog->requests().back().defaultExt, shown);
    }
}

TEST_F(FileDialog, SeveralFilesGiveTheFolderAndEveryNameInTheList)
{
    auto& p = common::fileDialogParams();
    p.Mode = 2;
    m_dialog->answer(chosen(std::string("/loads", 6) + '\0' + "a.nlf" + '\0' + "b.nlf" + '\0' + "c.nlf"));

    common::ShowFileDialog(nullptr);

    // The folder comes first, with its slash added, and the names follow without a path.
    EXPECT_EQ(p.FileList, (std::vector<std::string>{"/loads/", "a.nlf", "b.nlf", "c.nlf"}));
}

TEST_F(FileDialog, SplitPathCutsAtTheLastSeparator)
{
    // A backslash or a colon also counts as a separator. The one at the cut becomes a slash while
    // earlier ones stay, so "C:x.nlf" gives the folder "C/".
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/loads/in/x.nlf", "/loads/in/", "x.nlf"},  {"x.nlf", "", "x.nlf"},     {"", "", ""},
        {"C:\\loads\\x.nlf", "C:\\loads/", "x.nlf"}, {"C:x.nlf", "C/", "x.nlf"}, {"/loads/", "/loads/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both texts start as "old" to show that they are overwritten even when a part is empty.
        std::string folder = "old", name = "old";

        common::SplitPath(c.path, folder, name);

        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(common::FileNamePart(c.path), c.name);
    }
    EXPECT_EQ(common::DotsToBlanks("a.b.c"), "a b c");
}

TEST_F(FileDialog, FolderChooserReturnsTheChosenFolderItself)
{
    // The result ends in one slash, and the root does not get a second. A path without any
    // separator is treated like a cancel.
    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        bool want;
        const char* folder;
    } cases[] = {
        {"OrdinaryFolder", "/home/User/Loads", true, "/home/User/Loads/"},
        {"Root", "/", true, "/"},
        {"Cancelled", std::nullopt, false, ""},
        {"NoFolderInThePath", "Loads", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog->answerFolder(c.chosen);
        // The last field holds an old folder, which has to be gone after a cancel.
        common::BrowseInfo info{"Copy to", 0, "old"};

        EXPECT_EQ(common::BrowseForFolder(nullptr, info), c.want);

        EXPECT_EQ(info.Folder, c.folder);
    }
    EXPECT_EQ(m_dialog->folderTitles().front(), "Copy to");
}

// The Qt backend is driven from a timer inside its own exec(), so nothing waits.
// A filter label that names its patterns already keeps them once.
TEST_F(FileDialog, QtDialogHandsBackTheTypedNameAndTheChosenFilter)
{
    common::setFileDialogBackend(nullptr);
    common::QtFileDialogBackend qt;
    common::FileDialogRequest request;
    request.save = true;
    // The filter is a row of label and pattern pairs parted by bars.
    request.filter = "Input data|*.nlf|All files (*.*)|*.*";
    request.filterIndex = 2;
    request.initDir = site();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                continue;
            EXPECT_EQ(dialog->nameFilters(), (QStringList{"Input data (*.nlf)", "All files (*.*)"}));
            dialog->selectFile("new.nlf");
            // QFileDialog keeps accept() protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });

    const common::FileDialogAnswer answer = qt.showFileDialog(nullptr, request);

    EXPECT_EQ(answer.error, 0);
    // Only the bare name was typed; the start folder of the request makes it a full path.
    EXPECT_EQ(answer.fileName, site() + "new.nlf");
    EXPECT_EQ(answer.filterIndex, 2);
}

} // namespace
