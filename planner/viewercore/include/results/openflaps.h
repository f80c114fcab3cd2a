#pragma once
// The open-flap diagram of a picture: the case drawn with face A open, its four
// flaps laid flat around it at the height of its top and its contents lifted out
// above it, all in a container of their own. Its outers belong to the current
// load (and are saved with it) until the flaps are closed or opened again for the
// same picture.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace results {

// Keys of the diagram's outers, each followed by the picture number.
inline constexpr const char* kOpenFlapsContainerKey = "nqOpenFlapsZQ";
inline constexpr const char* kFlapBoxKey = "nqFlapBoxZQ";
inline constexpr const char* kFlapArrangeKey = "nqFlapArrangeZQ";
inline constexpr const char* kFlapXKey = "nqFlapXZQ";
inline constexpr const char* kFlapYKey = "nqFlapYZQ";


// Builds picture n's open-flap diagram for the case outer, replacing one the
// picture had. With L and W the case's length and width, a = Int(W / 2) and
// b = Int(L / 2): the case at (b, a) in a container of (L + 2b) x (W + 2a), the
// flaps along the width (W x b) at x = 0 and x = b + L, the flaps along the
// length (L x a) at y = 0 and y = a + W, so every flap lies inside the container;
// its height is then clamped to what it holds. Nothing is built for case 0.
// Returns the container outer, 0 when none was built.
GkHandle CreateOpenFlapDiagram(GkHandle caseOuter, int16_t picture);

// Deletes those of picture n's five open-flap outers that exist.
void DeleteOpenFlapDiagram(int16_t picture);

} // namespace results
