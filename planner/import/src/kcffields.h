#pragma once
// The field readers of one KCF line. Each takes its field off the front of the
// rest of the line; a field that breaks its syntax sets the line's fault flag and
// reads as an empty text or 0, while a value outside its range sets the flag and
// is still returned.

#include <cstdint>
#include <string>
#include <string_view>

namespace palletimport {

struct KcfLine {
    std::string_view rest;
    char separator = ' ', decimalSign = ' ', quote = ' ';
    bool fault = false;

    // One separator straight after the record code, then blanks.
    void skipCodeSeparator();
    // A quoted text cut to width characters, blank-padded to width.
    std::string text(std::size_t width);
    // Digits only; no digits before the separator read 0; beyond 16 bits a fault.
    int16_t integer(int minimum, int maximum);
    // Integer part (blanks after its digits skipped), decimal sign, fraction part.
    float number(float minimum, float maximum);

private:
    bool atEnd() const { return rest.empty(); }
    char take();
    void skipBlanks();
};

} // namespace palletimport
