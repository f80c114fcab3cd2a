#pragma once
// Why a read or write of a load file failed, as the shell's "Archive Error:" box
// shows it: a cause number, and for a failure of the file itself the system's
// error number (errno).

#include <string>

namespace loadedit {

struct ArchiveError {
    // Causes of a bad file, as the archive numbers them.
    enum Cause : int { kNone = 0, kGeneric = 1, kEndOfFile = 3, kBadIndex = 5, kBadClass = 6, kBadSchema = 7 };
    int cause = kNone;
    bool fileError = false; // the file could not be opened, read or written
    long systemError = 0; // errno, for a file error
    std::string reason; // our own words, for logs and tests

    explicit operator bool() const { return cause != kNone || fileError; }
};

} // namespace loadedit
