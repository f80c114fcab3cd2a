// Fixed records: what the writer put reads back field by field, and reads over
// any bytes stop at the end without reading past it.

#include "fuzzinput.h"

#include "platform/records.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const int16_t integer = int16_t(in.takeInt32());
    const int32_t number = in.takeInt32();
    const double real = in.takeDouble();
    const bool flag = in.takeByte() & 1;
    const std::size_t width = in.takeByte();
    const std::string text = in.takeString();

    platform::RecordWriter w;
    w.putInteger(integer);
    w.putLong(number);
    w.putDouble(real);
    w.putBoolean(flag);
    w.putFixedString(text, width);
    FUZZ_CHECK(w.size() == 2 + 4 + 8 + 2 + width);

    platform::RecordReader r(w.bytes());
    FUZZ_CHECK(r.getInteger() == integer);
    FUZZ_CHECK(r.getLong() == number);
    double back = r.getDouble();
    FUZZ_CHECK(std::memcmp(&back, &real, sizeof back) == 0);
    FUZZ_CHECK(r.getBoolean() == flag);
    std::string field = r.getFixedString(width);
    FUZZ_CHECK(field.size() == width);
    FUZZ_CHECK(text.compare(0, width, field, 0, std::min(width, text.size())) == 0);
    FUZZ_CHECK(r.ok() && r.remaining() == 0);

    // Reads over the raw input: every read past the end fails and stays failed.
    platform::RecordReader raw(std::span<const uint8_t>(data, size));
    while (raw.ok()) {
        switch (raw.remaining() % 5) {
        case 0: raw.getInteger(); break;
        case 1: raw.getLong(); break;
        case 2: raw.getSingle(); break;
        case 3: raw.getDouble(); break;
        default: raw.getFixedString(raw.remaining() / 2 + 1); break;
        }
    }
    FUZZ_CHECK(raw.remaining() == 0 && raw.getInteger() == 0 && !raw.seek(size + 1));
    return 0;
}
