/*
 * Runs a Python FTP server as a child process for as long as the object lives. The constructor
 * checks for the module, picks a port, starts the script and waits until it accepts. If a step
 * fails, m_pid is -1, which running() reports as false and the destructor takes as nothing to
 * stop.
 */
#include "testsupport/localftpserver.h"

#include "testsupport/localmailserver.h"

#include "localserver.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// The server: one user, full rights at home but none to write below readOnly.
constexpr const char* kServer = R"(import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
port, home, user, password, readonly = sys.argv[1:6]
a = DummyAuthorizer()
a.add_user(user, password, home, perm="elradfmwMT")
if readonly:
    import os
    a.override_perm(user, os.path.join(home, readonly), perm="elr", recursive=True)
FTPHandler.authorizer = a
FTPHandler.banner = "local test server"
import logging
logging.disable(logging.CRITICAL)
FTPServer(("127.0.0.1", int(port)), FTPHandler).serve_forever()
)";

} // namespace

bool ftpServerModuleInstalled()
{
    if (access(kPython, X_OK) != 0)
        return false;
    // The import is tried in a child of its own; Python ends with a status other than 0 when it
    // fails.
    const int pid = detail::spawnPython({kPython, "-c", "import pyftpdlib"});
    if (pid <= 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

LocalFtpServer::LocalFtpServer(const std::filesystem::path& home, const std::string& user,
                               const std::string& password, const std::string& readOnly)
{
    if (!ftpServerModuleInstalled())
        return;
    m_port = LocalMailServer::freePort();
    // With -c, sys.argv[0] is "-c", so the port is sys.argv[1]. An empty readOnly is passed all
    // the same, because the script unpacks exactly five values.
    m_pid = detail::spawnPython({kPython, "-c", kServer, std::to_string(m_port), home.string(), user, password, readOnly});
    // comesUp has already ended and reaped the child, so its process id must not be signalled
    // again.
    if (m_pid > 0 && !detail::comesUp(m_pid, m_port))
        m_pid = -1;
}

LocalFtpServer::~LocalFtpServer()
{
    detail::stopServer(m_pid);
}

} // namespace testsupport
