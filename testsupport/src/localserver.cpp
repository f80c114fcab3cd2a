/*
 * Starts, awaits and stops the Python child processes behind the test servers. A process id from
 * spawnPython must end in stopServer or in a failed comesUp, since both reap the child.
 */
#include "localserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace testsupport::detail {

namespace {

bool accepting(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

} // namespace

int spawnPython(std::vector<std::string> args)
{
    std::vector<char*> argv;
    // The pointers lead into args, a copy of this function's own that outlives the spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

bool comesUp(int pid, int port)
{
    // At most 200 pauses of 50 ms, so 10 s of waiting; the check after the loop decides.
    for (int i = 0; i < 200 && !accepting(port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (accepting(port))
        return true;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

void stopServer(int pid)
{
    // Needed because kill with -1 would signal every process the user may reach, and with 0 the
    // caller's own group.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace testsupport::detail
