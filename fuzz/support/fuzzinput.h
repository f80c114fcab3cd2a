#pragma once
// Splits one fuzz input into the parts a target needs: strings from the front,
// small numbers from the back. Strings follow libFuzzer's own convention (a
// backslash followed by any other byte ends the string, two backslashes stand
// for one), so inputs saved by any of our targets read the same way here.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_size == 0; }

    std::string takeString()
    {
        std::string s;
        while (m_size > 0) {
            char c = char(m_data[0]);
            advance(1);
            if (c == '\\' && m_size > 0) {
                c = char(m_data[0]);
                advance(1);
                if (c != '\\')
                    break;
            }
            s += c;
        }
        return s;
    }

    // Everything that is left, as one string.
    std::string takeRest()
    {
        std::string s(reinterpret_cast<const char*>(m_data), m_size);
        advance(m_size);
        return s;
    }

    // 0 once the input is used up.
    uint8_t takeByte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return m_data[m_size];
    }

    int takeInt(int low, int high)
    {
        unsigned span = unsigned(high - low) + 1u;
        unsigned v = span > 256 ? unsigned(takeByte()) << 8 | takeByte() : takeByte();
        return low + int(v % span);
    }

    int32_t takeInt32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | takeByte();
        return int32_t(v);
    }

    double takeDouble()
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | takeByte();
        double d;
        static_assert(sizeof d == sizeof bits);
        __builtin_memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    void advance(std::size_t n)
    {
        m_data += n;
        m_size -= n;
    }

    const uint8_t* m_data;
    std::size_t m_size;
};

// A broken promise is a crash, so the fuzzer keeps the input that showed it.
[[noreturn]] inline void fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::fuzz::fail(#condition, __FILE__, __LINE__);                                                              \
    } while (false)
