/*
 * Reports errors by number. raise() counts the error, opens the log on the first one, scans the
 * catalogue for the line with that number and hands it to writeMessage(), which fills in the
 * arguments and keeps a copy in m_messages. Output falls back to standard error while no log is
 * open. finish() resets the count and clears the file name, so a new name must be set before a
 * later error can open a log. The process-wide pointer lets the exit handler finish the log of an
 * instance that is still alive.
 */
#include "ldrerrorfile.h"

#include "runaborted.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace CustomCode {
namespace {

ldrErrorFile* currentErrorFile = nullptr;

// Catalogue lines longer than this are read in pieces, each taken as a line.
constexpr int kCatalogueLineSize = 256;

void finishCurrentAtExit()
{
    if (currentErrorFile)
        currentErrorFile->finish();
}

// Registered once per process, so repeated runs do not pile up handlers.
void registerFinishAtExit()
{
    static bool registered = false;
    if (registered)
        return;
    if (std::atexit(finishCurrentAtExit) != 0) {
        std::fputs("Can't register function by 'atexit'\n", stderr);
        return;
    }
    // Set only after atexit succeeds, so a failed registration is tried again by the next
    // instance.
    registered = true;
}

long leadingNumber(const std::string& line)
{
    return std::strtol(line.c_str(), nullptr, 10);
}

// The text after the first "=", or after the second when there is one.
std::string catalogueText(const std::string& line)
{
    // "231=E=No room" gives "No room", and "12 Bad size", without any "=", gives "Bad size".
    size_t first = line.find('=');
    if (first == std::string::npos) {
        size_t digits = line.find_first_not_of(" \t+-0123456789");
        return digits == std::string::npos ? std::string() : line.substr(digits);
    }
    size_t second = line.find('=', first + 1);
    return line.substr((second == std::string::npos ? first : second) + 1);
}

std::string codePrefix(long code)
{
    char buffer[32];
    // Pads to at least four digits: 231 becomes "(0231) ".
    std::snprintf(buffer, sizeof buffer, "(%4.4ld) ", code);
    return buffer;
}

std::string withoutLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

std::string formatCatalogueText(std::string_view text, const ErrorArguments& arguments)
{
    if (arguments.empty())
        return std::string(text);
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd');
        if (!placeholder) {
            out += text[i];
            continue;
        }
        if (next < arguments.size())
            out += arguments[next];
        // Advances even when the arguments have run out: "%s of %d" with the single argument "A"
        // gives "A of ".
        ++next;
        ++i;
    }
    return out;
}

ldrErrorFile::ldrErrorFile(std::string fileName, std::string catalogueName)
    : m_fileName(std::move(fileName)), m_catalogueName(std::move(catalogueName))
{
    // Checked before the catalogue is opened: a throwing constructor runs no destructor, so
    // nothing leaks and the first instance stays current.
    if (currentErrorFile) {
        std::fputs("Attempt to create second Error File object\n", stderr);
        throw RunAborted();
    }
    m_catalogue = std::fopen(m_catalogueName.c_str(), "r");
    registerFinishAtExit();
    currentErrorFile = this;
}

ldrErrorFile::~ldrErrorFile()
{
    // Virtual calls made from here reach this class's own trailer() and write(), not overrides in
    // a derived class.
    finish();
    if (m_catalogue)
        std::fclose(m_catalogue);
    currentErrorFile = nullptr;
}

ldrErrorFile* ldrErrorFile::current()
{
    return currentErrorFile;
}

void ldrErrorFile::setFileName(std::string name)
{
    // Must come before the assignment, because finish() clears m_fileName.
    finish();
    m_fileName = std::move(name);
}

void ldrErrorFile::finish()
{
    // The trailer needs the log still open. A second call finds a zero count and no log, and
    // writes nothing.
    if (m_errorCount > 0)
        write(trailer());
    if (m_log) {
        std::fclose(m_log);
        m_log = nullptr;
    }
    m_errorCount = 0;
    m_fileName.clear();
}

void ldrErrorFile::raise(int32_t code, const ErrorArguments& arguments)
{
    // Counted before the lookup, so an unknown code also opens the log and appears in the
    // trailer's total, but adds nothing to m_messages.
    ++m_errorCount;
    if (m_errorCount == 1) {
        openLog();
        write(header());
    }
    std::string line;
    if (!findCatalogueLine(code, line)) {
        std::fprintf(stderr, "Invalid error code %d\n", code);
        return;
    }
    writeMessage(line, arguments);
}

bool ldrErrorFile::findCatalogueLine(int32_t code, std::string& line)
{
    if (!m_catalogue)
        return false;
    // Each lookup starts from the top, so the first line with a matching number wins.
    std::rewind(m_catalogue);
    char buffer[kCatalogueLineSize];
    while (std::fgets(buffer, sizeof buffer, m_catalogue)) {
        line = buffer;
        if (leadingNumber(line) == code)
            return true;
    }
    return false;
}

void ldrErrorFile::openLog()
{
    if (m_fileName.empty()) {
        std::fputs("Can't create an Error File -- file name wasn't set\n", stderr);
        return;
    }
    // Never through a symbolic link: the folder may be shared.
    int fd = ::open(m_fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file) {
        // Saved first, since close() may overwrite errno.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        std::fprintf(stderr, "Can't create an Error File '%s' : %s\n", m_fileName.c_str(), std::strerror(error));
        return;
    }
    // Unbuffered, so each line leaves the process at once and a failed write shows up in the fputs
    // result.
    std::setvbuf(file, nullptr, _IONBF, 0);
    m_log = file;
}

void ldrErrorFile::writeMessage(const std::string& catalogueLine, const ErrorArguments& arguments)
{
    FILE* target = m_log ? m_log : stderr;
    if (std::fputs("CustomCode : ", target) < 0) {
        // A failing standard error leaves nowhere to report; the host goes on.
        if (target == stderr)
            return;
        std::fprintf(stderr, "Error during Error File writing : %s\n", std::strerror(errno));
        // The prefix is repeated because the failed one never reached standard error. With the
        // target switched, the copy below is skipped and the message appears there once.
        std::fputs("CustomCode : ", stderr);
        target = stderr;
    }
    std::string message =
        codePrefix(leadingNumber(catalogueLine)) + formatCatalogueText(catalogueText(catalogueLine), arguments);
    // The catalogue's own line end ends the line; a last catalogue line
    // without one (or a piece of a long line) must not run into the next line.
    if (message.back() != '\n')
        message += '\n';
    std::fputs(message.c_str(), target);
    if (target != stderr)
        std::fprintf(stderr, "CustomCode : %s", message.c_str());
    if (!m_messages.empty())
        m_messages += '\n';
    m_messages += withoutLineEnd("CustomCode : " + message);
}

void ldrErrorFile::write(const std::string& text)
{
    std::fputs(text.c_str(), m_log ? m_log : stderr);
}

std::string ldrErrorFile::header() const
{
    return "LDR  Error File\n";
}

std::string ldrErrorFile::trailer() const
{
    char buffer[64];
    // Nine digits with leading zeros: 3 errors give "Total 000000003 errors".
    std::snprintf(buffer, sizeof buffer, "Total %-9.9d errors\n", m_errorCount);
    return buffer;
}

} // namespace CustomCode
