#include "shapes/shapesmain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/startup.h"
#include "platform/files.h"
#include "wizardsite.h"

namespace {

// The start as the main program makes it; nothing when it ran through, else
// the exit code and the box it ended with.
struct Ended {
    int code = 0;
    std::string prompt, title;
};

class StartShapes : public WizardSite {
protected:
    std::optional<Ended> start(const std::string& line)
    {
        try {
            shapes::StartShapes({line});
        } catch (const common::ProgramEnd& end) {
            Ended e{end.exitCode(), "", ""};
            if (!messages().empty()) {
                e.prompt = messages().back().prompt;
                e.title = messages().back().title;
            }
            return e;
        }
        return std::nullopt;
    }
};

TEST_F(StartShapes, OnlyTheTrayAndTheCaseAreTakenEachWithItsHelpFile)
{
    struct Case {
        std::string line;
        const char* helpFile; // nullptr: the line is refused
        const char* caption;
    };
    const Case cases[] = {
        {"606\"abc", "zq7.chm", nullptr},
        {"607\"abc", "zq8.chm", nullptr},
        {"602\"abc", nullptr, "Shape Wizard"},
        {"603\"abc", nullptr, "Shape Wizard"},
        {"604\"abc", nullptr, "Shape Wizard"},
        {"605\"abc", nullptr, "Shape Wizard"},
        {"610\"abc", nullptr, "Shape Wizard"},
        // The length is checked on the trimmed line: 5 characters pass, 4 end.
        {"  606\"a  ", "zq7.chm", nullptr},
        {"60\"a", nullptr, "CARGOVANE"},
        // More than 8 pieces, a mode that is no number, a user id that is not letters and digits.
        {"606\"abc\"a\"b\"c\"d\"e\"f\"g", nullptr, "CARGOVANE"},
        {"6x6\"abc", nullptr, "CARGOVANE"},
        {"606\"ab/c", nullptr, "CARGOVANE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        const std::optional<Ended> ended = start(c.line);
        if (c.helpFile) {
            ASSERT_FALSE(ended) << ended->prompt;
            EXPECT_EQ(common::programHelpFile(), common::pathTable().HelpFolder + c.helpFile);
        } else {
            ASSERT_TRUE(ended);
            EXPECT_EQ(ended->code, 1);
            EXPECT_EQ(ended->prompt, "Invalid Command Line.");
            EXPECT_EQ(ended->title, c.caption);
            EXPECT_EQ(messages().back().icon, common::MB_ICONCRITICAL);
        }
    }
}

TEST_F(StartShapes, TheUserAndTheFilesOfTheLine)
{
    ASSERT_FALSE(start("606\"ABCD"));
    const common::PathTable& t = common::pathTable();
    EXPECT_EQ(t.UserId, "abc");
    EXPECT_EQ(t.StartMode, 606);
    EXPECT_EQ(t.UserName, "Ann Baker");
    EXPECT_EQ(t.UserSettingsPath, t.SystemFolder + "nzqabc.ini");

    // A load file whatever the case of its extension; a batch file whose
    // "Field #2" names a load file takes that file and is no batch run.
    const auto file = [this](const char* name, const std::string& bytes) {
        const std::string path = (site() / "loads" / name).string();
        std::filesystem::create_directories(site() / "loads");
        EXPECT_TRUE(platform::files::writeAtomic(path, bytes));
        return path;
    };
    TearDown();
    SetUp();
    const std::string load = file("one.NlF", "x");
    ASSERT_FALSE(start("607\"abc\"" + load));
    EXPECT_EQ(common::pathTable().LoadFilePath, load);
    EXPECT_EQ(common::pathTable().LoadFileName, "one.NlF");
    TearDown();
    SetUp();
    const std::string other = file("two.nlf", "x");
    const std::string batch = file("job.nif", "[General]\r\nField #2=" + other + "\r\n");
    ASSERT_FALSE(start("606\"abc\"" + batch + "\"/NiF"));
    EXPECT_EQ(common::pathTable().LoadFilePath, other);
    EXPECT_FALSE(common::pathTable().NifMode);
}

} // namespace
