#pragma once
// The kernel file: one little-endian serialised object graph.
//
//   "GKF1", version u16 = 1, flags u16 = 0, the file's properties, u32 load
//   count, loads. A property set is u32 count, then per entry (ascending ids)
//   id u16, class u8 (1 double, 2 string, 3 DWord, 4 Long, 5 Word, 6 Short)
//   and the value (f64; u32 length + bytes; u32; i32; u16; i16).
//   A load: properties; u32 outer count, that many u16 class codes, then per
//   outer its properties, u16 face value count + f64 values, u32 inner count
//   and per inner: u32 item index, i32 x, y, z, u8 orientation, i32 sequence,
//   properties; u32 context count, per context: properties, i32 focus and
//   coordinate outer indexes (-1 unset); u32 report count, per report:
//   properties, u32 font count + fonts (i32 width, height, weight, face
//   string), geometry (11 × i32), i32 current page (-1 none), u32 page count,
//   pages (properties, u32 item count, items).
// Outer and context references are indexes into the same load.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gk {

class CKernelFile;

std::vector<uint8_t> writeKernelFile(const CKernelFile& file);

// Replaces the file's properties and loads with what the bytes hold; throws
// FormatError on any fault, leaving the file as it was.
void readKernelFile(std::span<const uint8_t> bytes, CKernelFile& file);

// The kernel's statuses: 0; 100 + cause when the file cannot be opened or
// created; 200 when its content is refused; 300 on an input/output error.
// Loading first deletes the file's loads, so a failed load leaves none; a
// refused file's reason goes to `reason` when given.
int16_t loadKernelFile(CKernelFile& file, const std::string& path, std::string* reason = nullptr);
int16_t saveKernelFile(const CKernelFile& file, const std::string& path);

// Files larger than this are refused as not being kernel files.
constexpr std::size_t kMaxKernelFileBytes = 256u * 1024u * 1024u;

// 2 not found, 3 bad path, 5 access denied, 11 sharing, 13 disk full, 1 other.
int fileErrorCause(int error);

} // namespace gk
