/*
 * Runs an aiosmtpd server as a child process and reads the mails it stored from the maildir. The
 * constructor leaves m_pid at -1 when the module is missing or the server does not accept in time,
 * and running() and the destructor go by that. The server and messages() share nothing but the
 * folder, so messages() reads the files anew at each call. freePort and required also serve the
 * FTP server's helpers.
 */
#include "testsupport/localmailserver.h"

#include "localserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace testsupport {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// A server that offers a log-in (AUTH PLAIN and LOGIN, without TLS) and refuses
// everyone with 535, storing nothing.
constexpr const char* kRefusingServer = R"(import asyncio, sys
from aiosmtpd.smtp import SMTP, AuthResult
from aiosmtpd.handlers import Mailbox
port, maildir = int(sys.argv[1]), sys.argv[2]
def refuse(server, session, envelope, mechanism, auth_data):
    return AuthResult(success=False, handled=False)
loop = asyncio.new_event_loop()
asyncio.set_event_loop(loop)
handler = Mailbox(maildir)
loop.run_until_complete(loop.create_server(
    lambda: SMTP(handler, authenticator=refuse, auth_require_tls=False, loop=loop), "127.0.0.1", port))
loop.run_forever()
)";

// Port and address are both stored in network byte order; port 0 leaves the choice to the kernel.
sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

int LocalMailServer::freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    // bind has replaced port 0 by a real one, which only getsockname tells. The socket holds the
    // port just until close, so callers start their server right after.
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

bool LocalMailServer::required()
{
    const char* ci = std::getenv("CI");
    // Only the exact text counts: CI=1 or CI=TRUE gives false, like an unset CI.
    return ci != nullptr && std::string_view(ci) == "true";
}

LocalMailServer::LocalMailServer(const std::filesystem::path& maildir, Login login) : m_maildir(maildir)
{
    // The command is a fixed text with nothing from the caller in it; a status other than 0 means
    // the import failed.
    if (!std::filesystem::exists(kPython) || std::system("/usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null") != 0)
        return;
    m_port = freePort();
    const std::string listen = "127.0.0.1:" + std::to_string(m_port);
    const std::string dir = maildir.string();
    // RefuseAll runs the script above with port and folder as its arguments, the other case
    // aiosmtpd's own command line. There -n keeps it from switching to another user, which would
    // need root.
    m_pid = login == Login::RefuseAll
        ? detail::spawnPython({kPython, "-c", kRefusingServer, std::to_string(m_port), dir})
        : detail::spawnPython(
              {kPython, "-m", "aiosmtpd", "-n", "-l", listen, "-c", "aiosmtpd.handlers.Mailbox", dir});
    if (m_pid > 0 && !detail::comesUp(m_pid, m_port))
        m_pid = -1;
}

LocalMailServer::~LocalMailServer()
{
    detail::stopServer(m_pid);
}

std::vector<std::string> LocalMailServer::messages() const
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(m_maildir / "new", ec))
        files.push_back(e.path());
    // A directory is listed in no set order, so the time of the last write decides; files with
    // equal times may come in either order.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        std::error_code e1, e2;
        return std::filesystem::last_write_time(a, e1) < std::filesystem::last_write_time(b, e2);
    });
    std::vector<std::string> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        // An empty file sets the fail bit of s, but str() still gives "" and the next file gets a
        // new stream.
        s << in.rdbuf();
        out.push_back(s.str());
    }
    return out;
}

} // namespace testsupport
