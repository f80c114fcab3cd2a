#pragma once
// The one place the import forms keys: texts and numbers joined with no blank and
// no leading zero, as the sister program and the analysis write them
// (Key("nqBuild", n, "SP", i) is "nqBuild3SP2").

#include <string>
#include <string_view>
#include <type_traits>

namespace palletimport {

namespace detail {
inline void appendPart(std::string& key, std::string_view text)
{
    key += text;
}
template <typename Number>
    requires std::is_integral_v<Number>
void appendPart(std::string& key, Number number)
{
    key += std::to_string(number);
}
} // namespace detail

template <typename... Parts>
std::string Key(const Parts&... parts)
{
    std::string key;
    (detail::appendPart(key, parts), ...);
    return key;
}

} // namespace palletimport
