#pragma once
// A local FTP server for the upload tests: python3-pyftpdlib on the loopback
// address and a free port, started by argument vector with one user whose home
// is the given folder, stopped by its process id when the object goes.

#include <filesystem>
#include <string>

namespace testsupport {

class LocalFtpServer {
public:
    // readOnly (below the home, relative) is a folder the user may list but not write.
    LocalFtpServer(const std::filesystem::path& home, const std::string& user, const std::string& password,
                   const std::string& readOnly = {});
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    // False when pyftpdlib is not installed or the server did not come up.
    bool running() const { return m_pid > 0; }
    int port() const { return m_port; }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    int m_port = 0;
    int m_pid = -1;
};

// Whether the module is there (checked by argument vector, no shell).
bool ftpServerModuleInstalled();

} // namespace testsupport

// Ends the test when the server is not running: a failure under CI=true, where
// tools/setup installs pyftpdlib, a skip elsewhere.
#define CV_NEED_FTP_SERVER(server)                                                                          \
    do {                                                                                                    \
        if (!(server).running()) {                                                                          \
            if (testsupport::LocalMailServer::required())                                                   \
                FAIL() << "the local FTP server (python3-pyftpdlib) did not start; tools/setup installs it"; \
            GTEST_SKIP() << "pyftpdlib is not installed";                                                   \
        }                                                                                                   \
    } while (false)
