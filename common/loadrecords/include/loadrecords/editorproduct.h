#pragma once
// The product row of the load editor's file (248 bytes) against the program's
// product record (246 bytes).

#include <cstdint>

#include "loadrecords/records.h"

namespace loadrecords {

// The row for the editor: every field of the record, the colour in place of the
// record's 16-bit value at 16, and a style code beginning "400" or "401" given
// as "300".
EditorProductRecord ToEditorProduct(const ProductRecord& record, uint32_t colour);
// Back into the record: every field but the colour and the style code, which keep
// what the record held.
void FromEditorProduct(const EditorProductRecord& row, ProductRecord& record);

} // namespace loadrecords
