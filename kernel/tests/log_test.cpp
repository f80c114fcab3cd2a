// The kernel log: its default place, appending lines, and silent failure.

#include "fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string currentPath()
{
    char buffer[4096];
    GkLogGetPath(buffer, sizeof buffer);
    return buffer;
}

// The log path is one setting for the whole process, so each test saves it and puts it back.
class Log : public ::testing::Test {
protected:
    void SetUp() override { m_saved = currentPath(); }
    void TearDown() override { GkLogSetPath(m_saved.c_str()); }

    std::string m_saved;
};

TEST_F(Log, TheDefaultIsInTheUsersPrivateTemporaryFolder)
{
    // A null path selects the default.
    GkLogSetPath(nullptr);

    std::string path = currentPath();

    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "scenecore.log");
    struct stat st {};
    // The folder has to exist already, before anything is logged, with access for its owner alone.
    ASSERT_EQ(::stat(path.substr(0, path.rfind('/')).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

TEST_F(Log, EachErrorIsAppendedAsOneLine)
{
    gktest::TempDir dir;
    std::string path = dir.file("CalcDebug.Log");
    // The old line must survive, which shows that the log appends, and each message gets its own
    // newline.
    gktest::writeBytes(path, {'o', 'l', 'd', '\n'});

    GkLogSetPath(path.c_str());
    GkLogError("first");
    GkLogError("second line");

    auto bytes = gktest::readBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old\nfirst\nsecond line\n");
    EXPECT_EQ(currentPath(), path);
}

TEST_F(Log, AnUnwritablePathIsSilent)
{
    gktest::TempDir dir;
    GkLogSetPath(dir.file("missing/folder/log.txt").c_str());

    GkLogError("lost");
    GkLogError(nullptr);

    // The path is kept although nothing can be written there, and a null message is accepted as
    // quietly.
    EXPECT_EQ(currentPath(), dir.file("missing/folder/log.txt"));
}

TEST_F(Log, GetPathIsBoundedByTheBuffer)
{
    GkLogSetPath("/tmp/a-rather-long-log-name.log");
    char small[8];

    // The result is the full length, 31 characters, even when cut short. The 8-byte buffer
    // receives 7 of them and the terminating zero.
    EXPECT_EQ(GkLogGetPath(small, sizeof small), 31);
    EXPECT_STREQ(small, "/tmp/a-");
}

} // namespace
