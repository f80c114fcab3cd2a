#pragma once
// The last four input-data files, most recent first, kept in the user's settings
// ([CargoVane] "DefPDName1" to "DefPDName4"); an empty slot is an empty text.

#include <array>
#include <string>

namespace planner {

using RecentFiles = std::array<std::string, 4>;
RecentFiles& recentFiles();

void LoadRecentFiles();
void SaveRecentFiles();
// Puts path at the top (compared without case): an entry already listed moves up,
// the others shift down; nothing happens for an empty path or the one already at the top.
void PushRecentFile(const std::string& path);
// "&", slot + 1, ". " and the shortened path, all in lower case.
std::string RecentFileMenuLabel(int slot);

} // namespace planner
