#pragma once
// Why a read or write of a load file failed, as the shell's "Archive Error:" box
// shows it: a cause number, and for a failure of the file itself the system's
// error number (errno).

namespace loadedit {

struct ArchiveError {
    // Causes of a bad file, as the archive numbers them.
    enum Cause : int { kNone = 0, kGeneric = 1, kBadIndex = 2, kEndOfFile = 3, kBadSchema = 6 };
    int cause = kNone;
    bool fileError = false; // the file could not be opened, read or written
    long systemError = 0; // errno, for a file error

    explicit operator bool() const { return cause != kNone || fileError; }
};

} // namespace loadedit
