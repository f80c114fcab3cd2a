#pragma once
// The registers of who is working: zqconnect.nul (users connected through the
// launcher), conwpp.nul (users who opened the web publisher) and conwppcat.nul (the
// web catalogues they have open), all in SystemFolder; and the lock file name.map
// of a web catalogue folder. The registers are files of fixed records whose first
// record holds the 16-bit entry count in its first two bytes; entries follow from
// record 2. Each change reads and rewrites the whole file under the file's change
// lock (platform::ChangeLock), so two programs changing a register at once lose
// neither change.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace common {

inline constexpr std::size_t kConnectionRecordSize = 91; // id 3, name 30, date 10, time 8, folder 40
inline constexpr std::size_t kCatalogueRecordSize = 307; // id 3, name 30, date 10, time 8, path 256
inline constexpr int kRegisterSlots = 100;

std::string connectRegisterPath(); // zqconnect.nul
std::string publisherRegisterPath(); // conwpp.nul
std::string catalogueRegisterPath(); // conwppcat.nul

// The count of record 1; 0 on any error (missing or short file, negative count).
int16_t ReadRecordCount(const std::string& file);

// A register whose count is already 32767 takes no further entry: the user is
// told, and the file stays as it was (the same for AddCatalogueConnection).
void AddPublisherUser(const std::string& userId);
// The launcher's register zqconnect.nul: the user of the path table (id, name,
// private folder) with the date of the log-in in the regional short-date form and
// its time, appended after the last entry.
void AddConnection();
// Whether zqconnect.nul has an entry with the path table's user id, without case.
bool IsUserConnected();
bool IsPublisherUserConnected(const std::string& userId);
// Registers the current user with the web publisher; when an earlier entry is
// there the user is asked, the old entry removed, and No gives false.
bool ConnectPublisherUser();
// Kind 1: the publisher users of conwpp.nul; any other kind: zqconnect.nul.
void RemoveConnection(int kind, const std::string& userId);

void AddCatalogueConnection(const std::string& cataloguePath);
bool FindCatalogueConnection(const std::string& cataloguePath, std::string& userName);
void RemoveCatalogueConnection(const std::string& cataloguePath);

// The same changes on a register's bytes, without files or locks (a missing or
// unreadable file is no bytes): what the functions above read, change and save.
int16_t RecordCountOf(const std::vector<uint8_t>& bytes); // as ReadRecordCount
struct RegisterEntry {
    std::string id;
    std::string name;
    std::string date;
    std::string time;
    std::string tail; // private folder or catalogue path
};
// The entry appended after the last one; a register that reads as count 0
// (missing, empty, short) is started anew with 100 records, one that is there
// keeps what lies past the slots written. nullopt when the register is full.
std::optional<std::vector<uint8_t>> ConnectionAdded(std::vector<uint8_t> bytes, const RegisterEntry& entry);
// Whether an entry has the id, compared without case.
bool ConnectionHeld(std::vector<uint8_t> bytes, const std::string& userId);
// Every entry with the id gone; nullopt when there is nothing to rewrite.
std::optional<std::vector<uint8_t>> ConnectionRemoved(std::vector<uint8_t> bytes, const std::string& userId);
std::optional<std::vector<uint8_t>> CatalogueConnectionAdded(std::vector<uint8_t> bytes, const RegisterEntry& entry);
// The trimmed name of the user holding the catalogue (its path without case), if any.
std::optional<std::string> CatalogueConnectionHolder(std::vector<uint8_t> bytes, const std::string& cataloguePath);
std::optional<std::vector<uint8_t>> CatalogueConnectionRemoved(std::vector<uint8_t> bytes,
                                                               const std::string& cataloguePath);

// Every entry of a register (records of recordSize bytes) that its count and
// its length vouch for, in record order: entry i is record i + 1.
std::vector<RegisterEntry> RegisterEntriesOf(const std::vector<uint8_t>& bytes, std::size_t recordSize);
// The same from a file; none for a missing or unreadable one.
std::vector<RegisterEntry> ReadRegisterEntries(const std::string& file, std::size_t recordSize);
// The register without the entries given (each matched by all its fields, once
// for each time it is given): the count into record 1, the entries left into
// the records after it, the records behind them keeping their bytes. nullopt
// when none of them is there.
std::optional<std::vector<uint8_t>> EntriesRemoved(std::vector<uint8_t> bytes, std::size_t recordSize,
                                                   const std::vector<RegisterEntry>& removed);
// The same on the file, read again under its change lock so that what other
// programs changed meanwhile stays; false when it could not be written.
bool RemoveRegisterEntries(const std::string& file, std::size_t recordSize, const std::vector<RegisterEntry>& removed);

void WriteCatalogueLock(const std::string& catalogueName, const std::string& catalogueFolder);
// True when the catalogue is free; otherwise the name of the user who holds it.
bool CheckCatalogueLock(const std::string& catalogueFolder, std::string& userName);
void ClearCatalogueLock(const std::string& catalogueFolder);

} // namespace common
