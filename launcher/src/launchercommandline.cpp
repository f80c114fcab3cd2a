/*
 * Turns the launcher's command line into a LauncherCommand holding the open mode, the user id and
 * the file paths. ReadLauncherCommandLine tells the switches apart by their lower-cased start and
 * cuts the values out at fixed places, while the import switch has its own parser for quoted
 * pieces. That parser looks up users and files through callbacks supplied by the caller and
 * reports a refusal in the result instead of showing it. A line that matches no switch gives a
 * default command.
 */
#include "launcher/launchercommandline.h"

#include "platform/text.h"

namespace launcher {
namespace {

using platform::text::toLowerAscii;
using platform::text::trim;

constexpr std::size_t kMaxImportPieces = 10;

bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Characters from place `from` (counted from 1) on; empty past the end.
std::string from(const std::string& text, std::size_t place)
{
    // Lets the callers below count places from 1: from("/useid=abc", 8) gives "abc".
    return place - 1 < text.size() ? text.substr(place - 1) : std::string();
}

// The text before the first quote is piece 1, each quote closes a piece, and the
// text after the last quote is a piece only when it is not empty.
std::vector<std::string> importPieces(const std::string& line)
{
    // Pieces are not trimmed. The line /importkpf"abc""c.kpf" gives "/importkpf", "abc", an empty
    // piece and "c.kpf"; a blank before the first quote would become part of the first piece.
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : line) {
        if (c != '"') {
            piece += c;
            continue;
        }
        pieces.push_back(piece);
        piece.clear();
        // The rest of the line is dropped once the tenth piece is closed.
        if (pieces.size() == kMaxImportPieces)
            return pieces;
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

bool endsWithKpf(const std::string& piece)
{
    return piece.size() >= 4 && toLowerAscii(piece.substr(piece.size() - 4)) == ".kpf";
}

LauncherCommand refused(ImportRefusal why, std::string text)
{
    LauncherCommand command;
    command.refusal = why;
    command.refusalText = std::move(text);
    return command;
}

} // namespace

std::string joinArguments(const std::vector<std::string>& args)
{
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i)
        line += (i ? " " : "") + args[i];
    return line;
}

LauncherCommand ParseImportKpfCommandLine(const std::string& line, const ImportChecks& checks)
{
    bool importSwitch = false;
    // Three blanks stand for no id given, so the user check decides on them and the refusal text
    // still has an id to show.
    std::string userId = "   ";
    std::string kpf;
    // Pieces are known by their form, not their position, and a later one of the same kind
    // replaces an earlier one. A ".kpf" name has at least four characters, so it cannot be
    // mistaken for an id.
    for (const std::string& piece : importPieces(line)) {
        if (toLowerAscii(piece) == "/importkpf")
            importSwitch = true;
        else if (piece.size() == 3)
            userId = piece;
        else if (endsWithKpf(piece))
            kpf = piece;
    }
    // The first failing check decides the refusal, in the order switch, user, file. A callback
    // that is not set counts as a failed check, so nothing is imported unchecked.
    if (!importSwitch)
        return refused(ImportRefusal::NoImportSwitch, "Invalid Command Line !\n" + line);
    if (!checks.userKnown || !checks.userKnown(userId))
        return refused(ImportRefusal::UnknownUser, "UserID=" + userId + " is invalid !");
    // A line without a ".kpf" piece names no file, which does not exist either.
    if (kpf.empty() || !checks.fileExists || !checks.fileExists(kpf))
        return refused(ImportRefusal::NoKpfFile, kpf + "\nDoesn't exist!");
    LauncherCommand command;
    command.openMode = kOpenImportKpf;
    command.userIdGiven = true;
    command.userId = userId;
    command.kpfPath = kpf;
    return command;
}

LauncherCommand ReadLauncherCommandLine(const std::string& line, const ImportChecks& checks)
{
    const std::string trimmed = trim(line);
    const std::string lower = toLowerAscii(trimmed);
    LauncherCommand command;
    // The length is taken from the untrimmed line: 11 characters of switch and 3 of id make 14. A
    // trailing blank or a longer id therefore does not match, and the line falls through to the
    // default command.
    if (startsWith(lower, "/autostart=") && line.size() == 14) {
        command.openMode = kOpenAutoStart;
        command.userIdGiven = true;
        command.userId = from(trimmed, 12);
    } else if (startsWith(lower, "/useid=") && line.size() == 10) {
        command.openMode = kOpenUseId;
        command.userIdGiven = true;
        command.userId = from(trimmed, 8);
    } else if (startsWith(lower, "/nif")) {
        // The quote at index 8 marks the form with a user. In /nif abc"load.nif the id is at index
        // 5 to 7 and the path starts at place 10; in /nif load.nif the path starts at place 6.
        const bool withUser = line.size() >= 9 && line[8] == '"';
        command.openMode = withUser ? kOpenNifUserFile : kOpenNifFile;
        if (withUser) {
            command.userIdGiven = true;
            command.userId = toLowerAscii(line.substr(5, 3));
        }
        // Shorter lines hold no path, so nifPath keeps its default while the open mode is still
        // set.
        if (trimmed.size() >= 6)
            command.nifPath = withUser ? from(line, 10) : from(trimmed, 6);
    } else if (startsWith(lower, "/importkpf")) {
        command = ParseImportKpfCommandLine(line, checks);
    }
    return command;
}

} // namespace launcher
