/*
 * Checks the error log through real files: a small catalogue is written to a folder, errors are
 * raised by number, and the log file and standard error are compared with the expected text. The
 * log object usually lives in an inner block, because the closing total is expected in the file
 * once the object is gone. Just one such object may be alive at a time, so a test that reuses the
 * class has to let the earlier one go first. Standard error is captured before the first raise,
 * since messages are echoed there at once.
 */
#include "ldrerrorfile.h"
#include "runaborted.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using CustomCode::formatCatalogueText;
using CustomCode::ldrErrorFile;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Each line is a number, an equals sign and the text. In the 232 line the part "run=" is not
// printed: the log shows the text from "Exception:" on.
const char* const catalogue = "227=No box types.\n"
                              "232=run=Exception: %s\n"
                              "500=Loose %n and %s and %x here\n";

TEST(ErrorLog, TwoErrorsGiveHeaderTwoLinesAndTrailer)
{
    TestFolder folder;
    folder.write("ErrMes.dat", catalogue);
    CaptureStderr();

    {
        ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
        log.raise(227);
        log.raise(232, {"unknown"});
    }

    EXPECT_EQ(folder.read("lpm.log"),
              "LDR  Error File\n"
              "CustomCode : (0227) No box types.\n"
              "CustomCode : (0232) Exception: unknown\n"
              "Total 000000002 errors\n");
    // The echo has the message lines alone; the header and the total belong to the file.
    EXPECT_EQ(GetCapturedStderr(),
              "CustomCode : (0227) No box types.\n"
              "CustomCode : (0232) Exception: unknown\n");
}

TEST(ErrorLog, RunWithoutErrorsLeavesAnOldLogAlone)
{
    TestFolder folder;
    folder.write("lpm.log", "old");

    {
        // Nothing is raised, so the file must be neither emptied nor given a header.
        ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
    }

    EXPECT_EQ(folder.read("lpm.log"), "old");
}

TEST(ErrorLog, PercentSignsInTheCatalogueAreNeverFormats)
{
    TestFolder folder;
    folder.write("ErrMes.dat", catalogue);
    CaptureStderr();

    {
        ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
        // Raised without arguments, the text has to come out as it stands. Given to printf as a
        // format, its %n would write through an argument that was not passed.
        log.raise(500);
    }

    GetCapturedStderr();
    EXPECT_EQ(folder.read("lpm.log"),
              "LDR  Error File\n"
              "CustomCode : (0500) Loose %n and %s and %x here\n"
              "Total 000000001 errors\n");
}

TEST(ErrorLog, FormatterFillsOnlyTextAndNumberPlaceholdersInOrder)
{
    struct Row {
        const char* name;
        const char* text;
        CustomCode::ErrorArguments args;
        const char* out;
    };
    // A placeholder with no argument left becomes empty, hence the two spaces in "a x b  c". With
    // an empty argument list the placeholders stay. Inserted text is not scanned again, so an
    // argument "%s" does not use up the "b" after it.
    const Row rows[] = {
        {"one text", "Exception: %s", {"bad cast"}, "Exception: bad cast"},
        {"missing argument", "a %s b %d c", {"x"}, "a x b  c"},
        {"number then text", "%d/%s", {"7", "y"}, "7/y"},
        {"other conversions copied", "%n %x %5s %%", {"z"}, "%n %x %5s %%"},
        {"trailing percent", "100%", {"x"}, "100%"},
        {"no arguments: written as it stands", "a %s b %d %n", {}, "a %s b %d %n"},
        {"argument holding a placeholder", "%s %s", {"%s", "b"}, "%s b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatCatalogueText(row.text, row.args), row.out);
    }
}

TEST(ErrorLog, UnknownCodeOrMissingCatalogueGoesToStandardErrorAndStillCounts)
{
    struct Row {
        const char* name;
        bool withCatalogue;
    };
    for (const Row& row : {Row{"code not in catalogue", true}, Row{"no catalogue", false}}) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        if (row.withCatalogue)
            folder.write("ErrMes.dat", catalogue);
        CaptureStderr();

        {
            ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
            log.raise(231);
            // The error counts although no message was found, so the log still gets its header and
            // a total of 1.
            EXPECT_EQ(log.errorCount(), 1);
        }

        EXPECT_EQ(GetCapturedStderr(), "Invalid error code 231\n");
        EXPECT_EQ(folder.read("lpm.log"), "LDR  Error File\nTotal 000000001 errors\n");
    }
}

TEST(ErrorLog, LogIsNotWrittenThroughASymbolicLink)
{
    TestFolder folder;
    folder.write("ErrMes.dat", catalogue);
    folder.write("target", "keep");
    std::filesystem::create_symlink(folder.file("target"), folder.file("lpm.log"));
    CaptureStderr();

    {
        ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
        log.raise(227);
    }

    const std::string err = GetCapturedStderr();
    EXPECT_EQ(folder.read("target"), "keep");
    // The system's reason follows the last colon and differs between platforms, so the text is
    // searched for instead of compared whole.
    EXPECT_NE(err.find("Can't create an Error File '" + folder.file("lpm.log") + "' : "), std::string::npos);
    EXPECT_NE(err.find("CustomCode : (0227) No box types.\n"), std::string::npos);
}

TEST(ErrorLog, SecondLiveInstanceIsRefusedWithoutEndingTheProcess)
{
    TestFolder folder;
    ldrErrorFile first(folder.file("lpm.log"), folder.file("ErrMes.dat"));
    CaptureStderr();

    // The refusal is an exception, not an exit, and the first object must remain the current one.
    EXPECT_THROW(ldrErrorFile(folder.file("b.log"), folder.file("ErrMes.dat")), CustomCode::RunAborted);

    EXPECT_EQ(GetCapturedStderr(), "Attempt to create second Error File object\n");
    EXPECT_EQ(ldrErrorFile::current(), &first);
}

TEST(ErrorLog, NewFileNameFinishesTheOldLogFirst)
{
    TestFolder folder;
    folder.write("ErrMes.dat", catalogue);
    CaptureStderr();

    {
        ldrErrorFile log(folder.file("a.log"), folder.file("ErrMes.dat"));
        log.raise(227);
        // Changing the name writes the total to a.log and starts the count again, so both files
        // end with a total of 1.
        log.setFileName(folder.file("b.log"));
        log.raise(227);
    }

    GetCapturedStderr();
    const std::string one = "LDR  Error File\nCustomCode : (0227) No box types.\nTotal 000000001 errors\n";
    EXPECT_EQ(folder.read("a.log"), one);
    EXPECT_EQ(folder.read("b.log"), one);
}

TEST(ErrorLog, LongCatalogueLinesAreReadInPieces)
{
    TestFolder folder;
    // The second piece of the long line starts with "232=", so it counts as a line.
    folder.write("ErrMes.dat", "1=" + std::string(253, 'a') + "232=piece\n");
    CaptureStderr();

    {
        ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
        // "1=" and 253 letters make a first piece of 255 characters; what remains, "232=piece", is
        // then found as an entry of its own.
        log.raise(232);
    }

    GetCapturedStderr();
    EXPECT_EQ(folder.read("lpm.log"), "LDR  Error File\nCustomCode : (0232) piece\nTotal 000000001 errors\n");
}

TEST(ErrorLog, CatalogueTextWithoutLineEndStillEndsItsLogLine)
{
    TestFolder folder;
    folder.write("ErrMes.dat", "227=No box types.");
    CaptureStderr();

    {
        ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
        log.raise(227);
    }

    EXPECT_EQ(GetCapturedStderr(), "CustomCode : (0227) No box types.\n");
    EXPECT_EQ(folder.read("lpm.log"), "LDR  Error File\nCustomCode : (0227) No box types.\nTotal 000000001 errors\n");
}

TEST(ErrorLog, ShippedCatalogueHoldsEveryRaisedNumber)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    CaptureStderr();

    {
        ldrErrorFile log(folder.file("lpm.log"), folder.file("ErrMes.dat"));
        for (int code : {227, 228, 231})
            log.raise(code);
        log.raise(232, {"unknown"});
    }

    // A number absent from the catalogue would give "Invalid error code", so finding no "Invalid"
    // shows that all four were found.
    EXPECT_EQ(GetCapturedStderr().find("Invalid"), std::string::npos);
    EXPECT_NE(folder.read("lpm.log").find("(0232) Exception: unknown\n"), std::string::npos);
}

} // namespace
