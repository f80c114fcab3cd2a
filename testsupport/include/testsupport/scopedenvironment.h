#pragma once
// One environment variable set, unset or left as it is for as long as the object
// lives; afterwards it is put back as it was, unset included.

#include <optional>
#include <string>

namespace testsupport {

class ScopedEnvironment {
public:
    // Only remembers the variable, for a test that changes it itself.
    explicit ScopedEnvironment(std::string name);
    // Sets it to value, or unsets it when value is null.
    ScopedEnvironment(std::string name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const char* value) const;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace testsupport
