/*
 * Starts the test program again as its own child, with "--child" and a word such as "echo", "cwd",
 * "exit" or "late" that says what the child is to do. A child leaves its findings in a file of the
 * scratch folder or in its exit status, so a test waits for it, or polls for the file, before
 * judging. The last test instead puts a catcher in place of the desktop's handlers and sees which
 * addresses reach it.
 */
#include "platform/process.h"

#include "platform/files.h"

#include "testsupport/scratchfolder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;
using platform::ChildProcess;
using testsupport::ScratchFolder;

namespace {

// Needs the QCoreApplication to exist, since Qt works out the program's path from it.
std::string self()
{
    return QCoreApplication::applicationFilePath().toStdString();
}

// The marker has to come first: {"exit", "7"} becomes {"--child", "exit", "7"}.
std::vector<std::string> childArguments(std::vector<std::string> rest)
{
    rest.insert(rest.begin(), "--child");
    return rest;
}

// Expects a NUL after each part, the last one included. That way empty arguments are kept: "a",
// NUL, NUL, "b", NUL gives "a", "" and "b".
std::vector<std::string> splitAtNul(const std::string& s)
{
    std::vector<std::string> parts;
    for (std::size_t pos = 0; pos < s.size();) {
        std::size_t nul = s.find('\0', pos);
        parts.push_back(s.substr(pos, nul - pos));
        pos = nul + 1;
    }
    return parts;
}

// Looks every 10 ms until the limit has passed. It tells only that the file exists, not that its
// content is complete. The steady clock keeps the limit right when the system time is changed.
bool appearsWithin(const fs::path& file, std::chrono::milliseconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Records the documents handed to the desktop instead of opening them.
class DocumentCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // The handler is registered by the name "open", so renaming this slot means changing those
    // strings too. The lookup relies on Q_OBJECT and on the moc file included at the end.
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

TEST(Process, ArgumentsReachTheProgramExactlyWithoutAShell)
{
    ScratchFolder folder("cv-process-args");
    // A shell would split, expand or run several of these; the empty one would vanish if the
    // arguments were joined into one line.
    const std::vector<std::string> tricky = {
        "plain",       "two words",    "", "\"quoted\"", "$(touch injected)", "a;b|c&d", "*", "back\\slash",
        "line\nbreak", "\xC3\x84rger",
    };
    std::vector<std::string> args = {"echo", (folder / "args").string()};
    args.insert(args.end(), tricky.begin(), tricky.end());
    ChildProcess child;

    // The scratch folder is the working folder, so if a shell ran "touch injected", the file would
    // appear just where it is looked for below.
    ASSERT_TRUE(child.start(self(), childArguments(args), folder.path().string())) << child.error();
    ASSERT_TRUE(child.waitForExit(10000));

    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(splitAtNul(platform::files::readText(folder / "args").value_or("")), tricky);
    EXPECT_FALSE(fs::exists(folder / "injected"));
}

TEST(Process, WorkingFolderAndExitStatusAreThoseAsked)
{
    ScratchFolder folder("cv-process-cwd");
    ChildProcess inFolder;
    ChildProcess failing;

    ASSERT_TRUE(inFolder.start(self(), childArguments({"cwd", (folder / "cwd").string()}), folder.path().string()));
    // Started while the first child may still be running: each object has to keep its own child's
    // status.
    ASSERT_TRUE(failing.start(self(), childArguments({"exit", "7"})));
    ASSERT_TRUE(inFolder.waitForExit(10000));
    ASSERT_TRUE(failing.waitForExit(10000));

    // Compared with the canonical path because the current folder is reported with links resolved,
    // while the scratch path may lead through one.
    EXPECT_EQ(platform::files::readText(folder / "cwd").value_or(""), fs::canonical(folder.path()).string());
    EXPECT_EQ(failing.exitCode(), 7);
    EXPECT_FALSE(failing.isRunning());
}

TEST(Process, MissingProgramOrFolderIsNotStarted)
{
    ChildProcess missing;
    ChildProcess badFolder;
    ChildProcess twice;

    EXPECT_FALSE(missing.start("/nonexistent/cv-program", {}));
    EXPECT_FALSE(missing.error().empty());
    EXPECT_FALSE(badFolder.start(self(), childArguments({"exit", "0"}), "/nonexistent-folder-cv"));
    ASSERT_TRUE(twice.start(self(), childArguments({"exit", "0"})));
    // Refused even if the first child has already ended, because nobody has waited for it yet.
    EXPECT_FALSE(twice.start(self(), childArguments({"exit", "0"})));
    EXPECT_TRUE(twice.waitForExit(10000));
    EXPECT_FALSE(missing.isRunning());
    // With nothing started there is no exit to wait for, so the answer is false, not an immediate
    // success.
    EXPECT_FALSE(missing.waitForExit(0));
}

TEST(Process, StartedProgramOutlivesItsStarter)
{
    ScratchFolder folder("cv-process-outlive");
    {
        ChildProcess child;
        ASSERT_TRUE(child.start(self(), childArguments({"late", "300", (folder / "late").string()})));
    }

    // The child writes only after 300 ms. No file yet shows that the destructor did not wait for
    // it; the file appearing later shows that it did not end it either.
    EXPECT_FALSE(fs::exists(folder / "late"));
    EXPECT_TRUE(appearsWithin(folder / "late", std::chrono::seconds(10)));
}

TEST(Process, WaitingKeepsEventsRunningAndCanTimeOut)
{
    ScratchFolder folder("cv-process-wait");
    ChildProcess child;
    bool timerFired = false;
    // Fires only once events are processed, and nothing but the wait below does that.
    QTimer::singleShot(0, [&] { timerFired = true; });
    ASSERT_TRUE(child.start(self(), childArguments({"late", "400", (folder / "late").string()})));

    // 50 ms is well short of the child's 400, so this wait gives up. The child goes on, and a
    // later wait can still collect its exit.
    EXPECT_FALSE(child.waitForExit(50));
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(child.isRunning());
    EXPECT_TRUE(child.waitForExit(10000));
    EXPECT_EQ(child.exitCode(), 0);
}

TEST(Process, DocumentsAndAddressesGoToTheDesktopHandler)
{
    DocumentCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QDesktopServices::setUrlHandler("https", &catcher, "open");

    EXPECT_TRUE(platform::openDocument("/opt/cv/help/index.html"));
    EXPECT_TRUE(platform::openDocument("https://example.org/catalogue"));
    EXPECT_FALSE(platform::openDocument(""));
    // The handlers must go before the catcher does, since it is a local object and they refer to
    // it.
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");

    // Two and not three: the empty document was refused without reaching the handler.
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile("/opt/cv/help/index.html"));
    EXPECT_EQ(catcher.urls[1], QUrl("https://example.org/catalogue"));
}

#include "process_test.moc"
