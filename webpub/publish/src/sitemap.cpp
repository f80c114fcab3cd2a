/*
 * Builds the catalogue's site map as text from the page entries and adds single orders to the
 * order description. SiteMapText works from its arguments and the phrases alone, and WriteSiteMap
 * puts its result into the catalogue folder. The two Append functions share addCollectedOrder,
 * which opens the solution, collects its order and runs the function it was given while the kernel
 * file is still open. They differ in where the order goes, a file or a string, and in who loads
 * the print phrases.
 */
#include "webpub/sitemap.h"

#include "webpub/pagepictures.h"
#include "webpub/webpages.h"

#include "reports/orderdata.h"
#include "reports/printphrases.h"
#include "reports/solutionxml.h"
#include "results/storedsolution.h"

#include "common/folders.h"
#include "common/viewersettings.h"

#include "common/phrases.h"

#include <platform/files.h>
#include <platform/text.h>

#include <functional>

namespace webpub {

namespace {

constexpr int kPhraseComment = 1764, kPhraseCommentEnd = 6707;


// A comment may hold no "--": each is broken up by a blank.
std::string commentSafe(std::string text)
{
    // The search goes on at the second dash of the replacement, so runs are caught too: "---"
    // becomes "- --" and then "- - -".
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2))
        text.replace(at, 2, "- -");
    return text;
}

// Puts the value in unchanged, so text from outside must be escaped by the caller; numbers and
// fixed names need no escaping.
std::string element(int indent, const std::string& name, const std::string& value)
{
    return std::string(static_cast<std::size_t>(indent), ' ') + "<" + name + ">" + value + "</" + name + ">\r\n";
}

} // namespace

std::string SiteMapText(const std::string& catalogueName, long orderCount, const std::string& prefix,
                        const PageEntries& entries)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<sitemap>\r\n";
    // Only the text between the marks goes through commentSafe, which would break up the dashes of
    // the marks themselves. The whole line is put in lower case, the catalogue name included,
    // while the element below keeps the name's letter case.
    text += platform::text::toLowerAscii("   <!--" + commentSafe(common::GetPhrase(kPhraseComment) + " '" +
                                                              catalogueName + "' " +
                                                              common::GetPhrase(kPhraseCommentEnd)) +
                                         "-->") +
        "\r\n";
    text += element(3, "catalogue_name", HtmlEscaped(catalogueName));
    text += element(3, "number_of_orders", std::to_string(orderCount));
    text += element(3, "order_data_name", "webpages.xml");
    const std::string lowerPrefix = platform::text::toLowerAscii(prefix);
    // Stops at the smaller of count and list: a count of 5 with 3 entries writes 3 orders, while
    // number_of_orders still says 5.
    for (long i = 1; i <= orderCount && i <= static_cast<long>(entries.size()); ++i) {
        const PageEntry& entry = entries[static_cast<std::size_t>(i - 1)];
        // File names follow the page number, not the position: with prefix "AB", a second order on
        // page 5 has "no" 2 and the files "ab5_1.html" and "ab5_1.jpg".
        const std::string stem = lowerPrefix + std::to_string(entry.pageNumber);
        text += "   <order>\r\n";
        text += element(6, "no", std::to_string(i));
        text += element(6, "caption", HtmlEscaped(entry.caption));
        text += element(6, "creation_date", HtmlEscaped(entry.date));
        text += element(6, "cargovane_loadfile", HtmlEscaped(entry.nlf));
        text += element(6, "number_of_containers", std::to_string(entry.trucks));
        // An entry with no containers still gets its order element, just without container
        // elements.
        for (int j = 1; j <= entry.trucks; ++j) {
            const std::string c = "container_" + std::to_string(j);
            text += "      <" + c + ">\r\n";
            text += element(9, "name", stem + "_" + std::to_string(j) + ".html");
            text += element(9, "link", stem + "_" + std::to_string(j) + ".jpg");
            text += "      </" + c + ">\r\n";
        }
        text += "   </order>\r\n";
    }
    return text + "</sitemap>\r\n";
}

bool WriteSiteMap(const std::string& catalogueFolder, const std::string& catalogueName, long orderCount,
                  const std::string& prefix, const PageEntries& entries)
{
    if (orderCount <= 0)
        return true;
    return platform::files::writeAtomic(catalogueFolder + "catalogue/sitemap.xml",
                                        SiteMapText(catalogueName, orderCount, prefix, entries));
}

namespace {

// The order of the load file at path, stored as name, collected as the order
// description needs it, then added by add; false, with nothing added, when the
// load file is no stored solution or (when loadPhrases) the print phrases
// cannot be loaded. The kernel file opened is let go on every way out.
bool addCollectedOrder(const std::string& path, const std::string& name, bool loadPhrases,
                       const std::function<bool()>& add)
{
    // A failed open has already let the file go, so nothing is left to free here.
    if (!OpenSolutionForPages(path))
        return false;
    BuildDiagramNameTable();
    common::ReadViewerLabelSettings();
    bool written = false;
    // LoadPrintPhrases reports success with -1. When loadPhrases is false the call is skipped and
    // the phrases must be loaded already.
    if (!loadPhrases || reports::LoadPrintPhrases(0) == -1) {
        reports::ClearCollectedLoads();
        reports::CollectOrderData(name);
        // Runs before the kernel file is let go, and its result becomes the result of the whole
        // call.
        written = add();
    }
    results::FreeInputKernelFile();
    return written;
}

} // namespace

bool AppendPageToCatalogueXml(const std::string& path, const std::string& name, const std::string& xmlPath,
                              long orderNumber)
{
    return addCollectedOrder(path, name, true, [&] {
        // Decides between appending (2) and a new document (1). For a new one orderNumber is
        // ignored and the id is 1.
        const bool append = common::fileExists(xmlPath);
        return reports::WriteOrderXml(append ? static_cast<int32_t>(orderNumber) : 1, append ? 2 : 1, xmlPath);
    });
}

bool AppendPageToCatalogueText(const std::string& path, const std::string& name, std::string& xml, long orderNumber)
{
    // Changes only the caller's string, so saving it is left to the caller. The lambda's
    // references are used during this call alone.
    return addCollectedOrder(path, name, false, [&] {
        const bool append = !xml.empty();
        return reports::AppendOrderXml(append ? static_cast<int32_t>(orderNumber) : 1, append ? 2 : 1, xml);
    });
}

} // namespace webpub
