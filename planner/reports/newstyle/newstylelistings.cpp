// The five product listings of the new report style: a header (title,
// headings, totals) whose frame runs a body with one row per product.
#include "reports/newstylereports.h"

#include "newstyledesigner.h"
#include "reports/producttext.h"
#include "reports/reportnumber.h"

#include "common/cqueryobject.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/pathtable.h"
#include "common/qtcolour.h"
#include "results/loadcounts.h"
#include "results/viewernames.h"

#include <array>
#include <vector>

namespace reports {

using namespace platform::report;
using namespace designer;

namespace {

enum class Unit { None, Length, Weight };

// A heading caption: [prefix] textA-b [join textC-d] [" " unit].
struct Caption {
    // A literal text in front of the first phrase, such as the "#/" of kQtyLoad.
    const char* prefix;
    int w1, n1;
    // Null ends the caption after the first phrase, and w2 and n2 are then not read.
    const char* join;
    int w2, n2;
    Unit unit;
};

// Describes a column for both reports of a listing: the header makes the heading from it, the body
// makes the cell and its field, and member names the cProduct text that fetchData copies into that
// field.
struct Column {
    const char* heading;
    int left, width;
    Caption caption;
    const char* cell;
    const char* field;
    QString cProduct::*member;
    int cellWidth; // 0: the heading's width
    int headingTop; // 0: the heading row's top
};

// A total box in the footer. writeTotals finds it by this name, so the two have to agree.
struct Total {
    const char* name;
    int left, width;
};

// Holds what sets one listing apart from the others. ListingHeader and ListingBody both draw from
// it, so a new column appears in both at once, but its member also has to be filled in
// CollectProductRows or fillListingValues.
struct Listing {
    const char* header;
    const char* body;
    int headerHeight, detailHeight, footerHeight, rectWidth;
    const char* frame;
    int frameWidth, frameHeight;
    std::vector<Column> columns;
    std::vector<int> lines; // separators of headings and rows
    int rowEnd; // the rows' last line and the footer rule's end
    int totalsLabelLeft, totalsLabelTop, totalsLabelWidth;
    int totalsPhrase; // text20-n
    std::vector<Total> totals;
};

constexpr Caption kNo { "", 6, 7, nullptr, 0, 0, Unit::None };
constexpr Caption kName { "", 20, 17, nullptr, 0, 0, Unit::None };
constexpr Caption kPrdLoad { "", 8, 13, " /", 8, 2, Unit::None };
constexpr Caption kLength { "", 6, 1, nullptr, 0, 0, Unit::Length };
constexpr Caption kWidth { "", 6, 2, nullptr, 0, 0, Unit::Length };
constexpr Caption kHeight { "", 6, 3, nullptr, 0, 0, Unit::Length };
constexpr Caption kWeight { "", 6, 8, nullptr, 0, 0, Unit::Weight };
constexpr Caption kQtyLoad { "#/", 8, 2, nullptr, 0, 0, Unit::None };

const Listing& listing(ListingKind kind)
{
    // Built at the first call and kept. The kind itself is the index, without a range check, so
    // the entries have to stand in the order of the ListingKind values.
    static const std::array<Listing, 5> kListings { {
        { "rptProductsHdr", "rptProductsBody", 1155, 1320, 645, 10005, "subrptProducts", 10080, 1276,
            {
                { "lblNo", 20, 567, kNo, "txtNo", "No", &cProduct::Number, 0, 0 },
                { "lblPrdName", 607, 1984, kName, "txtPrdName", "Name", &cProduct::name, 0, 0 },
                { "lblPrdLoad", 2611, 992, kPrdLoad, "txtPrdLoad", "PrdsLoad", &cProduct::ProductPerLoad, 0, 0 },
                { "lblItmpal", 3623, 851, { "", 6, 12, " /", 8, 15, Unit::None }, "txtItmPal", "ItemPallet",
                    &cProduct::ItemPerPallet, 0, 0 },
                { "lblItmLd", 4494, 708, { "", 6, 12, " /", 8, 2, Unit::None }, "txtItmLoad", "ItemLoad",
                    &cProduct::ItemPerLoad, 0, 0 },
                { "lblx", 5222, 992, kLength, "txtLength", "Length", &cProduct::length, 995, 0 },
                { "lbly", 6217, 993, kWidth, "txtWidth", "Width", &cProduct::Width, 995, 0 },
                { "lblz", 7252, 992, kHeight, "txtHeigth", "Height", &cProduct::Height, 995, 0 },
                { "lblwgt", 8267, 992, kWeight, "txtWeight", "Weight", &cProduct::weight, 995, 0 },
                { "lblQty", 9282, 709, { "", 6, 10, " ", 6, 9, Unit::None }, "txtOrdrqty", "OrderQty",
                    &cProduct::OrderQty, 0, 0 },
            },
            { 587, 2591, 3603, 4474, 5202, 6217, 7232, 8247, 9262 }, 9991, 0, 50, 2551, 19,
            { { "txtPrdTotal", 2551, 992 }, { "txtItmTotal", 4494, 992 }, { "txtOrderTotal", 9282, 709 } } },
        { "rptPrdByVolHdr", "rptPrdByVolBody", 1125, 1260, 645, 8720, "subrptProducts", 10080, 1276,
            {
                { "lblNo", 20, 567, kNo, "txtNo", "No", &cProduct::Number, 0, 0 },
                { "lblPrdName", 607, 1984, kName, "txtPrdName", "Name", &cProduct::name, 0, 0 },
                { "lblPrdLoad", 2611, 992, kPrdLoad, "txtPrdLoad", "PrdsLoad", &cProduct::ProductPerLoad, 0, 0 },
                { "lblPrdVol", 3623, 992, { "", 8, 22, nullptr, 0, 0, Unit::None }, "txtPrdVol", "PrdRatio",
                    &cProduct::ProductRatio, 0, 567 },
                { "lblx", 4635, 995, kLength, "txtLength", "Length", &cProduct::length, 0, 567 },
                { "lbly", 5670, 995, kWidth, "txtWidth", "Width", &cProduct::Width, 0, 0 },
                { "lblz", 6705, 995, kHeight, "txtHeigth", "Height", &cProduct::Height, 0, 0 },
                { "lblwgt", 7720, 995, kWeight, "txtWeight", "Weight", &cProduct::weight, 0, 0 },
            },
            { 587, 2591, 3603, 4615, 5650, 6685, 7700 }, 8715, 0, 50, 2551, 19,
            { { "txtPrdTotal", 2551, 992 }, { "txtTPrdRatio", 3623, 992 } } },
        { "rptPiecesHdr", "rptPiecesBody", 1140, 1320, 645, 9690, "subrptProducts", 10080, 1276,
            {
                { "lblNo", 20, 567, kNo, "txtNo", "No", &cProduct::Number, 0, 0 },
                { "lblPrdName", 607, 1984, kName, "txtPrdName", "Name", &cProduct::name, 0, 0 },
                { "lblPrdLoad", 2611, 992, kPrdLoad, "txtPrdLoad", "PrdsLoad", &cProduct::ProductPerLoad, 0, 0 },
                { "lblPCS", 3623, 992, { "", 8, 21, " /", 8, 13, Unit::None }, "txtPCSPrd", "PiecesPerPrd",
                    &cProduct::PiecesPerPrd, 0, 0 },
                { "lblPCSLd", 4635, 992, { "", 8, 21, " /", 8, 2, Unit::None }, "txtPCSLd", "PiecesPerLoad",
                    &cProduct::PiecesPerLoad, 0, 0 },
                { "lblx", 5647, 992, kLength, "txtLength", "Length", &cProduct::length, 0, 0 },
                { "lbly", 6659, 992, kWidth, "txtWidth", "Width", &cProduct::Width, 0, 0 },
                { "lblz", 7671, 992, kHeight, "txtHeigth", "Height", &cProduct::Height, 0, 0 },
                { "lblwgt", 8683, 992, kWeight, "txtWeight", "Weight", &cProduct::weight, 0, 0 },
            },
            { 587, 2591, 3603, 4615, 5627, 6639, 7651, 8663 }, 9675, 0, 50, 2551, 19, { { "txtPrdTotal", 2551, 992 } } },
        { "rptDescHdr", "rptDescBody", 1140, 1410, 675, 9875, "subrptDesc", 9991, 1417,
            {
                { "lblNo", 20, 567, kNo, "txtNo", "No", &cProduct::Number, 0, 0 },
                { "lblPrdName", 607, 1984, kName, "txtPrdName", "Name", &cProduct::name, 0, 0 },
                { "lblDesc", 2611, 3450, { "", 20, 18, nullptr, 0, 0, Unit::None }, "txtDesc", "Desc",
                    &cProduct::Description, 0, 0 },
                { "lblLabel", 6101, 709, { "", 6, 11, nullptr, 0, 0, Unit::None }, "txtItmPal", "Label",
                    &cProduct::Label, 0, 0 },
                { "lblBoxType", 6850, 1984, { "", 20, 21, nullptr, 0, 0, Unit::None }, "txtBoxType", "BoxType",
                    &cProduct::BoxType, 0, 0 },
                { "lblQty", 8874, 992, kQtyLoad, "txtQty", "Qty", &cProduct::ProductPerLoad, 0, 0 },
            },
            { 587, 2591, 6081, 6830, 8854 }, 9866, 6850, 30, 1984, 20, { { "txtOrderTotal", 8874, 992 } } },
        { "rptSKUHdr", "rptSKUBody", 1095, 1410, 675, 9798, "subrptSKU", 9921, 1417,
            {
                { "lblNo", 20, 567, kNo, "txtNo", "No", &cProduct::Number, 0, 0 },
                { "lblDesc", 607, 3450, { "", 20, 18, nullptr, 0, 0, Unit::None }, "txtDesc", "Desc",
                    &cProduct::Description, 0, 0 },
                { "lblSKU", 4077, 2410, { "", 20, 22, nullptr, 0, 0, Unit::None }, "txtSKU", "SKU", &cProduct::SKU, 0,
                    0 },
                { "lblLocation", 6507, 2267, { "", 20, 23, nullptr, 0, 0, Unit::None }, "txtLocation", "Loc",
                    &cProduct::Location, 0, 0 },
                { "lblQty", 8794, 992, kQtyLoad, "txtQty", "Qty", &cProduct::ProductPerLoad, 0, 0 },
            },
            { 587, 4057, 6487, 8774 }, 9786, 6507, 30, 2267, 20, { { "txtOrderTotal", 8794, 992 } } },
    } };
    return kListings[static_cast<std::size_t>(kind)];
}

QString captionText(const Caption& c)
{
    // kPrdLoad gives phrase 8-13, " /" and phrase 8-2; kLength gives phrase 6-1 followed by "
    // (mm)" or " (in)".
    QString text = QString::fromLatin1(c.prefix) + printPhrase(c.w1, c.n1);
    if (c.join)
        text += QString::fromLatin1(c.join) + printPhrase(c.w2, c.n2);
    const bool inch = inchUnits();
    if (c.unit == Unit::Length)
        text += inch ? " (in)" : " (mm)";
    else if (c.unit == Unit::Weight)
        text += inch ? " (lb)" : " (kg)";
    return text;
}

QString titleText(ListingKind kind, int16_t container)
{
    const QString n = QString::number(container);
    // The first three titles carry the container number, as in "#3"; the description and SKU
    // titles do not.
    switch (kind) {
    case ListingKind::Products: return printPhrase(40, 8) + " #" + n;
    case ListingKind::VolumeRatio: return printPhrase(40, 8) + " #" + n + " " + printPhrase(20, 25);
    case ListingKind::Pieces: return printPhrase(40, 9) + " #" + n;
    case ListingKind::Description: return printPhrase(40, 7);
    case ListingKind::Sku: return printPhrase(40, 6);
    }
    return {};
}

constexpr Font kHeading { 11.5 };
constexpr Font kCell { 10 };


} // namespace

QString listingHeaderName(ListingKind kind) { return listing(kind).header; }
QString listingBodyName(ListingKind kind) { return listing(kind).body; }

// Makes the layout alone. Captions and the body in the frame come in reportStart, since they
// depend on the language and the run.
ListingHeader::ListingHeader(ListingKind kind)
    : Report(listing(kind).header)
    , m_kind(kind)
{
    const Listing& l = listing(kind);
    Section& header = section(Section::Kind::GroupHeader);
    header.height = l.headerHeight;
    label(header, "lblTitle", QRect(0, 0, 9900, 567), {}, { 16, true, "Arial" });
    header.add<Rect>("shpHeading", QRect(0, 600, l.rectWidth, 567));
    // A headingTop of 0 puts the heading at 600, the top of the frame rectangle. Two headings of
    // the volume listing give 567 and so start 33 twips higher.
    for (const Column& c : l.columns)
        label(header, c.heading, QRect(c.left, c.headingTop ? c.headingTop : 600, c.width, 567), {}, kHeading,
            Qt::AlignHCenter);
    // The separators run from 600 to 1167, the full 567 twips of the heading rectangle.
    for (int x : l.lines)
        header.add<Line>(QString("lineHead%1").arg(x), QPoint(x, 600), QPoint(x, 1167));

    Section& detail = section(Section::Kind::Detail);
    detail.height = l.detailHeight;
    detail.canShrink = true;
    detail.add<SubReport>(l.frame, QRect(0, 0, l.frameWidth, l.frameHeight));

    Section& footer = section(Section::Kind::GroupFooter);
    footer.height = l.footerHeight;
    footer.add<Line>("lineTotals", QPoint(0, 0), QPoint(l.rowEnd, 0));
    label(footer, "lblPrdTotals", QRect(l.totalsLabelLeft, l.totalsLabelTop, l.totalsLabelWidth, 425), {}, kCell);
    for (const Total& t : l.totals)
        box(footer, t.name, QRect(t.left, l.totalsLabelTop, t.width, 425), kCell, Qt::AlignHCenter);
}

// ListingBody asks for these three names through its parent. The report type and stop index are
// passed on for the product listing and are 0 for the others, so a load-sequence run changes the
// counts in that listing alone.
QVariant ListingHeader::value(const QString& name) const
{
    if (name == "getCurLoad")
        return m_curLoad;
    if (name == "getReportType")
        return m_kind == ListingKind::Products ? m_reportType : 0;
    if (name == "SeqStopIndex")
        return m_kind == ListingKind::Products ? m_seqStopIndex : 0;
    return Report::value(name);
}

void ListingHeader::reportStart()
{
    const Listing& l = listing(m_kind);
    // Read before the body is put into the frame, because the body asks this report for the number
    // when it collects its rows.
    m_curLoad = parentNumber(*this, "getCurLoad");
    if (m_kind == ListingKind::Products) {
        m_reportType = parentNumber(*this, "getReportType");
        m_seqStopIndex = parentNumber(*this, "SeqStopIndex");
    }
    // A new body for each run, so its rows and row counter start fresh.
    findControlAs<SubReport>(l.frame)->setReport(std::make_unique<ListingBody>(m_kind));
    findControlAs<Label>("lblTitle")->text = titleText(m_kind, m_curLoad);
    for (const Column& c : l.columns)
        findControlAs<Label>(c.heading)->text = captionText(c.caption);
    findControlAs<Label>("lblPrdTotals")->text = printPhrase(20, l.totalsPhrase);
    // The body writes the totals later, while it collects its rows. Clearing them here keeps the
    // figures of an earlier run from staying behind.
    for (const Total& t : l.totals)
        findControlAs<TextBox>(t.name)->text.clear();
}

void ListingHeader::reportEnd() { findControlAs<SubReport>(listing(m_kind).frame)->releaseReport(); }

ListingBody::ListingBody(ListingKind kind)
    : Report(listing(kind).body)
    , m_kind(kind)
{
    const Listing& l = listing(kind);
    Section& detail = section(Section::Kind::Detail);
    detail.height = 300;
    detail.canShrink = true;
    // The cells take their left edge from the headings, so both line up. A cellWidth of 0 takes
    // the heading's width as well; the length cell of the product listing is 995 wide under a
    // heading of 992.
    for (const Column& c : l.columns) {
        TextBox& cell = box(detail, c.cell, QRect(c.left, 0, c.cellWidth ? c.cellWidth : c.width, 300), kCell,
            Qt::AlignHCenter, c.field);
        // The number cell alone is opaque, so that the product colour which fetchData sets behind
        // it can show.
        cell.opaque = std::string_view(c.cell) == "txtNo";
    }
    detail.add<Line>("lineRow0", QPoint(0, 0), QPoint(0, 300));
    // The same positions as the heading separators, and as high as a row, so the lines of stacked
    // rows join into one.
    for (int x : l.lines)
        detail.add<Line>(QString("lineRow%1").arg(x), QPoint(x, 0), QPoint(x, 300));
    detail.add<Line>("lineRowEnd", QPoint(l.rowEnd, 0), QPoint(l.rowEnd, 300));
}

// Collects the rows in one go before the first fetchData, so the totals are complete before a row
// is laid out. m_rows is not emptied here; a run gets a new body from ListingHeader::reportStart.
void ListingBody::dataInitialize()
{
    clearFields();
    for (const Column& c : listing(m_kind).columns)
        addField(c.field);
    CollectProductRows();
}

void ListingBody::fetchData(bool& endOfData)
{
    // m_rowCounter keeps the place between calls. A null row ends the data, so a listing without
    // products ends at the first call.
    const cProduct* row = m_rows.Next(m_rowCounter);
    endOfData = row == nullptr;
    if (!row)
        return;
    // The member pointer in the column table picks the text, so this loop serves the five listings
    // without a switch.
    for (const Column& c : listing(m_kind).columns)
        setField(c.field, row->*c.member);
    findControlAs<TextBox>("txtNo")->backColour = common::QtColour(row->Colour);
}

namespace {

// Sums over the rows of one listing. The counts are 64 bits wide because items and pieces are
// products of two 32-bit numbers.
struct Totals {
    int64_t products = 0, items = 0, order = 0;
    double ratio = 0;
};

QString number(int64_t n) { return QString::number(n); }

double readRatio(const QString& text)
{
    QString plain = text;
    plain.replace(QString::fromStdString(common::regionalSymbols().DecimalSign.empty() ? "." : common::regionalSymbols().DecimalSign), ".");
    return plain.toDouble();
}

// Fills the members that the columns of this kind show beyond the common ones, and adds to the
// totals of the kind. Members that belong to other kinds are left as they are.
void fillListingValues(ListingKind kind, cProduct& row, GkHandle product, int32_t productId, int32_t placed,
                       double containerVolume, Totals& totals)
{
    const bool pallet = common::cQueryObject(results::FindDiagramOuter).IsPalletLoadType(productId);
    switch (kind) {
    case ListingKind::Products: {
        // A loose product counts as one item per placement and shows "-" for items per pallet. Six
        // placements of a pallet with 40 items count as 240 items, six loose ones as 6.
        int64_t items = placed;
        row.ItemPerPallet = "-";
        if (pallet) {
            const int32_t perPallet = common::GetLongProp(product, common::PropItemCount);
            row.ItemPerPallet = number(perPallet);
            // Widened before the multiplication, so a large product does not overflow 32 bits.
            items = int64_t(placed) * perPallet;
        }
        row.ItemPerLoad = number(items);
        totals.items += items;
        const int16_t order = common::GetWordProp(product, common::PropQuantity);
        row.OrderQty = number(order);
        totals.order += order;
        break;
    }
    case ListingKind::VolumeRatio: {
        // A product of 1000 x 500 x 400 placed 30 times takes 6,000,000,000; in a container of
        // 60,000,000,000 that is 10.0%.
        const double volume = common::GetDoubleProp(product, common::PropNominalLength) * common::GetDoubleProp(product, common::PropNominalWidth)
            * common::GetDoubleProp(product, common::PropNominalHeight);
        // A container without a nominal volume gives no ratio rather than a division by zero.
        const double ratio = containerVolume > 0 ? volume * placed / containerVolume * 100.0 : 0.0;
        const QString text = QtText(FormatReportNumber(ratio, "0.0"));
        row.ProductRatio = text + "%";
        // Adds the rounded figure that is printed and not the exact one, so the total matches the
        // column: three rows of 33.3 give 99.9.
        totals.ratio += readRatio(text);
        break;
    }
    case ListingKind::Pieces:
        if (pallet) {
            // Pieces are not counted for pallets, so both cells show a dash.
            row.PiecesPerPrd = row.PiecesPerLoad = "-";
        } else {
            const int32_t pieces = common::GetLongProp(product, common::PropPieces);
            row.PiecesPerPrd = number(pieces);
            row.PiecesPerLoad = number(int64_t(pieces) * placed);
        }
        break;
    case ListingKind::Description:
        row.Description = QtText(common::GetStringProp(product, common::PropProductDescription));
        row.Label = QtText(common::GetStringProp(product, common::PropLabel));
        row.BoxType = QtText(ProductTypeText(common::GetWordProp(product, common::PropProductType)));
        break;
    case ListingKind::Sku:
        row.Description = QtText(common::GetStringProp(product, common::PropProductDescription));
        row.SKU = QtText(common::GetStringProp(product, common::PropSku));
        row.Location = QtText(common::GetStringProp(product, common::PropLocation));
        break;
    }
}

QString ratioTotalText(double total)
{
    // Fifteen significant digits hide the tiny remainders of adding binary fractions: 0.1 and 0.2
    // print as 0.3. The dot is then replaced by the regional sign.
    QString text = QString::number(total, 'g', 15);
    const std::string& sign = common::regionalSymbols().DecimalSign;
    if (!sign.empty())
        text.replace('.', QtText(sign));
    return text + "%";
}

// Writes into the footer boxes that the listing table names for this kind. Without a header there
// is nowhere to put the totals and nothing happens.
void writeTotals(Report* header, ListingKind kind, const Totals& totals)
{
    if (!header)
        return;
    auto set = [header](const char* name, const QString& text) {
        if (auto* box = header->findControlAs<TextBox>(name))
            box->text = text;
    };
    switch (kind) {
    case ListingKind::Products:
        set("txtOrderTotal", number(totals.order));
        set("txtPrdTotal", number(totals.products));
        set("txtItmTotal", number(totals.items));
        break;
    case ListingKind::VolumeRatio:
        set("txtPrdTotal", number(totals.products));
        set("txtTPrdRatio", ratioTotalText(totals.ratio));
        break;
    case ListingKind::Pieces: set("txtPrdTotal", number(totals.products)); break;
    case ListingKind::Description:
    // In these two listings txtOrderTotal shows the number of placed products, which is what their
    // quantity column adds up to, and not the ordered quantity.
    case ListingKind::Sku: set("txtOrderTotal", number(totals.products)); break;
    }
}

} // namespace

// Builds one row per product diagram, counts its placements in the parent's container and adds up
// the totals, which go to the header at the end. Products without a placement in this container
// get a row too, with a count of 0.
void ListingBody::CollectProductRows()
{
    const int16_t container = parentNumber(*this, "getCurLoad");
    // In a load-sequence run the product listing counts just the placements made before the given
    // stop; the other listings count the whole container.
    const bool sequenceStep = m_kind == ListingKind::Products && parentNumber(*this, "getReportType") == 2;
    const int32_t stop = parentNumber(*this, "SeqStopIndex");
    const GkHandle containerOuter = results::FindDiagramOuter(common::ContainerDiagramId(container));
    // Needed by the volume listing alone, where a volume of 0 leads to a ratio of 0.
    const double containerVolume = common::GetDoubleProp(containerOuter, common::PropNominalLength)
        * common::GetDoubleProp(containerOuter, common::PropNominalWidth) * common::GetDoubleProp(containerOuter, common::PropNominalHeight);
    const int16_t count = results::CountProductOuters();
    Totals totals;
    // j numbers the rows without gaps, while p is the diagram number, which may have gaps. With
    // products 1, 2 and 5, the third pass finds no diagram 3, moves p on to 5 and shows that
    // product as row 3.
    int16_t p = 0;
    for (int16_t j = 1; j <= count; ++j) {
        ++p;
        GkHandle product = results::FindDiagramOuter(common::ProductDiagramId(p));
        if (!product) {
            p = results::FindNextProduct(p);
            // A result not above 0 leaves product null, and the pass ends without a row.
            if (p > 0)
                product = results::FindDiagramOuter(common::ProductDiagramId(p));
        }
        if (!product)
            continue;
        cProduct& row = m_rows.Add(QString::number(j));
        row.Number = QString::number(j);
        row.Colour = ProductColour(product);
        const int32_t placed = sequenceStep ? results::CountProductPlacementsBeforeStop(product, containerOuter, stop)
                                            : results::CountProductPlacements(product, containerOuter);
        // The placed count is set for each kind: three listings show it per load and the last two
        // as their quantity.
        row.ProductPerLoad = number(placed);
        totals.products += placed;
        row.name = QtText(common::GetStringProp(product, common::PropName));
        row.length = lengthText(common::GetDoubleProp(product, common::PropNominalLength));
        row.Width = lengthText(common::GetDoubleProp(product, common::PropNominalWidth));
        row.Height = lengthText(common::GetDoubleProp(product, common::PropNominalHeight));
        row.weight = lengthText(common::GetDoubleProp(product, common::PropWeight));
        // The id is made from p and not from j, because p may have moved past a gap.
        fillListingValues(m_kind, row, product, common::ProductDiagramId(p), placed, containerVolume, totals);
    }
    // Comes after the loop, when the sums are complete; the parent is the ListingHeader whose
    // frame runs this body.
    writeTotals(parent(), m_kind, totals);
}

} // namespace reports
