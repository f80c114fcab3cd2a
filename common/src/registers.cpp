/*
 * Keeps lists of connected users and open catalogues as files of fixed-size records, and marks a
 * catalogue as taken through an ini section in its own folder. In a register the first record is a
 * header whose first two bytes hold a 16-bit count; entry records follow from position 2.
 * Functions that take bytes work out new contents in memory, and an empty optional from them means
 * there is nothing to write or, for an add, that the register is full. The functions that change a
 * register on disk hold a change lock from the read to the save. Lookups read without that lock.
 */
#include "common/registers.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/changelock.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/littleendian.h"
#include "platform/records.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

namespace ini = platform::ini;
using platform::text::equalsNoCase;
using platform::text::trim;

namespace common {
namespace {

// These fields take 51 bytes and the tail gets the rest of the record. A record size below 51
// would wrap the unsigned subtraction that gives the tail's width.
constexpr std::size_t kHeadSize = 3 + 30 + 10 + 8; // id, name, date, time

// The format must yield fewer than 32 characters. The two formats passed here yield 10 and 8,
// exactly the widths of the date and time fields.
std::string nowText(const char* format)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The tail is what differs between registers: the private folder for a connected user, the
// catalogue's path for an open catalogue.
RegisterEntry currentUserEntry(const std::string& tail)
{
    const PathTable& p = pathTable();
    return RegisterEntry{p.UserId, p.UserName, nowText("%m/%d/%Y"), nowText("%H:%M:%S"), tail};
}

// The order and widths must match the reads in registerOf, or entries written here come back
// shifted. The encoded length must equal recordSize too, because putRecord works out a record's
// place from its length.
std::vector<uint8_t> encode(const RegisterEntry& e, std::size_t recordSize)
{
    platform::RecordWriter w;
    w.putFixedString(e.id, 3);
    w.putFixedString(e.name, 30);
    w.putFixedString(e.date, 10);
    w.putFixedString(e.time, 8);
    w.putFixedString(e.tail, recordSize - kHeadSize);
    return w.bytes();
}

std::vector<uint8_t> blankRecord(std::size_t recordSize)
{
    return encode(RegisterEntry{}, recordSize);
}

// A register as a whole file: its bytes, its count and the entries that the count
// and the file's length both vouch for.
struct Register {
    // Kept whole, header and trailing records included, so that a change can be made in place and
    // bytes it does not touch survive.
    std::vector<uint8_t> bytes;
    // The count as stored: it may be negative, or larger than the number of entries decoded.
    int16_t count = 0;
    std::vector<RegisterEntry> entries;
};

// Entry i sits at (i + 1) * recordSize, since the header takes the first slot. With 100-byte
// records, a 250-byte file and a count of 3, entry 0 ends at 200 and is read, entry 1 would end at
// 300 and stops the loop, so one entry comes back while count stays 3. Fewer than two bytes cannot
// hold a count and give no register.
std::optional<Register> registerOf(std::vector<uint8_t> bytes, std::size_t recordSize)
{
    if (bytes.size() < 2)
        return std::nullopt;
    Register reg;
    reg.bytes = std::move(bytes);
    // The reader is set on reg.bytes because the parameter has been moved from by now.
    platform::RecordReader reader(reg.bytes);
    reg.count = reader.getInteger();
    for (int i = 0; i < reg.count; ++i) {
        std::size_t offset = static_cast<std::size_t>(i + 1) * recordSize;
        if (offset + recordSize > reg.bytes.size())
            break;
        reader.seek(offset);
        RegisterEntry e;
        e.id = reader.getFixedString(3);
        e.name = reader.getFixedString(30);
        e.date = reader.getFixedString(10);
        e.time = reader.getFixedString(8);
        e.tail = reader.getFixedString(recordSize - kHeadSize);
        reg.entries.push_back(std::move(e));
    }
    return reg;
}

// A register's bytes; none for a file that is missing or cannot be read.
std::vector<uint8_t> readBytes(const std::string& file)
{
    // An unreadable file becomes an empty vector, which registerOf turns into no register. Adds
    // then start a new file, and removals have nothing to do.
    return platform::files::readAll(file).value_or(std::vector<uint8_t>());
}

// Needs at least two bytes in the vector. The count goes into the first two, low byte first, and
// the rest of the header stays as it is.
void putCount(std::vector<uint8_t>& bytes, int16_t count)
{
    platform::toLittleEndian(bytes.data(), static_cast<uint16_t>(count));
}

// Writes record (1-based position) into bytes, growing them with blank records.
void putRecord(std::vector<uint8_t>& bytes, std::size_t position, const std::vector<uint8_t>& record)
{
    // Position 1 is the header, so position must never be 0. With 100-byte records position 3
    // starts at offset 200.
    std::size_t offset = (position - 1) * record.size();
    // This can only lengthen the file. Bytes beyond the written record stay, and a gap before it
    // is filled with spaces.
    if (bytes.size() < offset + record.size())
        bytes.resize(offset + record.size(), ' ');
    std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The header of a new register is zero-filled after its count, unlike entry records, which are
// blank text.
std::vector<uint8_t> firstRecord(std::size_t recordSize, int16_t count)
{
    std::vector<uint8_t> bytes(recordSize, 0);
    putCount(bytes, count);
    return bytes;
}

// A register that cannot be saved stays as it was; the user is told which and
// why, since the others' programs then see a list without the change.
void save(const std::string& file, const std::vector<uint8_t>& bytes)
{
    std::string error;
    if (!platform::files::writeAtomic(file, bytes, &error))
        BeepMsgBox("The register " + file + " could not be saved (" + error + ").", MB_OK, MB_ICONEXCLAMATION,
                   programTitle());
}

// A register counts its entries in 16 bits: one more than the count can hold
// is refused, and the file stays as it was.
void tellFull(const std::string& file)
{
    BeepMsgBox("The register " + file + " is full: it cannot hold more than " + std::to_string(INT16_MAX) + " entries.",
               MB_OK, MB_ICONEXCLAMATION, programTitle());
}

// The change of an add, saved; a full register is told and left as it was.
void saveAdded(const std::string& file, const std::optional<std::vector<uint8_t>>& bytes)
{
    // Both add functions return no bytes for one reason alone, a count already at its maximum, so
    // the empty case can be reported as a full register.
    if (bytes)
        save(file, *bytes);
    else
        tellFull(file);
}

// The date of a log-in as the regional short-date text.
std::string regionalDate()
{
    const std::string& format = regionalSymbols().ShortDateFormat;
    return QDate::currentDate().toString(QString::fromStdString(format.empty() ? "MM/dd/yyyy" : format)).toStdString();
}

// The lock must be taken before the read. Otherwise two programs could start from the same bytes,
// and the later save would drop the entry the other had just added.
void addConnectionEntry(const std::string& file, const RegisterEntry& entry)
{
    platform::ChangeLock lock(file);
    saveAdded(file, ConnectionAdded(readBytes(file), entry));
}

bool registerHolds(const std::string& file, const std::string& userId)
{
    return ConnectionHeld(readBytes(file), userId);
}

std::string lockFile(const std::string& folder)
{
    return AddBackslash(folder) + "name.map";
}

} // namespace

// A register in use gets the entry after its last one: a count of 4 becomes 5 and the record goes
// to position 6. With no register, or a count of zero or less, the entry becomes the first at
// position 2 and the following slots are blanked, which also wipes records left from earlier use.
std::optional<std::vector<uint8_t>> ConnectionAdded(std::vector<uint8_t> bytes, const RegisterEntry& entry)
{
    std::vector<uint8_t> record = encode(entry, kConnectionRecordSize);
    std::optional<Register> reg = registerOf(std::move(bytes), kConnectionRecordSize);
    // One more than 32767 would not fit the 16-bit count and would turn negative, which the
    // readers here take as an empty register.
    if (reg && reg->count == INT16_MAX)
        return std::nullopt;
    if (reg && reg->count > 0) {
        int16_t count = static_cast<int16_t>(reg->count + 1);
        putCount(reg->bytes, count);
        putRecord(reg->bytes, static_cast<std::size_t>(count) + 1, record);
        // A member of reg is not moved by a plain return, so the explicit move avoids copying the
        // whole file.
        return std::move(reg->bytes);
    }
    // An existing header is kept apart from its count, which is set below for both cases.
    std::vector<uint8_t> out = reg ? std::move(reg->bytes) : firstRecord(kConnectionRecordSize, 1);
    putCount(out, 1);
    putRecord(out, 2, record);
    for (std::size_t position = 3; position <= kRegisterSlots; ++position)
        putRecord(out, position, blankRecord(kConnectionRecordSize));
    return out;
}

// Ids are compared trimmed and without regard to case, so a stored "ab " matches "AB". Only
// entries that registerOf could decode are looked at.
bool ConnectionHeld(std::vector<uint8_t> bytes, const std::string& userId)
{
    std::optional<Register> reg = registerOf(std::move(bytes), kConnectionRecordSize);
    if (!reg)
        return false;
    for (const RegisterEntry& e : reg->entries) {
        if (equalsNoCase(trim(e.id), trim(userId)))
            return true;
    }
    return false;
}

// Closes the gaps by writing the kept entries again from position 2. With A, B and C and B
// removed, A goes to 2 and C to 3, position ends at 4 and the count becomes 2. Every entry with
// the id goes, duplicates included. Bytes come back even if nobody matched; an empty register
// gives none. Overwriting is possible because the entries were decoded beforehand.
std::optional<std::vector<uint8_t>> ConnectionRemoved(std::vector<uint8_t> bytes, const std::string& userId)
{
    std::optional<Register> reg = registerOf(std::move(bytes), kConnectionRecordSize);
    if (!reg || reg->count <= 0)
        return std::nullopt;
    // Rewritten in place: records past the 100 slots, if any, stay as they were.
    std::vector<uint8_t>& out = reg->bytes;
    std::size_t position = 2;
    for (const RegisterEntry& e : reg->entries) {
        if (!equalsNoCase(trim(e.id), trim(userId)))
            putRecord(out, position++, encode(e, kConnectionRecordSize));
    }
    // Taken from what was written, not from the old count minus one, so a count that claimed more
    // records than the file held is corrected as well.
    putCount(out, static_cast<int16_t>(position - 2));
    // Carries on from the first free position, so the slots of removed entries lose their old
    // text. The limit has one added because entries start at position 2.
    for (; position <= kRegisterSlots + 1; ++position)
        putRecord(out, position, blankRecord(kConnectionRecordSize));
    return std::move(out);
}

// Unlike ConnectionAdded, this prepares no blank slots: the file reaches just as far as the new
// entry needs.
std::optional<std::vector<uint8_t>> CatalogueConnectionAdded(std::vector<uint8_t> bytes, const RegisterEntry& entry)
{
    std::optional<Register> reg = registerOf(std::move(bytes), kCatalogueRecordSize);
    if (reg && reg->count == INT16_MAX)
        return std::nullopt;
    std::vector<uint8_t> out = reg ? std::move(reg->bytes) : firstRecord(kCatalogueRecordSize, 0);
    // A header cut short is completed with zeros here; left to putRecord, the gap would be filled
    // with spaces.
    if (out.size() < kCatalogueRecordSize)
        out.resize(kCatalogueRecordSize, 0);
    // A missing, zero or negative count is taken as 0, so the entry becomes number 1 at position
    // 2. A count of 5 gives 6 at position 7.
    int16_t count = static_cast<int16_t>((reg && reg->count > 0 ? reg->count : 0) + 1);
    putCount(out, count);
    putRecord(out, static_cast<std::size_t>(count) + 1, encode(entry, kCatalogueRecordSize));
    return out;
}

// The catalogue's path is in the tail. If several entries name the same path, the first one's user
// is returned.
std::optional<std::string> CatalogueConnectionHolder(std::vector<uint8_t> bytes, const std::string& cataloguePath)
{
    std::optional<Register> reg = registerOf(std::move(bytes), kCatalogueRecordSize);
    if (!reg)
        return std::nullopt;
    for (const RegisterEntry& e : reg->entries) {
        if (equalsNoCase(trim(e.tail), trim(cataloguePath)))
            return trim(e.name);
    }
    return std::nullopt;
}

// Kept entries move up, but freed slots are not blanked. With A, B and C and A removed, B and C go
// to positions 2 and 3, and the old C stays at 4, where the count of 2 hides it from readers.
std::optional<std::vector<uint8_t>> CatalogueConnectionRemoved(std::vector<uint8_t> bytes,
                                                               const std::string& cataloguePath)
{
    std::optional<Register> reg = registerOf(std::move(bytes), kCatalogueRecordSize);
    if (!reg || reg->count <= 0)
        return std::nullopt;
    std::size_t position = 2;
    for (const RegisterEntry& e : reg->entries) {
        if (!equalsNoCase(trim(e.tail), trim(cataloguePath)))
            putRecord(reg->bytes, position++, encode(e, kCatalogueRecordSize));
    }
    putCount(reg->bytes, static_cast<int16_t>(position - 2));
    return std::move(reg->bytes);
}

// The system folder must already end in a separator, because the name is appended directly.
std::string connectRegisterPath()
{
    return pathTable().SystemFolder + "zqconnect.nul";
}
std::string publisherRegisterPath()
{
    return pathTable().SystemFolder + "conwpp.nul";
}
std::string catalogueRegisterPath()
{
    return pathTable().SystemFolder + "conwppcat.nul";
}

int16_t ReadRecordCount(const std::string& file)
{
    return RecordCountOf(readBytes(file));
}

// Negative counts read as 0. The file's length is not compared with the count, so the result can
// exceed the number of entries RegisterEntriesOf returns.
int16_t RecordCountOf(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 2)
        return 0;
    platform::RecordReader reader(bytes);
    int16_t count = reader.getInteger();
    return count > 0 ? count : 0;
}

// Only the id comes from the caller; name and private folder remain those of the current user.
void AddPublisherUser(const std::string& userId)
{
    RegisterEntry entry = currentUserEntry(pathTable().PrivateFolder);
    entry.id = userId;
    addConnectionEntry(publisherRegisterPath(), entry);
}

void AddConnection()
{
    RegisterEntry entry = currentUserEntry(pathTable().PrivateFolder);
    // The other registers keep the month/day/year text of currentUserEntry. The date field is 10
    // characters wide whatever the regional format yields.
    entry.date = regionalDate();
    addConnectionEntry(connectRegisterPath(), entry);
}

bool IsUserConnected()
{
    return registerHolds(connectRegisterPath(), pathTable().UserId);
}

bool IsPublisherUserConnected(const std::string& userId)
{
    return registerHolds(publisherRegisterPath(), userId);
}

// Returns true once the user is entered, and false if the user is already registered and answers
// No to the question.
bool ConnectPublisherUser()
{
    const PathTable& p = pathTable();
    if (IsPublisherUserConnected(p.UserId)) {
        std::string prompt = GetPhrase(4107);
        prompt += " '";
        prompt += trim(p.UserId);
        prompt += "' ";
        prompt += GetPhrase(6953);
        for (const std::string& line :
             {GetPhrase(6954), GetPhrase(6955), GetPhrase(6956), GetPhrase(6957), GetPhrase(6958)})
            prompt += '\n' + line;
        int answer = BeepMsgBox(prompt, MB_YESNO, MB_ICONINFORMATION, programTitle());
        // The held entry goes before the answer is looked at, so that a Yes does not leave the id
        // in the register twice.
        RemoveConnection(1, p.UserId);
        if (answer == IDNO)
            return false;
    }
    AddPublisherUser(p.UserId);
    return true;
}

// Kind 1 means the publisher register and any other value the general one. Nothing is saved when
// the register has no entries.
void RemoveConnection(int kind, const std::string& userId)
{
    const std::string file = kind == 1 ? publisherRegisterPath() : connectRegisterPath();
    platform::ChangeLock lock(file);
    if (std::optional<std::vector<uint8_t>> bytes = ConnectionRemoved(readBytes(file), userId))
        save(file, *bytes);
}

void AddCatalogueConnection(const std::string& cataloguePath)
{
    const std::string file = catalogueRegisterPath();
    platform::ChangeLock lock(file);
    saveAdded(file, CatalogueConnectionAdded(readBytes(file), currentUserEntry(cataloguePath)));
    // The publisher's windows catch up on what happened while the register was written.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

// userName is left untouched when nobody holds the catalogue, so callers must go by the result.
bool FindCatalogueConnection(const std::string& cataloguePath, std::string& userName)
{
    std::optional<std::string> holder = CatalogueConnectionHolder(readBytes(catalogueRegisterPath()), cataloguePath);
    if (holder)
        userName = *holder;
    return holder.has_value();
}

void RemoveCatalogueConnection(const std::string& cataloguePath)
{
    const std::string file = catalogueRegisterPath();
    platform::ChangeLock lock(file);
    if (std::optional<std::vector<uint8_t>> bytes = CatalogueConnectionRemoved(readBytes(file), cataloguePath))
        save(file, *bytes);
}

std::vector<RegisterEntry> RegisterEntriesOf(const std::vector<uint8_t>& bytes, std::size_t recordSize)
{
    std::optional<Register> reg = registerOf(bytes, recordSize);
    return reg ? std::move(reg->entries) : std::vector<RegisterEntry>();
}

std::vector<RegisterEntry> ReadRegisterEntries(const std::string& file, std::size_t recordSize)
{
    return RegisterEntriesOf(readBytes(file), recordSize);
}

// Here all five fields must match exactly, without trimming or ignoring case, so callers should
// pass entries as they were decoded. Each item of removed takes out at most one entry: two
// identical entries need two items. No bytes are returned when nothing matched, which spares the
// write.
std::optional<std::vector<uint8_t>> EntriesRemoved(std::vector<uint8_t> bytes, std::size_t recordSize,
                                                   const std::vector<RegisterEntry>& removed)
{
    std::optional<Register> reg = registerOf(std::move(bytes), recordSize);
    if (!reg)
        return std::nullopt;
    const auto same = [](const RegisterEntry& a, const RegisterEntry& b) {
        return a.id == b.id && a.name == b.name && a.date == b.date && a.time == b.time && a.tail == b.tail;
    };
    std::vector<RegisterEntry> kept = reg->entries;
    bool any = false;
    for (const RegisterEntry& gone : removed) {
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const RegisterEntry& e) { return same(e, gone); });
        if (found != kept.end()) {
            kept.erase(found);
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    // The cast cannot overflow, since kept is never longer than the stored 16-bit count.
    putCount(reg->bytes, static_cast<int16_t>(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i)
        putRecord(reg->bytes, i + 2, encode(kept[i], recordSize));
    return std::move(reg->bytes);
}

// True also when there was nothing to remove; false means the write failed. No message is shown,
// so telling the user is up to the caller.
bool RemoveRegisterEntries(const std::string& file, std::size_t recordSize, const std::vector<RegisterEntry>& removed)
{
    platform::ChangeLock lock(file);
    const std::optional<std::vector<uint8_t>> bytes = EntriesRemoved(readBytes(file), recordSize, removed);
    return !bytes || platform::files::writeAtomic(file, *bytes);
}

void WriteCatalogueLock(const std::string& catalogueName, const std::string& catalogueFolder)
{
    const std::string file = lockFile(catalogueFolder);
    const PathTable& p = pathTable();
    ini::writeString(file, "connected", "name", p.UserName);
    ini::writeString(file, "connected", "catalogname", catalogueName);
    ini::writeString(file, "connected", "userid", p.UserId);
    ini::writeString(file, "connected", "date", nowText("%m/%d/%Y"));
    ini::writeString(file, "connected", "time", nowText("%H:%M:%S"));
}

bool CheckCatalogueLock(const std::string& catalogueFolder, std::string& userName)
{
    const std::string file = lockFile(catalogueFolder);
    userName.clear();
    if (ini::keyNames(file, "connected").empty())
        return true;
    userName = trim(ini::getString(file, "connected", "name", "", 255));
    if (userName.empty())
        userName = "Unknown User";
    return false;
}

// Removing the section is enough, as CheckCatalogueLock looks for its keys and not for the file.
void ClearCatalogueLock(const std::string& catalogueFolder)
{
    ini::deleteSection(lockFile(catalogueFolder), "connected");
}

} // namespace common
