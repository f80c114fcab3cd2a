#pragma once
// Section [zqFront] of the user's settings file: how the launcher and the
// programs it starts tell each other where they stand.
//   ProgramLoaded  the starter writes "1" before the program starts; the program
//                  writes "0" once its window is up. Read as text, "0" when missing.
//   Connected      the launcher writes "1" with it; the program writes "2" (show
//                  the front menu again) or "0" (end the launcher). Read as a
//                  whole number, 0 when missing.
//   RunMode        "2" normal, "1" straight to the results window.
// Key names compare without case (the viewer writes "programLoaded"). Every write
// takes the settings file's change lock, so a starter's "1" and a program's answer
// never cross; the section goes when the launcher ends normally.

#include <string>

namespace common {

inline constexpr const char* kZqFrontSection = "zqFront";

enum ConnectedValue : int { kConnectedEnd = 0, kConnectedRunning = 1, kConnectedShowMenu = 2 };

std::string ReadProgramLoaded(const std::string& settingsFile);
int ReadConnected(const std::string& settingsFile);

// ProgramLoaded = "1" and Connected = "1" in one locked change, before the start.
bool WriteHandshakeStart(const std::string& settingsFile);
bool WriteProgramLoaded(const std::string& settingsFile, const std::string& value);
bool WriteConnected(const std::string& settingsFile, int value);
bool WriteRunMode(const std::string& settingsFile, int value);
bool DeleteZqFront(const std::string& settingsFile);

} // namespace common
