/*
 * Builds two XML documents in Latin-1: one for the current container's load, and an order file to
 * which further orders can be added. Lines go through WriteXmlElement, whose kind number picks
 * both the indent and the form of the line, and collect in an XmlDocument until the finished bytes
 * replace the file in one atomic write. The order document is drawn from the collected order rows
 * and the report summary, the load document from the summary and the products' own properties.
 * That data must be collected before the writers run; ExportLoadXml does so for its own document.
 */
#include "reports/solutionxml.h"

#include "reports/orderdata.h"
#include "reports/outputrecords.h"
#include "reports/producttext.h"
#include "reports/reportnumber.h"
#include "reports/reportsummary.h"
#include "reports/solutionexport.h"

#include <common/cqueryobject.h>
#include <common/diagrams.h>
#include <common/filedialog.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/openfile.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/qttext.h>
#include <platform/files.h>
#include <platform/text.h>
#include <results/loadcounts.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>

namespace reports {

using common::QtText;
using platform::text::trim;

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
constexpr const char* kLoadComment = "<!--cargovane Current Container load as XML Document-->";

// Latin-1 bytes; a character beyond it becomes its reference in values and a
// "?" in raw text.
std::string toLatin1(const QString& text, bool reference)
{
    std::string bytes;
    // Works on whole code points, so a character outside the basic plane yields one reference and
    // not two halves: U+20AC becomes "&#8364;" and U+1F69A becomes "&#128666;".
    for (char32_t c : text.toUcs4()) {
        if (c <= 0xFF)
            bytes += static_cast<char>(c);
        else
            bytes += reference ? "&#" + std::to_string(static_cast<uint32_t>(c)) + ";" : std::string("?");
    }
    return bytes;
}

// Plain ASCII without a character that XML reserves reads the same escaped or
// not, which is nearly every value of a large order.
bool needsNoEscape(const std::string& stored)
{
    return std::all_of(stored.begin(), stored.end(), [](char c) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
        // numbers.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '&' && c != '<' && c != '>' && c != '"';
    });
}

std::string escapedValue(const std::string& stored)
{
    if (needsNoEscape(stored))
        return stored;
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(false);
    writer.writeCharacters(QtText(stored));
    text.replace('"', "&quot;");
    // References are added after the escaping, otherwise their own "&" would be escaped as well.
    return toLatin1(text, true);
}

// The indent of each kind, from kind 0.
const std::array<const char*, 15> kIndents = {"",          "",    "",          "",          "   ",
                                              "   ",       "   ", "      ",    "      ",    "      ",
                                              "         ", "   ", "         ", "         ", "            "};

} // namespace

// Writes stored text as it is, without escaping, so it suits markup such as tags and the
// declaration but not free values.
void XmlDocument::rawLine(const std::string& indent, const std::string& stored)
{
    m_bytes += indent + toLatin1(QtText(stored), false) + kLineEnd;
}

// Lowers the whole line, including the text between the comment marks, and leaves it unescaped.
void XmlDocument::commentLine(const std::string& indent, const std::string& stored)
{
    m_bytes += indent + toLatin1(QtText(stored).toLower(), false) + kLineEnd;
}

// Only the value is escaped. The name goes into both tags unchanged and must already be a valid
// element name.
void XmlDocument::elementLine(const std::string& indent, const std::string& name, const std::string& storedValue)
{
    m_bytes += indent + "<" + name + ">" + escapedValue(storedValue) + "</" + name + ">" + kLineEnd;
}

// Writes one line of the given kind: 3 and 4 give raw text, 7, 10, 11 and 14 an element with its
// value, 2, 6, 9 and 13 a closing tag, and the remaining kinds from 1 to 14 an opening tag. The
// value is ignored outside the element kinds. The name is lowered in place, so the caller's string
// changes even when the kind is out of range and nothing is written.
void WriteXmlElement(int16_t kind, std::string& name, XmlDocument& out, const std::string& value)
{
    name = platform::text::toLowerAscii(name);
    if (kind < 1 || kind > 14)
        return;
    const std::string indent = kIndents[static_cast<std::size_t>(kind)];
    switch (kind) {
    case 3:
    case 4: out.rawLine(indent, name); break;
    case 7:
    case 10:
    case 11:
    case 14: out.elementLine(indent, name, value); break;
    case 2:
    case 6:
    case 9:
    case 13: out.rawLine(indent, "</" + name + ">"); break;
    default: out.rawLine(indent, "<" + name + ">"); break;
    }
}

// Encodes each "&" without looking at what follows, so "&lt;" turns into "&amp;lt;". Values given
// to elementLine are escaped there and do not need this step.
std::string EncodeAmpersands(const std::string& text)
{
    std::string encoded;
    for (char c : text)
        encoded += c == '&' ? std::string("&amp;") : std::string(1, c);
    return encoded;
}

namespace {

// Element writing with the name as a literal.
void element(int16_t kind, std::string name, XmlDocument& out, const std::string& value = {})
{
    WriteXmlElement(kind, name, out, value);
}

// Writes an opening tag, its values and the closing tag. The closing kind is taken as open + 1, so
// open must be an opening kind such as 8, closed by 9, or 12, closed by 13. The value kind is
// chosen to sit one level deeper: 10 under 8, and 14 under 12.
void group(XmlDocument& out, int16_t open, int16_t value, const char* name,
           std::initializer_list<std::pair<const char*, std::string>> values)
{
    element(open, name, out);
    for (const auto& [key, text] : values)
        element(value, key, out, text);
    element(static_cast<int16_t>(open + 1), name, out);
}

// Writes container i, counted from 1, as a block of kinds 8 to 10 with its groups and products
// nested in kinds 12 to 14. The figures come from the collected rows and not from the viewer's
// current container, so no selection has to change between containers.
void writeContainerLoad(XmlDocument& out, int i, const OrderDataRows& rows)
{
    const ContainerExportRow& c = rows.ContainerRows(i);
    const std::string name = "container_load_" + std::to_string(i);
    element(8, name, out);
    element(10, "solution_reference", out, c.SolutionRef);
    element(10, "product_length", out, c.LoadLength);
    element(10, "product_width", out, c.LoadWidth);
    element(10, "product_height", out, c.LoadHeight);
    element(10, "prod_net_weight", out, c.ItemsWeight);
    element(10, "prod_gross_weight", out, c.ItemsGrossWeight);
    element(10, "load_length", out, c.Length);
    element(10, "load_width", out, c.Width);
    element(10, "load_height", out, c.Height);
    element(10, "load_net_weight", out, c.ContentWeight);
    element(10, "load_gross_weight", out, c.Weight);
    element(10, "products_per_load", out, std::to_string(c.InnerCount));
    element(10, "items_per_load", out, std::to_string(c.ItemTotal));
    element(10, "cube_eff", out, trim(c.VolumeEfficiency));
    group(out, 12, 14, "axle_support_location", {{"front", trim(c.AxlePos[0])}, {"rear", trim(c.AxlePos[1])}});
    group(out, 12, 14, "weight_on_axle", {{"front", trim(c.AxleSupport[0])}, {"rear", trim(c.AxleSupport[1])}});
    group(out, 12, 14, "boundary_sections",
          {{"between_section_1_and_2", trim(c.SectionBoundary1)},
           {"between_section_2_and_3", trim(c.SectionBoundary2)}});
    group(out, 12, 14, "weights_per_section",
          {{"front", trim(c.SectionWeight[0])},
           {"centre", trim(c.SectionWeight[1])},
           {"rear", trim(c.SectionWeight[2])}});
    // The order's product count sets the range, so each container lists the same product numbers
    // as the order's own product blocks.
    for (int j = 1; j <= rows.OrderProductTypes; ++j) {
        const ProductExportRow& p = c.Products(j);
        const std::string product = "product_" + std::to_string(j);
        element(12, product, out);
        element(14, "name", out, trim(p.Name));
        element(14, "product_type", out, p.TypeIndex);
        element(14, "product_per_load", out, p.Placed);
        element(14, "items_per_pallet", out, trim(p.ItemsPerPallet));
        element(14, "items_per_load", out, trim(p.ItemsPerLoad));
        element(14, "pieces_per_product", out, p.Pieces);
        element(14, "pieces_per_load", out, p.PiecesPerLoad);
        element(13, product, out);
    }
    element(9, name, out);
}

void writeOrderProduct(XmlDocument& out, int j, const ProductExportRow& p)
{
    const std::string name = "product_" + std::to_string(j);
    element(8, name, out);
    element(10, "name", out, trim(p.Name)); // the kernel pads names to their width
    element(10, "length", out, p.Length);
    element(10, "width", out, p.Width);
    element(10, "height", out, p.Height);
    element(10, "weight", out, p.Weight);
    element(10, "product_type", out, p.TypeIndex);
    element(10, "product_type_description", out, p.TypeDescription);
    element(10, "product_description", out, p.Description);
    element(10, "product_label", out, p.Label);
    element(10, "order_quantity", out, trim(p.Quantity));
    element(10, "pieces_per_product", out, p.Pieces);
    element(9, name, out);
}

// Opens the document and its root element but does not close it; WriteOrderBody writes the closing
// tag.
void writeOrderStart(XmlDocument& out)
{
    element(3, kDeclaration, out);
    element(1, "orders", out);
    out.commentLine("   ", "<!--" + common::GetPhrase(1763) + "-->");
}

// Replaces the file as a whole. The error text is optional, so a null pointer just drops the
// message.
bool replaceFile(const std::string& path, const std::string& bytes, std::string* error)
{
    if (platform::files::writeAtomic(path, bytes))
        return true;
    if (error)
        *error = path + ": the file could not be written";
    return false;
}

// Everything before the last non-empty line, which must be the closing
// </orders>; nullopt when the file does not end so.
std::optional<std::string> orderFileBeforeItsEnd(const std::string& bytes)
{
    std::size_t end = bytes.find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return std::nullopt;
    // Finds the start of the last line that has content. For a file ending in "</order>", a line
    // break, "</orders>" and blank lines, the result stops right after that line break, so the
    // next order begins on a fresh line.
    const std::size_t lineStart = bytes.find_last_of("\r\n", end);
    const std::size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
    if (trim(bytes.substr(begin, end + 1 - begin)) != "</orders>")
        return std::nullopt;
    return bytes.substr(0, begin);
}

} // namespace

// Writes one order from the collected rows and summary, followed by the closing tag of the root.
// The root must already be open, either from writeOrderStart or from an order file whose last line
// was cut off. Containers come before products, and the user texts close the order.
void WriteOrderBody(int32_t orderId, XmlDocument& out)
{
    const ReportSummary& s = reportSummary();
    const OrderDataRows& rows = orderDataRows();
    // The id travels inside the name, since an opening kind writes the name as raw text between
    // the brackets: id 7 gives <order id="7">. The closing line therefore passes plain "order".
    element(5, "order id=\"" + std::to_string(orderId) + "\"", out);
    element(7, "product_name", out, trim(s.RptProductName));
    element(7, "product_code", out, trim(s.RptProductCode));
    element(7, "load_file_name", out, trim(s.RptFileName));
    element(7, "filedate", out, trim(s.RptDateText));
    element(7, "unit_of_measure", out, std::to_string(common::pathTable().Units));
    element(7, "products_available", out, std::to_string(rows.OrderProductTypes));
    element(7, "number_of_containers", out, std::to_string(rows.OrderContainers));
    element(7, "max_order_quantity", out, std::to_string(rows.OrderTotalQuantity));
    group(out, 8, 10, "container",
          {{"name", trim(s.RptSpaceName)},
           {"length", trim(s.RptSpaceLength)},
           {"width", trim(s.RptSpaceWidth)},
           {"height", trim(s.RptSpaceHeight)},
           {"weight", trim(s.RptSpaceWeight)}});
    for (int i = 1; i <= rows.OrderContainers; ++i)
        writeContainerLoad(out, i, rows);
    for (int j = 1; j <= rows.OrderProductTypes; ++j)
        writeOrderProduct(out, j, rows.ProductRows(j));
    element(8, "usertext", out);
    for (const std::string& line : s.RptUserText)
        element(10, "ut", out, trim(line));
    element(9, "usertext", out);
    element(6, "order", out);
    element(2, "orders", out);
}

// Mode 2 adds an order to the text in orderFile; other modes start a new document and ignore what
// orderFile held. On failure orderFile stays unchanged, because the result is assigned only at the
// end.
bool AppendOrderXml(int32_t orderId, int16_t mode, std::string& orderFile, std::string* error)
{
    XmlDocument out;
    if (mode == 2) {
        const auto kept = orderFileBeforeItsEnd(orderFile);
        if (!kept) {
            if (error)
                *error = "the order file does not end with </orders>; nothing was added";
            return false;
        }
        // The kept bytes are already Latin-1 and escaped, so they are taken over without another
        // conversion.
        out.appendBytes(*kept);
    } else {
        writeOrderStart(out);
    }
    WriteOrderBody(orderId, out);
    orderFile = out.latin1();
    return true;
}

bool WriteOrderXml(int32_t orderId, int16_t mode, const std::string& path, std::string* error)
{
    std::string text;
    // An unreadable file becomes an empty text, which the append step rejects because it lacks the
    // closing line. Nothing is written in that case.
    if (mode == 2)
        text = platform::files::readText(path).value_or(std::string());
    if (!AppendOrderXml(orderId, mode, text, error)) {
        if (error)
            *error = path + ": " + *error;
        return false;
    }
    return replaceFile(path, text, error);
}

namespace {

std::string number(GkHandle outer, uint16_t id, const std::string& pattern)
{
    return ExportNumberOf(outer, id, pattern);
}

// Writes one product as it is loaded in the given container. The number of placements and the
// pieces per load depend on that container; the other values are properties of the product.
void writeLoadProduct(XmlDocument& out, int r, GkHandle p, GkHandle container)
{
    const common::cQueryObject query(results::FindDiagramOuter);
    const std::string& pattern = orderDataRows().ExportNumberFormat;
    const int32_t placed = results::CountProductPlacements(p, container);
    const int32_t pieces = common::GetLongProp(p, common::PropPieces);
    const bool palletLoad = query.IsPalletLoadByHnd(p);
    const std::string name = "product_" + std::to_string(r);
    element(8, name, out);
    element(10, "name", out, common::GetStringProp(p, common::PropName));
    element(10, "length", out, number(p, common::PropNominalLength, pattern));
    element(10, "width", out, number(p, common::PropNominalWidth, pattern));
    element(10, "height", out, number(p, common::PropNominalHeight, pattern));
    element(10, "weight", out, number(p, common::PropWeight, "0.000"));
    element(10, "type_count", out, std::to_string(placed));
    element(10, "type", out, std::to_string(common::cQueryObject::getPrdTypeByHnd(p)));
    element(10, "rgbcolor", out, ExportColourOf(p, common::PropFaceColorB));
    element(10, "label", out, trim(common::GetStringProp(p, common::PropLabel)));
    // A product that is not a pallet load reports "0" here, so the element is present for both
    // sorts.
    element(10, "items_per_pallet", out,
            palletLoad ? std::to_string(common::GetLongProp(p, common::PropItemCount)) : std::string("0"));
    element(10, "pieces_per_product", out, std::to_string(pieces));
    element(10, "pieces_per_load", out, std::to_string(static_cast<int64_t>(placed) * pieces));
    element(10, "type_description", out, common::cQueryObject::getPrdDescByHnd(p));
    element(10, "description", out, trim(common::GetStringProp(p, common::PropProductDescription)));
    element(10, "sku_code", out, trim(common::GetStringProp(p, common::PropSku)));
    element(10, "location", out, trim(common::GetStringProp(p, common::PropLocation)));
    element(10, "order_qty", out, std::to_string(common::GetWordProp(p, common::PropQuantity)));
    element(9, name, out);
}

// Writes the summary in a fixed sequence of elements: texts, counts, sizes, then the four axle and
// section groups. The tables hold pointers to the summary's strings, so these are not copied
// before trimming.
void writeLoadValues(XmlDocument& out, const ReportSummary& s)
{
    const std::pair<const char*, const std::string*> values[] = {
        {"product_name", &s.RptProductName}, {"product_code", &s.RptProductCode}, {"solution_ref", &s.RptSolutionRef},
        {"load_file_name", &s.RptFileName},  {"filedate", &s.RptDateText},        {"truck_name", &s.RptSpaceName}};
    for (const auto& [name, value] : values)
        element(7, name, out, trim(*value));
    element(7, "unit_of_measure", out, std::to_string(common::pathTable().Units));
    element(7, "products_per_truck", out, std::to_string(s.RptItemCount));
    const std::pair<const char*, const std::string*> sizes[] = {{"cube_efficiency", &s.RptVolumeEfficiency},
                                                                {"truck_length", &s.RptSpaceLength},
                                                                {"truck_width", &s.RptSpaceWidth},
                                                                {"truck_height", &s.RptSpaceHeight},
                                                                {"truck_weight", &s.RptSpaceWeight},
                                                                {"product_length", &s.RptLoadLength},
                                                                {"product_width", &s.RptLoadWidth},
                                                                {"product_height", &s.RptLoadHeight},
                                                                {"product_nett_weight", &s.RptItemsWeight},
                                                                {"product_gross_weight", &s.RptItemsGrossWeight},
                                                                {"load_length", &s.RptLength},
                                                                {"load_width", &s.RptWidth},
                                                                {"load_height", &s.RptHeight},
                                                                {"load_nett_weight", &s.RptContentWeight},
                                                                {"load_gross_weight", &s.RptWeight}};
    for (const auto& [name, value] : sizes)
        element(7, name, out, trim(*value));
    group(out, 8, 10, "axle_support_location",
          {{"front", trim(s.RptFrontAxlePos)}, {"rear", trim(s.RptRearAxlePos)}});
    group(out, 8, 10, "weight_on_axle",
          {{"front", trim(s.RptFrontAxleSupport)}, {"rear", trim(s.RptRearAxleSupport)}});
    group(out, 8, 10, "boundary_sections",
          {{"between_section_1_and_2", trim(s.RptSectionBoundary1)},
           {"between_section_2_and_3", trim(s.RptSectionBoundary2)}});
    group(out, 8, 10, "weights_per_section",
          {{"front", trim(s.RptSection1Weight)},
           {"centre", trim(s.RptSection2Weight)},
           {"rear", trim(s.RptSection3Weight)}});
}

} // namespace

// Writes the load of the viewer's current container. It reads the report summary as it stands, so
// CollectLoadData must have run for that same container.
bool WriteLoadXml(const std::string& path, std::string* error)
{
    XmlDocument out;
    element(3, kDeclaration, out);
    element(1, "cargovane", out);
    out.commentLine("   ", kLoadComment);
    writeLoadValues(out, reportSummary());
    const int16_t products = results::CountProductOuters();
    element(7, "number_of_product_types_used", out, std::to_string(products));
    const GkHandle container =
        results::FindDiagramOuter(common::ContainerDiagramId(results::viewerState().CurrentContainer));
    int counter = 0;
    for (int r = 1; r <= products; ++r) {
        // The number r advances even when no handle is found, so a product element keeps its
        // position number and a gap is left out.
        if (const GkHandle p = NextProductOuter(counter); p != 0)
            writeLoadProduct(out, r, p, container);
    }
    element(2, "cargovane", out);
    return replaceFile(path, out.latin1(), error);
}

bool ExportLoadXml()
{
    ExportName& remembered = lastExportNames().LoadXml;
    common::PathTable& paths = common::pathTable();
    ProposeExportName(remembered);
    const std::string chosen = AskExportFile(remembered, 3108, "|*.xml", 1739, ".xml");
    if (chosen.empty())
        return false;
    // Set before the write and left in place afterwards, because LoadXmlCommand opens the document
    // through this entry.
    paths.ExportFile = chosen;
    CollectLoadData();
    std::string error;
    if (!WriteLoadXml(paths.ExportFile, &error)) {
        common::ShowRunTimeError(75, error);
        return false;
    }
    // The chosen folder and name are remembered only once the file has been written.
    common::SplitPath(paths.ExportFile, remembered.Folder, remembered.FileName);
    return true;
}

std::string AskXmlFileToView()
{
    common::FileDialogParams& dialog = common::fileDialogParams();
    dialog = common::FileDialogParams{};
    // Mode 2 is used here for picking a file to view, where AskExportFile uses 1 for choosing an
    // export target.
    dialog.Mode = 2;
    dialog.Filter = common::GetPhrase(3108) + "|*.xml";
    dialog.DialogTitle = common::GetPhrase(1743);
    dialog.DefaultExt = ".xml";
    dialog.InitDir = common::pathTable().PrivateFolder;
    dialog.Flags = 6;
    if (common::ShowFileDialog(nullptr))
        return {};
    return dialog.FullPath;
}

// Offers to open the document after a successful export. A cancelled or failed export ends
// silently here, since ExportLoadXml has already reported a write error.
void LoadXmlCommand()
{
    if (!ExportLoadXml())
        return;
    if (common::BeepMsgBox(common::GetPhrase(1741), common::MB_YESNO, common::MB_ICONQUESTION,
                           common::GetPhrase(3845)) == common::IDYES)
        common::OpenFileOrTell(common::pathTable().ExportFile, common::GetPhrase(3845));
}

void ViewXmlCommand()
{
    if (const std::string path = AskXmlFileToView(); !path.empty())
        common::OpenFileOrTell(path, common::GetPhrase(3845));
}

} // namespace reports
