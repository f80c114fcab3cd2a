#pragma once
// An FTP session of the web publisher on libcurl, run on the user-interface
// thread: each command is one transfer on a multi handle that a short timer
// drives, so the window's animation and its Abort keep working while the
// command runs. Paths are relative to the folder the server puts the user in
// after the log-on.
//
// The password reaches libcurl only as the password option, never inside the
// address, and is overwritten when the session goes. TLS is used when the
// server offers it (or required, or left off), with the certificate checked.

#include <cstdint>
#include <string>

namespace platform::ftp {

enum class TlsUse { None = 0, Try = 1, Require = 2 };

struct Login {
    std::string host; // a host name, optionally ":port"; no scheme, no path
    std::string user;
    std::string password;
    TlsUse tls = TlsUse::Try;
};

// What a command came to, grouped as the publisher tells the user of it.
enum class Outcome {
    Done,
    Unreachable, // the host could not be resolved or connected to
    LoginRefused,
    TimedOut,
    Refused, // the server refused the command (a folder change, a file)
    Aborted,
    Failed, // anything else
};

struct Result {
    Outcome outcome = Outcome::Done;
    std::string detail; // libcurl's text, for the user
    bool ok() const { return outcome == Outcome::Done; }
};

// Whether the host text can stand as the host of an address: no '/', '@',
// '\\' or white space, not empty.
bool validHost(const std::string& host);

class Session {
public:
    explicit Session(Login login);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A listing of the log-on folder: the log-on itself.
    Result list();
    // Makes the folder (relative, ending in '/'); an existing one is no failure.
    Result makeFolder(const std::string& folder);
    // Whether the folder can be entered.
    Result enterFolder(const std::string& folder);
    // Sends the local file as remotePath (relative), binary, making missing folders.
    Result put(const std::string& localPath, const std::string& remotePath);
    // Stops the command under way; it ends as Aborted.
    void abort();
    // The end of the session: nothing more is sent.
    void close();

private:
    struct Handle;
    Result run(const std::string& path, int kind, const std::string& localPath = {});

    Login m_login;
    void* m_multi = nullptr; // the connection between commands
    bool m_abort = false;
    Handle* m_running = nullptr;
};

} // namespace platform::ftp
