// The installed program as a process: a second start while a viewer runs brings
// the running one forward and ends before any dialog.

#include "viewersite.h"

#include "common/registryaccess.h"
#include "common/singleinstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class SecondStart : public viewertest::ViewerSite {};

TEST_F(SecondStart, ASecondViewerBringsTheFirstForwardAndEndsBeforeAnyDialog)
{
    viewertest::saveSolution(privateFolder() + "one.nlf");
    int activations = 0;
    common::setActivationHandler([&] { ++activations; });
    // Makes the test process the running viewer, under the name and program folder by which the
    // second one looks for it.
    common::ActivatePrevInstance("solutionviewer", common::GetProgramFolder());
    const char* stage = std::getenv("CV_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    QProcess second;
    second.setProgram(QString::fromStdString(std::string(stage) + "/bin/solutionviewer"));
    second.setArguments({"201\"u01\""});

    second.start();
    QElapsedTimer clock;
    clock.start();
    // Events are pumped instead of blocking, so this process can notice the child's end and still
    // run the activation handler. After 30 seconds the child is killed, which shows up as an exit
    // status other than NormalExit.
    while (second.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    if (second.state() != QProcess::NotRunning)
        second.kill();
    second.waitForFinished();
    // The handler refers to the local counter and must not outlive it.
    common::setActivationHandler(nullptr);

    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(activations, 1);
    // Neither key exists, so the second process ended before the start code that writes them.
    EXPECT_EQ(setting("zqFront", "Connected"), "<none>");
    EXPECT_EQ(setting("zqFront", "programLoaded"), "<none>");
}

} // namespace
