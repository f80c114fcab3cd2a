/*
 * Turns the program's arguments into the shared path table: start mode, user id, files to open,
 * and the folders and settings that follow from them. parseProgramCommandLine splits and sorts the
 * pieces without touching the table. ParseCommandLine then stores them and completes the table in
 * a fixed order, because later steps use folders found by earlier ones. The link functions find
 * the exchange files shared with another program, and read or reset the mark that says the link is
 * active.
 */
#include "common/commandline.h"

#include "common/folders.h"
#include "common/help.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/users.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;
namespace ini = platform::ini;
using platform::text::equalsNoCase;
using platform::text::toLowerAscii;
using platform::text::trim;

namespace common {
namespace {

// Counts the start mode and the user id too, which leaves room for six files and switches.
constexpr std::size_t kMaxPieces = 8;

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

// The three characters after the last dot; empty when there is no dot.
std::string extensionOf(std::string_view piece)
{
    std::size_t dot = piece.rfind('.');
    // At most three characters are taken, so load.nlfx gives nlf. A dot at the very end gives an
    // empty extension.
    return dot == std::string_view::npos ? std::string() : std::string(piece.substr(dot + 1, 3));
}

std::vector<std::string> splitAtQuotes(const std::string& line)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : line) {
        if (c == '"') {
            pieces.push_back(trim(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!trim(piece).empty())
        pieces.push_back(trim(piece));
    return pieces;
}

std::string joinedLine(const std::vector<std::string>& args)
{
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i)
        line += (i ? " " : "") + args[i];
    return trim(line);
}

// The limit of five digits is tested before the conversion, so stol cannot overflow. The upper
// bound is the largest int16_t, the type of the start mode: 32767 passes and 32768 does not. A
// sign is rejected because it is not a digit.
bool isWholeNumber(std::string_view text)
{
    return !text.empty() && text.size() <= 5 &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }) &&
        std::stol(std::string(text)) <= 32767;
}

// Files are sorted by extension and switches by prefix. A later piece of the same sort replaces an
// earlier one, and a piece that fits nothing is dropped. NIF and NLF are tested before the user
// id, so a user with such an id cannot turn those files into templates.
void sortPiece(ProgramCommandLine& line, const std::string& piece, const std::string& userId)
{
    if (isFilePiece(piece)) {
        std::string ext = extensionOf(piece);
        if (equalsNoCase(ext, "NIF"))
            line.nifFile = piece;
        else if (equalsNoCase(ext, "NLF"))
            line.loadFile = piece;
        else if (!ext.empty() && equalsNoCase(ext, userId))
            line.templateFile = piece;
        else if (equalsNoCase(ext, "KPF"))
            line.kpfFile = piece;
    } else if (startsWithNoCase(piece, "/NIF")) {
        line.nifSwitch = piece;
    } else if (startsWithNoCase(piece, "/IMPORTKPF")) {
        line.kpfSwitch = piece;
    }
}

std::string fileNameOf(const std::string& path)
{
    // The colon counts as a separator as well, so C:load.nlf gives load.nlf.
    std::size_t cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Keeps path, name and title in step: a missing file clears all three.
void setLoadFile(PathTable& p)
{
    if (p.LoadFilePath.empty() || !fileExists(p.LoadFilePath)) {
        p.LoadFilePath.clear();
        p.LoadFileName.clear();
        p.LoadFileTitle.clear();
        return;
    }
    p.LoadFileName = fileNameOf(p.LoadFilePath);
    // The title is the name without its last four characters, meant for a dot and three letters:
    // load.nlf gives load. A name of four characters or fewer gives an empty title.
    p.LoadFileTitle = p.LoadFileName.size() > 4 ? p.LoadFileName.substr(0, p.LoadFileName.size() - 4) : std::string();
}

void readBatchOrImport(PathTable& p, const ProgramCommandLine& line, const CommandLineOptions& options)
{
    // sortPiece keeps any switch that begins with /NIF, but the whole text must match here, so
    // /NIFX has no effect.
    if (equalsNoCase(line.nifSwitch, "/NIF")) {
        // A batch switch without a batch file leaves the program in its normal mode.
        if (line.nifFile.empty())
            return;
        p.NifMode = true;
        p.NifPath = line.nifFile;
        // Replaces the load file from the command line, even when the batch file names none.
        p.LoadFilePath = trim(ini::getString(p.NifPath, "General", "Field #2", "", 255));
        // Batch mode stays on only when the batch file names no load file. NifPath keeps its value
        // either way.
        if (!p.LoadFilePath.empty())
            p.NifMode = false;
        LinkState& link = linkState();
        link.Active = IsLinkActive();
        if (link.Active) {
            std::string ext = exchangeFilePath("nqExt.ini");
            link.ReturnType = static_cast<uint8_t>(ini::getInt(ext, "general", "returnType", 0));
            if (options.readReportOutType)
                link.ReportOutType = static_cast<uint8_t>(ini::getInt(ext, "general", "ReportOutType", 0));
        }
    } else if (equalsNoCase(line.kpfSwitch, "/IMPORTKPF")) {
        p.ImportKpf = true;
        p.KpfImportPath = line.kpfFile;
    }
}

// PrivateFolder is the fallback for the link's private folder, so FindUser must have run before
// this.
void readLinkFolders(PathTable& p, const CommandLineOptions& options)
{
    std::string xchange =
        options.exchangeFromLinkFolder ? exchangeFilePath("nqXchange.ini") : GetWindowsFolder() + "nqXchange.ini";
    p.LinkPrivateFolder = AddBackslash(ini::getString(xchange, "Paths", "NORQ PACK Private", p.PrivateFolder, 255));
    p.LinkProgramFolder = AddBackslash(ini::getString(xchange, "Paths", "NQPath", "", 255));
    p.LinkSettingsFile = ini::getString(xchange, "Paths", "NQPathFile", "", 255);
}

void copyUserDatabases(const PathTable& p)
{
    for (const char* name : {"zeprod.mdb", "zmprod.mdb"}) {
        std::string from = p.GeneralDatabaseFolder + name;
        std::string to = p.UserDatabaseFolder + name;
        // An existing user database is never overwritten. A failed copy is ignored, and start-up
        // goes on without it.
        if (fileExists(from) && !fileExists(to)) {
            std::error_code error;
            fs::copy_file(fs::path(from), fs::path(to), error);
        }
    }
}

// Makes one level only, so the parent must exist. A failure is not reported, and callers that
// depend on the folder have to check for it.
void makeFolder(const std::string& folder)
{
    if (folder.empty() || folderExists(folder))
        return;
    std::error_code error;
    fs::create_directory(fs::path(folder), error);
}

} // namespace

// Recognises a network path, a path with a colon, or an absolute path with a second slash. So
// /home/a.nlf is a file, while /NIF has a single slash and is left to be read as a switch.
bool isFilePiece(std::string_view piece)
{
    if (piece.substr(0, 2) == "\\\\" || piece.find(':') != std::string_view::npos)
        return true;
    return !piece.empty() && piece.front() == '/' && piece.find('/', 1) != std::string_view::npos;
}

// The id becomes part of file and folder names, so it is held to plain ASCII letters and digits.
// The explicit ranges keep the locale out of the test.
bool isValidUserId(std::string_view id)
{
    auto asciiLetterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return !id.empty() && std::all_of(id.begin(), id.end(), asciiLetterOrDigit);
}

std::vector<std::string> commandLinePieces(const std::vector<std::string>& args)
{
    bool anyQuote =
        std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.find('"') != std::string::npos; });
    // Several arguments without quotes have already been split, so each one is a piece. Otherwise
    // the line is put together again and cut at its quotes.
    if (args.size() > 1 && !anyQuote) {
        std::vector<std::string> pieces;
        for (const std::string& arg : args)
            pieces.push_back(trim(arg));
        return pieces;
    }
    return splitAtQuotes(joinedLine(args));
}

ProgramCommandLine parseProgramCommandLine(const std::vector<std::string>& args)
{
    ProgramCommandLine line;
    std::vector<std::string> pieces = commandLinePieces(args);
    if (joinedLine(args).size() < 5 || pieces.size() < 2 || pieces.size() > kMaxPieces)
        return line;
    if (!isWholeNumber(pieces[0]) || !isValidUserId(pieces[1]))
        return line;
    line.startMode = static_cast<int16_t>(std::stol(pieces[0]));
    // The id is padded to three characters for the table, so it is trimmed again before it is
    // compared with an extension.
    line.userId = platform::text::padFixed(toLowerAscii(pieces[1]), 3);
    for (std::size_t i = 2; i < pieces.size(); ++i)
        sortPiece(line, pieces[i], trim(line.userId));
    // Reached once the start mode and user id have passed. Pieces that were not recognised do not
    // make the line invalid.
    line.valid = true;
    return line;
}

void ParseCommandLine(const std::vector<std::string>& args) { ParseCommandLine(args, CommandLineOptions{}); }

void ParseCommandLine(const std::vector<std::string>& args, const CommandLineOptions& options)
{
    ProgramCommandLine line = parseProgramCommandLine(args);
    if (!line.valid) {
        BeepMsgBox("Invalid Command Line.", MB_OK, MB_ICONCRITICAL, "CARGOVANE");
        EndProgram(1, "invalid command line");
    }
    PathTable& p = pathTable();
    p.StartMode = line.startMode;
    p.UserId = line.userId;
    p.LoadFilePath = line.loadFile;
    p.UserTemplatePath = line.templateFile;
    p.NifMode = false;
    p.ExportFile.clear();
    p.ImportKpf = false;
    p.KpfImportPath.clear();
    readBatchOrImport(p, line, options);
    // Comes after readBatchOrImport, which may have put another path in LoadFilePath.
    setLoadFile(p);
    int index = 0;
    FindUser(p.UserId, p.UserName, p.PrivateFolder, index);
    p.ExportFolder = p.PrivateFolder;
    p.UserSettingsPath = p.SystemFolder + "nzq" + p.UserId + ".ini";
    // Needs the private folder from FindUser, and must run before the user id is added to
    // PrivateWebFolder below, because it adds the id itself.
    CreatePathFolders();
    p.UserDatabaseFolder = p.GeneralDatabaseFolder + p.UserId + "/";
    readLinkFolders(p, options);
    // Reads from LinkSettingsFile, which readLinkFolders has just set.
    ReadLinkedImagesPath();
    p.CleanUp = ini::getInt(p.UserSettingsPath, "misc", "cleanUp", 1) != 0 ? 1 : 0;
    p.PrivateWebFolder += p.UserId + "/";
    // The target folder was made by CreatePathFolders above.
    copyUserDatabases(p);
    ReadHelpPath();
}

// Creates the folder when it is missing. An empty result means there is no application data folder
// or the link folder could not be made.
std::string GetLinkFolder()
{
    std::string data = GetAppDataFolder();
    if (data.empty())
        return std::string();
    std::string folder = data + "norq pack/";
    makeFolder(folder);
    folder = GetShortPath(folder);
    return folderExists(folder) ? folder : std::string();
}

std::string LinkExchangeFile()
{
    constexpr std::string_view kExtFile = "nqExt.ini";
    const std::string link = GetLinkFolder();
    if (!link.empty()) {
        std::error_code ec;
        const std::optional<fs::path> found = platform::paths::findShipped(link, kExtFile);
        if (found && fs::is_regular_file(*found, ec))
            return found->string();
    }
    // The fallback path is returned whether or not the file exists there.
    return GetWindowsFolder() + std::string(kExtFile);
}

std::string exchangeFilePath(std::string_view name)
{
    if (equalsNoCase(name, "nqExt.ini"))
        return LinkExchangeFile();
    const std::string ext = LinkExchangeFile();
    // Other exchange files lie beside nqExt.ini. If that is C:/Windows/nqExt.ini, the name
    // nqXchange.ini gives C:/Windows/nqXchange.ini.
    return ext.substr(0, ext.rfind('/') + 1) + std::string(name);
}

bool IsLinkActive()
{
    return ini::getInt(exchangeFilePath("nqExt.ini"), "general", "ActiveConnectionZQ", 0) == 1;
}

// Goes by the state held in linkState and not by the file, so nothing is written unless the link
// was noted as active.
void ResetLinkActive()
{
    if (linkState().Active)
        ini::writeString(exchangeFilePath("nqExt.ini"), "general", "ActiveConnectionZQ", "0");
}

void ReadLinkedImagesPath()
{
    PathTable& p = pathTable();
    std::string images =
        p.LinkSettingsFile.empty() ? std::string() : ini::getString(p.LinkSettingsFile, "Paths", "Images", "", 255);
    p.LinkImagesFolder = AddBackslash(images);
}

// Parents come before their user subfolders, because makeFolder creates a single level.
void CreatePathFolders()
{
    const PathTable& p = pathTable();
    makeFolder(p.PrivateWebFolder);
    makeFolder(p.PrivateWebFolder + p.UserId + "/");
    makeFolder(p.SharedWebFolder);
    makeFolder(p.GlobalWebFolder);
    makeFolder(p.GeneralDatabaseFolder);
    makeFolder(p.GeneralDatabaseFolder + p.UserId + "/");
    for (const std::string* folder :
         {&p.SharedDatabaseFolder, &p.PalletLoadsFolder, &p.RavoZererFolder, &p.BagShapesFolder, &p.BottleShapesFolder,
          &p.GableShapesFolder, &p.RectBottleShapesFolder, &p.OvalShapesFolder, &p.TrayShapesFolder,
          &p.CaseShapesFolder})
        makeFolder(*folder);
    // The user's own folder, where the file dialogs start: the users file names
    // it, and a fresh installation may not have made it yet.
    if (!p.PrivateFolder.empty() && !folderExists(p.PrivateFolder)) {
        std::error_code error;
        // Unlike makeFolder, this creates missing parents too.
        fs::create_directories(fs::path(p.PrivateFolder), error);
    }
}

// Positions count from 1 and 0 means not found, so looking for / in a/b/c gives 4. Letter case is
// ignored, and a search text that is not exactly one character gives 0.
int InStrRevChar(std::string_view text, std::string_view ch)
{
    if (ch.size() != 1)
        return 0;
    char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(ch[0])));
    for (std::size_t i = text.size(); i > 0; --i) {
        if (std::tolower(static_cast<unsigned char>(text[i - 1])) == wanted)
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace common
