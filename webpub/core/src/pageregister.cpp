/*
 * Hands out page numbers, copy numbers and default captions from counters in the register, and
 * writes and reads the page entries. A publishing run takes a number, writes its entry under it,
 * and gives the number back if the order does not come about; deleting a page recycles its number.
 * The reserve is a text of numbers each closed by "a", used from the end. Values worked out inside
 * a change callback reach the caller only when the save succeeded. Reading works on one snapshot
 * of the file and changes nothing.
 */
#include "webpub/pageregister.h"

#include "common/phrases.h"
#include "common/pathtable.h"

#include <platform/changelock.h>
#include <platform/ini.h>
#include <platform/text.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <utility>

namespace webpub {

namespace ini = platform::ini;

namespace {

constexpr const char* kGeneral = "general";
constexpr const char* kNumbers = "genNum";
constexpr int kPhraseCopyOf = 1354, kPhraseCopy = 414, kPhraseOf = 1024;
constexpr int16_t kPageWidth = 748;
constexpr long kLastPageNumber = 32767; // a page entry's number is 16-bit

std::string pageSection(long n)
{
    return "page#" + std::to_string(n);
}

// A whole decimal number above 0, or nothing.
std::optional<long> positiveNumber(std::string_view text)
{
    long value = 0;
    // The whole text must be used up: "12x" stops early and " 5" fails at once, while "-3" is
    // parsed and then refused as below 1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

// The last reserved number and the reserve without it: the text between the
// last "a" before the final character and the final one, or the whole text
// without its final character when there is no "a" before it.
std::pair<std::string, std::string> splitLastReserved(const std::string& reserve)
{
    // "12a7a" gives "7" and leaves "12a"; "7a" gives "7" and leaves nothing. The reserve must have
    // at least 2 characters, or size() - 2 wraps round.
    const std::size_t at = reserve.find_last_of('a', reserve.size() - 2);
    if (at == std::string::npos || at == 0)
        return {reserve.substr(0, reserve.size() - 1), std::string()};
    return {reserve.substr(at + 1, reserve.size() - at - 2), reserve.substr(0, at + 1)};
}

// A reserve past the limit with no "a" in its first 149 characters holds no
// number that could be read back: it counts as empty.
bool unreadableReserve(const std::string& reserve)
{
    return reserve.size() > kReserveLimit && reserve.substr(0, kReserveLimit - 1).find('a') == std::string::npos;
}

// The highest n of the register's [page#n] sections: the page scan ends there.
// A section past the 16-bit page numbers is no page of the register (a scan up
// to it would take hours).
long highestPageSection(const ini::Profile& profile)
{
    long highest = 0;
    for (const std::string& name : profile.sectionNames()) {
        const std::string lower = platform::text::toLowerAscii(name);
        if (lower.rfind("page#", 0) != 0)
            continue;
        if (const auto n = positiveNumber(std::string_view(lower).substr(5)); n && *n < kLastPageNumber)
            highest = std::max(highest, *n);
    }
    return highest;
}

TodayText& todaySource()
{
    static TodayText source;
    return source;
}

} // namespace

// With Next 8 and Reserve "3a5a", three takes give 5, 3 and then 8; Next moves to 9 only at the
// third.
std::optional<TakenNumber> TakePageNumber(const std::string& registerFile)
{
    std::optional<TakenNumber> taken;
    const bool saved = platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        long next = edit.getInt(kNumbers, "Next", -1);
        // The first take of a register gives 1 without looking at the reserve.
        if (next == -1) {
            edit.writeString(kNumbers, "Next", "2");
            taken = TakenNumber{1, false, {}};
            return;
        }
        // Only a hand-edited register holds a Next below 1 or past every page
        // number: numbering goes on after the highest page it holds.
        if (next < 1 || next >= kLastPageNumber)
            next = highestPageSection(edit.profile()) + 1;
        std::string reserve = edit.getString(kNumbers, "Reserve", "", 256);
        // Kept exactly as read, so that GivePageNumberBack can restore the reserve, dropped
        // entries included.
        const std::string before = reserve;
        if (unreadableReserve(reserve))
            reserve.clear();
        // A reserved entry that is no positive number (only a hand-edited file
        // holds one) is dropped, and the take goes on with the next one.
        while (reserve.size() >= 2) {
            // Each pass shortens the reserve, so the loop ends. With "3axa" the "x" is dropped and
            // 3 is taken.
            auto [text, rest] = splitLastReserved(reserve);
            reserve = rest;
            if (const auto number = positiveNumber(text); number && *number < kLastPageNumber) {
                if (reserve.empty())
                    edit.deleteKey(kNumbers, "Reserve");
                else
                    edit.writeString(kNumbers, "Reserve", reserve);
                taken = TakenNumber{*number, true, before};
                return;
            }
        }
        // Nothing usable was found, so the key is removed and the number comes from Next.
        if (!before.empty() && before.size() >= 2)
            edit.deleteKey(kNumbers, "Reserve");
        edit.writeString(kNumbers, "Next", std::to_string(next + 1));
        taken = TakenNumber{next, false, {}};
    });
    // After a failed save the register still holds the old counters, so the number must not be
    // used.
    return saved ? taken : std::nullopt;
}

// Writes back remembered values instead of adjusting the present ones, so it belongs before any
// other take or recycle on the same register, whose change it would overwrite.
bool GivePageNumberBack(const std::string& registerFile, const TakenNumber& taken)
{
    return platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        if (taken.fromReserve)
            edit.writeString(kNumbers, "Reserve", taken.reserveBefore);
        else
            edit.writeString(kNumbers, "Next", std::to_string(taken.number));
    });
}

bool recycleNum(const std::string& registerFile, long number)
{
    return platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        std::string reserve = edit.getString(kNumbers, "Reserve", "", 256);
        if (reserve.size() == kReserveLimit)
            return; // full: the number is not issued again
        if (reserve.size() > kReserveLimit) {
            // Cutting at 149 characters may split a number, so the text is cut again after its
            // last "a" to leave whole entries only.
            reserve.resize(kReserveLimit - 1);
            const std::size_t lastA = reserve.find_last_of('a');
            reserve = lastA == std::string::npos ? std::string() : reserve.substr(0, lastA + 1);
        }
        // Without the closing "a" two numbers would run together: "3a5" and 9 must become
        // "3a5a9a", not "3a59a".
        if (!reserve.empty() && reserve.back() != 'a')
            reserve += 'a';
        edit.writeString(kNumbers, "Reserve", reserve + std::to_string(number) + "a");
    });
}

std::optional<long> NextLoadFileNumber(const std::string& registerFile)
{
    long number = 0;
    const bool saved = platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        const long stored = edit.getInt(kNumbers, "NLFNum", -1);
        // An absent or negative counter starts at 1. The number returned is the one before the
        // stored value: after the first call NLFNum is 2.
        number = stored < 0 ? 1 : stored;
        edit.writeString(kNumbers, "NLFNum", std::to_string(number + 1));
    });
    return saved ? std::optional<long>(number) : std::nullopt;
}

// The folder must end in "/", as the names are simply joined. The search has no upper limit, and a
// file whose existence cannot be determined counts as absent.
std::string UniqueCopyName(const std::string& name, const std::string& folder)
{
    std::error_code ec;
    if (!std::filesystem::exists(folder + name, ec))
        return name;
    for (long i = 1;; ++i) {
        const std::string candidate = platform::text::toLowerAscii(
            i == 1 ? common::GetPhrase(kPhraseCopyOf) + " " + name
                   : common::GetPhrase(kPhraseCopy) + " (" + std::to_string(i) + ") " + common::GetPhrase(kPhraseOf) +
                    " " + name);
        if (!std::filesystem::exists(folder + candidate, ec))
            return candidate;
    }
}

// With comHeader 4 and the text "Order " the caption is "Order (4)" and comHeader becomes 5. The
// counter is not tied to the number of pages, so removing a page does not bring its caption back.
std::optional<std::string> MakeDefaultCaption(const std::string& registerFile, const std::string& text)
{
    std::string caption;
    const bool saved = platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        const long k = edit.getInt(kGeneral, "comHeader", 1);
        caption = text + "(" + std::to_string(k) + ")";
        edit.writeString(kGeneral, "comHeader", std::to_string(k + 1));
    });
    return saved ? std::optional<std::string>(caption) : std::nullopt;
}

bool WritePageEntry(const std::string& registerFile, uint8_t kind, long pageNumber, const PageEntryValues& values,
                    EntryOrder order)
{
    bool written = true;
    const bool saved = platform::changeIniFile(registerFile, [&](ini::Editor& edit) {
        // A negative Number counts as 0, so the first entry written after it makes 1.
        const long count = std::max(0L, edit.getInt(kGeneral, "Number", 0)) + 1;
        edit.writeString(kGeneral, "number", std::to_string(count));
        if (kind == 3)
            edit.writeString(kGeneral, "type", "3");
        const std::string section = pageSection(pageNumber);
        const std::pair<const char*, std::string> keys[] = {
            {"nlf", values.nlf},       {"caption", values.caption},
            {"date", values.date},     {"width", std::to_string(values.width)},
            {"height", std::to_string(values.height)}, {"pagename", values.pagename},
            {"trucks", std::to_string(values.trucks)}};
        // Positions in keys: the 5 in second place brings pagename up behind nlf. Both arrays must
        // keep the same length, or the choice between them in the loop no longer compiles.
        const int batch[] = {0, 1, 2, 3, 4, 5, 6}, catalogue[] = {0, 5, 1, 2, 3, 4, 6};
        for (int i : order == EntryOrder::Batch ? batch : catalogue)
            written = edit.writeString(section, keys[i].first, keys[i].second) && written;
    });
    return saved && written;
}

PageEntries ReadPageEntries(const std::string& registerFile)
{
    const ini::Profile profile = ini::Profile::read(registerFile);
    const long count = profile.getInt(kGeneral, "Number", 0);
    PageEntries entries;
    const long last = count > 0 ? highestPageSection(profile) : 0;
    // Gaps in the numbering are passed over: with Number 3 and sections 1, 2 and 5 the scan runs
    // to 5 and finds all three. It stops sooner once Number entries are found.
    for (long n = 1; n <= last && static_cast<long>(entries.size()) < count; ++n) {
        const std::string section = pageSection(n);
        PageEntry entry;
        entry.caption = profile.getString(section, "caption", "$Empty$");
        // The default stands for a missing caption and so for a missing page; a caption with this
        // very text is skipped too.
        if (platform::text::toLowerAscii(entry.caption) == "$empty$")
            continue;
        entry.pageNumber = static_cast<int16_t>(std::min(n, long{INT16_MAX}));
        entry.date = profile.getString(section, "date", "");
        if (entry.date.size() < 2)
            entry.date = todayText();
        entry.nlf = profile.getString(section, "nlf", "$Empty$");
        // Limited before the cast: 40000 becomes 32767, where a bare cast to 16 bits would give a
        // negative count.
        entry.trucks = static_cast<int16_t>(std::clamp(profile.getInt(section, "trucks", 0), 0L, long{INT16_MAX}));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// ReadPageEntries does not fill this list itself; its caller has to store the result here.
PageEntries& pageEntries()
{
    static PageEntries entries;
    return entries;
}

int16_t ReadPageWidth(const std::string& registerFile, long pageNumber)
{
    const long width = ini::getInt(registerFile, pageSection(pageNumber), "width", 0);
    // 0 is also what SwapPageSizes writes for a page without a width, so such a page shows at the
    // default width.
    return width <= 0 ? kPageWidth : static_cast<int16_t>(std::min(width, long{INT16_MAX}));
}

int16_t ReadPageHeight(const std::string& registerFile, long pageNumber, int16_t naturalHeight)
{
    const long height = ini::getInt(registerFile, pageSection(pageNumber), "height", 0);
    return height <= 0 ? naturalHeight : static_cast<int16_t>(std::min(height, long{INT16_MAX}));
}

void SwapTextArrays(std::vector<std::string>& first, std::vector<std::string>& second, std::size_t count)
{
    // Stops at the end of the shorter list, so a count that is too large does no harm.
    for (std::size_t i = 1; i <= count && i < first.size() && i < second.size(); ++i)
        if (!first[i].empty() || !second[i].empty())
            std::swap(first[i], second[i]);
}

// An empty function brings back the system date.
void setTodayText(TodayText source)
{
    todaySource() = std::move(source);
}

std::string todayText()
{
    if (todaySource())
        return todaySource()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return FormatShortDate(common::regionalSymbols().ShortDateFormat, local.tm_year + 1900, local.tm_mon + 1,
                           local.tm_mday);
}

// Works through runs of one repeated letter. For 5 March 2024 "d.M.yy" gives "5.3.24" and
// "dd/MM/yyyy" gives "05/03/2024"; an empty pattern uses the month-first form.
std::string FormatShortDate(const std::string& pattern, int year, int month, int day)
{
    const std::string format = pattern.empty() ? "MM/dd/yyyy" : pattern;
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
        if (c == 'd' || c == 'M') {
            const int v = c == 'd' ? day : month;
            text += run >= 2 ? two(v) : std::to_string(v);
        } else if (c == 'y') {
            // Fewer than four letters give the last two digits, with a leading zero: 2007 becomes
            // "07".
            text += run >= 4 ? std::to_string(year) : two(year % 100);
        } else {
            // Separators and other letters are copied as they stand, the whole run at once.
            text.append(run, c);
        }
        i += run;
    }
    return text;
}

} // namespace webpub
