// The load editor's column text reader over any file: no line is longer than one
// read takes, and a field out of its limits reads 0.

#include "fuzzinput.h"
#include "scratch.h"

#include "loadedit/textlinereader.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    int fields[8];
    for (int& field : fields)
        field = input.takeInt(-4, 300);
    const std::string file = fuzz::writeScratchFile("columns.txt", input.takeRest());

    loadedit::TextLineReader reader(file);
    for (int line = 0; line < 2000 && reader.ReadLine(); ++line) {
        FUZZ_CHECK(std::strlen(reader.line()) <= std::size_t(loadedit::TextLineReader::kMaxRead));
        for (int i = 0; i + 1 < 8; i += 2) {
            const int32_t value = reader.ReadNumberField(fields[i], fields[i + 1]);
            if (fields[i] < 0 || fields[i + 1] > 30 || fields[i] + fields[i + 1] > 255)
                FUZZ_CHECK(value == 0);
        }
    }
    return 0;
}
