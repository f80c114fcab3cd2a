// Linked into every test program: before main, and so before any application
// object or the listing of the tests, a program without a Qt platform of its
// own choosing gets the offscreen one, so no test needs a display.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool headless = (::setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

} // namespace
