/*
 * Fetches a numbered phrase through a 512-byte buffer and trims it. A length of zero or less gives
 * three asterisks, so callers always have text to show.
 */
#include "common/phrases.h"

#include "platform/dict.h"
#include "platform/text.h"

#include <array>

namespace common {

std::string GetPhrase(int number)
{
    constexpr int16_t kBufferSize = 512;
    std::array<char, kBufferSize> buffer{};
    int16_t length = platform::dict::GetMessageString(static_cast<int16_t>(number), buffer.data(), kBufferSize);
    if (length <= 0)
        return "***";
    if (length > kBufferSize)
        length = kBufferSize;
    return platform::text::trim(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

} // namespace common
