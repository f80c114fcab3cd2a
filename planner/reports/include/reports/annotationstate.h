#pragma once
// The annotations of the classic report: the pool report "nqTmpAnno" that carries
// them across rebuilds, and what the preview window and the annotation editor
// hand each other. One instance per program; the results window clears the pool
// when it opens a solution.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace reports {

struct AnnotationState {
    GkHandle AnnoPoolReport = 0; // the pool; its annotations lie on its page 0
    int16_t AnnoPoolCount = 0; // pool items the editor can browse
    int16_t KeepAnnotations = 0; // -1: a rebuild puts the pool on the last page
    std::string AnnoText; // the text being placed or edited
    int16_t AnnoNewMode = 0; // -1 a new annotation, 0 an existing one
    int16_t AnnoPlaceNew = 0; // -1: the user will drag the text to a new place
    int16_t AnnoDeleteChosen = 0; // -1: the user chose to delete the annotation
};
AnnotationState& annotationState();
void resetAnnotationState();

// The longest annotation text: the kernel's text read-back holds 256 characters
// with its terminator, so anything longer would be lost at the next edit.
constexpr int kAnnoTextLimit = 255;

// Deletes the pool report from the load, if there is one, and forgets it.
void DeleteAnnotationPool();

} // namespace reports
