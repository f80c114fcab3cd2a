#pragma once
// The pictures of a catalogue's container pages and the opening of a load file
// for the publisher. At most one kernel file is open at a time: the current
// file and load of the input handles, which the shared view and page code read;
// whoever opened it lets it go (results::FreeInputKernelFile).

#include <cstdint>
#include <string>

namespace webpub {

enum LoadFileKind : int16_t {
    kUnreadableLoadFile = 0, // nothing is kept open
    kKernelFile = 1, // no viewer data
    kDisplayPalletFile = 2, // no viewer data, load type 12
    kStoredSolution = 3,
};
// For 1 to 3 the file stays open as the current file.
int16_t ClassifyLoadFile(const std::string& path);
// True with the stored solution current and its units, viewer settings and
// container count read; false with nothing kept open.
bool OpenSolutionForPages(const std::string& path);
// The viewer's object names by diagram id, the current product 1 and the
// product count.
void BuildDiagramNameTable();

// Picture 2 of the current container in the corner view for the export page;
// false when the container's outer is missing.
bool SetupPagePicture();
// The view context "nqContextP<n>" (4300 x 2850) of picture n's table row: the
// stored corner angle while the solution keeps one (used up by the first
// picture), the dimension labels when they are on.
bool BuildPictureContext(int16_t picture);
// The export page of the current container, 748 pixels wide, drawn on white
// and saved as a 24-bit JPEG at quality factor 2; its height in pixels. False
// when it could not be saved. The publisher's page flag is the caller's.
bool SavePagePicture(const std::string& path, int32_t& height);

} // namespace webpub
