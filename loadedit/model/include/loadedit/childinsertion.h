#pragma once
// Inserting a child load into the document's load: the chosen load file becomes a
// new pallet-load product of the load, carrying the child it was read into.

#include <filesystem>

namespace loadedit {

class CLoadModel;

enum class ChildInsertion {
    Inserted,
    Unreadable, // the file could not be read as a load file; the load is unchanged
    DoesNotFit, // the child is larger than the space, even turned; the load is unchanged
};

// Reads file into a new child load and appends a product record for it (its
// name and file name the file's name in lower case, label "L" and the product
// number in three digits, a pallet-load style code with the child's item count,
// sizes and weight from the child's vehicle record and summary). The product
// raises the file's product count by one, so the next save writes one more
// product and rule record; it becomes the current product when there is none.
ChildInsertion InsertChildLoad(CLoadModel& load, const std::filesystem::path& file);

} // namespace loadedit
