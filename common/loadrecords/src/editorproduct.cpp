/*
 * Converts product rows by copying the byte runs around the fields that differ, without decoding
 * the fields in between.
 */
#include "loadrecords/editorproduct.h"

#include <algorithm>
#include <string>

namespace loadrecords {
namespace {

// 20 - 18 = 2, because a four-byte colour stands where the record has two bytes; the load file at
// 38 is therefore at 40 in the row.
constexpr std::size_t kRowShift = EditorProductRecord::kStyleCode - ProductRecord::kStyleCode;

} // namespace

EditorProductRecord ToEditorProduct(const ProductRecord& record, uint32_t colour)
{
    EditorProductRecord row;
    const auto& from = record.bytes();
    std::copy_n(from.begin(), ProductRecord::kCarried, row.bytes().begin());
    std::copy(from.begin() + ProductRecord::kStyleCode, from.end(),
              row.bytes().begin() + EditorProductRecord::kStyleCode);
    row.setLong(EditorProductRecord::kColour, static_cast<int32_t>(colour));
    const std::string start = row.text(EditorProductRecord::kStyleCode, 3);
    // Only the first three characters change; the other 17 of the style code stay.
    if (start == "400" || start == "401")
        row.setText(EditorProductRecord::kStyleCode, 3, "300");
    return row;
}

void FromEditorProduct(const EditorProductRecord& row, ProductRecord& record)
{
    const auto& from = row.bytes();
    std::copy_n(from.begin(), ProductRecord::kCarried, record.bytes().begin());
    // Both runs are 208 bytes (248 - 40 and 246 - 38), so the copy ends exactly at the record's
    // end.
    std::copy(from.begin() + ProductRecord::kLoadFile + kRowShift, from.end(),
              record.bytes().begin() + ProductRecord::kLoadFile);
}

} // namespace loadrecords
