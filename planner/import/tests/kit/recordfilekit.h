#pragma once
// The pallet program's record files for the import's tests, benchmark and fuzz
// seeds: an NL2 file and a pallet load file M00-M99 of version 1 to 4, in the
// present or the old layout, written from the load record family's records. A
// test states the fields it needs; every other number is 0 and every text the
// writer starts blank. Also the pallet style files and bottle scripts such files
// name.

#include "loadrecords/records.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace importkit {

class PalletRecordFile {
public:
    // Metric ("M", mm and kg) or English ("E", inches and lb); the present layout
    // ("LBV3"); length scale 1.
    explicit PalletRecordFile(bool metric = true);

    loadrecords::LoadRecords records;

    // A product appended (N grows): name, style code, length, width, height and
    // weight in the file's units.
    loadrecords::ProductRecord& product(const std::string& name, const std::string& style, float length, float width,
                                        float height, float weight = 10);
    // A placed item appended (M grows): product number from 1, position times the
    // length scale, file orientation code 1 to 24.
    loadrecords::PlacedItem& item(int16_t product, int32_t x = 0, int32_t y = 0, int32_t z = 0,
                                  int16_t orientation = 1);
    // The load's size (summary 72 or 100) in the file's units.
    void load(float length, float width, float height);
    // The pallet: its name field (NL2 at vehicle 2, M at 22), length, width, height
    // and weight (k = 0 to 3) in the file's units.
    void pallet(const std::string& name, float length, float width, float height, float weight = 25);
    // Pallet value k of the file's units.
    void palletValue(int k, float value);
    void setKindCharacter(char c);
    void setKindText(const std::string& text);
    void setLengthScale(int16_t scale);
    // The counts as stored, whatever the tables hold.
    void setCounts(int16_t products, int16_t items);

    std::vector<uint8_t> nl2() const;
    // oldLayout: no "LBV3" tag.
    std::vector<uint8_t> mFile(int16_t version = 4, bool oldLayout = false) const;

private:
    bool m_metric;
};

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A pallet style file of one layer of two boards of length x width/4 x height
// (mm) at the two long edges, plain or scrambled.
bool writePalletStyleFile(const std::filesystem::path& path, int32_t length, int32_t width, int32_t height,
                          bool scrambled = false);

struct BottleSection {
    long top = 100, bottom = 100, height = 100; // per cent, or parts per million above 100
    std::string colour; // empty: no Color key
};
// A bottle script ([Object] Type 2) with its sections.
bool writeBottleScript(const std::filesystem::path& path, const std::vector<BottleSection>& sections);

} // namespace importkit
