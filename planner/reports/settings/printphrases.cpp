/*
 * Loads the print phrases from the language file into one shared table and looks them up by width,
 * number and slot. LoadPrintPhrases first makes sure a usable file exists, then sizes a fresh
 * table, reads switches and names, runs the upgrades in mode 0, reads the phrases and only then
 * replaces the shared table. The mode decides the slot layout: in mode 0 language j has slot j,
 * otherwise slot 1 is the default section and language j has slot j + 1. Names use entry j + 1 in
 * both layouts, which sectionOfSlot evens out. PrintPhrase depends on the page settings for its
 * slot, so both records must be filled before printing.
 */
#include "reports/printphrases.h"

#include "reports/pagesettings.h"

#include "common/pathtable.h"
#include "common/val.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include <QtGlobal>

#include <algorithm>

namespace reports {

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kDefaultSection = "default";
constexpr int kCurrentVersion = 7;
constexpr std::size_t kPhraseRead = 51; // phrases read up to 50 characters
constexpr std::size_t kNameRead = 51;
constexpr std::size_t kSwitchRead = 4;

// One phrase that an upgrade adds, under the same kind of key that phraseKey builds.
struct UpgradePhrase {
    const char* key;
    const char* text;
    const char* defaultText = nullptr; // the [default] section's own text, when it differs
};

struct UpgradeStep {
    // The step runs for files whose version is this or lower, and leaves them at this plus one.
    int upToVersion;
    std::vector<UpgradePhrase> phrases;
    bool offersLanguages = false; // writes PrnSwitch instead of phrases
};

// Steps must stay in rising order of upToVersion, because each one leaves the file at the version
// where the next one starts.
const std::vector<UpgradeStep>& upgradeSteps()
{
    static const std::vector<UpgradeStep> steps = {
        {1,
         {{"text8-16", "Front"},
          {"text8-17", "Rear"},
          {"text8-18", "Centre"},
          {"text40-1", "Axle Support Locations"},
          {"text40-2", "Total Weight per Axle"},
          {"text40-3", "Boundary Between Sections 1 and 2", "Boundary distance between 1 and 2"},
          {"text40-4", "Boundary Between Sections 2 and 3", "Boundary distance between 2 and 3"},
          {"text40-5", "Inside Weight per section"},
          {"text40-6", "SKU Code/Location Listing"},
          {"text40-7", "Description Listing"},
          {"text40-8", "Product(s) Listing for Container"},
          {"text20-22", "SKU Code"},
          {"text20-23", "Location"}}},
        {2,
         {{"text40-6", "SKU Code/Location Listing"},
          {"text40-7", "Description Listing"},
          {"text40-8", "Product(s) Listing for Container"},
          {"text20-22", "SKU Code"},
          {"text20-23", "Location"}}},
        {3, {}, true},
        {4,
         {{"text20-24", "units of measure"},
          {"text8-19", "Nett Wg"},
          {"text8-20", "Gross wg"},
          {"text8-21", "Pieces"},
          {"text40-9", "Pieces/Product Listing for Container"}}},
        {5, {{"text8-21", "Pieces"}, {"text40-9", "Pieces/Product Listing for Container"}}},
        {6,
         {{"text8-22", "% Volume"},
          {"text8-23", "Date:"},
          {"text20-25", "By Volume (%)"},
          {"text20-26", "Container"},
          {"text40-10", "Standard CARGOVANE Report"}}},
    };
    return steps;
}

std::string descriptor(int j)
{
    return "LangDesc" + std::to_string(j);
}

// Reads the whole source before writing, so an unreadable source leaves the target untouched.
bool copyFile(const std::string& from, const std::string& to)
{
    auto bytes = platform::files::readAll(from);
    return bytes && platform::files::writeAtomic(to, *bytes);
}

// Keeps the count between 0 and kPrintLanguageSlots. The mode 0 table has just that many slots, so
// a larger count would index past its end.
int languageCount(const std::string& file)
{
    const long count = platform::ini::getInt(file, kGeneral, "Languages", 0);
    if (count > kPrintLanguageSlots) {
        qWarning("print languages: %s lists %ld languages; only the first %d are loaded", file.c_str(), count,
                 kPrintLanguageSlots);
        return kPrintLanguageSlots;
    }
    return static_cast<int>(std::max(0L, count));
}

// Only the value 1 counts as switched on, the same test that readPhrases and writeUpgrade use.
bool anyLanguageSwitchedOn(const std::string& file, int languages)
{
    for (int j = 1; j <= languages; ++j) {
        if (platform::ini::getInt(file, descriptor(j), "switch", 0) == 1)
            return true;
    }
    return false;
}

using PhraseList = std::vector<std::string> PrintPhraseTable::*;

// Maps a width class from 0 to 3 to its list in the table. The order here has to match
// kPhraseWidths, and the index is not checked, so callers rule out -1 first.
PhraseList phrasesOfWidth(int widthClass)
{
    static constexpr PhraseList lists[4] = {&PrintPhraseTable::PrintText6, &PrintPhraseTable::PrintText8,
                                            &PrintPhraseTable::PrintText20, &PrintPhraseTable::PrintText40};
    return lists[widthClass];
}

// Gives -1 for a width that has no list.
int widthClassOf(int width)
{
    for (int c = 0; c < 4; ++c) {
        if (kPhraseWidths[c] == width)
            return c;
    }
    return -1;
}

// All lists are used from index 1, hence the extra entry in each size.
PrintPhraseTable sizedTable(int16_t mode, int languages)
{
    PrintPhraseTable table;
    table.Mode = mode;
    table.Slots = mode == 0 ? kPrintLanguageSlots : languages + 1;
    const auto slots = static_cast<std::size_t>(table.Slots);
    // Names needs one entry more than there are languages plus one, since language j is stored at
    // j + 1. With 3 languages the last name is at index 4, so at least 5 entries are needed, even
    // where Slots alone would give fewer.
    table.Names.assign(std::max<std::size_t>(slots, static_cast<std::size_t>(languages) + 1) + 1, "");
    table.Switch.assign(slots + 1, 0);
    table.PrnSwitch.assign(slots + 1, 0);
    for (int c = 0; c < 4; ++c)
        (table.*phrasesOfWidth(c)).assign(slots * static_cast<std::size_t>(kPhraseCounts[c]) + 1, "");
    // Outside mode 0 slot 1 stands for the default section. Its switch is set by hand because no
    // descriptor supplies it, and readPhrases skips slots that are not switched on.
    if (mode != 0) {
        table.Names[1] = "Default";
        table.Switch[1] = 1;
    }
    return table;
}

void writeUpgrade(const std::string& file, const UpgradeStep& step, const PrintPhraseTable& table, int languages)
{
    if (step.offersLanguages) {
        // The first six languages are offered in any case; later ones take over their own switch
        // text.
        for (int j = 1; j <= languages; ++j) {
            auto switchText = platform::ini::findValue(file, descriptor(j), "switch").value_or("");
            platform::ini::writeString(file, descriptor(j), "PrnSwitch", j <= 6 ? "1" : switchText);
        }
        return;
    }
    for (const UpgradePhrase& p : step.phrases)
        platform::ini::writeString(file, kDefaultSection, p.key, p.defaultText ? p.defaultText : p.text);
    // Works on slots as language numbers, which is right only for a mode 0 table; runUpgrades is
    // called in that mode alone.
    for (int slot = 1; slot <= languages; ++slot) {
        if (table.Switch[static_cast<std::size_t>(slot)] != 1)
            continue;
        for (const UpgradePhrase& p : step.phrases)
            platform::ini::writeString(file, table.sectionOfSlot(slot), p.key, p.text);
    }
}

void runUpgrades(const std::string& file, PrintPhraseTable& table, int languages)
{
    for (const UpgradeStep& step : upgradeSteps()) {
        // The version is read anew for each step, because the step before has just raised it. A
        // file at version 4 skips steps 1 to 3, runs step 4, becomes 5, and goes on through step 6
        // to end at 7.
        if (platform::ini::getInt(file, kGeneral, "Version", 0) > step.upToVersion)
            continue;
        writeUpgrade(file, step, table, languages);
        // Written after the step's phrases, so a run broken off in between repeats that step next
        // time.
        platform::ini::writeString(file, kGeneral, "Version", std::to_string(step.upToVersion + 1));
    }
    // Read after the steps, so that values written by the PrnSwitch step are picked up in the same
    // run.
    for (int j = 1; j <= languages; ++j) {
        const std::string text = platform::ini::getString(file, descriptor(j), "PrnSwitch", "0", kSwitchRead);
        table.PrnSwitch[static_cast<std::size_t>(j)] = static_cast<int16_t>(common::Val(text));
    }
}

void readPhrases(const std::string& file, PrintPhraseTable& table)
{
    // The file is read once for all phrases. This must happen after the upgrades, or their new
    // phrases would be missing from the table.
    const auto profile = platform::ini::Profile::read(file);
    for (int slot = 1; slot <= table.Slots; ++slot) {
        if (table.Switch[static_cast<std::size_t>(slot)] != 1)
            continue;
        const std::string section = table.sectionOfSlot(slot);
        for (int c = 0; c < 4; ++c) {
            auto& phrases = table.*phrasesOfWidth(c);
            for (int n = 1; n <= kPhraseCounts[c]; ++n) {
                // Phrases of one width lie slot after slot, numbered from 1. With 10 phrases per
                // slot, phrase 3 of slot 2 is at (2 - 1) * 10 + 3 = 13.
                phrases[static_cast<std::size_t>((slot - 1) * kPhraseCounts[c] + n)] =
                    profile.getString(section, phraseKey(kPhraseWidths[c], n), "", kPhraseRead);
            }
        }
    }
}

} // namespace

// An unknown width, number or slot gives an empty text instead of an error, so callers need no
// check of their own.
std::string PrintPhraseTable::phrase(int width, int n, int slot) const
{
    const int c = widthClassOf(width);
    if (c < 0 || n < 1 || n > kPhraseCounts[c] || slot < 1 || slot > Slots)
        return {};
    const auto& phrases = this->*phrasesOfWidth(c);
    const auto index = static_cast<std::size_t>((slot - 1) * kPhraseCounts[c] + n);
    return index < phrases.size() ? phrases[index] : std::string();
}

// Uses the same bounds and index as phrase(); when it returns false, nothing has changed.
bool PrintPhraseTable::setPhrase(int width, int n, int slot, std::string text)
{
    const int c = widthClassOf(width);
    if (c < 0 || n < 1 || n > kPhraseCounts[c] || slot < 1 || slot > Slots)
        return false;
    auto& phrases = this->*phrasesOfWidth(c);
    const auto index = static_cast<std::size_t>((slot - 1) * kPhraseCounts[c] + n);
    if (index >= phrases.size())
        return false;
    phrases[index] = std::move(text);
    return true;
}

std::string PrintPhraseTable::sectionOfSlot(int slot) const
{
    // In mode 0 the slot is the language number, while its name is one entry further on: slot 3
    // reads Names[4]. In the other layout slot 4 reads Names[4] directly.
    const auto entry = static_cast<std::size_t>(Mode == 0 ? slot + 1 : slot);
    if (Mode != 0 && slot == 1)
        return kDefaultSection;
    return entry < Names.size() ? Names[entry] : std::string();
}

PrintPhraseTable& printPhraseTable()
{
    static PrintPhraseTable table;
    return table;
}

void resetPrintPhrases()
{
    printPhraseTable() = PrintPhraseTable{};
}

std::string printLanguageFilePath()
{
    return common::pathTable().SystemFolder + "prompts.cmf";
}

// Falls back to the plain path in the program folder when the search finds nothing. That file may
// not exist, so callers test for it.
std::string programPhraseCopyPath()
{
    if (auto found = platform::paths::findShipped(common::appFolder(), "promptscmf"))
        return found->string();
    return common::appFolder() + "promptscmf";
}

// Returns -1 when the table was loaded and 0 when it was not. On 0 the shared table keeps its
// former content, since all reading goes into a local one.
int16_t LoadPrintPhrases(int16_t mode)
{
    const std::string file = printLanguageFilePath();
    const std::string programCopy = programPhraseCopyPath();
    // With an error code passed in, exists() answers false on a failure instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(file, error) && std::filesystem::exists(programCopy, error))
        copyFile(programCopy, file);
    int languages = languageCount(file);
    if (languages < 1)
        return 0;
    if (!anyLanguageSwitchedOn(file, languages)) {
        // Without the program's copy there is nothing to restore from: the
        // user's file stays as it is.
        if (!std::filesystem::exists(programCopy, error))
            return 0;
        // This copy has to come first, because the next one overwrites the user's file.
        copyFile(file, common::pathTable().SystemFolder + "prompts_corrupted.cmf");
        if (!copyFile(programCopy, file))
            return 0;
        // The restored file may list a different number of languages, so the earlier count no
        // longer applies.
        languages = languageCount(file);
        if (languages < 1)
            return 0;
    }
    PrintPhraseTable table = sizedTable(mode, languages);
    const auto profile = platform::ini::Profile::read(file);
    // Shifts the switches but not the names. Language 3 has Switch[3] and Names[4] in mode 0, and
    // Switch[4] and Names[4] otherwise.
    const int firstSlot = mode == 0 ? 0 : 1;
    for (int j = 1; j <= languages; ++j) {
        const std::string text = profile.getString(descriptor(j), "switch", "0", kSwitchRead);
        table.Switch[static_cast<std::size_t>(j + firstSlot)] = static_cast<int16_t>(common::Val(text));
        table.Names[static_cast<std::size_t>(j + 1)] = profile.getString(descriptor(j), "Name", "", kNameRead);
    }
    // Needs the switches and names read above, as the upgrade steps write into the sections of the
    // languages that are switched on.
    if (mode == 0)
        runUpgrades(file, table, languages);
    readPhrases(file, table);
    platform::ini::writeString(file, kGeneral, "Version", std::to_string(kCurrentVersion));
    printPhraseTable() = std::move(table);
    return -1;
}

std::string phraseKey(int width, int n)
{
    return "text" + std::to_string(width) + "-" + std::to_string(n);
}

// PrintLanguage is used directly as a slot of the loaded table; a value outside the slots gives an
// empty phrase.
std::string PrintPhrase(int width, int n)
{
    return printPhraseTable().phrase(width, n, pageSettings().PrintLanguage);
}

} // namespace reports
