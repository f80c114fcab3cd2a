#pragma once
// Image wraps: pictures on the faces of an outer, named by an image-wrap file
// (".DSH") in the process-wide image-wrap folder. The file is a small INI text
// of our own:
//
//   [DSH]
//   Version=1
//   FaceA=top.png      ; FaceA ... FaceF: an image file beside the DSH file
//
// A face without its key stays coloured. An outer wears the wrap its 3237
// names (with the mode in 3236); removing those detaches it at once, since
// drawing looks the wrap up by name each time.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gk {

class COuter;

namespace prop {
constexpr uint16_t ImageMode = 3236;
constexpr uint16_t ImageFile = 3237;
} // namespace prop

constexpr int16_t kImageWrapMode = 2; // read the wrap from its file

struct ImageWrap {
    // Per face A-F: the image's full path, empty for a face left coloured.
    std::array<std::string, 6> faceImages;
    bool operator==(const ImageWrap&) const = default;
};

// The folder of the image-wrap files; empty until set.
void setImageWrapFolder(std::string_view folder);
const std::string& imageWrapFolder();

// Reads the named wrap from the folder. nullopt, with the reason, when no
// folder is set, the name is not one plain file name, or the file is missing,
// unreadable, of another version, names no face, or names an image that is not
// a plain file name.
std::optional<ImageWrap> readImageWrap(std::string_view name, std::string& error);

enum class AttachResult : int8_t { Ok = 0, OutOfRange = -5, NotAttached = -7 };

// Reads the wrap and sets 3236 (the mode) and 3237 (the name). When it cannot
// be attached both are removed; nothing else changes. A mode other than 2 is
// out of range and changes nothing.
AttachResult attachImageWrap(COuter& outer, std::string_view name, int16_t mode, std::string& error);

// The wrap the outer wears: by its 3237, read once and kept until attached
// again; nothing when it wears none or its file cannot be read.
std::optional<ImageWrap> imageWrapOf(const COuter& outer);

} // namespace gk
