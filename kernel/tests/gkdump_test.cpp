// The gkdump tool through its command line: golden text for a stored file,
// the stored file still being what the writer makes, and refusals.

#include "fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; posix_spawn takes the child's environment as an
// argument.
extern char** environ;

namespace {

// An exit code of -1 means the tool was not started or did not end by a normal exit.
struct DumpRun {
    int exitCode = -1;
    std::string out, err;
};

// Takes over the descriptor and closes it. The loop ends when every write end of the pipe is
// closed, or on a read error.
std::string drain(int fd)
{
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        s.append(buf, std::size_t(n));
    ::close(fd);
    return s;
}

// Runs gkdump with one argument, no shell; stderr goes to a file so neither
// pipe can fill while the other is read.
DumpRun runDump(const std::string& arg, const gktest::TempDir& dir)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    std::string errPath = dir.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they were added: its standard output becomes the
    // pipe, then the read end it has no use for is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string tool = GKDUMP_PATH;
    std::vector<char*> argv{tool.data(), const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    DumpRun r;
    // The parent's write end has to be closed before this, or the read would wait for ever.
    // Reading comes before waitpid because a child blocked on a full pipe never exits.
    r.out = drain(out[0]);
    // posix_spawn returns an error number when it fails; there is then no child to wait for.
    if (rc != 0)
        return r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A tool killed by a signal gives -1, which matches neither exit code the tests expect.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto err = gktest::readBytes(errPath);
    r.err.assign(err.begin(), err.end());
    return r;
}

// Golden files start with '#' lines that say what they show.
std::string withoutComments(const std::string& text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The end moves past the newline, so a kept line keeps its own and a last line without one
        // still counts. For "#x\nab" the first pass skips 0 to 3 and the second appends "ab".
        end = end == std::string::npos ? text.size() : end + 1;
        if (text[at] != '#')
            out.append(text, at, end - at);
        at = end;
    }
    return out;
}

std::string dataFile(const char* name)
{
    return std::string(KERNEL_TEST_DATA) + "/" + name;
}

TEST(GkDump, PrintsTheStoredSmallFileAsItsGoldenText)
{
    gktest::TempDir dir;
    auto golden = gktest::readBytes(dataFile("small.txt"));

    DumpRun r = runDump(dataFile("small.gkf"), dir);

    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, withoutComments(std::string(golden.begin(), golden.end())));
}

TEST(GkDump, TheStoredSmallFileIsWhatTheWriterMakes)
{
    GkHandle file = gktest::buildSmallFile();

    // Compared byte for byte, so the writer has to give the same output on every run.
    EXPECT_EQ(gktest::bytesOf(file), gktest::readBytes(dataFile("small.gkf")));

    GkDeleteFile(file);
}

TEST(GkDump, ARefusedFileGivesItsStatusAndExitCodeOne)
{
    gktest::TempDir dir;
    // The version alone must cause the refusal; the file ends right after it.
    gktest::writeBytes(dir.file("bad.gkf"), {'G', 'K', 'F', '1', 9, 0});

    DumpRun refused = runDump(dir.file("bad.gkf"), dir);
    DumpRun missing = runDump(dir.file("missing.gkf"), dir);

    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_NE(refused.err.find("status 200: unknown kernel file version"), std::string::npos) << refused.err;
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("status 102"), std::string::npos) << missing.err;
}

} // namespace
