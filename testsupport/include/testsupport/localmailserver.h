#pragma once
// A local SMTP server for the mail tests: aiosmtpd on the loopback address and a
// free port, started by argument vector, keeping what it receives in a maildir,
// stopped when the object goes.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class LocalMailServer {
public:
    enum class Login {
        None, // offers no log-in
        RefuseAll, // offers AUTH without TLS and refuses every user name and password
    };
    // Starts it; running() is false when aiosmtpd is not installed or did not come up.
    explicit LocalMailServer(const std::filesystem::path& maildir, Login login = Login::None);
    ~LocalMailServer();
    LocalMailServer(const LocalMailServer&) = delete;
    LocalMailServer& operator=(const LocalMailServer&) = delete;

    bool running() const { return m_pid > 0; }
    int port() const { return m_port; }
    std::string url() const { return "smtp://127.0.0.1:" + std::to_string(m_port); }
    // The messages received, as the server stored them, oldest first.
    std::vector<std::string> messages() const;

    // A loopback port that nothing listens on at the moment of the call.
    static int freePort();
    // Whether a test that needs the server must fail without it: under CI=true,
    // where tools/setup installs it, a missing server is a fault of the machine
    // and no proof of delivery may be skipped.
    static bool required();

private:
    std::filesystem::path m_maildir;
    int m_port = 0;
    int m_pid = -1;
};

} // namespace testsupport

// For a test body (it expands GoogleTest's macros where it stands): ends the
// test when the server is not running, failing it under CI=true, skipping it
// elsewhere.
#define CV_NEED_MAIL_SERVER(server)                                                                       \
    do {                                                                                                  \
        if (!(server).running()) {                                                                        \
            if (testsupport::LocalMailServer::required())                                                 \
                FAIL() << "the local SMTP server (python3-aiosmtpd) did not start; tools/setup installs it"; \
            GTEST_SKIP() << "aiosmtpd is not installed";                                                  \
        }                                                                                                 \
    } while (false)
