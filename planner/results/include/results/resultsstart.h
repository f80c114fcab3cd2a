#pragma once
// What both starts of the results window set up before it shows anything: the
// start mode checked (200 after a calculation, 201 on a stored solution), the
// viewer's state for the first of the solution's containers, the tables of
// names and views, the images folder and the print phrases.

#include <optional>
#include <string>

namespace results {

// The message the window closes with when the start cannot go on; none when it can.
std::optional<std::string> PrepareResultsStart();

} // namespace results
