/*
 * Remembers a variable's value on construction and writes it back on destruction; an empty m_old
 * means it was unset, which differs from set to "".
 */
#include "testsupport/scopedenvironment.h"

#include <cstdlib>

namespace testsupport {

ScopedEnvironment::ScopedEnvironment(std::string name) : m_name(std::move(name))
{
    if (const char* old = std::getenv(m_name.c_str()))
        m_old = old;
}

// Delegating first reads the old value before set changes it.
ScopedEnvironment::ScopedEnvironment(std::string name, const char* value) : ScopedEnvironment(std::move(name))
{
    set(value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    set(m_old ? m_old->c_str() : nullptr);
}

void ScopedEnvironment::set(const char* value) const
{
    if (value)
        ::setenv(m_name.c_str(), value, 1);
    else
        ::unsetenv(m_name.c_str());
}

} // namespace testsupport
