#pragma once
// The pages of a web catalogue: one page a container of a published order,
// showing its picture with a button that prints the page without the button,
// and the catalogue's entry page "catalogue.html", which lists the orders with
// their captions and dates and links every container page. Both are plain text,
// CRLF, Windows-1252, written through the atomic writer.
//
// The catalogue name, captions and dates come from users and imported files:
// they are written with & < > " as HTML entities, so no product name can put
// markup or script into a published page.

#include "webpub/catalogue.h"
#include "webpub/pageregister.h"

#include <string>

namespace platform::files {
class AtomicBatch;
}

namespace webpub {

// & < > " as entities; every other byte as it is.
std::string HtmlEscaped(const std::string& text);

std::string ContainerPageText(const std::string& pictureName, long width, long height);
// False when the page could not be written (its folder missing or not writable).
bool WriteContainerPage(const std::string& pictureName, const std::string& pagePath, long width, long height);
// The same page saved as one of a run of saves (a rebuild of every page):
// it shows from the batch's next flush on; false when it could not be begun.
bool WriteContainerPage(const std::string& pictureName, const std::string& pagePath, long width, long height,
                        platform::files::AtomicBatch& batch);

// The entry page of the catalogue with orderCount orders, from entries in order.
std::string CatalogueIndexText(const std::string& catalogueName, const std::string& prefix, long orderCount,
                               const PageEntries& entries);
// Writes "catalogue/catalogue.html" of the catalogue, then copies the program
// folder's logo "nwpplogo.gif" (found in any letter case) beside it; a missing
// logo is passed over. False when the page could not be written.
bool WriteCatalogueIndex(const CatalogueContext& catalogue, long orderCount, const PageEntries& entries,
                         const std::string& programFolder);

} // namespace webpub
