#pragma once
// A fatal start-up or set-up problem ends the program after its message. The end
// is thrown as ProgramEnd so that a program's main() returns its exit code and
// tests can run the chain and see where it stopped.

#include <stdexcept>
#include <string>

namespace common {

class ProgramEnd : public std::runtime_error {
public:
    explicit ProgramEnd(int exitCode, const std::string& why = "program ended")
        : std::runtime_error(why), m_exitCode(exitCode)
    {
    }
    int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

// Ends the program: throws ProgramEnd. The second start of a program ends with 0,
// every failure with 1.
[[noreturn]] void EndProgram(int exitCode = 1, const std::string& why = "program ended");

} // namespace common
