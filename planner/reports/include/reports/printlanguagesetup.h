#pragma once
// What the print-language set-up dialogs do to the print-language file, apart
// from their windows. Everything here works on the set-up numbering of the print
// phrases (slot 1 the [default] phrases, slot j + 1 the language of
// [LangDesc<j>]), so the table must have been loaded with LoadPrintPhrases(-1).

#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// One row of the phrase list: the reference phrase, the language's phrase and
// the row data, phrase number × 100 + width.
struct PhraseRow {
    std::string reference;
    std::string phrase;
    int32_t data = 0;
};

// The width of a row: its data modulo 100.
int GetTextLength(int32_t data);

// The 71 rows of descriptor j in key order (text6-1 .. text40-10).
std::vector<PhraseRow> PhraseRows(int descriptor);
// True when every row's phrase holds more than blanks.
bool NoBlanks(const std::vector<PhraseRow>& rows);
// The rows' phrases back into the table, as the phrases of descriptor j.
void ReadPhraseList(const std::vector<PhraseRow>& rows, int descriptor);
// Writes descriptor j's switch and name and, when it is installed, its 71 phrases.
bool SavePrintPhrases(int descriptor);

// One row of the language grid: descriptor i is row i (from 1).
struct LanguageRow {
    std::string name;
    bool on = false;
};
constexpr std::size_t kLanguageNameWidth = 15;

// The grid's rows from the table: row i is [LangDesc<i>].
std::vector<LanguageRow> LanguageRows();

// Why the grid cannot be saved; row counts from 1, 0 when the refusal is the
// grid's as a whole. Empty text when it may be saved.
struct LanguageRefusal {
    std::string text;
    int row = 0;
    explicit operator bool() const { return !text.empty(); }
};
// A ticked language needs a name, one language must be ticked, and no name may
// equal another language's name, old or new, nor a section the file keeps for
// itself ("default", "General"), whatever the case: the phrases of a language
// live in the section of its name, so such a name would merge or overwrite them.
LanguageRefusal CheckLanguageRows(const std::vector<LanguageRow>& rows);
// The title of the grid's refusals.
const char* LanguageGridTitle();

// Writes the grid: a renamed language's phrases move to the section of its new
// name (a change of letter case only moves nothing), then the descriptor gets
// its switch, print switch and name. Line breaks in a name become blanks.
bool SavePrintLang(const std::vector<LanguageRow>& rows);

} // namespace reports
