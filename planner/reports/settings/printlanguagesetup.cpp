/*
 * Turns the print languages into editable rows, checks the edited rows and writes names, switches
 * and phrases to the language file. Rows are built from the shared phrase table and saved values
 * go back into it, so that table has to be loaded first. Language i sits in slot i + 1 here, the
 * layout of a load with a nonzero mode, and slot 1 holds the default phrases. CheckLanguageRows
 * should accept the rows before SavePrintLang gets them, because a rename moves a whole section
 * and could land in one that another language still uses.
 */
#include "reports/printlanguagesetup.h"

#include "reports/printphrases.h"

#include "common/phrases.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace reports {

namespace {

constexpr const char* kGridTitle = "Print Lanuage(s)";
// Sections the file needs for itself. A language called "General" would put its phrases beside the
// version and the language count.
constexpr std::array<const char*, 2> kReservedSections = {"default", "General"};

std::string descriptorSection(int j)
{
    return "LangDesc" + std::to_string(j);
}

// Descriptor 1 gives slot 2, because slot 1 belongs to the default phrases.
std::size_t slotOf(int descriptor)
{
    return static_cast<std::size_t>(descriptor + 1);
}

// A value with a line break would not be one line of the file.
std::string oneLine(const std::string& text)
{
    return platform::text::lineBreaksToBlanks(text);
}

// For comparing only: " French" and "FRENCH" count as the same name, while the name that gets
// written keeps its case.
std::string sameWithoutCase(const std::string& name)
{
    return platform::text::toUpperAscii(platform::text::trim(name));
}

// The name as the table still has it, before an edit is saved; empty when the table has no such
// slot.
std::string oldName(int descriptor)
{
    const auto& names = printPhraseTable().Names;
    return slotOf(descriptor) < names.size() ? names[slotOf(descriptor)] : std::string();
}

bool nameTaken(const std::vector<LanguageRow>& rows, std::size_t row)
{
    const std::string name = sameWithoutCase(rows[row].name);
    for (const char* reserved : kReservedSections) {
        if (name == sameWithoutCase(reserved))
            return true;
    }
    for (std::size_t other = 0; other < rows.size(); ++other) {
        if (other == row)
            continue;
        // The old names of the other rows count too. If rows 1 and 2 swapped names, row 1 would
        // move into the section that still holds the phrases of row 2.
        if (name == sameWithoutCase(rows[other].name) || name == sameWithoutCase(oldName(static_cast<int>(other) + 1)))
            return true;
    }
    return false;
}

// The old section's keys go to the section of the new name; the old section
// is left empty. The new section is written first, so a name the file cannot
// hold leaves the phrases where they were. A language without a name keeps
// its old section for when it is named again.
bool movePhrases(const std::string& from, const std::string& to)
{
    const std::string file = printLanguageFilePath();
    if (platform::text::trim(from).empty() || to.empty())
        return true;
    const auto keys = platform::ini::readSection(file, from);
    // With no old section there is nothing to move, which counts as success.
    if (!keys)
        return true;
    return platform::ini::writeSection(file, to, *keys) && platform::ini::writeSection(file, from, {});
}

} // namespace

// Takes the width back out of PhraseRow data, which is n * 100 + width: phrase 10 of width 40 is
// 1040, and 1040 % 100 = 40. This holds only while widths stay below 100.
int GetTextLength(int32_t data)
{
    return data % 100;
}

// Pairs each default phrase (slot 1) with the language's own one. The packed number lets
// ReadPhraseList find the phrase again without relying on row order.
std::vector<PhraseRow> PhraseRows(int descriptor)
{
    const PrintPhraseTable& table = printPhraseTable();
    std::vector<PhraseRow> rows;
    for (int c = 0; c < 4; ++c) {
        const int width = kPhraseWidths[c];
        for (int n = 1; n <= kPhraseCounts[c]; ++n)
            rows.push_back({table.phrase(width, n, 1), table.phrase(width, n, descriptor + 1), n * 100 + width});
    }
    return rows;
}

bool NoBlanks(const std::vector<PhraseRow>& rows)
{
    return std::all_of(rows.begin(), rows.end(),
                       [](const PhraseRow& row) { return !platform::text::trim(row.phrase).empty(); });
}

// Changes only the table in memory; SavePrintPhrases is what takes the phrases to the file.
void ReadPhraseList(const std::vector<PhraseRow>& rows, int descriptor)
{
    for (const PhraseRow& row : rows)
        printPhraseTable().setPhrase(GetTextLength(row.data), row.data / 100, descriptor + 1, row.phrase);
}

bool SavePrintPhrases(int descriptor)
{
    const PrintPhraseTable& table = printPhraseTable();
    if (slotOf(descriptor) >= table.Switch.size())
        return false;
    const std::string file = printLanguageFilePath();
    const int16_t installed = table.Switch[slotOf(descriptor)];
    const std::string name = oneLine(oldName(descriptor));
    bool written =
        platform::ini::writeString(file, descriptorSection(descriptor), "switch", std::to_string(installed)) &&
        platform::ini::writeString(file, descriptorSection(descriptor), "Name", name);
    // A language that is not switched on gets its descriptor written but no phrases.
    if (installed != 1)
        return written;
    // The first failed write ends both loops, so phrases after it are not written.
    for (int c = 0; c < 4 && written; ++c) {
        const int width = kPhraseWidths[c];
        for (int n = 1; n <= kPhraseCounts[c] && written; ++n)
            written = platform::ini::writeString(file, name, phraseKey(width, n),
                                                 oneLine(table.phrase(width, n, descriptor + 1)));
    }
    return written;
}

std::vector<LanguageRow> LanguageRows()
{
    const PrintPhraseTable& table = printPhraseTable();
    std::vector<LanguageRow> rows;
    // The bound is on the slot, not on i: with 3 languages Switch has 5 entries, 0 to 4, and i
    // runs from 1 to 3.
    for (int i = 1; static_cast<std::size_t>(i + 1) < table.Switch.size(); ++i)
        rows.push_back({oldName(i), table.Switch[slotOf(i)] == 1});
    return rows;
}

// The refusal carries the 1-based row at fault, or 0 when no single row is to blame. Switched-on
// rows without a name are reported first, then a grid with nothing ticked, then name clashes.
LanguageRefusal CheckLanguageRows(const std::vector<LanguageRow>& rows)
{
    bool anyTicked = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].on)
            continue;
        anyTicked = true;
        if (platform::text::trim(rows[i].name).empty())
            return {"Please enter a Name, for this selected lanuage ", static_cast<int>(i) + 1};
    }
    if (!anyTicked)
        return {common::GetPhrase(4352), 0};
    // Only a renamed language can take a name; the one that was renamed is at fault.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool renamed = sameWithoutCase(rows[i].name) != sameWithoutCase(oldName(static_cast<int>(i) + 1));
        // A row whose name was cleared is let through here; the first loop has already refused it
        // if it was switched on.
        if (renamed && !platform::text::trim(rows[i].name).empty() && nameTaken(rows, i))
            return {"Please enter another Name, this one belongs to another language or to the file itself ",
                    static_cast<int>(i) + 1};
    }
    return {};
}

const char* LanguageGridTitle()
{
    return kGridTitle;
}

// Carries on after a failed write, so one bad row does not hold back the others; the result is
// true only if all writes succeeded. The table takes the new values either way.
bool SavePrintLang(const std::vector<LanguageRow>& rows)
{
    const std::string file = printLanguageFilePath();
    PrintPhraseTable& table = printPhraseTable();
    bool written = true;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int i = static_cast<int>(row) + 1;
        if (slotOf(i) >= table.Switch.size())
            break;
        const std::string name = platform::text::trim(oneLine(rows[row].name));
        // The move has to come before Names is changed, since oldName reads the section to move
        // from out of that table. A change of case or outer blanks alone moves nothing.
        if (sameWithoutCase(name) != sameWithoutCase(oldName(i)))
            written = movePhrases(oldName(i), name) && written;
        table.Names[slotOf(i)] = name;
        table.Switch[slotOf(i)] = rows[row].on ? 1 : 0;
        const std::string on = rows[row].on ? "1" : "0";
        const std::string section = descriptorSection(i);
        // The writes stand before "&& written" so that an earlier failure does not skip them. The
        // first six languages get prnswitch "1" whether ticked or not.
        written = platform::ini::writeString(file, section, "Switch", on) &&
            platform::ini::writeString(file, section, "prnswitch", i <= 6 ? "1" : on) &&
            platform::ini::writeString(file, section, "Name", name) && written;
    }
    return written;
}

} // namespace reports
