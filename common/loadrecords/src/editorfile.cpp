/*
 * Binds the load editor's files to the shared record reader and writer by choosing their options;
 * the byte layout is left entirely to those two.
 */
#include "loadrecords/editorfile.h"

namespace loadrecords {

std::vector<uint8_t> WriteEditorFile(LoadRecords& r, const std::vector<uint32_t>& colours)
{
    return WriteRecordFile(r, {ProductRows::Editor, ItemRows::Plain, false}, colours);
}

ReadResult ReadEditorFile(std::span<const uint8_t> bytes, LoadRecords& r, std::string* error)
{
    const ReadOutcome outcome = ReadRecordFile(bytes, r, kCalcFileRead);
    // Assigned whatever the outcome, so text left from an earlier call is always replaced.
    if (error)
        *error = outcome.error;
    switch (outcome.status) {
    case ReadStatus::Read: return ReadResult::Read;
    case ReadStatus::Empty: return ReadResult::Empty;
    case ReadStatus::Refused: break;
    }
    return ReadResult::Refused;
}

void UpgradeOldLayout(LoadRecords& r)
{
    UpgradeOldLayout(r, OldLayout::ConvertZeroOnly);
}

} // namespace loadrecords
