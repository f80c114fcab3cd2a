/*
 * Maps class ids to factories in one process-wide table and makes objects through it. Ids are
 * compared without ASCII case, and an id that is unknown, has an empty factory or a factory that
 * throws yields null.
 */
#include "platform/component.h"

#include <map>
#include <string>

namespace platform::component {
namespace {

std::string normalisedId(std::string_view clsid)
{
    std::string id(clsid);
    for (char& c : id) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return id;
}

// Built on first use, so a registration run during static initialisation finds the table ready.
std::map<std::string, ComFactory>& table()
{
    static std::map<std::string, ComFactory> classes;
    return classes;
}

} // namespace

void registerClass(std::string_view clsid, ComFactory factory)
{
    table()[normalisedId(clsid)] = std::move(factory);
}

bool isRegistered(std::string_view clsid)
{
    return table().count(normalisedId(clsid)) != 0;
}

std::unique_ptr<ComObject> createInstance(std::string_view clsid)
{
    auto it = table().find(normalisedId(clsid));
    if (it == table().end() || !it->second)
        return nullptr;
    try {
        return it->second();
    } catch (...) {
        return nullptr;
    }
}

} // namespace platform::component
