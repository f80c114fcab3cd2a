// The shared test helpers put back what they change: variables as they were,
// unset included, and no folder left behind, read-only parts included.

#include "testsupport/localmailserver.h"
#include "testsupport/scopedenvironment.h"
#include "testsupport/scratchfolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;
using testsupport::ScratchFolder;

namespace {

constexpr const char* kVariable = "CV_TESTSUPPORT_PROBE";

std::optional<std::string> variable()
{
    const char* value = std::getenv(kVariable);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironment, PutsTheVariableBackAsItWas)
{
    struct Row {
        const char* name;
        const char* before;
        const char* during;
    };
    const Row rows[] = {
        {"unset, then set", nullptr, "new"},
        {"set, then unset", "old", nullptr},
        {"set, then changed", "old", "new"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.before ? ::setenv(kVariable, row.before, 1) : ::unsetenv(kVariable);

        {
            ScopedEnvironment scoped(kVariable, row.during);
            EXPECT_EQ(variable(), row.during ? std::optional<std::string>(row.during) : std::nullopt);
        }

        EXPECT_EQ(variable(), row.before ? std::optional<std::string>(row.before) : std::nullopt);
    }
    ::unsetenv(kVariable);
}

TEST(ScratchFolder, IsPrivateAndGoesWithEverythingInIt)
{
    fs::path kept;
    {
        ScratchFolder folder("cv-testsupport");
        kept = folder.path();
        fs::create_directories(folder / "locked/inner");
        folder.write("locked/inner/file", "bytes");
        fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);

        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(folder.read("locked/inner/file"), "bytes");
    }

    EXPECT_FALSE(fs::exists(kept));
}

TEST(Headless, TestProgramsGetTheOffscreenPlatformUnlessOneIsChosen)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");

    ASSERT_NE(platform, nullptr);
}

struct DownServer {
    bool running() const { return false; }
};

void needDownServer()
{
    CV_NEED_MAIL_SERVER(DownServer{});
}

TEST(LocalMailServer, AMissingServerFailsUnderCiAndSkipsElsewhere)
{
    {
        ScopedEnvironment ci("CI", "true");
        EXPECT_FATAL_FAILURE(needDownServer(), "tools/setup installs it");
    }
    ScopedEnvironment ci("CI", nullptr);
    EXPECT_FALSE(testsupport::LocalMailServer::required());
}

} // namespace
