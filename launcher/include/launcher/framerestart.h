#pragma once
// The frame's restart after a change of screen mode: set before the frame is
// closed, the close lays the frame out again for the new mode with a new front
// menu instead of ending the launcher, and clears the flag.

namespace launcher {

bool& frameRestartFlag();

} // namespace launcher
