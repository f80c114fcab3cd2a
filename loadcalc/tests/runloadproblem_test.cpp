// The handlers that end a run on an exception: what each kind of exception
// leaves in the error log, and that the run's caller never sees it.
#include "loadcore.h"
#include "runaborted.h"
#include "runloadproblem.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

TEST(RunUnderHandlers, EveryKindOfExceptionEndsTheWorkAsError232WithItsText)
{
    struct Row {
        const char* name;
        std::function<void()> work;
        const char* logged; // the log line; "" for none
    };
    const Row rows[] = {
        {"StandardException", [] { throw std::runtime_error("disk full"); },
         "CustomCode : (0232) Exception: disk full"},
        {"FailedAllocation", [] { throw std::bad_alloc(); }, "CustomCode : (0232) Exception: std::bad_alloc"},
        {"ThrownText", [] { throw "out of map range"; }, "CustomCode : (0232) Exception: out of map range"},
        {"AnythingElse", [] { throw 42; }, "CustomCode : (0232) Exception: unknown"},
        {"AbortedRunWasLoggedAlready", [] { throw CustomCode::RunAborted(); }, ""},
        {"NothingThrown", [] {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        folder.useShippedCatalogue();
        testing::internal::CaptureStderr();
        std::string logged;
        {
            CustomCode::LoadCore core;

            EXPECT_NO_THROW(CustomCode::runUnderHandlers(core, row.work));

            logged = core.errorFile().messages();
        }
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(logged, row.logged);
        EXPECT_EQ(folder.exists("lpm.log"), *row.logged != '\0');
    }
}

} // namespace
