#pragma once
// The register side of the main window's page commands: a page taken out, two
// pages' places exchanged, a caption changed, the whole numbering written anew
// after a sort. Each change is one atomic save under the register's change
// lock. The keys a catalogue keeps for itself ([general] type, comHeader,
// lastAddress, IntranetAddress, Deployed, [genNum] NLFNum, a global
// catalogue's [connected]) are never touched here, so a load-file name a page
// still uses is never given out again.

#include "webpub/pageregister.h"

#include <cstdint>
#include <string>
#include <vector>

namespace webpub {

// [page#n] removed and Number lowered by one; the number goes to the reserve.
bool RemovePageEntry(const std::string& registerFile, long pageNumber);
// Every [page#n] section, Number, Next and Reserve removed: the numbering
// starts again at 1.
bool ClearPageNumbering(const std::string& registerFile);
// The width and height of the two sections exchanged (missing keys as 0).
bool SwapPageSizes(const std::string& registerFile, long first, long second);
// nlf, caption, date and trucks of [page#n].
bool WritePageKeys(const std::string& registerFile, long pageNumber, const PageEntry& entry);
bool WritePageCaption(const std::string& registerFile, long pageNumber, const std::string& caption);
// The pages numbered 1 to n in the order given (the main window's key order),
// Number n, Next n + 1, no reserve; every old page section gone.
bool RewritePageEntries(const std::string& registerFile, uint8_t kind, const std::vector<PageEntryValues>& pages);

} // namespace webpub
