#pragma once
// The site administrator's start: the common start-up steps in its own order,
// its command line (the calling user), the log-on, then the frame. A refused
// log-on or a failed start ends the program (common::ProgramEnd).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace admin {

class frmNA;

inline constexpr const char* kSiteAdminTitle = "NetWork Admin";

struct SiteAdminState {
    bool HasCallingUser = false;
};
SiteAdminState& siteAdminState();

// Today as the service password sees it; tests set another day.
using Clock = std::function<std::chrono::system_clock::time_point()>;
void setClockForTests(Clock clock);

std::unique_ptr<frmNA> RunSiteAdmin(const std::vector<std::string>& args);

} // namespace admin
