// Writes the pallet program's record files of the kit into the folder named on
// the command line: the seeds of the conversion's fuzz target, chosen to reach
// both frame kinds, the plain and the style-file bases, trays of boxes and cans,
// and M files of every version in both layouts.
#include "recordfilekit.h"

#include <cstdio>
#include <string>

using importkit::PalletRecordFile;

namespace {

PalletRecordFile trays(const std::string& pallet, char kind)
{
    PalletRecordFile f;
    f.product("BOXES", "100020301   030", 400, 300, 100, 8);
    f.product("CANS", "101020101", 160, 80, 120, 6);
    f.product("CASE", "000", 300, 200, 150, 4);
    f.pallet(pallet, 1200, 800, 144);
    f.palletValue(9, 9);
    f.palletValue(14, 1200);
    f.palletValue(17, 1250);
    f.load(1250, 850, 600);
    f.setKindCharacter(kind);
    f.setLengthScale(10);
    f.item(1, 0, 0, 0, 1);
    f.item(2, 4000, 0, 0, 2);
    f.item(3, 0, 3000, 1000, 5);
    f.item(3, 12345, 3000, 1000, 24);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    int failures = 0;
    const auto save = [&](const std::vector<uint8_t>& bytes, const char* name) {
        failures += !importkit::writeBytes(folder + name, bytes);
    };
    save(trays("EURO.PA4", '1').nl2(), "trays-euro-kind1.nl2");
    save(trays("123", '2').nl2(), "trays-plain-kind3.nl2");
    save(trays("0", ' ').mFile(4), "trays-zero.M04");
    save(trays("", ' ').mFile(1, true), "trays-old-layout.M01");
    save(trays("GMA", ' ').mFile(3), "trays.M03");
    PalletRecordFile one(false);
    one.product("CASE", "000", 12, 10, 8, 20);
    one.pallet("GMA", 48, 40, 6);
    one.load(48, 40, 40);
    one.item(1);
    one.item(1, 12, 0, 0, 3);
    save(one.mFile(2), "one-english.M02");
    return failures == 0 ? 0 : 1;
}
