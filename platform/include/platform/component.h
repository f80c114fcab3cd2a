#pragma once
// In place of COM class registration and creation: a process-wide table from a
// class id in its "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" form to a factory.
// Interfaces are abstract C++ classes derived from ComObject whose methods return
// HRESULT codes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

class ComObject {
public:
    virtual ~ComObject() = default;
};

using ComFactory = std::function<std::unique_ptr<ComObject>()>;

namespace component {

// Class ids compare without case. A second registration of an id replaces the first.
void registerClass(std::string_view clsid, ComFactory factory);
bool isRegistered(std::string_view clsid);
// Null for an unknown id or a factory that fails.
std::unique_ptr<ComObject> createInstance(std::string_view clsid);

// The object as interface I, or null; ownership passes to the result.
template <class I>
std::unique_ptr<I> createAs(std::string_view clsid)
{
    std::unique_ptr<ComObject> object = createInstance(clsid);
    if (auto* p = dynamic_cast<I*>(object.get())) {
        object.release();
        return std::unique_ptr<I>(p);
    }
    return nullptr;
}

} // namespace component
} // namespace platform
