/*
 * Keeps the caliper and pack-name lists in memory and moves them to and from the user's settings
 * file as fixed-width lines. Reading cuts each line at set columns and writing pads each part to
 * the same widths, so both directions must change together. All callers share one set of tables,
 * which stays empty until a read or a write fills it. Calipers have one section per unit system,
 * chosen from the current units at each call.
 */
#include "calc/calipers.h"

#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/val.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <algorithm>

namespace calc {

namespace {

constexpr char kPackInfo[] = "PackInfo";
constexpr std::size_t kCaliperName = 20, kPackName = 15, kNumberWidth = 10;

std::string settings()
{
    return common::pathTable().UserSettingsPath;
}

// The length test matters because substr throws when the start lies past the end, so a short or
// missing line gives empty parts instead.
std::string column(const std::string& line, std::size_t from, std::size_t count)
{
    return from < line.size() ? line.substr(from, count) : std::string();
}

std::string rightTrimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A blank name is stored as its list number: entry 3 becomes "#3" and 18 spaces in a 20-wide
// column. Longer names are cut, so the parts after the name keep their columns.
std::string storedName(const std::string& name, std::size_t width, int number)
{
    std::string text = name;
    if (platform::text::trim(name).empty()) {
        text = std::to_string(number);
        text.insert(text.begin(), '#');
    }
    text.resize(width, ' ');
    return text;
}

// The mask is ten characters wide, and the cut holds longer results to that width so that the next
// column does not shift.
std::string storedNumber(double value)
{
    return common::FormatDot(value, "00000.0000").substr(0, kNumberWidth);
}

int16_t digit(const std::string& text)
{
    return static_cast<int16_t>(common::Val(text));
}

// A negative count reads as 0 and a huge one stops at kMaxListEntries, which bounds the reading
// loops whatever the file says.
std::size_t quantity(const std::string& section)
{
    const long count = platform::ini::getInt(settings(), section, "Quantity", 0);
    return static_cast<std::size_t>(std::clamp<long>(count, 0, kMaxListEntries));
}

// Keys count from 1 and end in the suffix, as in "1Pack" or "2Name".
std::string entry(const std::string& section, std::size_t i, const char* suffix)
{
    return platform::ini::getString(settings(), section, std::to_string(i) + suffix, "", 200);
}

} // namespace

CaliperTables& Calipers()
{
    static CaliperTables tables;
    return tables;
}

std::string CaliperSection(int16_t units)
{
    return units == 1 ? "Calipers-English" : "Calipers-Metric";
}

void ReadCalipersAndPackNames()
{
    CaliperTables& tables = Calipers();
    const std::string section = CaliperSection(common::pathTable().Units);
    tables.calipers.clear();
    for (std::size_t i = 1, n = quantity(section); i <= n; ++i) {
        const std::string line = entry(section, i, "Pack");
        tables.calipers.push_back({rightTrimmed(column(line, 0, kCaliperName)),
                                   static_cast<float>(common::Val(column(line, 20, kNumberWidth))),
                                   static_cast<float>(common::Val(column(line, 30, kNumberWidth))),
                                   digit(column(line, 40, 1))});
    }
    tables.packNames.clear();
    for (std::size_t i = 1, n = quantity(kPackInfo); i <= n; ++i) {
        const std::string line = entry(kPackInfo, i, "Name");
        tables.packNames.push_back({rightTrimmed(column(line, 0, kPackName)), digit(column(line, 15, 1))});
    }
}

std::string CaliperLine(const CaliperEntry& entry, int number)
{
    return storedName(entry.name, kCaliperName, number) + storedNumber(entry.thickness) +
        storedNumber(entry.weight) + (entry.include == 1 ? "1" : "0");
}

std::string PackNameLine(const PackNameEntry& entry, int number)
{
    return storedName(entry.name, kPackName, number) + (entry.include == 1 ? "1" : "0");
}

// Quantity goes first and the first failed write ends the loop. Lines left from a longer list stay
// in the file, but reading stops at Quantity and so passes over them.
template <class Entry>
bool writeList(const std::string& section, const std::vector<Entry>& entries, const char* suffix,
               std::string (*line)(const Entry&, int))
{
    bool written = platform::ini::writeString(settings(), section, "Quantity", std::to_string(entries.size()));
    for (std::size_t i = 0; i < entries.size() && written; ++i)
        written = platform::ini::writeString(settings(), section, std::to_string(i + 1) + suffix,
                                             line(entries[i], static_cast<int>(i + 1)));
    return written;
}

bool WriteCalipers(const std::vector<CaliperEntry>& entries)
{
    // The shared table takes the new entries before the file is written, so it holds them whatever
    // the result.
    Calipers().calipers = entries;
    return writeList(CaliperSection(common::pathTable().Units), entries, "Pack", CaliperLine);
}

bool WritePackNames(const std::vector<PackNameEntry>& entries)
{
    Calipers().packNames = entries;
    return writeList(std::string(kPackInfo), entries, "Name", PackNameLine);
}

} // namespace calc
