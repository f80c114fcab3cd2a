/*
 * Checks the path helpers against real folders on disk: joining and splitting names, finding
 * shipped files whatever the case of their names, and preparing the user's own temporary folder.
 * The temporary folder tests share one pattern: a TemporaryRoot redirects TMPDIR first, the test
 * may then plant something at the expected path, and only then does it call privateTempFolder().
 * TMPDIR belongs to the whole process, so the redirection has to come before the call and last
 * until the checks are done.
 */
#include "platform/paths.h"

#include "platform/files.h"

#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;
using testsupport::ScratchFolder;
using namespace platform::paths;

namespace {

mode_t modeOf(const std::string& path)
{
    // Zeroed so that a path that cannot be read gives mode 0, which equals none of the modes
    // expected here. lstat looks at a link itself, not at what it points to.
    struct stat st {};
    ::lstat(path.c_str(), &st);
    // Keeps the permission bits and drops the file type, so that a folder compares equal to plain
    // 0700.
    return st.st_mode & 0777;
}

// Points TMPDIR at a folder of the test's own for as long as it lives.
class TemporaryRoot {
public:
    explicit TemporaryRoot(const std::string& name) : m_dir(name), m_tmpdir("TMPDIR", m_dir.path().c_str()) {}
    // Has no trailing slash, unlike what privateTempFolder() returns; for user id 1000 the name
    // ends in "cargovane-1000".
    std::string expected() const { return m_dir.path().string() + "/cargovane-" + std::to_string(::geteuid()); }

private:
    // Must stay declared before m_tmpdir: members are built in this order, and m_tmpdir takes its
    // value from this folder's path.
    ScratchFolder m_dir;
    ScopedEnvironment m_tmpdir;
};

} // namespace

TEST(Paths, FoldersGetOneTrailingSlash)
{
    EXPECT_EQ(withTrailingSlash("/opt/Cargo"), "/opt/Cargo/");
    EXPECT_EQ(withTrailingSlash("/opt/Cargo/"), "/opt/Cargo/");
    // An empty folder stays empty; a slash added here would turn "no folder" into the root.
    EXPECT_EQ(withTrailingSlash(""), "");
    EXPECT_EQ(join("/opt/Cargo", "Data.INI"), "/opt/Cargo/Data.INI");
    EXPECT_EQ(join("/opt/Cargo/", "/x"), "/opt/Cargo/x");
}

TEST(Paths, FullNameSplitsIntoFolderNameAndExtensionKeepingCase)
{
    struct Row {
        const char* full;
        const char* folder;
        const char* name;
        const char* ext;
    };
    // Only a dot after the last slash starts an extension, so "/a.b/file" has none, and with
    // several dots the last one counts: "x.tar.gz" gives "x.tar" and "gz".
    const Row rows[] = {
        {"/Data/Loads/CargoVan.C001", "/Data/Loads/", "CargoVan", "C001"},
        {"zqsetup.ini", "", "zqsetup", "ini"},
        {"/a.b/file", "/a.b/", "file", ""},
        {"/a/x.tar.gz", "/a/", "x.tar", "gz"},
        {"/a/trailing.", "/a/", "trailing", ""},
        {"/a/", "/a/", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.full);
        SplitName parts = split(row.full);
        EXPECT_EQ(parts.folder, row.folder);
        EXPECT_EQ(parts.name, row.name);
        EXPECT_EQ(parts.extension, row.ext);
    }
}

TEST(Paths, ShippedFileIsFoundByExactNameThenWithoutCase)
{
    ScratchFolder scratch("cv-paths-shipped");
    const fs::path& dir = scratch.path();
    fs::create_directory(dir / "data");
    ASSERT_TRUE(platform::files::writeAtomic(dir / "data" / "ErrMes.dat", std::string_view("x")));
    // Two names that differ only in case, so this test needs a file system that tells them apart.
    ASSERT_TRUE(platform::files::writeAtomic(dir / "Zqlang1.LAN", std::string_view("x")));
    ASSERT_TRUE(platform::files::writeAtomic(dir / "zqlang1.lan", std::string_view("y")));

    // The exact name wins although Zqlang1.LAN also matches without case.
    EXPECT_EQ(findShipped(dir, "zqlang1.lan"), dir / "zqlang1.lan");
    // Neither file has this exact name and both match without case; the expected one comes first
    // in byte order, 'Z' before 'z'.
    EXPECT_EQ(findShipped(dir, "ZQLANG1.lan"), dir / "Zqlang1.LAN");
    EXPECT_EQ(findShipped(dir, "data/errmes.DAT"), dir / "data" / "ErrMes.dat");
    EXPECT_FALSE(findShipped(dir, "missing.dat").has_value());
    EXPECT_FALSE(findShipped(dir / "nofolder", "x").has_value());
}

TEST(Paths, PrivateTempFolderIsCreatedForUserOnly)
{
    TemporaryRoot root("cv-paths-tmp");

    std::string folder = privateTempFolder();

    EXPECT_EQ(folder, root.expected() + "/");
    EXPECT_EQ(modeOf(root.expected()), 0700u);
    // The second call finds the folder already there and must accept it.
    EXPECT_EQ(privateTempFolder(), folder);
}

TEST(Paths, PrivateTempFolderOfOursOpenToOthersIsClosed)
{
    TemporaryRoot root("cv-paths-tmp-open");
    // The mode is set in a separate step because the umask takes bits away from a newly created
    // folder.
    fs::create_directory(root.expected());
    ::chmod(root.expected().c_str(), 0777);

    privateTempFolder();

    EXPECT_EQ(modeOf(root.expected()), 0700u);
}

TEST(Paths, PrivateTempFolderThatIsALinkIsRefused)
{
    TemporaryRoot root("cv-paths-tmp-link");
    ScratchFolder target("cv-paths-tmp-target");
    // The target is a real folder of the same user, so being a link is the only ground for
    // refusal.
    fs::create_directory_symlink(target.path(), root.expected());

    EXPECT_THROW(privateTempFolder(), std::runtime_error);
}

TEST(Paths, PrivateTempFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder away";
    TemporaryRoot root("cv-paths-tmp-foreign");
    fs::create_directory(root.expected());
    // The mode is then set to 0700, which leaves the foreign owner as the only thing wrong with
    // the folder.
    ASSERT_EQ(::chown(root.expected().c_str(), 4242, 4242), 0);
    ::chmod(root.expected().c_str(), 0700);

    EXPECT_THROW(privateTempFolder(), std::runtime_error);
    EXPECT_EQ(modeOf(root.expected()), 0700u);
}

TEST(Paths, OnlyPlainComponentsPass)
{
    struct Row {
        // A std::string rather than a char pointer, so that the row built with length 3 keeps its
        // NUL in the middle; a pointer would end at "a" and look plain.
        std::string name;
        bool plain;
    };
    const Row rows[] = {
        {"Load 1.nlf", true}, {"a..b", true},   {"\xC4rger.ini", true}, {"", false},    {".", false},
        {"..", false},        {"a/b", false},   {"a\\b", false},        {"c:x", false}, {std::string("a\0b", 3), false},
        {"a\nb", false},      {"a\x7F", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isPlainComponent(row.name), row.plain);
    }
}

TEST(Paths, ProgramFolderHoldsTheRunningProgram)
{
    std::string folder = programFolder();

    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::exists(folder + "platform_tests"));
}
