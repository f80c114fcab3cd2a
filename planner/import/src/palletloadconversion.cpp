/*
 * Turns an NL2 or M source file into a kernel file for the import and points the import source at
 * the result. Each conversion empties the import slot first, reads the records into a
 * ConversionRun, runs the shared product steps and then its own unit load builder, and saves last.
 * The slot's handles and the import source are shared state: the new path is set only after a
 * successful save, so a failure before that leaves the source path as it was.
 */
#include "palletimport/palletloadconversion.h"

#include "palletimport/filechoice.h"
#include "pointershape.h"
#include "slotaccess.h"

#include "calc/shapescripts.h"
#include "planner/inputmodel.h"
#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "loadrecords/recordfile.h"

#include <filesystem>
#include <system_error>

namespace palletimport {
namespace {

namespace fs = std::filesystem;

FileRead readRecords(const std::string& path, ConversionRun& run, const loadrecords::ReadOptions& options)
{
    // The error code overload keeps an unreadable path from throwing; such a path counts as
    // Missing.
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        return FileRead::Missing;
    const loadrecords::ReadOutcome outcome = loadrecords::ReadRecordFileAt(path, run.records, options);
    if (outcome.status == loadrecords::ReadStatus::Refused)
        return FileRead::Refused;
    return run.records.placed.empty() ? FileRead::NoItems : FileRead::Read;
}

void refuse()
{
    const PointerShape pointer(Qt::ArrowCursor);
    common::BeepMsgBox(ConversionRefusalText(), 64, 0, common::GetPhrase(2643));
}

// The slot emptied and given a new file with one empty load.
void newImportLoad()
{
    productdb::CloseImportFile();
    auto& slot = planner::importFileHandles();
    slot.KernelFile = GkNewFile();
    slot.CurrentLoad = GkFileNewLoad(slot.KernelFile);
}

// An explicit name wins over the path. With an empty Name, a path ending in "loads/a.nl2" gives
// "a.nl2".
std::string sourceName()
{
    const auto& source = planner::ImportSource();
    return source.Name.empty() ? fs::path(source.Path).filename().string() : source.Name;
}

// The import file saved under the source's name in the temporary folder, an
// older file of that name replaced; the import source then names it. False when
// it could not be written, or when the source itself lies there (it would be
// replaced by its conversion): the import source then stays.
bool saveConverted()
{
    // The folder and name are joined as they are, so TempFolder has to end with its separator.
    const std::string target = common::pathTable().TempFolder + sourceName();
    std::error_code ec;
    if (fs::equivalent(planner::ImportSource().Path, target, ec))
        return false;
    // The result of the removal is ignored, as an absent older file is normal; the save below
    // decides success, and 0 means saved.
    fs::remove(target, ec);
    if (GkFileSave(planner::importFileHandles().KernelFile, target.c_str()) != 0)
        return false;
    planner::ImportSource().Path = target;
    return true;
}

// The steps both conversions share once the records are read.
void buildProducts(ConversionRun& run)
{
    calc::ListShapeScripts();
    ImportProductRecords(run);
    WriteImportInputOuter(run);
    SetImportLoadType(run);
    WriteProductData(run);
    BuildImportPalletBase(run);
}

} // namespace

// Keeps the kind of the last NL2 file read, for the whole process. A read that ends Missing or
// Refused leaves the earlier value.
int16_t& Nl2Kind()
{
    static int16_t kind = 0;
    return kind;
}

// The summary character is tested before the source text, so '1' with "LSU" gives 1 and '3' with
// "DPC" gives 4. The text counts only when the character is none of the three, and anything
// unmatched gives 2.
int16_t Nl2KindOf(const loadrecords::LoadRecords& records)
{
    const char character = records.summary.palletKind();
    const std::string text = records.input.sourceKind();
    if (character == '1')
        return 1;
    if (character == '2')
        return 3;
    if (character == '3' || text == "LSU")
        return 4;
    if (text == "DPC")
        return 0;
    return 2;
}

FileRead ReadNl2File(const std::string& path, ConversionRun& run)
{
    run.file = ConvertedFile::Nl2;
    const FileRead read = readRecords(path, run, loadrecords::kNl2FileRead);
    if (read == FileRead::Missing || read == FileRead::Refused)
        return read;
    // Files without items pass here too, so their products are also dated and their kind is still
    // recorded.
    const std::string today = planner::TodaysDate();
    for (auto& product : run.records.products)
        product.setDate(today);
    run.kind = Nl2Kind() = Nl2KindOf(run.records);
    return read;
}

FileRead ReadMFile(const std::string& path, ConversionRun& run)
{
    run.file = ConvertedFile::MFile;
    run.kind = 0; // M files carry no kind of their own: never the last NL2 file's
    return readRecords(path, run, loadrecords::kPalletLoadFileRead);
}

// Refused records and a failed load build return before the save. A missing file or one without
// items skips the build, yet the empty load is still saved and the result is false with no message
// from here.
bool ConvertNl2File()
{
    newImportLoad();
    ConversionRun run;
    const FileRead read = ReadNl2File(planner::ImportSource().Path, run);
    if (read == FileRead::Refused) {
        refuse();
        return false;
    }
    bool result = false;
    if (read == FileRead::Read) {
        buildProducts(run);
        if (!BuildNl2Load(run)) {
            refuse();
            return false;
        }
        WriteImportViewerData(false);
        result = true;
    }
    if (!saveConverted()) {
        if (result)
            refuse();
        return false;
    }
    return result;
}

// Unlike the NL2 path, every outcome other than Read is refused with a message, after which the
// empty load is still saved.
bool ConvertMFile()
{
    newImportLoad();
    ConversionRun run;
    bool result = false;
    if (ReadMFile(planner::ImportSource().Path, run) == FileRead::Read) {
        buildProducts(run);
        if (!BuildImportUnitLoad(run, FrameKind::First)) {
            refuse();
            return false;
        }
        WriteImportViewerData(run.singleProduct());
        result = true;
    } else {
        refuse();
    }
    // A failed save is reported only if the conversion had succeeded; otherwise the user has
    // already seen the refusal.
    if (!saveConverted()) {
        if (result)
            refuse();
        return false;
    }
    return result;
}

// Other kinds need no conversion, so they count as success and leave the slot and the source
// untouched.
bool ConvertChosenSource()
{
    switch (SourceKindOf(sourceName())) {
    case SourceKind::Nl2: return ConvertNl2File();
    case SourceKind::MFile: return ConvertMFile();
    default: return true;
    }
}

std::string ConversionRefusalText()
{
    return common::GetPhrase(3572);
}

} // namespace palletimport
