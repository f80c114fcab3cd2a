#include "common/singleinstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs the second start as its own process while this one answers its knock.
int runSecondStart(const std::string& program, const std::string& folder, const std::function<bool()>& done)
{
    QProcess second;
    second.start(CV_SECOND_START, {QString::fromStdString(program), QString::fromStdString(folder)});
    EXPECT_TRUE(second.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    while ((second.state() != QProcess::NotRunning || !done()) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

class SingleInstance : public ::testing::Test {
protected:
    void TearDown() override
    {
        common::releaseInstance();
        common::setActivationHandler(nullptr);
    }
    std::string m_program = "instance-test-" + std::to_string(::getpid());
};

TEST_F(SingleInstance, SecondStartActivatesFirstAndEnds)
{
    int activations = 0;
    common::setActivationHandler([&] { ++activations; });
    common::ActivatePrevInstance(m_program, "/sites/one/");

    int exitCode = runSecondStart(m_program, "/sites/one/", [&] { return activations > 0; });

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(activations, 1);
}

TEST_F(SingleInstance, OtherInstallationOrNoFirstInstanceRunsOn)
{
    int activations = 0;
    common::setActivationHandler([&] { ++activations; });
    common::ActivatePrevInstance(m_program, "/sites/one/");

    EXPECT_EQ(runSecondStart(m_program, "/sites/two/", [] { return true; }), 3);
    common::releaseInstance();
    EXPECT_EQ(runSecondStart(m_program, "/sites/one/", [] { return true; }), 3);
    EXPECT_EQ(activations, 0);
}

TEST(InstanceKey, DiffersByProgramAndFolder)
{
    EXPECT_NE(common::instanceKey("a", "/x/"), common::instanceKey("b", "/x/"));
    EXPECT_NE(common::instanceKey("a", "/x/"), common::instanceKey("a", "/y/"));
    EXPECT_EQ(common::instanceKey("a", "/x/"), common::instanceKey("a", "/x/"));
}

} // namespace
