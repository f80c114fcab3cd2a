#pragma once
// The import slot: one kernel file and the load of it that the import examines
// and rebuilds (the handles of planner::importFileHandles()), filled from a
// private temporary copy of the source, never from the source itself.

#include <string>

namespace palletimport {

// The temporary folder's "tempplf." + the user id.
std::string ImportCopyPath();

// Empties the slot (productdb::CloseImportFile), then, when a file stands at the
// import source's path, copies it over the temporary copy and reads the copy into a
// new import file. A copy the kernel cannot read leaves a new empty load in the
// slot; a readable file without load leaves the import load 0. Reads the load type
// (5031) and, when asked, the units (5040) into the import source, keeping the old
// values where the load lacks them. False, with the slot empty, when there is no
// source file or it cannot be copied.
bool OpenImportCopy(bool readUnits, bool addToTempList);

// Empties the slot and reads the file into a new kernel file held there: its
// first load, or a new empty one when the kernel cannot read the file.
void HoldInSlot(const std::string& path);

} // namespace palletimport
