/*
 * Checks how one command line becomes an open mode, a user id and file paths, or a refusal with
 * its text, and how separate arguments are joined into such a line. ReadLauncherCommandLine asks
 * the two functions in ImportChecks whether a user and a file exist, so site() can answer from
 * fixed values and the tests need neither a users file nor a disk. Accepted and refused lines have
 * separate tables, and a refused line must leave the open mode at kOpenNoSwitch.
 */
#include "launcher/launchercommandline.h"

#include <gtest/gtest.h>

#include <string>

using namespace launcher;

namespace {

// A site whose users file lists U01 (in any case) and that holds /orders/day.kpf.
ImportChecks site()
{
    return ImportChecks{[](const std::string& id) { return id == "U01" || id == "u01"; },
                        [](const std::string& path) { return path == "/orders/day.kpf"; }};
}

// Builds an import line of count pieces split by double quotes, for a count of 3 or more. The
// switch and U01 are the first two and last is the final one: for 10 the loop adds seven x pieces,
// which makes last the tenth.
std::string pieces(int count, const std::string& last)
{
    std::string line = "/importkpf\"U01";
    for (int i = 3; i < count; ++i)
        line += "\"x";
    return line + "\"" + last;
}

} // namespace

TEST(LauncherCommandLine, EachFormGivesItsOpenModeIdAndFiles)
{
    struct Case {
        const char* name;
        std::string line;
        int16_t mode;
        bool idGiven;
        const char* id;
        const char* nif;
        const char* kpf;
    };
    // The forms treat the id differently. /autostart takes exactly three characters, so u012 makes
    // the line count as having no switch. /useid and /importkpf keep the case of U01, while /nif
    // turns it into u01.
    const Case cases[] = {
        {"no arguments", "", kOpenNoSwitch, false, "", "", ""},
        {"unknown switch", "/help", kOpenNoSwitch, false, "", "", ""},
        {"autostart with 3-character id", "/autostart=u01", kOpenAutoStart, true, "u01", "", ""},
        {"autostart with 4-character id", "/autostart=u012", kOpenNoSwitch, false, "", "", ""},
        {"useid in capitals keeps the id's case", "/USEID=U01", kOpenUseId, true, "U01", "", ""},
        {"useid with a blank around", " /useid=u1", kOpenUseId, true, "u1", "", ""},
        {"nif with id and file", "/nif U01\"/orders/a.nif", kOpenNifUserFile, true, "u01", "/orders/a.nif", ""},
        {"nif with a file", "/NIF /orders/a.nif", kOpenNifFile, false, "", "/orders/a.nif", ""},
        {"nif alone", "/nif", kOpenNifFile, false, "", "", ""},
        {"nif and a short rest", "/nif a", kOpenNifFile, false, "", "a", ""},
        {"importkpf accepted", "/importkpf\"U01\"/orders/day.kpf", kOpenImportKpf, true, "U01", "",
         "/orders/day.kpf"},
        {"importkpf: tenth piece is still read", pieces(10, "/orders/day.kpf"), kOpenImportKpf, true, "U01", "",
         "/orders/day.kpf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const LauncherCommand command = ReadLauncherCommandLine(c.line, site());

        EXPECT_EQ(command.openMode, c.mode);
        EXPECT_EQ(command.userIdGiven, c.idGiven);
        EXPECT_EQ(command.userId, c.id);
        EXPECT_EQ(command.nifPath, c.nif);
        EXPECT_EQ(command.kpfPath, c.kpf);
        EXPECT_EQ(command.refusal, ImportRefusal::None);
    }
}

TEST(LauncherCommandLine, RefusedImportLinesSayWhy)
{
    struct Case {
        const char* name;
        std::string line;
        ImportRefusal refusal;
        std::string text;
    };
    // The user is checked before the file. Without a user piece, the message shows three blanks
    // where the id would stand. If no kpf piece is found among the first ten, there is no path to
    // show and the text starts with the line break.
    const Case cases[] = {
        {"unknown user", "/importkpf\"XYZ\"/orders/day.kpf", ImportRefusal::UnknownUser, "UserID=XYZ is invalid !"},
        {"no user", "/importkpf\"/orders/day.kpf", ImportRefusal::UnknownUser, "UserID=    is invalid !"},
        {"switch run on into other characters", "/importkpfU01\"/orders/day.kpf", ImportRefusal::NoImportSwitch,
         "Invalid Command Line !\n/importkpfU01\"/orders/day.kpf"},
        {"missing file", "/importkpf\"U01\"/orders/gone.kpf", ImportRefusal::NoKpfFile,
         "/orders/gone.kpf\nDoesn't exist!"},
        {"no kpf piece", "/importkpf\"U01\"/orders/day.txt", ImportRefusal::NoKpfFile, "\nDoesn't exist!"},
        {"file beyond the tenth piece", pieces(11, "/orders/day.kpf"), ImportRefusal::NoKpfFile, "\nDoesn't exist!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const LauncherCommand command = ReadLauncherCommandLine(c.line, site());

        EXPECT_EQ(command.refusal, c.refusal);
        EXPECT_EQ(command.refusalText, c.text);
        EXPECT_EQ(command.openMode, kOpenNoSwitch);
    }
}

TEST(LauncherCommandLine, ArgumentsAreJoinedWithOneBlank)
{
    EXPECT_EQ(joinArguments({}), "");
    EXPECT_EQ(joinArguments({"/useid=u01"}), "/useid=u01");
    // The double quote inside an argument passes through unchanged, since the reader needs it to
    // tell the id from the file.
    EXPECT_EQ(joinArguments({"/nif", "U01\"/orders/a.nif"}), "/nif U01\"/orders/a.nif");
}
