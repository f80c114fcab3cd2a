#pragma once
// The print phrases: every label the reports print, in up to ten print languages,
// from the print-language file "prompts.cmf" in the system folder. Each language
// has 71 phrases in four width classes (12 of 6 characters, 23 of 8, 26 of 20 and
// 10 of 40); a phrase is named by its file key, "text20-5" being the fifth of 20.

#include <cstdint>
#include <string>
#include <vector>

namespace reports {

constexpr int kPrintLanguageSlots = 10;
constexpr int kPhraseWidths[4] = {6, 8, 20, 40};
constexpr int kPhraseCounts[4] = {12, 23, 26, 10};

// Two numberings, by the mode of the last load. Start-up (mode 0): slot j is
// [LangDesc<j>], ten slots. Set-up (mode -1): slot 1 is the [default] section
// named "Default", slot j + 1 is [LangDesc<j>]. In both the name of [LangDesc<j>]
// is name entry j + 1. Every list counts from 1; element 0 is unused.
struct PrintPhraseTable {
    int16_t Mode = 0;
    int Slots = 0;
    std::vector<std::string> Names;
    std::vector<int16_t> Switch; // 1 = installed (its phrases are loaded)
    std::vector<int16_t> PrnSwitch; // 1 = offered for printing; start-up loads only
    std::vector<std::string> PrintText6, PrintText8, PrintText20, PrintText40;

    // Phrase n of width class w in slot L; "" outside the table.
    std::string phrase(int width, int n, int slot) const;
    // Replaces phrase n of width class w in slot L; false outside the table.
    bool setPhrase(int width, int n, int slot, std::string text);
    // The section that holds slot L's phrases.
    std::string sectionOfSlot(int slot) const;
};
PrintPhraseTable& printPhraseTable();
void resetPrintPhrases();

// Finds, restores and upgrades the print-language file and fills the table.
// -1 when loaded; 0 when the file lists no language, the table then as it was.
int16_t LoadPrintPhrases(int16_t mode);

// The file key of phrase n of width class w: "text20-5".
std::string phraseKey(int width, int n);

// The print phrase textW-n in the print language of the page settings.
std::string PrintPhrase(int width, int n);

// "prompts.cmf" in the system folder and the program's copy "promptscmf".
std::string printLanguageFilePath();
std::string programPhraseCopyPath();

} // namespace reports
