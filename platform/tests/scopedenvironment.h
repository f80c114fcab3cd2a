#pragma once
// One environment variable set, unset or left as it is for as long as the object
// lives; afterwards it is put back as it was, unset included.

#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnvironment {
public:
    // Only remembers the variable, for a test that changes it itself.
    explicit ScopedEnvironment(std::string name) : m_name(std::move(name))
    {
        if (const char* old = std::getenv(m_name.c_str()))
            m_old = old;
    }
    // Sets it to value, or unsets it when value is null.
    ScopedEnvironment(std::string name, const char* value) : ScopedEnvironment(std::move(name)) { set(value); }
    ~ScopedEnvironment() { set(m_old ? m_old->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const char* value) const
    {
        if (value)
            ::setenv(m_name.c_str(), value, 1);
        else
            ::unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_old;
};
