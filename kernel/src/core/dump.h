#pragma once
// A kernel file as stable text: one line per object or property, properties in
// ascending id, objects in their file order (which lookups depend on), numbers
// exact, texts quoted with bytes outside printable ASCII as \xHH. Used by the
// gkdump tool for support and by round-trip tests.

#include <string>

namespace gk {

class CKernelFile;

std::string dumpKernelFile(const CKernelFile& file);

} // namespace gk
