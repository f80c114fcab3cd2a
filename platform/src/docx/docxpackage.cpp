/*
 * Turns the bytes of a zip archive into an in-memory list of named parts and back again, using
 * libzip. Reading bounds the archive, the number of entries and the unpacked sizes before it
 * unpacks an entry, then passes each file entry through put, so names that differ only in case
 * share one part. Writing builds a new archive in a memory buffer and reads that buffer back once
 * the archive is closed. Both directions return nullopt on failure and fill the error text if the
 * caller passed one.
 */
#include "platform/docxpackage.h"

#include "platform/text.h"

#include <zip.h>

#include <memory>

namespace platform::docx {

namespace {

void setError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// Copies the text before zip_error_fini, which may release the string it came from; the error is
// finished after this call.
std::string zipMessage(zip_error_t* error)
{
    const std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// Reads one entry whole; the checksum is tested when the read passes its end.
bool readEntry(zip_t* archive, zip_uint64_t index, std::size_t size, std::vector<uint8_t>& bytes)
{
    Entry file(zip_fopen_index(archive, index, 0));
    if (!file)
        return false;
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const zip_int64_t got = zip_fread(file.get(), bytes.data() + done, size - done);
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    // One more byte is asked for even when size is 0: a result of 0 means a clean end, 1 means
    // more data than declared, and a negative value means a failed checksum or read.
    uint8_t extra = 0;
    return zip_fread(file.get(), &extra, 1) == 0;
}

} // namespace

// The result points into m_parts, so it must not be used after that part is removed; null means no
// such part.
Part* Package::find(std::string_view name)
{
    for (Part& part : m_parts)
        if (text::equalsNoCase(part.name, name))
            return &part;
    return nullptr;
}

const Part* Package::find(std::string_view name) const
{
    return const_cast<Package*>(this)->find(name);
}

void Package::put(std::string_view name, std::vector<uint8_t> bytes)
{
    // An existing part keeps its position and the spelling of its name; only its bytes change.
    if (Part* part = find(name)) {
        part->bytes = std::move(bytes);
        return;
    }
    m_parts.push_back({std::string(name), std::move(bytes)});
}

void Package::put(std::string_view name, std::string_view text)
{
    put(name, std::vector<uint8_t>(text.begin(), text.end()));
}

void Package::remove(std::string_view name)
{
    std::erase_if(m_parts, [name](const Part& part) { return text::equalsNoCase(part.name, name); });
}

std::optional<Package> readPackage(std::span<const uint8_t> bytes, std::string* error)
{
    if (bytes.empty() || bytes.size() > kMaxPackageSize) {
        setError(error, bytes.empty() ? "the file is empty" : "the file is too large");
        return std::nullopt;
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The final 0 leaves ownership with the caller, and libzip reads straight from bytes, which
    // must stay alive until the archive is gone.
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError));
    if (!source) {
        setError(error, zipMessage(&zipError));
        return std::nullopt;
    }
    Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY, &zipError));
    if (!archive) {
        setError(error, "not a zip package: " + zipMessage(&zipError));
        return std::nullopt;
    }
    zip_source_keep(source.get()); // the archive owns a reference now
    zip_error_fini(&zipError);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::size_t>(count) > kMaxParts) {
        setError(error, "too many parts in the package");
        return std::nullopt;
    }
    Package package;
    std::size_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            setError(error, "a part of the package cannot be read");
            return std::nullopt;
        }
        std::string name = stat.name;
        if (name.empty() || name.back() == '/')
            continue;
        // The part limit is tested first, so the sum cannot wrap, and both tests come before
        // readEntry allocates the declared size.
        if (stat.size > kMaxPartSize || total + stat.size > kMaxTotalSize) {
            setError(error, "the part " + name + " is too large");
            return std::nullopt;
        }
        total += static_cast<std::size_t>(stat.size);
        std::vector<uint8_t> partBytes;
        if (!readEntry(archive.get(), i, static_cast<std::size_t>(stat.size), partBytes)) {
            setError(error, "the part " + name + " is damaged");
            return std::nullopt;
        }
        // Stored as "word/a.xml" whether the entry was "/word/a.xml" or "word/a.xml"; if both
        // occur, the later bytes win.
        if (name.front() == '/')
            name.erase(0, 1);
        package.put(name, std::move(partBytes));
    }
    return package;
}

std::optional<std::vector<uint8_t>> writePackage(const Package& package, std::string* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!buffer) {
        setError(error, zipMessage(&zipError));
        return std::nullopt;
    }
    zip_source_keep(buffer.get()); // kept past zip_close, which writes into it
    // A plain pointer, because a successful zip_close frees the archive itself; each failure path
    // after this must discard it.
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError);
    if (!archive) {
        // Gives back the extra reference from zip_source_keep, which a failed open did not take;
        // buffer releases the other.
        zip_source_free(buffer.get());
        setError(error, zipMessage(&zipError));
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    for (const Part& part : package.parts()) {
        // The part's bytes are not copied here but read during zip_close, so package must stay
        // unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        if (!data || zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over data only when zip_file_add succeeds.
            if (data)
                zip_source_free(data);
            // The message belongs to the archive, so it is copied before the discard.
            setError(error, zip_strerror(archive));
            zip_discard(archive);
            return std::nullopt;
        }
    }
    if (zip_close(archive) != 0) {
        setError(error, zip_strerror(archive));
        zip_discard(archive);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    if (zip_source_open(buffer.get()) != 0) {
        setError(error, "the package cannot be read back");
        return std::nullopt;
    }
    std::vector<uint8_t> chunk(64 * 1024);
    zip_int64_t got = 0;
    // A 150000-byte package can arrive as 65536, 65536 and 18928 bytes, then 0; a negative count
    // also ends the loop and is told apart below.
    while ((got = zip_source_read(buffer.get(), chunk.data(), chunk.size())) > 0)
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    zip_source_close(buffer.get());
    if (got < 0) {
        setError(error, "the package cannot be read back");
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform::docx
