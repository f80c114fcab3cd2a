// The dictionary reader over any file: every answer is terminated, fits the
// caller's buffer and is as long as the result says.

#include "fuzzinput.h"
#include "scratch.h"

#include "platform/dict.h"

#include <cstring>
#include <vector>

namespace dict = platform::dict;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    // The fixed ids lie on and just beyond both ends: 0, 1, the last phrase, the one after it and
    // a negative one.
    std::vector<int16_t> ids = {0, 1, dict::kLastPhrase, int16_t(dict::kLastPhrase + 1), -1};
    // These ids must be taken before takeRest, which leaves nothing; each would then be -2.
    for (int i = 0; i < 4; ++i)
        ids.push_back(int16_t(in.takeInt(-2, dict::kLastPhrase + 2)));
    const std::string file = fuzz::writeScratchFile("fuzz.lan", in.takeRest());
    dict::resetForTests();
    dict::SetLangFile(file.c_str());
    for (int16_t id : ids) {
        for (int16_t bufferSize : {int16_t(1), int16_t(2), int16_t(4), int16_t(512), int16_t(2000)}) {
            // The reader is not told of the last byte, so a changed '#' there shows a write past
            // the end: for size 4 it is buffer[4].
            std::vector<char> buffer(std::size_t(bufferSize) + 1, '#');
            int16_t n = dict::GetMessageString(id, buffer.data(), bufferSize);
            FUZZ_CHECK(n >= 0 && n < bufferSize);
            FUZZ_CHECK(buffer[std::size_t(n)] == '\0');
            FUZZ_CHECK(buffer[std::size_t(bufferSize)] == '#');
            FUZZ_CHECK(std::strlen(buffer.data()) == std::size_t(n) || n == 0);
        }
    }
    return 0;
}
