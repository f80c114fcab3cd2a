/*
 * Builds the HTML of a published catalogue as text, an index that lists the orders and a page per
 * container that shows one picture, and writes it to disk. The text functions touch no files, so
 * the Write functions differ only in what they store and how. The index helpers append to one
 * Lines object in page order, and some leave tags open for a later step to close, so their order
 * matters. Index links join the lower-case prefix, the page number and the container number; the
 * container pages must be saved under those same names.
 */
#include "webpub/webpages.h"

#include "common/phrases.h"

#include <platform/files.h>
#include <platform/paths.h>
#include <platform/text.h>


namespace webpub {

namespace {

constexpr const char* kEnd = "\r\n";
constexpr int kPhrasePageTitle = 6910, kPhrasePrint = 2416, kPhraseIndexTitle = 6726, kPhraseOrders = 6727,
              kPhraseOneBefore = 6728, kPhraseOneAfter = 6729, kPhraseManyBefore = 6943, kPhraseManyAfter = 6944;
// In column order. The four headings match the four cells that orderRows writes per row and its
// colspan of 4.
constexpr int kHeadings[] = {4449, 6908, 1783, 6909};
constexpr const char* kLogo = "nwpplogo.gif";

class Lines {
public:
    // Each operand becomes one line ending in CR LF. An empty string therefore gives a blank line,
    // and text that must stay on one line has to be joined before it is streamed.
    Lines& operator<<(const std::string& line)
    {
        m_text += line;
        m_text += kEnd;
        return *this;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// n must not be negative, as the cast would turn it into a huge length.
std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string phrase(int n)
{
    return common::GetPhrase(n);
}

const std::string kDoctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
const std::string kTable = "<table border=\"0\" width=\"90%\" align=\"center\">";
const std::string kCentredCell = blanks(9) + "<td align=\"center\">";
const std::string kComicFont = blanks(13) + "<font size=\"4\" face=\"comic sans MS \">";

void indexHead(Lines& out)
{
    out << kDoctype << "<html>" << "<head>" << "<meta http-equiv=\"Content-Type\""
        << "content=\"text/html; charset=iso-8859-1\" >"
        << "<meta name=\"GENERATOR\" content=\"CARGOVANE's Web Page Publisher\">"
        << "<title>" + phrase(kPhraseIndexTitle) + "</title>" << "<SCRIPT LANGUAGE=\"JavaScript\">" << "<!--"
        << "function createWindow(filename){" << "" << "width=screen.width-10;" << "height=screen.height-20;"
        << "NewWindow = window.open(filename, \"\",\"toolbar=0, location=0,directories=0,status=0,menubar=0"
           ",scrollbars=1,resizable=1,copyhistory=0,width=\"+width+\",height=\"+height);"
        << "}" << "//-->" << "</SCRIPT>" << "</head>";
}

// The font tag arrives open, so text has to bring its own closing tag.
void titleRow(Lines& out, const std::string& font, const std::string& text)
{
    out << blanks(4) + "<tr>" << kCentredCell << font << blanks(13) + text << blanks(9) + "</td>"
        << blanks(4) + "</tr>";
}

void indexTitle(Lines& out, const std::string& name, long orderCount)
{
    // Zero orders take the singular phrases, just as one order does.
    const bool many = orderCount > 1;
    out << "<body bgcolor=\"#FFFFFF\">" << kTable << blanks(8) + "<td Width=\"160\" Height=\"60\">"
        << blanks(13) + "<img src=\"" + kLogo + "\"width=\"159\" height=\"104\">" << blanks(8) + "</td>"
        << blanks(8) + "<td>" << blanks(9) + kTable;
    // The closing tag is added after escaping; escaped with the name, it would show up as text on
    // the page.
    titleRow(out, blanks(13) + "<font size=\"6\" face=\"arial \">", HtmlEscaped(name) + "</font>");
    titleRow(out, kComicFont, phrase(kPhraseOrders) + "<br></font>");
    titleRow(out, kComicFont,
             phrase(many ? kPhraseManyBefore : kPhraseOneBefore) + " " + std::to_string(orderCount) + " " +
                 phrase(many ? kPhraseManyAfter : kPhraseOneAfter) + (many ? "</font></p>" : "</font>"));
    out << blanks(9) + "</table>" << blanks(8) + "</td>" << "</table>";
}

// An order takes three table rows: number, caption and date, then the container links, then a
// dividing line. j is the position in the list, while stem carries the page number, so the first
// order listed can link to share7_1.html.
void orderRows(Lines& out, long j, const PageEntry& entry, const std::string& stem)
{
    out << blanks(4) + "<tr>" << blanks(8) + "<td>" + std::to_string(j) + ".</td>"
        << blanks(8) + "<td>" + HtmlEscaped(entry.caption) + "</td>" << blanks(8) + "<td> </td>"
        << blanks(8) + "<td>" + HtmlEscaped(entry.date) + "</td>" << blanks(4) + "</tr>" << blanks(4) + "<tr>"
        << blanks(8) + "<td></td>" << blanks(8) + "<td></td>" << blanks(8) + "<td>";
    // Containers count from 1 and the last link gets no line break. With trucks at 0 the cell has
    // no links.
    for (int i = 1; i <= entry.trucks; ++i) {
        const std::string page = stem + "_" + std::to_string(i) + ".html";
        // Returning false from onClick stops the browser from also following the link in the
        // current window. The HREF remains for browsers that run no scripts.
        out << blanks(12) + "&nbsp&nbsp&nbsp<A HREF=\"" + page + "\"onClick=\"createWindow('" + page +
                "'); return false\">Container #" + std::to_string(i) + "</A>" + (i < entry.trucks ? "<br>" : "");
    }
    out << blanks(8) + "</td>" << blanks(8) + "<td></td>" << blanks(4) + "</tr>" << blanks(4) + "<tr>"
        << blanks(8) + "<td colspan=4><hr></td>" << blanks(4) + "</tr>";
}

} // namespace

// Works through the input once, so the ampersands it adds are not escaped again: "A & B" becomes
// "A &amp; B". Single quotes pass unchanged, which suits element text and double-quoted
// attributes.
std::string HtmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The picture is referred to in lower case, so on a case-sensitive server the picture file needs a
// lower-case name too.
std::string ContainerPageText(const std::string& pictureName, long width, long height)
{
    Lines out;
    // The script hides the button, prints, then shows it again, which keeps the button off the
    // paper.
    out << kDoctype << "<html>" << "<head>" << "<title>" + phrase(kPhrasePageTitle) + "</title>"
        << "<SCRIPT LANGUAGE=\"JavaScript\">" << "<!--" << "function hidPrint(hid){"
        << blanks(4) + "hid.style.display=\"none\";" << blanks(4) + "window.print();"
        << blanks(4) + "hid.style.display=\"\";" << "}" << "//-->" << "</SCRIPT>" << "</head>" << ""
        << "<body bgcolor=\"#FFFFFF\">"
        << "<INPUT ID=bnPrint TYPE=\"BUTTON\" VALUE=\"" + HtmlEscaped(phrase(kPhrasePrint)) +
               "\" onClick=\"hidPrint(bnPrint);\"></INPUT>"
        << ""
        << "<p><img src=\"" + platform::text::toLowerAscii(pictureName) + "\" width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(height) + "\"></p>"
        << "</body>" << "</html>";
    return out.text();
}

bool WriteContainerPage(const std::string& pictureName, const std::string& pagePath, long width, long height)
{
    return platform::files::writeAtomic(pagePath, ContainerPageText(pictureName, width, height));
}

// Hands the same text to the caller's batch, so that the page can be grouped with other writes;
// the result is the batch's answer to this one write.
bool WriteContainerPage(const std::string& pictureName, const std::string& pagePath, long width, long height,
                        platform::files::AtomicBatch& batch)
{
    return batch.write(pagePath, ContainerPageText(pictureName, width, height));
}

// orderCount appears only in the title; the rows follow entries, and nothing here checks that the
// two agree.
std::string CatalogueIndexText(const std::string& catalogueName, const std::string& prefix, long orderCount,
                               const PageEntries& entries)
{
    Lines out;
    indexHead(out);
    indexTitle(out, catalogueName, orderCount);
    out << kTable << blanks(4) + "<tr>";
    for (int heading : kHeadings)
        out << blanks(8) + "<td><font size=\"4\" face=\"comic sans MS\"><u>" + phrase(heading) + "</u></font></td>";
    out << blanks(4) + "</tr>";
    const std::string lowerPrefix = platform::text::toLowerAscii(prefix);
    long j = 0;
    // The position is raised before use, so the list starts at 1. Prefix "Share" and page number 7
    // give the stem share7.
    for (const PageEntry& entry : entries)
        orderRows(out, ++j, entry, lowerPrefix + std::to_string(entry.pageNumber));
    out << "</table>" << "</body>" << "</html>";
    return out.text();
}

bool WriteCatalogueIndex(const CatalogueContext& catalogue, long orderCount, const PageEntries& entries,
                         const std::string& programFolder)
{
    // File names are appended directly, so the folder has to end in a separator.
    const std::string folder = catalogue.pageFolder();
    // Only a failure to write the page makes the call fail, and then the logo is not attempted.
    if (!platform::files::writeAtomic(folder + "catalogue.html",
                                      CatalogueIndexText(catalogue.name, catalogue.prefix, orderCount, entries)))
        return false;
    if (const auto logo = platform::paths::findShipped(programFolder, kLogo))
        (void)platform::files::copyAtomic(*logo, folder + kLogo); // a logo that cannot be copied is passed over too
    return true;
}

} // namespace webpub
