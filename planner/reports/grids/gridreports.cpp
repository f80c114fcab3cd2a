/*
 * Lays out two printable grid reports and collects their data from the kernel: an order report
 * with one block per container, and a details report for the current container. Layout comes from
 * constant box tables whose field names tie each text box to a value set later. The order report
 * steps through container numbers and passes each one to a single embedded subreport, which
 * gathers its own headings and rows when it starts. The details report instead needs its three
 * Generate calls made before it runs. Both kinds of block share the same row collector, number
 * formats and table headings, and both send the heading texts along with the first row.
 */
#include "reports/gridreports.h"

#include "newstyledesigner.h"
#include "reports/reportnumber.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/pathtable.h"
#include "common/sequencelists.h"
#include "results/viewerstate.h"

#include <platform/text.h>

#include <algorithm>

namespace reports {

using namespace platform::report;
using namespace designer;

namespace {

// A text box of a printed grid report, bound to its data field.
struct FieldBox {
    // The name finds the control within its section, while field is the key under which a report
    // supplies the text. A misspelt field therefore leaves the box without its value.
    const char* name;
    const char* field;
    int left, top, width, height;
    double points;
    bool bold;
};

void addBoxes(Section& section, const FieldBox* first, const FieldBox* last)
{
    for (const FieldBox* b = first; b != last; ++b)
        box(section, b->name, QRect(b->left, b->top, b->width, b->height), { b->points, b->bold, "Arial" },
            Qt::AlignLeft, b->field);
}
// Deduces the array length, so boxes can be added to a table without keeping a separate count.
template <std::size_t N> void addBoxes(Section& section, const FieldBox (&boxes)[N])
{
    addBoxes(section, boxes, boxes + N);
}

// Both top-level reports use this title block, so moving a box here changes both.
constexpr FieldBox kTitleBoxes[] = {
    { "fldTitle", "TitleRH", 113, 340, 5330, 340, 14, true },
    { "fldNLF", "NLFRH", 113, 680, 7144, 340, 14, true },
    { "fldDate", "DateRH", 7483, 340, 2608, 340, 14, true },
};

constexpr FieldBox kOrderLoadBoxes[] = {
    { "fldProductNameHeader", "ProductNameHeaderLD", 113, 227, 3175, 227, 9.5, false },
    { "fldProductCodeHeader", "ProductCodeHeaderLD", 113, 454, 3175, 226, 10, false },
    { "fldProductName", "ProductNameLD", 3402, 227, 5782, 227, 9.5, false },
    { "fldProductCode", "ProductCodeLD", 3402, 454, 5782, 226, 9.5, false },
};

constexpr int kDimLefts[] = { 1701, 3061, 4422, 5783, 7030, 8277 };
constexpr int kDimHeadWidths[] = { 1360, 1361, 1361, 1360, 1361, 1361 };
// The last three value columns are narrower than their headings. They join edge to edge: 5783 +
// 1247 = 7030, 7030 + 1247 = 8277, and 8277 + 1247 = 9524, which is also where the line above them
// ends.
constexpr int kDimRowWidths[] = { 1360, 1361, 1361, 1247, 1247, 1247 };
// The order must match the six texts in each DimensionTexts array, since both are read with one
// index. The names also form part of field keys, such as "Product" + "Length" + "CD", so renaming
// one breaks the binding.
constexpr const char* kDimNames[] = { "Length", "Width", "Height", "Nett", "Gross", "Volume" };

constexpr FieldBox kBlockBoxes[] = {
    { "fldContainerNo", "ContainerTitleCD", 0, 0, 3402, 340, 12, false },
    { "fldSolutionRefHeader", "SolutionReferenceHeaderCD", 0, 340, 3175, 227, 9.5, false },
    { "fldSolutionRef", "SolutionReferenceCD", 3288, 340, 5783, 227, 9.5, false },
    { "fldCubeUsedHeader", "CubeUsedHeaderCD", 0, 567, 3175, 227, 10, false },
    { "fldCubeUsed", "CubeUsedCD", 3288, 567, 5783, 227, 9.5, false },
    { "fldContainerNameHeader", "ContainerNameHeaderCD", 0, 794, 3175, 226, 10, false },
    { "fldContainerName", "ContainerNameCD", 3288, 794, 5783, 226, 9.5, false },
    { "fldProductHeader", "ProductHeaderCD", 0, 1361, 1587, 226, 10, false },
    { "fldLoadHeader", "LoadHeaderCD", 0, 1587, 1587, 227, 10, false },
    { "fldProducts1Header", "Products1HeaderTO", 1361, 1928, 2154, 226, 10, false },
    { "fldTotalOrderHeader", "TotalOrderHeaderTO", 3515, 1928, 1247, 226, 10, false },
    { "fldProducts2Header", "Products2HeaderTO", 4762, 1928, 1134, 226, 10, false },
    { "fldItems1Header", "Items1HeaderTO", 5896, 1928, 1021, 226, 10, false },
    { "fldItems2Header", "Items2HeaderTO", 6917, 1928, 1020, 226, 10, false },
    { "fldPieces1Header", "Pieces1HeaderTO", 7937, 1928, 1247, 226, 10, false },
    { "fldPieces2Header", "Pieces2HeaderTO", 9184, 1928, 1021, 226, 10, false },
    { "fldNoHeader", "NoHeaderTO", 0, 2154, 567, 227, 10, false },
    { "fldLabelHeader", "LabelHeaderTO", 567, 2154, 794, 227, 10, false },
    { "fldNameHeader", "NameHeaderTO", 1361, 2154, 2154, 227, 10, false },
    { "fldQtyHeader", "QtyHeaderTO", 3515, 2154, 1247, 227, 10, false },
    { "fldLoad1Header", "Load1HeaderTO", 4762, 2154, 1134, 227, 10, false },
    { "fldPalletHeader", "PalletHeaderTO", 5896, 2154, 1021, 227, 10, false },
    { "fldLoad2Header", "Load2HeaderTO", 6917, 2154, 1020, 227, 10, false },
    { "fldProducts3Header", "Products3HeaderTO", 7937, 2154, 1247, 227, 10, false },
    { "fldLoad3Header", "Load3HeaderTO", 9184, 2154, 1021, 227, 10, false },
};

// Columns share their left edges with the headings in kBlockBoxes and must be moved together with
// them. The last one ends at 9184 + 1021 = 10205, the right end of Line1.
constexpr FieldBox kBlockRow[] = {
    { "fldNo", "NoTO", 0, 0, 567, 227, 10, false },
    { "fldLabel", "LabelTO", 567, 0, 794, 227, 10, false },
    { "fldProducts", "ProductsTO", 1361, 0, 2154, 227, 10, false },
    { "fldTotalOrder", "TotalOrderTO", 3515, 0, 1247, 227, 10, false },
    { "fldProductsLoad", "ProductsLoadTO", 4762, 0, 1134, 227, 10, false },
    { "fldItemsPallet", "ItemsPalletTO", 5896, 0, 1021, 227, 10, false },
    { "fldItemsLoad", "ItemsLoadTO", 6917, 0, 1020, 227, 10, false },
    { "fldPiecesProducts", "PiecesProductsTO", 7937, 0, 1247, 227, 10, false },
    { "fldPiecesLoad", "PiecesLoadTO", 9184, 0, 1021, 227, 10, false },
};

// Inch lengths get three decimals and other lengths one.
QString lengthFormat(double value) { return QtText(FormatReportNumber(value, inchUnits() ? "0.000" : "0.0")); }
QString weightFormat(double value) { return QtText(FormatReportNumber(value, "0.000")); }
QString volumeFormat(double l, double w, double h)
{
    // With inch units the divisor 1728 turns cubic inches into cubic feet: 48 x 40 x 36 = 69120
    // gives 40.00. Otherwise the product is divided by 1e9, so 1200 x 1000 x 1000 gives 1.20.
    return QtText(FormatReportNumber(l * w * h / (inchUnits() ? 1728.0 : 1e9), "0.00"));
}
QString trimmedProp(GkHandle outer, uint16_t id)
{
    return QtText(platform::text::trim(common::GetStringProp(outer, id)));
}
// The volume efficiency is stored as a percentage already.
QString cubeUsed(GkHandle container)
{
    return QtText(FormatReportNumber(common::GetDoubleProp(container, common::PropVehicleEfficiency), "0.0")) + "%";
}
// Container numbers start at 1 and are appended to the key without padding, so 3 looks up
// "nqCargoVane3".
GkHandle containerOuter(int16_t n) { return common::FindOuterByKey("nqCargoVane" + std::to_string(n)); }
QString totalsLabel() { return PhraseText(2514) + " / " + PhraseText(6662); }

// The table headings both reports share, by field.
std::vector<std::pair<QString, QString>> tableHeadings()
{
    return {
        { "NoHeaderTO", "No." },
        { "Products1HeaderTO", PhraseText(4965) },
        { "LabelHeaderTO", PhraseText(745) },
        { "NameHeaderTO", PhraseText(5175) },
        { "TotalOrderHeaderTO", PhraseText(3531) },
        { "QtyHeaderTO", "Qty" },
        { "Products2HeaderTO", PhraseText(3453) + "/" },
        { "Load1HeaderTO", PhraseText(2289) },
        { "Items1HeaderTO", PhraseText(3532) + "/" },
        { "PalletHeaderTO", PhraseText(3864) },
        { "Items2HeaderTO", PhraseText(3532) + "/" },
        { "Load2HeaderTO", PhraseText(2289) },
        { "Pieces1HeaderTO", PhraseText(3104) + "/" },
        { "Products3HeaderTO", PhraseText(3453) },
        { "Pieces2HeaderTO", PhraseText(3104) + "/" },
        { "Load3HeaderTO", PhraseText(2289) },
    };
}

void setRowFields(Report& report, const GridReportRow& row, bool withLabel)
{
    report.setField("NoTO", row.Number);
    // The details report has no label column and does not register LabelTO, so it passes false.
    if (withLabel)
        report.setField("LabelTO", row.Label);
    report.setField("ProductsTO", row.Name);
    report.setField("TotalOrderTO", row.OrderQuantity);
    report.setField("ProductsLoadTO", row.ItemsInLoad);
    report.setField("ItemsPalletTO", row.ItemsPerUnitLoad);
    report.setField("ItemsLoadTO", row.UnitItemsInLoad);
    report.setField("PiecesProductsTO", row.Pieces);
    report.setField("PiecesLoadTO", row.PiecesInLoad);
}

} // namespace

// Builds one row per product number plus a totals row at the end, so the result holds at least one
// row even with no products. Callers print the rows in order and rely on the totals coming last.
std::vector<GridReportRow> CollectGridReportRows(int16_t container)
{
    const GkHandle input = common::FindOuterByKey("nqInput");
    // A negative product count is treated as zero, which keeps the vector sizes below valid.
    const int16_t products = std::max<int16_t>(0, common::GetWordProp(input, common::PropProductCount));
    // Slots are indexed by product number from 1, hence the extra one. There are at least 201
    // slots: 12 products still give 201, while 250 products give 251.
    std::vector<int16_t> counts(static_cast<std::size_t>(std::max<int>(products, 200) + 1), 0);
    common::CountProductItems(counts, container);
    std::vector<GridReportRow> rows(static_cast<std::size_t>(products) + 1);
    int64_t order = 0, placed = 0, items = 0, pieces = 0;
    for (int16_t p = 1; p <= products; ++p) {
        const GkHandle box = common::FindOuterByKey("nqInputBox" + std::to_string(p));
        // A product without a box keeps its place as a blank row and adds nothing to the totals,
        // so later products still sit at index p - 1.
        if (!box)
            continue;
        GridReportRow& row = rows[static_cast<std::size_t>(p - 1)];
        const int32_t c = counts[static_cast<std::size_t>(p)];
        const int32_t perUnit = common::GetItemsPerPallet(box, p);
        const int16_t quantity = common::GetWordProp(box, common::PropQuantity);
        const int32_t piecesPer = common::GetLongProp(box, common::PropPieces);
        // A unit size of zero means the item is not grouped, so the placed count itself is used.
        // With 24 per unit and 10 placed the result is 240. Widening before the multiplication
        // avoids 32-bit overflow.
        const int64_t unitItems = perUnit == 0 ? c : int64_t(perUnit) * c;
        row.Number = QString::number(p);
        row.Label = QtText(common::GetStringProp(box, common::PropLabel));
        row.Name = trimmedProp(box, common::PropName);
        row.OrderQuantity = QString::number(quantity);
        row.ItemsInLoad = QString::number(c);
        // The dash marks the same zero case, where there is no per-unit figure to show.
        row.ItemsPerUnitLoad = perUnit == 0 ? "  -  " : QString::number(perUnit);
        row.UnitItemsInLoad = QString::number(unitItems);
        row.Pieces = QString::number(piecesPer);
        row.PiecesInLoad = QString::number(int64_t(piecesPer) * c);
        order += quantity;
        placed += c;
        items += unitItems;
        pieces += int64_t(piecesPer) * c;
    }
    // Number, label and items per unit stay empty in the totals row. Pieces gets a dash because it
    // is a figure per product; the loaded pieces, already multiplied by the placed count, are what
    // can be summed.
    GridReportRow& totals = rows.back();
    totals.Name = totalsLabel();
    totals.OrderQuantity = QString::number(order);
    totals.ItemsInLoad = QString::number(placed);
    totals.UnitItemsInLoad = QString::number(items);
    totals.Pieces = "-";
    totals.PiecesInLoad = QString::number(pieces);
    return rows;
}

// Formats both sets of figures in the order of kDimNames: length, width, height, nett, gross,
// volume. Volume is calculated from the three lengths and not read from the container, so it
// follows the unit setting.
DimensionTexts CollectDimensionTexts(int16_t container)
{
    const GkHandle c = containerOuter(container);
    auto size = [c](uint16_t id) { return common::GetDoubleProp(c, id); };
    DimensionTexts t;
    t.load = { lengthFormat(size(5201)), lengthFormat(size(5202)), lengthFormat(size(5203)), weightFormat(size(9051)),
        weightFormat(size(9052)), volumeFormat(size(5201), size(5202), size(5203)) };
    t.container = { lengthFormat(size(1004)), lengthFormat(size(1005)), lengthFormat(size(1006)),
        weightFormat(size(8019)), weightFormat(size(3222)), volumeFormat(size(1004), size(1005), size(1006)) };
    return t;
}

subrptOrderReport::subrptOrderReport()
    : Report("subrptOrderReport")
{
    Section& header = section(Section::Kind::GroupHeader);
    header.height = 2388;
    addBoxes(header, kBlockBoxes);
    // Field keys are assembled from kDimNames here and again in GenerateContainerDetails, so both
    // places must follow the same pattern.
    for (int i = 0; i < 6; ++i) {
        const QString name = kDimNames[i];
        box(header, "fld" + name + "Header", QRect(kDimLefts[i], 1134, kDimHeadWidths[i], 227), { 10, false, "Arial" },
            Qt::AlignLeft, name + "HeaderCD");
        box(header, "fldProduct" + name, QRect(kDimLefts[i], 1361, kDimRowWidths[i], 226), { 10, false, "Arial" },
            Qt::AlignLeft, "Product" + name + "CD");
        box(header, "fldLoad" + name, QRect(kDimLefts[i], 1587, kDimRowWidths[i], 227), { 10, false, "Arial" },
            Qt::AlignLeft, "Load" + name + "CD");
    }
    header.add<Line>("lineContainerDimensions", QPoint(1587, 1361), QPoint(9524, 1361));
    // The rule lies at 2381, the bottom edge of the lower heading line (2154 + 227), and just
    // inside the band height of 2388.
    header.add<Line>("Line1", QPoint(0, 2381), QPoint(10205, 2381));
    Section& detail = section(Section::Kind::Detail);
    detail.height = 216;
    addBoxes(detail, kBlockRow);
    section(Section::Kind::GroupFooter).height = 312;
}

void subrptOrderReport::GenerateContainerDetails()
{
    const GkHandle c = containerOuter(miContainerNo);
    const DimensionTexts dims = CollectDimensionTexts(miContainerNo);
    // Assignment discards the texts of the previous container. GenerateTotalOrderSpread appends to
    // this list, so it has to run afterwards.
    m_details = {
        { "ContainerTitleCD", "Container #" + QString::number(miContainerNo) },
        { "SolutionReferenceHeaderCD", PhraseText(86) },
        { "SolutionReferenceCD", trimmedProp(c, common::PropLoadDescription) },
        { "CubeUsedHeaderCD", PhraseText(3547) },
        { "CubeUsedCD", cubeUsed(c) },
        { "ContainerNameHeaderCD", PhraseText(3548) },
        { "ContainerNameCD", trimmedProp(c, common::PropTitle) },
        { "LengthHeaderCD", PhraseText(554) },
        { "WidthHeaderCD", PhraseText(555) },
        { "HeightHeaderCD", PhraseText(556) },
        { "NettHeaderCD", PhraseText(7389) },
        { "GrossHeaderCD", PhraseText(7388) },
        { "VolumeHeaderCD", PhraseText(279) },
        { "ProductHeaderCD", PhraseText(4965) },
        { "LoadHeaderCD", PhraseText(2289) },
    };
    // The Product row is filled from dims.load and the Load row from dims.container. The field
    // prefix and the array name differ on purpose of layout, so follow the field keys when
    // changing either.
    for (int i = 0; i < 6; ++i) {
        m_details.emplace_back("Product" + QString(kDimNames[i]) + "CD", dims.load[static_cast<std::size_t>(i)]);
        m_details.emplace_back("Load" + QString(kDimNames[i]) + "CD", dims.container[static_cast<std::size_t>(i)]);
    }
}

void subrptOrderReport::GenerateTotalOrderSpread()
{
    const auto headings = tableHeadings();
    m_details.insert(m_details.end(), headings.begin(), headings.end());
    m_rows = CollectGridReportRows(miContainerNo);
}

// Gathers everything afresh for miContainerNo, which the parent report sets before the block
// prints. Because fields, texts and the row counter are all rebuilt, one instance can serve one
// container after another.
void subrptOrderReport::dataInitialize()
{
    clearFields();
    GenerateContainerDetails();
    GenerateTotalOrderSpread();
    for (const auto& [field, text] : m_details)
        addField(field);
    m_rowCounter = 0;
}

// Delivers one row per call. With three products there are four rows including the totals, and the
// fifth call reports the end of data.
void subrptOrderReport::fetchData(bool& endOfData)
{
    endOfData = m_rowCounter >= static_cast<int16_t>(m_rows.size());
    if (endOfData)
        return;
    // Heading texts are set once, with the first row, and before the row's own fields.
    if (m_rowCounter == 0)
        for (const auto& [field, text] : m_details)
            setField(field, text);
    setRowFields(*this, m_rows[static_cast<std::size_t>(m_rowCounter)], true);
    ++m_rowCounter;
}

rptOrderReport::rptOrderReport()
    : Report("rptOrderReport")
{
    Section& header = section(Section::Kind::ReportHeader);
    header.height = 1332;
    addBoxes(header, kTitleBoxes);
    section(Section::Kind::PageHeader).height = 0;
    Section& group = section(Section::Kind::GroupHeader);
    group.height = 1008;
    addBoxes(group, kOrderLoadBoxes);
    Section& detail = section(Section::Kind::Detail);
    detail.height = 1272;
    // Every container block after the first starts a new page.
    detail.add<PageBreak>("pbBlock", 0).enabled = false;
    detail.add<SubReport>("subOrderReport", QRect(113, 0, 9978, 1247));
    // Runs before the band prints, which is the moment to give the subreport its container number
    // and decide on the page break. The lambda captures this, so the report object must stay at
    // its address while the section can call it.
    detail.beforePrint = [this](Section& band) {
        // The cast yields null when no matching subreport is attached, and the number is then left
        // alone.
        if (auto* block = dynamic_cast<subrptOrderReport*>(band.findAs<SubReport>("subOrderReport")->report()))
            block->miContainerNo = m_recordContainer;
        band.findAs<PageBreak>("pbBlock")->enabled = !m_firstBlock;
        m_firstBlock = false;
    };
    section(Section::Kind::ReportFooter).height = 360;
}

// Stores the title texts in members, and fetchData copies them into fields with the first record.
// It must therefore be called before the report runs.
void rptOrderReport::GenerateReportTitle()
{
    m_title = PhraseText(3530);
    m_file = QtText(platform::text::trim(common::pathTable().LoadFileName));
    m_date = trimmedProp(common::FindOuterByKey("nqInput"), common::PropDate);
}

void rptOrderReport::GenerateLoadDetails()
{
    const GkHandle input = common::FindOuterByKey("nqInput");
    m_nameLabel = PhraseText(4467);
    m_codeLabel = PhraseText(4468);
    m_name = QtText(common::GetStringProp(input, common::PropProductName));
    m_code = QtText(common::GetStringProp(input, common::PropProductCode));
}

void rptOrderReport::reportStart()
{
    // The subreport is created at the start of a run and let go in reportEnd, so each run begins
    // with a new one.
    findControlAs<SubReport>("subOrderReport")->setReport(std::make_unique<subrptOrderReport>());
}

void rptOrderReport::dataInitialize()
{
    clearFields();
    for (const char* field : { "TitleRH", "NLFRH", "DateRH", "ProductNameHeaderLD", "ProductCodeHeaderLD",
             "ProductNameLD", "ProductCodeLD" })
        addField(field);
    m_counter = 0;
    // Restoring the flag keeps the first block of a repeated run on the title page.
    m_firstBlock = true;
}

void rptOrderReport::fetchData(bool& endOfData)
{
    // When all containers print, the limit is their number. For a single container the limit is
    // its own number, which works together with the counter jump further down.
    const int16_t limit = mbPrintAll ? results::viewerState().ContainerCount : miCurrentContainer;
    endOfData = m_counter >= limit;
    if (endOfData)
        return;
    if (m_counter == 0) {
        setField("TitleRH", m_title);
        setField("NLFRH", m_file);
        setField("DateRH", "(" + m_date + ")");
        setField("ProductNameHeaderLD", m_nameLabel);
        setField("ProductCodeHeaderLD", m_codeLabel);
        setField("ProductNameLD", m_name);
        setField("ProductCodeLD", m_code);
    }
    if (mbPrintAll) {
        m_recordContainer = static_cast<int16_t>(m_counter + 1);
    } else {
        m_recordContainer = miCurrentContainer;
        // Moving the counter to the limit makes the single record the last. For container 3 the
        // first call passes 0 >= 3, selects 3 and leaves the counter at 4, so the next call ends
        // the data. A current container of 0 produces no record at all.
        m_counter = miCurrentContainer;
    }
    ++m_counter;
}

void rptOrderReport::reportEnd() { findControlAs<SubReport>("subOrderReport")->releaseReport(); }

namespace {

constexpr FieldBox kDetailsLoadBoxes[] = {
    { "fldProductNameHeader", "ProductNameHeaderLD", 113, 227, 3175, 227, 9.5, false },
    { "fldProductName", "ProductNameLD", 3402, 227, 5782, 227, 9.5, false },
    { "fldProductCodeHeader", "ProductCodeHeaderLD", 113, 454, 3175, 226, 10, false },
    { "fldProductCode", "ProductCodeLD", 3402, 454, 5782, 226, 9.5, false },
    { "fldSolutionRefHeader", "SolutionReferenceHeaderLD", 113, 680, 3175, 227, 9.5, false },
    { "fldSolutionRef", "SolutionReferenceLD", 3402, 680, 5782, 227, 9.5, false },
    { "fldCubeUsedHeader", "CubeUsedHeaderLD", 113, 907, 3175, 227, 10, false },
    { "fldCubeUsed", "CubeUsedLD", 3402, 907, 5782, 227, 9.5, false },
    { "fldContainerNameHeader", "ContainerNameHeaderLD", 113, 1134, 3175, 227, 10, false },
    { "fldContainerName", "ContainerNameLD", 3402, 1134, 5782, 227, 9.5, false },
    { "fldProductHeader", "ProductHeaderLD", 113, 1814, 1588, 227, 10, false },
    // Bound to a field the report never adds, so it keeps its own text.
    { "fldLoadHeader", "LoadHeaderFixed", 113, 2041, 1588, 227, 10, false },
};
// These columns sit further right than those of the order report's block. The last ends at 8391 +
// 1360 = 9751, where both lines of this group end as well.
constexpr int kDetailsDimLefts[] = { 1814, 3175, 4535, 5896, 7143, 8391 };
constexpr int kDetailsDimWidths[] = { 1361, 1360, 1361, 1361, 1361, 1360 };
// The keys are listed in full because they do not follow one pattern: "NGrossHeaderLD" and
// "LoadVolume" break it. The same spellings must appear where the values are stored, and the order
// must match kDimNames.
constexpr const char* kDetailsHeadFields[] = { "LengthHeaderLD", "WidthHeaderLD", "HeightHeaderLD", "NettHeaderLD",
    "NGrossHeaderLD", "VolumeHeaderLD" };
constexpr const char* kDetailsLoadFields[] = { "LoadLengthLD", "LoadWidthLD", "LoadHeightLD", "LoadNettLD",
    "LoadGrossLD", "LoadVolume" };

// The second group header (the table headings) follows the first in the one
// group header band, 2520 below its top.
constexpr int kTotalTop = 2520;
// Adding kTotalTop moves these headings below the load details, so the upper line starts at 2520 +
// 113 = 2633. Their left edges must agree with kDetailsRow.
constexpr FieldBox kDetailsHeadings[] = {
    { "fldTotalOrderHeader", "TotalOrderHeaderTO", 2948, kTotalTop + 113, 1361, 227, 10, false },
    { "fldProducts2Header", "Products2HeaderTO", 4309, kTotalTop + 113, 1247, 227, 10, false },
    { "fldItems1Header", "Items1HeaderTO", 5556, kTotalTop + 113, 1020, 227, 10, false },
    { "fldItems2Header", "Items2HeaderTO", 6576, kTotalTop + 113, 1021, 227, 10, false },
    { "fldPieces1Header", "Pieces1HeaderTO", 7597, kTotalTop + 113, 1247, 227, 10, false },
    { "fldPieces2Header", "Pieces2HeaderTO", 8844, kTotalTop + 113, 1021, 227, 10, false },
    { "fldNoHeader", "NoHeaderTO", 113, kTotalTop + 340, 567, 227, 10, false },
    { "fldProducts1Header", "Products1HeaderTO", 680, kTotalTop + 340, 2268, 227, 10, false },
    { "fldQtyHeader", "QtyHeaderTO", 2948, kTotalTop + 340, 1361, 227, 10, false },
    { "fldLoad1Header", "Load1HeaderTO", 4309, kTotalTop + 340, 1247, 227, 10, false },
    { "fldPalletHeader", "PalletHeaderTO", 5556, kTotalTop + 340, 1020, 227, 10, false },
    { "fldLoad2Header", "Load2HeaderTO", 6576, kTotalTop + 340, 1021, 227, 10, false },
    { "fldProducts3Header", "Products3HeaderTO", 7597, kTotalTop + 340, 1247, 227, 10, false },
    { "fldLoad3Header", "Load3HeaderTO", 8844, kTotalTop + 340, 1021, 227, 10, false },
};
constexpr FieldBox kDetailsRow[] = {
    { "fldNo", "NoTO", 113, 0, 567, 227, 10, false },
    { "fldProducts", "ProductsTO", 680, 0, 2268, 227, 10, false },
    { "fldTotalOrder", "TotalOrderTO", 2948, 0, 1361, 227, 10, false },
    { "fldProductsLoad", "ProductsLoadTO", 4309, 0, 1247, 227, 10, false },
    { "fldItemsPallet", "ItemsPalletTO", 5556, 0, 1020, 227, 10, false },
    { "fldItemsLoad", "ItemsLoadTO", 6576, 0, 1021, 227, 10, false },
    { "fldPiecesProducts", "PiecesProductsTO", 7597, 0, 1247, 227, 10, false },
    { "fldPiecesLoad", "PiecesLoadTO", 8844, 0, 1021, 227, 10, false },
};

// The 55 fields in the order the report adds them.
const std::vector<QString>& detailsFields()
{
    // The list is built on first use and then shared by later runs, which works because it depends
    // on constants alone.
    static const std::vector<QString> fields = [] {
        std::vector<QString> f { "TitleRH", "NLFRH", "DateRH", "ProductNameHeaderLD", "ProductCodeHeaderLD",
            "SolutionReferenceHeaderLD", "CubeUsedHeaderLD", "ContainerNameHeaderLD", "ProductNameLD", "ProductCodeLD",
            "SolutionReferenceLD", "CubeUsedLD", "ContainerNameLD" };
        for (const char* h : kDetailsHeadFields)
            f.emplace_back(h);
        for (const char* n : kDimNames)
            f.push_back("Product" + QString(n) + "LD");
        f.emplace_back("ProductHeaderLD");
        // Moves the last of the final seven entries to their front: Length to Volume followed by
        // the header becomes the header followed by Length to Volume.
        std::rotate(f.end() - 7, f.end() - 1, f.end()); // the product row's label before its values
        f.emplace_back("LoadHeaderLD");
        for (const char* l : kDetailsLoadFields)
            f.emplace_back(l);
        for (const char* h : { "NoHeaderTO", "Products1HeaderTO", "TotalOrderHeaderTO", "QtyHeaderTO",
                 "Products2HeaderTO", "Load1HeaderTO", "Items1HeaderTO", "PalletHeaderTO", "Items2HeaderTO",
                 "Load2HeaderTO", "Pieces1HeaderTO", "Products3HeaderTO", "Pieces2HeaderTO", "Load3HeaderTO" })
            f.emplace_back(h);
        // Taking the row keys from the box table keeps the registered fields in step with the
        // printed columns.
        for (const FieldBox& b : kDetailsRow)
            f.emplace_back(b.field);
        return f;
    }();
    return fields;
}

} // namespace

rptSolutionDetails::rptSolutionDetails()
    : Report("rptSolutionDetails")
{
    Section& header = section(Section::Kind::ReportHeader);
    header.height = 1332;
    addBoxes(header, kTitleBoxes);
    section(Section::Kind::PageHeader).height = 0;
    Section& group = section(Section::Kind::GroupHeader);
    // The band has to hold both heading groups, so its height is 2520 + 576 = 3096.
    group.height = kTotalTop + 576;
    addBoxes(group, kDetailsLoadBoxes);
    // The box must already have been added, since it is looked up by name and used at once.
    group.findAs<TextBox>("fldLoadHeader")->text = "Load";
    for (int i = 0; i < 6; ++i) {
        // One rectangle places three rows: headings at 1587, product values at 1587 + 227 = 1814
        // and load values at 1587 + 454 = 2041. The last two match the tops of the row labels in
        // kDetailsLoadBoxes.
        const QRect head(kDetailsDimLefts[i], 1587, kDetailsDimWidths[i], 227);
        box(group, QString("fld%1Header").arg(kDimNames[i]), head, { 10, false, "Arial" }, Qt::AlignLeft,
            kDetailsHeadFields[i]);
        box(group, QString("fldProduct%1").arg(kDimNames[i]), head.translated(0, 227), { 10, false, "Arial" },
            Qt::AlignLeft, "Product" + QString(kDimNames[i]) + "LD");
        box(group, QString("fldLoad%1").arg(kDimNames[i]), head.translated(0, 454), { 10, false, "Arial" },
            Qt::AlignLeft, kDetailsLoadFields[i]);
    }
    group.add<Line>("lineContainerDimensions", QPoint(1701, 1814), QPoint(9751, 1814));
    addBoxes(group, kDetailsHeadings);
    group.add<Line>("Line2", QPoint(0, kTotalTop + 567), QPoint(9751, kTotalTop + 567));
    Section& detail = section(Section::Kind::Detail);
    detail.height = 240;
    addBoxes(detail, kDetailsRow);
    section(Section::Kind::ReportFooter).height = 360;
}

void rptSolutionDetails::GenerateReportTitle()
{
    // Starts the list of fixed texts anew. The other two Generate methods append, so calling this
    // one later would lose their texts, and leaving it out on reuse would keep old ones.
    m_fixed.clear();
    m_fixed.emplace_back("TitleRH", PhraseText(3546) + " #" + QString::number(results::viewerState().CurrentContainer));
    m_fixed.emplace_back("NLFRH", QtText(platform::text::trim(common::pathTable().LoadFileName)));
    m_fixed.emplace_back("DateRH", "(" + trimmedProp(common::FindOuterByKey("nqInput"), common::PropDate) + ")");
}

void rptSolutionDetails::GenerateLoadDetails()
{
    const int16_t n = results::viewerState().CurrentContainer;
    const GkHandle input = common::FindOuterByKey("nqInput");
    const GkHandle c = containerOuter(n);
    // All figures come from the viewer's current container at the time of this call. The title and
    // the rows read that number separately, so it should not change between the three calls.
    const DimensionTexts dims = CollectDimensionTexts(n);
    const std::pair<const char*, QString> texts[] = {
        { "ProductNameHeaderLD", PhraseText(4467) },
        { "ProductCodeHeaderLD", PhraseText(4468) },
        { "SolutionReferenceHeaderLD", PhraseText(86) },
        { "CubeUsedHeaderLD", PhraseText(3547) },
        { "ContainerNameHeaderLD", PhraseText(3548) },
        { "ProductNameLD", QtText(common::GetStringProp(input, common::PropProductName)) },
        { "ProductCodeLD", QtText(common::GetStringProp(input, common::PropProductCode)) },
        { "SolutionReferenceLD", trimmedProp(c, common::PropLoadDescription) },
        { "CubeUsedLD", cubeUsed(c) },
        { "ContainerNameLD", trimmedProp(c, common::PropTitle) },
        { "LengthHeaderLD", PhraseText(554) },
        { "WidthHeaderLD", PhraseText(555) },
        { "HeightHeaderLD", PhraseText(556) },
        { "NettHeaderLD", PhraseText(7389) },
        { "NGrossHeaderLD", PhraseText(7388) },
        { "VolumeHeaderLD", PhraseText(279) },
        { "ProductHeaderLD", PhraseText(4965) },
    };
    for (const auto& [field, text] : texts)
        m_fixed.emplace_back(field, text);
    for (int i = 0; i < 6; ++i) {
        m_fixed.emplace_back("Product" + QString(kDimNames[i]) + "LD", dims.load[static_cast<std::size_t>(i)]);
        // As in the order report, the load array fills the Product fields and the container array
        // the Load fields.
        m_fixed.emplace_back(kDetailsLoadFields[i], dims.container[static_cast<std::size_t>(i)]);
    }
}

void rptSolutionDetails::GenerateTotalOrderSpread()
{
    // The loop keeps the returned temporary list alive until it ends, so binding references to its
    // entries is valid. Label and name are left out because this layout has no boxes for them.
    for (const auto& [field, text] : tableHeadings())
        if (field != "LabelHeaderTO" && field != "NameHeaderTO")
            m_fixed.emplace_back(field, field == "Products1HeaderTO" ? PhraseText(3453) : text);
    m_rows = CollectGridReportRows(results::viewerState().CurrentContainer);
}

// Registers field names and rewinds the row index, but collects no data. Texts and rows must
// already be in place from the Generate calls; without rows the first fetch ends the report.
void rptSolutionDetails::dataInitialize()
{
    clearFields();
    for (const QString& field : detailsFields())
        addField(field);
    m_rowIndex = 0;
}

void rptSolutionDetails::fetchData(bool& endOfData)
{
    endOfData = m_rowIndex >= static_cast<int16_t>(m_rows.size());
    if (endOfData)
        return;
    if (m_rowIndex == 0)
        for (const auto& [field, text] : m_fixed)
            setField(field, text);
    // The first product row travels with the fixed texts in one record, so the headings do not use
    // up a row of their own.
    setRowFields(*this, m_rows[static_cast<std::size_t>(m_rowIndex)], false);
    ++m_rowIndex;
}

} // namespace reports
