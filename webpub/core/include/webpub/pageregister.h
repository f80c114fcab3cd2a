#pragma once
// The register "name.map" of a web catalogue: its counters ([general] Number,
// comHeader, type; [genNum] Next, Reserve, NLFNum) and one [page#n] section a
// published order. Every routine that takes, reserves, recycles or gives back a
// page number, names a stored load-file copy, makes a default caption or writes
// and reads the page entries.
//
// Every change goes under the register's change lock and is saved in one atomic
// write, so two programs that change a register at once both keep their change
// and a register is never left half-written. A change that could not be saved
// is reported (nothing, false) and the register stays as it was.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace webpub {

// A reserve longer than this is cut back; one of exactly this length is full.
inline constexpr std::size_t kReserveLimit = 150;

struct TakenNumber {
    long number = 0;
    bool fromReserve = false;
    std::string reserveBefore; // the reserve as it stood, for giving the number back
};
// Next when numbering has begun (1 and Next = 2 when not), unless the reserve
// holds a number: then its last one, Next untouched.
std::optional<TakenNumber> TakePageNumber(const std::string& registerFile);
// Undoes a take: the reserve as it stood, or Next = the number again.
bool GivePageNumberBack(const std::string& registerFile, const TakenNumber& taken);
// Puts a deleted order's number into the reserve, unless the reserve is full.
bool recycleNum(const std::string& registerFile, long number);
// The number of the next stored load-file copy named by number (NLFNum).
std::optional<long> NextLoadFileNumber(const std::string& registerFile);

// The name itself when no file of that name is in the folder, else the first
// free candidate (phrase 1354 and the name; phrase 414 "(i)" phrase 1024 and
// the name) in lower case.
std::string UniqueCopyName(const std::string& name, const std::string& folder);

// text + "(k)" with k = [general] comHeader (1 when absent), which moves on by one.
std::optional<std::string> MakeDefaultCaption(const std::string& registerFile, const std::string& text);

struct PageEntryValues {
    std::string nlf;
    std::string caption;
    std::string date;
    long width = 0;
    long height = 0;
    std::string pagename;
    long trucks = 0;
};
// The key order of each road's section, kept so each road's register reads as
// it always did: the batch road nlf, caption, date, width, height, pagename,
// trucks; the main window nlf, pagename, caption, date, width, height, trucks.
enum class EntryOrder { Batch, Catalogue };
// Number + 1, type = 3 for a global catalogue, and the section [page#n].
bool WritePageEntry(const std::string& registerFile, uint8_t kind, long pageNumber, const PageEntryValues& values,
                    EntryOrder order);

struct PageEntry {
    std::string caption;
    int16_t pageNumber = 0;
    std::string nlf;
    std::string date;
    int16_t trucks = 0;
};
using PageEntries = std::vector<PageEntry>;
// The orders of the register in page-number order, at most [general] Number of
// them; the scan ends at the highest [page#n] section the register holds. A
// date shorter than 2 characters reads as today.
PageEntries ReadPageEntries(const std::string& registerFile);
// The module's list of the orders read last, read by the page and site writers.
PageEntries& pageEntries();

// width and height of [page#n]; 0 or less gives 748 and naturalHeight.
int16_t ReadPageWidth(const std::string& registerFile, long pageNumber);
int16_t ReadPageHeight(const std::string& registerFile, long pageNumber, int16_t naturalHeight);

// Exchanges elements 1 to count of the two lists (index 0 unused), leaving the
// places where both are empty as they are.
void SwapTextArrays(std::vector<std::string>& first, std::vector<std::string>& second, std::size_t count);

// Today in the regional short-date form; tests fix it.
using TodayText = std::function<std::string()>;
void setTodayText(TodayText source);
std::string todayText();
// The short-date pattern ("MM/dd/yyyy", "dd.MM.yyyy": d, dd, M, MM, yy, yyyy)
// applied to a date.
std::string FormatShortDate(const std::string& pattern, int year, int month, int day);

} // namespace webpub
