// The loading component's message catalogue from any file: raising any error
// counts it, and the catalogue's text is never taken as a format.

#include "fuzzinput.h"
#include "scratch.h"

#include "ldrerrorfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const int32_t code = in.takeInt32() % 1000;
    CustomCode::ErrorArguments arguments;
    for (int n = in.takeInt(0, 3); n > 0; --n)
        arguments.push_back(in.takeString());
    const std::string text = in.takeRest();
    const std::string catalogue = fuzz::writeScratchFile("ErrMes.dat", text);
    CustomCode::formatCatalogueText(text, arguments);
    {
        CustomCode::ldrErrorFile errors(fuzz::scratchFolder() + "lpm.log", catalogue);
        errors.raise(code, arguments);
        FUZZ_CHECK(errors.errorCount() == 1);
    }
    return 0;
}
