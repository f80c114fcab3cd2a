#include "testsupport/localmailserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace testsupport {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool accepting(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

} // namespace

int LocalMailServer::freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

bool LocalMailServer::required()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

LocalMailServer::LocalMailServer(const std::filesystem::path& maildir) : m_maildir(maildir)
{
    if (!std::filesystem::exists(kPython) || std::system("/usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null") != 0)
        return;
    m_port = freePort();
    const std::string listen = "127.0.0.1:" + std::to_string(m_port);
    const std::string dir = maildir.string();
    std::vector<std::string> args = {kPython, "-m", "aiosmtpd", "-n", "-l", listen, "-c", "aiosmtpd.handlers.Mailbox",
                                     dir};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, kPython, nullptr, nullptr, argv.data(), environ) != 0)
        return;
    m_pid = pid;
    for (int i = 0; i < 200 && !accepting(m_port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!accepting(m_port)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

LocalMailServer::~LocalMailServer()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

std::vector<std::string> LocalMailServer::messages() const
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(m_maildir / "new", ec))
        files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        std::error_code e1, e2;
        return std::filesystem::last_write_time(a, e1) < std::filesystem::last_write_time(b, e2);
    });
    std::vector<std::string> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out.push_back(s.str());
    }
    return out;
}

} // namespace testsupport
