/*
 * Fills the single import slot, the kernel file and current load kept in
 * planner::importFileHandles. OpenImportCopy has the kernel load a copy in the temp folder instead
 * of the chosen file, then carries the load type and, on request, the units into
 * planner::ImportSource. HoldInSlot loads a given path directly and leaves the source record
 * alone. Both close the previous import file before they take new handles.
 */
#include "palletimport/importslot.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/tempfiles.h"

#include <filesystem>
#include <system_error>

namespace palletimport {
namespace {

namespace fs = std::filesystem;

// Copies beside the target and renames over it, so a failed copy never leaves a
// half-written copy for the kernel to read.
bool copyOver(const fs::path& source, const fs::path& target)
{
    const fs::path part = target.string() + ".part";
    std::error_code ec;
    fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(part, target, ec);
    if (ec)
        fs::remove(part, ec);
    return !ec;
}

void readWord(GkHandle load, uint16_t id, int16_t& into)
{
    uint16_t value = 0;
    if (GkGetWord(load, id, &value) == GK_FOUND)
        into = static_cast<int16_t>(value);
}

} // namespace

std::string ImportCopyPath()
{
    // Folder and name are joined without a separator, so TempFolder has to end in one.
    return common::pathTable().TempFolder + "tempplf." + common::pathTable().UserId;
}

bool OpenImportCopy(bool readUnits, bool addToTempList)
{
    productdb::CloseImportFile();
    auto& source = planner::ImportSource();
    std::error_code ec;
    // The slot has already been closed here, so a missing source also ends the previous import.
    if (source.Path.empty() || !fs::is_regular_file(source.Path, ec))
        return false;
    const std::string copy = ImportCopyPath();
    if (!copyOver(source.Path, copy))
        return false;

    auto& slot = planner::importFileHandles();
    slot.KernelFile = GkNewFile();
    // Only the low 16 bits tell success. A copy the kernel cannot load still gets a new load, and
    // the function goes on to return true.
    if ((GkFileLoad(slot.KernelFile, copy.c_str()) & 0xFFFF) != 0)
        slot.CurrentLoad = GkFileNewLoad(slot.KernelFile);
    else
        slot.CurrentLoad = GkFileGetLoad(slot.KernelFile, 0);
    if (slot.CurrentLoad < 0)
        slot.CurrentLoad = 0;
    if (addToTempList)
        common::AddTempFile(copy);
    // A property that is not found leaves the source's earlier value standing.
    readWord(slot.CurrentLoad, common::PropLoadType, source.LoadType);
    if (readUnits)
        readWord(slot.CurrentLoad, common::PropUnits, source.Units);
    return true;
}

void HoldInSlot(const std::string& path)
{
    productdb::CloseImportFile();
    auto& slot = planner::importFileHandles();
    slot.KernelFile = GkNewFile();
    const bool read = (GkFileLoad(slot.KernelFile, path.c_str()) & 0xFFFF) == 0;
    slot.CurrentLoad = read ? GkFileGetLoad(slot.KernelFile, 0) : 0;
    if (slot.CurrentLoad <= 0)
        slot.CurrentLoad = GkFileNewLoad(slot.KernelFile);
}

} // namespace palletimport
