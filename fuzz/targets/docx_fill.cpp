// The template filler over any file: a package that reads is filled or
// refused with a message, and a filled package is written and reads back with
// every part it had.

#include "fuzzinput.h"

#include "platform/docxfiller.h"

namespace docx = platform::docx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::string error;
    const auto templ = docx::readPackage(std::span<const uint8_t>(data, size), &error);
    if (!templ) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    docx::FillData fill;
    fill.values = {"A&B", "<code>", "\x01"};
    fill.products = {{"one", "2"}, {"three"}};
    fill.pictures["norqword"] = {{0xff, 0xd8, 0xff, 0xd9}, "jpg", "image/jpeg"};
    const auto filled = docx::fillPackage(*templ, fill, &error);
    if (!filled) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const auto bytes = docx::writePackage(*filled);
    FUZZ_CHECK(bytes.has_value());
    const auto reread = docx::readPackage(*bytes);
    FUZZ_CHECK(reread.has_value());
    for (const docx::Part& part : templ->parts())
        FUZZ_CHECK(reread->find(part.name) != nullptr || part.name.find("media/") != std::string::npos);
    return 0;
}
