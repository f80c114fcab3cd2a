// The hand-over from end to end: the main program's requester writes the
// request and starts the staged web publisher, which publishes the order and
// answers nothing.

#include "reports/outputrecords.h"
#include "reports/printphrases.h"
#include "reports/publisherrequest.h"
#include "reports/resultsservices.h"
#include "reports_testkit/fakeresults.h"
#include "reports_testkit/fixtureload.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "common/cataloguelist.h"
#include "common/globalsreset.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/startup.h"

#include "platform/dict.h"
#include "platform/ini.h"

#include "testsupport/examplesite.h"
#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Follows the real order of work: program setup, results and phrases, the job record, the written
// request, then the publisher's run. The checks read only what is left on disk and in the message
// box.
TEST(RealRequester, ARequestTheRequesterWroteIsPublishedByTheStagedPublisher)
{
    common::resetGlobalsForTests();
    platform::dict::resetForTests();
    auto box = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(box);
    testsupport::ScratchFolder scratch("cv-webpub-requester");
    testsupport::ExampleSite site(scratch.path(), {{"U01", "Uma", "private/u01"}});
    const char* stage = std::getenv("CV_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    common::RunProgramSetup({"200\"u01"});
    // Set after RunProgramSetup, which fills the path table. This folder makes RunWebPublisher
    // start the staged program.
    common::pathTable().ExeFolder = std::string(stage) + "/bin/";
    // The test writes no file at this path; its last part returns as the name of the published
    // solution, Order7.nlf.
    common::pathTable().LoadFilePath = scratch.path().string() + "/Order7.nlf";
    reports_testkit::FakeResults results;
    reports::setResultsServices(&results);
    // Here -1 means that the phrases were loaded.
    ASSERT_EQ(reports::LoadPrintPhrases(0), -1);
    reports_testkit::FixtureLoad load = reports_testkit::buildFixtureLoad(reports_testkit::FixtureUnits::Metric);
    reports_testkit::loadFixtureInRows(load);
    // Has to agree with the fixture's two containers, for which the pictures and pages share1_1
    // and share1_2 are expected.
    results::viewerState().ContainerCount = 2;
    reports::PublishJob& job = reports::publishJob();
    // Mode 2 and version 1 are the same values that the hand-written request in
    // publishermain_test.cpp carries.
    job.JobMode = 2;
    job.JobVersion = 1;
    job.CatalogueName = "Spring";

    ASSERT_TRUE(reports::WritePublisherRequest(job));
    reports::RunWebPublisher(1);

    // The streamed text is evaluated only on failure, when the box has shown something, so front()
    // is not called on an empty list.
    EXPECT_TRUE(box->shown().empty()) << box->shown().front().prompt;
    EXPECT_FALSE(platform::ini::findValue(reports::PublisherRequestPath(), "returns", "error").has_value());
    const std::string catalogue = common::pathTable().SharedWebFolder + "Spring/";
    for (const char* file : {"catalogue/catalogue.html", "catalogue/sitemap.xml", "catalogue/webpages.xml",
                             "catalogue/share1_1.jpg", "catalogue/share1_2.html", "Order7.nlf", "name.map"})
        EXPECT_TRUE(fs::exists(catalogue + file)) << file;
    // The size tells a drawn picture from an empty or token file, which a check for existence
    // would let through.
    EXPECT_GT(fs::file_size(catalogue + "catalogue/share1_2.jpg"), 1000u);
    EXPECT_EQ(platform::ini::getString(common::CatalogueListFile(common::pathTable().SharedWebFolder),
                                       "Shared-Catalogues", "1", ""),
              "Spring");

    // The services point at the local FakeResults, so they are unset before it goes out of scope.
    reports::setResultsServices(nullptr);
    results::FreeInputKernelFile();
    common::setMessageBoxBackend(nullptr);
    common::resetGlobalsForTests();
    platform::dict::resetForTests();
}

} // namespace
