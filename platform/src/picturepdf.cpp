/*
 * Builds a PDF in memory with one JPEG picture per page. The constructor writes the header and the
 * document information, addPage appends an image, its drawing commands and a page object, and
 * bytes() closes the file with the page tree, the catalogue and the cross-reference table. m_out
 * grows only at its end, because m_offsets holds the position in it where each object starts. Once
 * bytes() has been called, further pages are ignored.
 */
#include "platform/picturepdf.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace platform::pdf {

namespace {

// These numbers are set aside up front, so that a page can name the page tree as its parent before
// the tree is written. Objects for pages start at kFirstFree.
constexpr int kCatalogue = 1;
constexpr int kPageTree = 2;
constexpr int kInformation = 3;
constexpr int kMetadata = 4;
constexpr int kFirstFree = 5;

// A number as PDF writes it: "." as the decimal sign whatever the locale, at
// most four decimals, no exponent.
std::string number(double value)
{
    // 12.5 is first "12.5000" and then "12.5"; 100 loses its zeros and the point. A tiny negative
    // value such as -0.00001 ends as "-0", which is turned into "0".
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 4);
    std::string s(text.data(), result.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string reference(int object)
{
    return std::to_string(object) + " 0 R";
}

// A text string in UTF-16 (big-endian, with its byte order mark), written in hex
// so that no character needs an escape.
std::string textString(const QString& text)
{
    // Each UTF-16 unit becomes four hex digits, so "A" gives "<FEFF0041>". Characters outside the
    // basic plane are already two units in a QString, as this form needs.
    static const char* const kHex = "0123456789ABCDEF";
    std::string s = "<FEFF";
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            s += kHex[(unit >> shift) & 0xF];
    }
    return s + ">";
}

// Repeats the document information as XML. Escaping keeps "<" or "&" in a title from breaking the
// packet, and the single arg call with all four values leaves a "%2" inside a title alone.
QByteArray xmp(const DocumentInfo& info)
{
    const QString packet =
        QString("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
                " xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
                "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
                "<pdf:Producer>%4</pdf:Producer>\n"
                "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
            .arg(info.title.toHtmlEscaped(), info.author.toHtmlEscaped(), info.creator.toHtmlEscaped(),
                 info.producer.toHtmlEscaped());
    return packet.toUtf8();
}

} // namespace

PicturePdf::PicturePdf(const QSizeF& sheet, const DocumentInfo& info) : m_sheet(sheet), m_info(info)
{
    // The comment of bytes above 127 tells transfer programs the file is binary.
    m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // Makes slots for objects 1 to 4, so the first call of newObject returns 5.
    m_offsets.assign(kFirstFree - 1, 0);

    beginObject(kInformation);
    m_out += "<< /Title " + textString(m_info.title) + " /Author " + textString(m_info.author) + " /Creator " +
        textString(m_info.creator) + " /Producer " + textString(m_info.producer) + " >>\nendobj\n";

    const QByteArray metadata = xmp(m_info);
    beginObject(kMetadata);
    m_out += "<< /Type /Metadata /Subtype /XML /Length " + std::to_string(metadata.size()) + " >>\nstream\n";
    m_out.append(metadata.constData(), static_cast<std::size_t>(metadata.size()));
    m_out += "\nendstream\nendobj\n";
}

// Only reserves a number. beginObject must follow before bytes() is called, or the table would
// list the object at offset 0.
int PicturePdf::newObject()
{
    m_offsets.push_back(0);
    return static_cast<int>(m_offsets.size());
}

// Takes the offset before writing the object's first character, as the cross-reference table must
// point exactly there.
void PicturePdf::beginObject(int object)
{
    m_offsets[static_cast<std::size_t>(object - 1)] = m_out.size();
    m_out += std::to_string(object) + " 0 obj\n";
}

// The JPEG bytes go in unchanged, so width, height and grey must describe them correctly. PDF
// draws an image as a unit square, which the cm matrix scales and moves: on a sheet 842 high, a
// place with top 42 and height 100 has its bottom at 142 and is drawn at y = 700.
void PicturePdf::addPage(const JpegPicture& picture, const QRectF& place)
{
    if (m_finished)
        return;
    const int image = newObject();
    beginObject(image);
    m_out += "<< /Type /XObject /Subtype /Image /Width " + std::to_string(picture.width) + " /Height " +
        std::to_string(picture.height) + " /ColorSpace " + (picture.grey ? "/DeviceGray" : "/DeviceRGB") +
        " /BitsPerComponent 8 /Filter /DCTDecode /Length " + std::to_string(picture.bytes.size()) +
        " >>\nstream\n";
    m_out += picture.bytes;
    m_out += "\nendstream\nendobj\n";

    // PDF counts y from the foot of the sheet.
    const std::string drawing = "q " + number(place.width()) + " 0 0 " + number(place.height()) + " " +
        number(place.left()) + " " + number(m_sheet.height() - place.bottom()) + " cm /Im0 Do Q\n";
    const int contents = newObject();
    beginObject(contents);
    m_out += "<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "endstream\nendobj\n";

    const int page = newObject();
    beginObject(page);
    m_out += "<< /Type /Page /Parent " + reference(kPageTree) + " /MediaBox [0 0 " + number(m_sheet.width()) + " " +
        number(m_sheet.height()) + "] /Resources << /XObject << /Im0 " + reference(image) +
        " >> >> /Contents " + reference(contents) + " >>\nendobj\n";
    m_pages.push_back(page);
}

// The first call completes the file and later ones return the same bytes. The reference points
// into this object and is valid only while it lives.
const std::string& PicturePdf::bytes()
{
    if (m_finished)
        return m_out;
    m_finished = true;
    // Written last because the list of pages is complete only now; its number was set aside from
    // the start.
    beginObject(kPageTree);
    m_out += "<< /Type /Pages /Kids [";
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_out.append(i == 0 ? "" : " ").append(reference(m_pages[i]));
    m_out += "] /Count " + std::to_string(m_pages.size()) + " >>\nendobj\n";
    beginObject(kCatalogue);
    m_out += "<< /Type /Catalog /Pages " + reference(kPageTree) + " /Metadata " + reference(kMetadata) +
        " >>\nendobj\n";

    const std::size_t table = m_out.size();
    // Entry 0 is the fixed head of the free list, hence the + 1: a file with one page has 7
    // objects and 8 entries.
    m_out += "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : m_offsets) {
        std::array<char, 24> line{};
        // Each entry must be exactly 20 bytes long, the space before the line break included,
        // because readers work out an entry's position from its number.
        std::snprintf(line.data(), line.size(), "%010zu 00000 n \n", offset);
        m_out += line.data();
    }
    m_out += "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) + " /Root " + reference(kCatalogue) +
        " /Info " + reference(kInformation) + " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return m_out;
}

} // namespace platform::pdf
