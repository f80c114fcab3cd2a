#pragma once
// The catalogue's two XML files: the site map "sitemap.xml", an index of the
// orders with their page and picture files written anew after every change, and
// the order description "webpages.xml", one order a publish in the reports'
// order XML. The site map's values (catalogue name, caption, date, load-file
// name) are escaped as XML entities and a "--" in the comment line is broken
// up, so the map is well-formed whatever a product is called.

#include "webpub/pageregister.h"

#include <string>

namespace webpub {

std::string SiteMapText(const std::string& catalogueName, long orderCount, const std::string& prefix,
                        const PageEntries& entries);
// Nothing is written for no orders (an old map stays). False when the map
// could not be written.
bool WriteSiteMap(const std::string& catalogueFolder, const std::string& catalogueName, long orderCount,
                  const std::string& prefix, const PageEntries& entries);

// One page's order appended to the order description at xmlPath (a new
// document with id 1 when the file is missing), from the load file at path
// stored as name. False, with nothing written, when the load file is no stored
// solution or the print phrases cannot be loaded; the kernel file opened is let
// go on every way out.
bool AppendPageToCatalogueXml(const std::string& path, const std::string& name, const std::string& xmlPath,
                              long orderNumber);
// The same order added to xml, the text of an order description rebuilt in
// memory and saved once (a new document with id 1 when xml is empty). The
// caller has loaded the print phrases (reports::LoadPrintPhrases).
bool AppendPageToCatalogueText(const std::string& path, const std::string& name, std::string& xml, long orderNumber);

} // namespace webpub
