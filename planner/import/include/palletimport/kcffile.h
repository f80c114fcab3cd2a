#pragma once
// The line-coded text file (KCF): a whole container problem that outside software
// hands the planner as plain Windows-1252 text, one record a line. The reader
// checks its syntax and that every record is there, builds the import's own load
// records from it (never the program's current ones), and checks the values on
// those records. An accepted file then becomes either the input-data file
// "impKCF.KCF" that the main window opens, or rows of a product database.
//
// The reader runs on the user-interface thread. Its state (the values read, the
// built records) stays until the next import starts, so that the writer and the
// product rows work on it after ImportKcfFile has answered.

#include "loadrecords/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palletimport {

inline constexpr int kKcfMaxProducts = 999;
inline constexpr int kKcfStatusEntries = 2008;
// Larger files are refused unread: a full file of 999 products is far below it.
inline constexpr std::size_t kKcfReadLimit = 16u * 1024u * 1024u;

// The values of the records as read, in the file's units; texts blank-padded to
// their widths.
struct KcfProductValues {
    int16_t number = 0, colour = 0;
    float length = 0, width = 0, height = 0, weight = 0;
    int16_t controlFace = 0, quantity = 0, sequence = 0, orientation = 0, priority = 0, stack = 0, loadCode = 0;
    std::string name, style, loadFile, description, label, sku, location;
};

struct KcfValues {
    char separator = ' ', decimalSign = ' ', quote = ' ';
    std::string units, inputText, description, carriedText; // "10002"
    std::string loadFile, wizardOptions; // "10003": LDFILE, LDPAR
    std::string remark; // "10004"
    int16_t vehicleType = 0;
    std::array<float, 13> vehicle{}; // LBLEN ... LBCGRAD, the thirteenth value
    std::string vehicleFile, vehicleName; // "20002"
    std::array<float, 11> axles{}; // AXLEPOS1 ... SECTION23X
    int16_t productCount = 0;
    std::vector<KcfProductValues> products = std::vector<KcfProductValues>(kKcfMaxProducts + 1); // 1-based
};

enum class KcfStatus : uint8_t { NotSeen, Read, Faulty };

// One read of a file's bytes: the values, which records were seen, and the
// problem list (each message followed by CR LF) naming the file as fileName.
struct KcfReading {
    KcfValues values;
    std::vector<KcfStatus> status = std::vector<KcfStatus>(kKcfStatusEntries + 1, KcfStatus::NotSeen);
    std::string problems;
};
KcfReading ParseKcfText(std::string_view bytes, const std::string& fileName);

// "10001" ... "30000" -> 2001 ... 2008; "3nnn1" -> nnn, "3nnn2" -> 1000 + nnn
// (nnn 1 to 999); anything else 0. KcfIndexToCode is the reverse (empty for 0).
int KcfCodeToIndex(std::string_view code);
std::string KcfIndexToCode(int index);

// The import's state after the last read: its values and its own load records.
KcfReading& kcfReading();
loadrecords::LoadRecords& kcfRecords();

// Sets the input kind and the output path (TempFolder + "impKCF.KCF") in the
// product database's KcfImportState, then ReadKcfFile.
bool ImportKcfFile();
// Reads the file KcfImportState names; true when it had no syntax fault, no
// missing record and passed every check. Otherwise the problem list was shown
// once (title "Import KCF") and nothing is built or written.
bool ReadKcfFile();

// Fills kcfRecords() from kcfReading().values, then stamps today's date into the
// program's own records.
void BuildKcfRecords();
// Runs every check on kcfRecords(), appending a message per failure to
// kcfReading().problems; false when any failed. Stores the LDFILE parts.
bool CheckKcfData();

// The records as one input-data file (2283 + 370 N bytes), replaced atomically;
// false after a message naming the file when it could not be saved.
bool WriteKcfLoadFile(const std::string& path);

// The database's product type of a style code: "000" 0 ... "400" 5, else 0.
int16_t KcfStyleToProductType(std::string_view styleCode);
// One row of Products of the current product database per product, in one
// transaction; false (after the open's own message) when it cannot be opened.
bool StoreKcfProducts();
// A new empty product database at the current database path.
bool CreateKcfImportDatabase();

} // namespace palletimport
