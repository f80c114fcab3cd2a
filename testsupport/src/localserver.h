#pragma once
// What the local test servers share: a Python server started by argument
// vector, waited for on its loopback port, stopped by its process id.

#include <string>
#include <vector>

namespace testsupport::detail {

// Debian's own interpreter; args[0] is its path. The process id, or -1.
int spawnPython(std::vector<std::string> args);
// Whether the server accepts on the loopback port within 10 s; one that does
// not is stopped.
bool comesUp(int pid, int port);
void stopServer(int pid);

} // namespace testsupport::detail
