#pragma once
// The number and text rules of the record files: values are worked out in double
// and stored as a Single once; "nearest whole number" rounds halves to even;
// a leading number is read as the system reads one (Val); the few Format patterns
// the files use; and Trim, which removes blanks only (NULs stay).

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace loadrecords {

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfEven(double value);

// The one way a stored number becomes an integer: value to the nearest whole
// number (halves to even) when that fits T, else nullopt (also for NaN and
// infinities), never undefined.
template <class T>
std::optional<T> WholeNumber(double value)
{
    static_assert(std::numeric_limits<T>::is_integer && sizeof(T) <= 4, "both ends must be exact in double");
    const double whole = RoundHalfEven(value);
    if (!(whole >= static_cast<double>(std::numeric_limits<T>::min()) &&
          whole <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(whole);
}

// The same held within T's range, for values whose range the record leaves
// open: NaN gives 0, a value beyond either end that end.
template <class T>
T ClampedWholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    if (const std::optional<T> whole = WholeNumber<T>(value))
        return *whole;
    return value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// The leading number of the text: blanks before it skipped, an optional sign,
// digits with at most one '.', anything after it ignored; 0 when there is none.
double Val(std::string_view text);

// Numeric patterns "000", "00", "0" (whole numbers, at least that many digits),
// "0.0000" (four decimals), "##0.0" and "0.0" (one decimal, at least one whole digit).
// Always with "." as the decimal sign; any other pattern gives the plain number.
std::string FormatNumber(double value, std::string_view pattern);
// The text pattern "@@": right-aligned in two characters, a longer text whole.
std::string FormatText(std::string_view text, std::string_view pattern);
// "m/dd/yy h:mm:ss AM/PM", "m/dd/yy" and "m.dd.yy"; the separators stay as written
// whatever the regional settings, since these texts are only ever shown.
std::string FormatDate(const std::tm& when, std::string_view pattern);

// Blanks off both ends; NULs are not blanks.
std::string TrimBlanks(std::string_view text);
// The text before its first NUL.
std::string CutAtNul(std::string_view text);

} // namespace loadrecords
