// The benchmark reader over any text: rows read into sound instances or the
// file is refused with its line; nothing else gets out.

#include "fuzzinput.h"

#include "benchinstance.h"

#include <sstream>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const loadbench::BenchInstance& instance : loadbench::readBenchRows(text, "fuzz.csv")) {
            FUZZ_CHECK(!instance.boxTypes.empty());
            for (const loadbench::BenchBoxType& box : instance.boxTypes)
                FUZZ_CHECK(box.dims[0] > 0 && box.dims[1] > 0 && box.dims[2] > 0 && box.copies >= 0);
        }
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string(e.what()).rfind("fuzz.csv:", 0) == 0);
    }
    return 0;
}
