/*
 * Ends the program by throwing ProgramEnd with the exit code and reason.
 */
#include "common/programend.h"

namespace common {

void EndProgram(int exitCode, const std::string& why)
{
    throw ProgramEnd(exitCode, why);
}

} // namespace common
