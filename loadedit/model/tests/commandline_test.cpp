/*
 * Checks how one line of text becomes the load, setup and profile files and the units switch, and
 * how separate arguments are first joined into such a line. ParseCommandLine needs at least two
 * pieces; JoinArguments leaves quotes alone, so its result can be parsed directly.
 */
#include "loadedit/commandline.h"

#include <gtest/gtest.h>

namespace {

using loadedit::ParseCommandLine;

TEST(CommandLine, PiecesAreCutAtRunsOfDoubleQuotes)
{
    struct Row {
        const char* name;
        const char* text;
        bool accepted;
        const char* load;
        const char* setup;
        const char* profile;
        bool english, metric;
    };
    // Without a third piece the profile is the setup file. A switch counts only as the fourth
    // piece and only as exactly -M or -E. Quotes at the start or end of the text yield no empty
    // piece, so "a" followed by a quote is still one piece and refused.
    const Row rows[] = {
        {"TwoPieces", "/t/edtruck.c01\"/s/zqsetup.ini", true, "/t/edtruck.c01", "/s/zqsetup.ini",
         "/s/zqsetup.ini", false, false},
        {"RunsAndALeadingQuote", "\"\"a\"\"\"b", true, "a", "b", "b", false, false},
        {"FourWithMetric", "a\"b\"p.ini\"-M", true, "a", "b", "p.ini", false, true},
        {"FourWithEnglish", "a\"b\"p.ini\"-E", true, "a", "b", "p.ini", true, false},
        {"LowerCaseSwitchIsNone", "a\"b\"p.ini\"-m", true, "a", "b", "p.ini", false, false},
        {"SwitchWithoutItsDashIsNone", "a\"b\"p.ini\"M", true, "a", "b", "p.ini", false, false},
        {"AFifthPieceIsIgnored", "a\"b\"p.ini\"-M\"-E", true, "a", "b", "p.ini", false, true},
        {"SwitchAsThirdIsAProfile", "a\"b\"-E", true, "a", "b", "-E", false, false},
        {"BlankAfterAQuoteBelongsToTheNext", "a\" b", true, "a", " b", " b", false, false},
        {"OnePiece", "a", false, "", "", "", false, false},
        {"OnePieceAndAQuote", "a\"", false, "", "", "", false, false},
        {"Empty", "", false, "", "", "", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto line = ParseCommandLine(row.text);

        ASSERT_EQ(line.has_value(), row.accepted);
        // Refused rows have no value to look into.
        if (!line)
            continue;
        EXPECT_EQ(line->loadFile, row.load);
        EXPECT_EQ(line->setupFile, row.setup);
        EXPECT_EQ(line->profileFile, row.profile);
        EXPECT_EQ(line->forceEnglish, row.english);
        EXPECT_EQ(line->forceMetric, row.metric);
    }
}

TEST(CommandLine, SeveralArgumentsAreJoinedWithOneBlank)
{
    const char* argv[] = {"loadedit32", "/t/my", "load.c01\"/s/zq", "setup.ini"};

    // The program name in argv[0] is left out, so an argument count of 1 gives empty text. The
    // blank put back at each join restores a path that was split at its blank.
    EXPECT_EQ(loadedit::JoinArguments(4, argv), "/t/my load.c01\"/s/zq setup.ini");
    EXPECT_EQ(loadedit::JoinArguments(1, argv), "");
    EXPECT_EQ(ParseCommandLine(loadedit::JoinArguments(4, argv))->setupFile, "/s/zq setup.ini");
}

} // namespace
