#pragma once
// The loading component's route (wizard types 0 and 3): the analysis goes to the
// component in millimetres and kilograms whatever the user's units, and each
// loaded vehicle comes back as one result file <temp>"CargoVan.C001", ... with its
// axle weights, load extents, weight, efficiency, centre of gravity and every
// placed box (positions in tenths of a millimetre). Also the writers of the result
// and wizard-input files and the copies between the two placed-item records.

#include <cstdint>
#include <string>

#include "loadrecords/records.h"

namespace calc {

struct LoadingRun {
    int16_t vehicles = 0; // also left in the viewer state's vehicle count
    std::string componentError; // the component's own error log, when it wrote one
    std::string failedFile; // a result file that could not be written; the run stopped there
    std::string failure; // why
    bool ok() const { return failedFile.empty() && failure.empty(); }
};

// path: the working path; it is deleted first and then names the last result
// file written.
LoadingRun RunLoadingComponent(std::string& path);

// The current records as one result file (24-byte items) or as the built-in
// wizard's input file (20-byte items), replaced atomically. For the load
// editor's route the 24-byte items are first made from the 20-byte ones. False,
// with why, when the file could not be saved; the old file is then whole.
bool WriteResultFile(const std::string& path, std::string* error = nullptr);
bool WriteWizardInputFile(const std::string& path, std::string* error = nullptr);

// The seven shared fields: item number, product number, item number again,
// orientation code, x, y, z. The second leaves sequence and stop as they are.
void CopyItemRecordToItem(const loadrecords::PlacedItemRecord& record, loadrecords::PlacedItem& item);
void CopyItemToItemRecord(const loadrecords::PlacedItem& item, loadrecords::PlacedItemRecord& record);

} // namespace calc
