/*
 * Edits the page sections together with the counters that TakePageNumber and recycleNum work from,
 * so that both keep agreeing. Each function makes its edits in one changeIniFile callback;
 * RemovePageEntry alone follows with a second change, through recycleNum. Where a function
 * collects "written", its result is true only if the file was saved and the page values were
 * written.
 */
#include "webpub/pagemaintenance.h"

#include <platform/changelock.h>
#include <platform/ini.h>
#include <platform/text.h>

namespace webpub {

namespace {

namespace ini = platform::ini;

constexpr const char* kGeneral = "general";
constexpr const char* kNumbers = "genNum";

std::string pageSection(long n)
{
    return "page#" + std::to_string(n);
}

void removePageSections(ini::Editor& edit)
{
    // Names are compared in lower case, so a section spelt "Page#3" goes as well.
    for (const std::string& name : edit.profile().sectionNames())
        if (platform::text::toLowerAscii(name).rfind("page#", 0) == 0)
            edit.deleteSection(name);
}

bool writeValues(ini::Editor& edit, long n, const PageEntryValues& v)
{
    const std::string section = pageSection(n);
    bool written = edit.writeString(section, "nlf", v.nlf);
    // The call stands before "&& written" so that a failed key does not keep the later ones from
    // being written.
    written = edit.writeString(section, "pagename", v.pagename) && written;
    written = edit.writeString(section, "caption", v.caption) && written;
    written = edit.writeString(section, "date", v.date) && written;
    written = edit.writeString(section, "width", std::to_string(v.width)) && written;
    written = edit.writeString(section, "height", std::to_string(v.height)) && written;
    return edit.writeString(section, "trucks", std::to_string(v.trucks)) && written;
}

} // namespace

bool RemovePageEntry(const std::string& registerFile, long pageNumber)
{
    const bool saved = platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        edit.deleteSection(pageSection(pageNumber));
        edit.writeString(kGeneral, "Number", std::to_string(edit.getInt(kGeneral, "Number", 0) - 1));
    });
    // The number is recycled only after its section is gone, or it could be issued while the old
    // page still held it. False can therefore also mean that the page was removed but its number
    // not put into the reserve.
    return saved && recycleNum(registerFile, pageNumber);
}

bool ClearPageNumbering(const std::string& registerFile)
{
    return platform::changeIniFile(registerFile, [](ini::Editor& edit) {
        removePageSections(edit);
        edit.deleteKey(kGeneral, "Number");
        edit.deleteKey(kNumbers, "Next");
        // A reserve left behind would give numbers out twice: with "1a" still there, the first
        // take gives 1 and sets Next, and the second finds 1 in the reserve.
        edit.deleteKey(kNumbers, "Reserve");
    });
}

bool SwapPageSizes(const std::string& registerFile, long first, long second)
{
    return platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        const std::string a = pageSection(first), b = pageSection(second);
        // All four values are read before the first write. A page that had no sizes passes on 0,
        // which ReadPageWidth and ReadPageHeight replace with their defaults.
        const long wa = edit.getInt(a, "width", 0), ha = edit.getInt(a, "height", 0);
        const long wb = edit.getInt(b, "width", 0), hb = edit.getInt(b, "height", 0);
        edit.writeString(a, "width", std::to_string(wb));
        edit.writeString(a, "height", std::to_string(hb));
        edit.writeString(b, "width", std::to_string(wa));
        edit.writeString(b, "height", std::to_string(ha));
    });
}

bool WritePageKeys(const std::string& registerFile, long pageNumber, const PageEntry& entry)
{
    bool written = true;
    const bool saved = platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        const std::string s = pageSection(pageNumber);
        // The chain stops at the first key that fails; the keys after it are not written.
        written = edit.writeString(s, "nlf", entry.nlf) && edit.writeString(s, "caption", entry.caption) &&
                  edit.writeString(s, "date", entry.date) && edit.writeString(s, "trucks", std::to_string(entry.trucks));
    });
    return saved && written;
}

bool WritePageCaption(const std::string& registerFile, long pageNumber, const std::string& caption)
{
    bool written = true;
    const bool saved = platform::changeIniFile(
        registerFile, [&](ini::Editor& edit) { written = edit.writeString(pageSection(pageNumber), "caption", caption); });
    return saved && written;
}

bool RewritePageEntries(const std::string& registerFile, uint8_t kind, const std::vector<PageEntryValues>& pages)
{
    bool written = true;
    const bool saved = platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        // Old sections go first because the new list may be shorter or numbered differently. Three
        // pages give [page#1] to [page#3], Number 3 and Next 4; an empty list gives Number 0 and
        // Next 1.
        removePageSections(edit);
        edit.deleteKey(kNumbers, "Reserve");
        const long n = static_cast<long>(pages.size());
        edit.writeString(kGeneral, "Number", std::to_string(n));
        if (kind == 3)
            edit.writeString(kGeneral, "type", "3");
        edit.writeString(kNumbers, "Next", std::to_string(n + 1));
        for (long j = 1; j <= n; ++j)
            written = writeValues(edit, j, pages[static_cast<std::size_t>(j - 1)]) && written;
    });
    return saved && written;
}

} // namespace webpub
