#pragma once
// The command line of loadcalc-bench:
//   loadcalc-bench [FOLDER] [--class NAME]... [--first N] [--all]
//                  [--walls on|off|both] [--csv FILE] [--digest FILE]
//                  [--catalogue FILE] [--help]
// FOLDER holds one CSV file per class (default data/bench, from the working
// folder). Every instance runs unless --first N limits each class to its
// first N (--all undoes an earlier --first).
// Exit code 0 when every result is sound and no run logged an error, 1 when
// one was not, 2 for a bad command line or an unreadable instance folder or
// file; --help prints the usage and ends with 0.

#include <iosfwd>

namespace loadbench {

int runBenchCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace loadbench
