/*
 * Starts the separate shapes program through LaunchShapesProgram and checks which codes are
 * accepted, what command line is passed and how the calling window behaves meanwhile. A link to a
 * fake program stands in for the real one and writes its arguments to a text file that the tests
 * read back. The event pump is replaced by a hook that counts passes and watches the window, so
 * the wait can be measured without a clock.
 */
#include "plannerfixture.h"

#include "planner/shapeslauncher.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/ini.h"

#include "testsupport/scopedenvironment.h"

#include <QWidget>

#include <fstream>

namespace fs = std::filesystem;
using namespace planner;

namespace {

class ShapesLauncherTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        fs::create_directories(root() / "bin");
        common::pathTable().ExeFolder = (root() / "bin").string() + "/";
        common::pathTable().UserId = "abc";
        m_saved = shapesEventPump();
        // The pump is a shared function object. This replacement handles no events; it counts its
        // calls and notes whether the frame was hidden and disabled at the same moment.
        shapesEventPump() = [this] {
            ++m_passes;
            if (m_frame.isHidden() && !m_frame.isEnabled())
                m_hiddenWhileRunning = true;
        };
        m_frame.show();
    }
    void TearDown() override
    {
        // The hook holds a pointer to this test object, so it must be taken out before the object
        // is destroyed.
        shapesEventPump() = m_saved;
        PlannerTest::TearDown();
    }
    void installFake() { fs::create_symlink(CV_FAKE_SHAPES, root() / "bin/shapes"); }
    std::string argumentsGiven() const
    {
        std::ifstream in((root() / "args.txt").string());
        std::string line;
        std::getline(in, line);
        return line;
    }

    QWidget m_frame;
    long m_passes = 0;
    bool m_hiddenWhileRunning = false;
    std::function<void()> m_saved;
};

TEST_F(ShapesLauncherTest, UnknownCodesOnlyBeep)
{
    installFake();
    // These codes lie directly beside the accepted ones, which are 602 to 607 and 610.
    for (int16_t code : {601, 608, 609, 611}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(LaunchShapesProgram("x", "", &m_frame, code));
    }
    EXPECT_EQ(m_passes, 0);
    EXPECT_FALSE(fs::exists(root() / "args.txt"));
}

TEST_F(ShapesLauncherTest, KnownCodesStartTheWizardWithCodeAndUser)
{
    installFake();
    const std::string file = (root() / "args.txt").string();
    const testsupport::ScopedEnvironment out("FAKE_SHAPES_OUT", file.c_str());
    // A value of 0 leaves a single catch-up pass, which keeps the seven launches short.
    platform::ini::writeString(common::pathTable().UserSettingsPath, "Other", "CatchupTime", "0");
    for (int16_t code : {602, 603, 604, 605, 606, 607, 610}) {
        SCOPED_TRACE(code);
        // Without this reset, the result of an earlier code would satisfy the check for a later
        // one.
        m_hiddenWhileRunning = false;

        EXPECT_TRUE(LaunchShapesProgram("x", "", &m_frame, code));

        // The code and the user id are joined by one quotation mark with no blank and no closing
        // mark, for example 602"abc.
        EXPECT_EQ(argumentsGiven(), std::to_string(code) + "\"abc");
        EXPECT_TRUE(m_hiddenWhileRunning);
        EXPECT_TRUE(m_frame.isVisible());
        EXPECT_TRUE(m_frame.isEnabled());
    }
}

TEST_F(ShapesLauncherTest, CatchupTimeCountsEventLoopPasses)
{
    // The result is the setting plus one, so 0 gives 1 and 25 gives 26. A missing key or a
    // negative number counts as 12000 and gives 12001.
    const std::pair<const char*, long> cases[] = {{"0", 1}, {"", 12001}, {"-5", 12001}, {"25", 26}};
    for (const auto& [value, passes] : cases) {
        SCOPED_TRACE(value);
        platform::ini::writeString(common::pathTable().UserSettingsPath, "Other", "CatchupTime", value);
        if (std::string(value).empty())
            platform::ini::deleteKey(common::pathTable().UserSettingsPath, "Other", "CatchupTime");

        EXPECT_EQ(CatchupPasses(), passes);
    }
}

TEST_F(ShapesLauncherTest, AMissingProgramIsReportedWithItsCommandLine)
{
    // The fake is not installed here, so bin/shapes does not exist and the start itself fails.
    EXPECT_FALSE(LaunchShapesProgram("x", "", &m_frame, 607));

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt,
              common::GetPhrase(1096) + " (" + (root() / "bin/shapes").string() + " 607\"abc)");
    EXPECT_TRUE(m_frame.isVisible());
}

} // namespace
