/*
 * Reads and writes the ProgramLoaded, Connected and RunMode values in one section of a settings
 * file. Writers and the deletion hold a change lock named by that file until they return; the two
 * readers take none. Each writer's result tells whether its write succeeded.
 */
#include "common/zqfront.h"

#include "platform/changelock.h"
#include "platform/ini.h"

namespace common {
namespace {

namespace ini = platform::ini;

// The lock object lives to the end of the function, so it covers the whole write.
bool writeLocked(const std::string& settingsFile, const char* key, const std::string& value)
{
    platform::ChangeLock lock(settingsFile);
    return ini::writeString(settingsFile, kZqFrontSection, key, value);
}

} // namespace

std::string ReadProgramLoaded(const std::string& settingsFile)
{
    return ini::getString(settingsFile, kZqFrontSection, "ProgramLoaded", "0");
}

int ReadConnected(const std::string& settingsFile)
{
    return static_cast<int>(ini::getInt(settingsFile, kZqFrontSection, "Connected", 0));
}

bool WriteHandshakeStart(const std::string& settingsFile)
{
    // One lock spans both writes, so no other holder of this lock can change the file between
    // them.
    platform::ChangeLock lock(settingsFile);
    // Connected is written only after ProgramLoaded succeeded; if the second write fails, the
    // first value stays in the file.
    return ini::writeString(settingsFile, kZqFrontSection, "ProgramLoaded", "1") &&
        ini::writeString(settingsFile, kZqFrontSection, "Connected", "1");
}

bool WriteProgramLoaded(const std::string& settingsFile, const std::string& value)
{
    return writeLocked(settingsFile, "ProgramLoaded", value);
}

bool WriteConnected(const std::string& settingsFile, int value)
{
    return writeLocked(settingsFile, "Connected", std::to_string(value));
}

bool WriteRunMode(const std::string& settingsFile, int value)
{
    return writeLocked(settingsFile, "RunMode", std::to_string(value));
}

bool DeleteZqFront(const std::string& settingsFile)
{
    platform::ChangeLock lock(settingsFile);
    return ini::deleteSection(settingsFile, kZqFrontSection);
}

} // namespace common
