// The first page of a container and its axle page in the new report style.
#include "reports/newstylereports.h"

#include "newstyledesigner.h"
#include "reports/pagesettingsrecord.h"
#include "reports/reportenvironment.h"
#include "reports/reportnumber.h"
#include "reports/reportsummary.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "results/loadcounts.h"
#include "results/viewernames.h"

#include <platform/text.h>

#include <QFileInfo>

#include <array>

namespace reports {

using namespace platform::report;
using namespace designer;

namespace {

constexpr Font kOrder { 11 };
constexpr Font kAxleLabel { 11, true };
constexpr Font kTable { 10 };

// The numeric value of a summary text: read up to the first character that
// cannot belong to a number, with the regional decimal sign.
double regionalNumber(const std::string& text)
{
    std::string s = platform::text::trim(text);
    const std::string& sign = common::regionalSymbols().DecimalSign;
    // Just the first character of the regional setting counts, and an empty setting means a dot.
    const char decimal = sign.empty() ? '.' : sign[0];
    std::string digits;
    bool point = false;
    // With a comma as the decimal sign, "1250,5 kg" is collected as "1250.5" and the loop ends at
    // the space. A second decimal sign ends it too.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A sign counts just at the start of the trimmed text; later on it ends the number.
        if ((c == '-' || c == '+') && i == 0)
            digits += c;
        else if (c >= '0' && c <= '9')
            digits += c;
        else if (c == decimal && !point) {
            // Written as a dot whatever the regional sign is, because strtod reads a dot in the C
            // locale.
            digits += '.';
            point = true;
        } else
            break;
    }
    // Text without leading digits leaves an empty string, which strtod reads as 0.
    return std::strtod(digits.c_str(), nullptr);
}

QString oneDecimal(double value) { return QtText(FormatReportNumber(value, "0.0")); }

QString trimmed(const std::string& text) { return QtText(platform::text::trim(text)); }

// One line of the size table: its top in twips, its print phrase and the names of its controls. A
// null overhang means the line has no such box.
struct SizeRow {
    int top;
    const char* label;
    int phraseWidth, phraseNumber;
    const char* product;
    const char* load;
    const char* overhang;
    const char* unit;
};
// fillSizeTable fills the first five rows by index, so their order has to match its values array.
// The volume row is filled by name and stays last.
constexpr std::array<SizeRow, 6> kSizeRows { {
    { 3180, "lblX", 6, 1, "fldPrdx", "fldLx", "fldohX", "fldUMx" },
    { 3463, "lblY", 6, 2, "fldPrdy", "fldLy", "fldohY", "fldUMy" },
    { 3747, "lblZ", 6, 3, "fldPrdz", "fldLz", nullptr, "fldUMz" },
    { 4030, "lblNetWg", 8, 19, "fldPrdNwg", "fldLNwg", nullptr, "fldUMnw" },
    { 4314, "lblGwg", 8, 20, "fldPrdGwg", "fldLGwg", nullptr, "fldUMgw" },
    { 4597, "lblVol", 8, 9, "fldPrdVol", "fldLvol", nullptr, "fldUMvol" },
} };

// Lays out the header with empty captions. The texts depend on the print language and the
// settings, so reportStart puts them in at each run.
void buildMasterHeader(Section& header)
{
    header.height = 1725;
    auto& logo = header.add<Image>("imgLogo", QRect(142, 142, 1275, 1417));
    logo.sizeMode = Image::SizeMode::Zoom;
    label(header, "lblTitle", QRect(1559, 142, 7937, 708), {}, { 16, false, "Arial" });
    label(header, "lblDate", QRect(1559, 992, 5528, 425), {}, { 12 });
    header.add<Line>("Line1", QPoint(10, 1650), QPoint(10050, 1650));
}

void buildOrderBlock(Section& detail)
{
    label(detail, "lblPN", QRect(142, 142, 2693, 425), {}, kOrder);
    box(detail, "fldPN", QRect(2835, 135, 6345, 425), kOrder);
    label(detail, "lblPC", QRect(142, 567, 2693, 425), {}, kOrder);
    box(detail, "fldPC", QRect(2835, 570, 6345, 425), kOrder);
    label(detail, "lblFN", QRect(142, 992, 2693, 425), {}, kOrder);
    box(detail, "fldFN", QRect(2835, 992, 4677, 425), kOrder);
    box(detail, "fldADate", QRect(7512, 992, 1701, 425), kOrder);
    label(detail, "lblTruck", QRect(142, 1417, 2693, 425), {}, kOrder);
    box(detail, "fldTruck", QRect(2835, 1417, 1134, 425), kOrder);
    label(detail, "lblCubed", QRect(3969, 1417, 1984, 425), {}, kOrder);
    box(detail, "fldcubed", QRect(5953, 1417, 1559, 425), kOrder);
    label(detail, "lblQty", QRect(142, 1843, 2693, 425), {}, kOrder);
    box(detail, "fldqty", QRect(2835, 1843, 1134, 425), kOrder);
}

void buildSizeTable(Section& detail)
{
    label(detail, "lblPrd", QRect(1900, 2745, 1440, 300), {}, kTable, Qt::AlignHCenter);
    label(detail, "lblLoad", QRect(3480, 2745, 1440, 300), {}, kTable, Qt::AlignHCenter);
    label(detail, "lblovrhg", QRect(5040, 2445, 1080, 600), {}, kTable, Qt::AlignHCenter);
    label(detail, "lblum", QRect(6240, 2445, 900, 600), {}, kTable, Qt::AlignHCenter);
    for (const SizeRow& row : kSizeRows) {
        label(detail, row.label, QRect(142, row.top, 1630, 283), {}, kTable);
        box(detail, row.product, QRect(1900, row.top, 1440, 283), kTable, Qt::AlignRight);
        box(detail, row.load, QRect(3468, row.top, 1440, 283), kTable, Qt::AlignRight);
        if (row.overhang)
            box(detail, row.overhang, QRect(5036, row.top, 1080, 283), kTable, Qt::AlignRight);
        box(detail, row.unit, QRect(6244, row.top, 900, 283), kTable, Qt::AlignHCenter);
    }
    detail.add<Line>("lineTop", QPoint(1836, 2400), QPoint(7200, 2400));
    detail.add<Line>("lineHead", QPoint(100, 3095), QPoint(7200, 3095));
    detail.add<Line>("lineFoot", QPoint(100, 4880), QPoint(7200, 4880));
    // The separators stand 64 twips left of the boxes they precede: 1836 before 1900, 3404 before
    // 3468, 4972 before 5036 and 6180 before 6244. The line at 7200 closes the table.
    for (int x : { 1836, 3404, 4972, 6180, 7200 })
        detail.add<Line>(QString("lineV%1").arg(x), QPoint(x, 2400), QPoint(x, 4880));
    // Starts near the heading rule and not at 2400: the top rule begins at 1836, so the corner
    // above the row captions stays open.
    detail.add<Line>("lineV100", QPoint(100, 3090), QPoint(100, 4875));
}

// A name that finds no text control is passed over without an error, so a mistyped name shows as
// an empty field on the page.
void setText(Report& report, const char* name, const QString& text)
{
    if (auto* control = report.findControlAs<TextControl>(name))
        control->text = text;
}

// Product and container volumes in cubic metres or cubic feet.
std::pair<QString, QString> volumeTexts(const ReportSummary& s, int16_t container)
{
    // With RealProdVolume set, the volumes of the items inside the container are summed; otherwise
    // the load counts as one block of length by width by height, gaps included.
    const double product = pageSettings().RealProdVolume
        ? results::SumInnerVolumes(common::ContainerDiagramId(container))
        : regionalNumber(s.RptLoadLength) * regionalNumber(s.RptLoadWidth) * regionalNumber(s.RptLoadHeight);
    // The sizes are read back from the summary's display texts, so they are as exact as those
    // texts.
    const double space = regionalNumber(s.RptLength) * regionalNumber(s.RptWidth) * regionalNumber(s.RptHeight);
    const bool inch = inchUnits();
    // The factors turn cubic inches into cubic feet (1/1728) and cubic millimetres into cubic
    // metres. A space of 12000 x 2400 x 2600 mm is 74,880,000,000 cubic millimetres, which comes
    // out as 74.88.
    const double factor = inch ? 0.0005787037 : 1e-9;
    const char* pattern = inch ? "0.0000" : "0.00";
    return { QtText(FormatReportNumber(product * factor, pattern)),
             QtText(FormatReportNumber(space * factor, pattern)) };
}

void fillSizeTable(Report& report, const ReportSummary& s, int16_t container)
{
    const bool inch = inchUnits();
    // The pairs follow the first five entries of kSizeRows: the first text goes to the product
    // column, the second to the load column. A pair out of order would put a value beside the
    // wrong caption and unit.
    const std::array<std::pair<const std::string*, const std::string*>, 5> values { {
        { &s.RptLoadLength, &s.RptLength },
        { &s.RptLoadWidth, &s.RptWidth },
        { &s.RptLoadHeight, &s.RptHeight },
        { &s.RptItemsWeight, &s.RptContentWeight },
        { &s.RptItemsGrossWeight, &s.RptWeight },
    } };
    for (std::size_t i = 0; i < values.size(); ++i) {
        setText(report, kSizeRows[i].product, trimmed(*values[i].first));
        setText(report, kSizeRows[i].load, trimmed(*values[i].second));
        // Rows 0 to 2 are lengths, rows 3 and 4 weights.
        setText(report, kSizeRows[i].unit, i < 3 ? (inch ? "in" : "mm") : (inch ? "lb" : "kg"));
        setText(report, kSizeRows[i].label, printPhrase(kSizeRows[i].phraseWidth, kSizeRows[i].phraseNumber));
    }
    setText(report, "lblVol", printPhrase(8, 9));
    const auto [product, space] = volumeTexts(s, container);
    setText(report, "fldPrdVol", product);
    setText(report, "fldLvol", space);
    setText(report, "fldUMvol", inch ? "cuft" : "m^3");
    const bool overhang = pageSettings().ShowOverhang != 0;
    // Half of what the load is longer than the space, so the figure is per side: a load of 1240 on
    // a space of 1200 gives 20.0, and a load of 1160 gives -20.0. With the setting off the field
    // is emptied.
    setText(report, "fldohX",
        overhang ? oneDecimal(0.5 * (regionalNumber(s.RptLoadLength) - regionalNumber(s.RptSpaceLength))) : QString());
    setText(report, "fldohY",
        overhang ? oneDecimal(0.5 * (regionalNumber(s.RptLoadWidth) - regionalNumber(s.RptSpaceWidth))) : QString());
}

} // namespace

rptFirstPgBody::rptFirstPgBody()
    : Report("rptFirstPgBody")
{
    buildMasterHeader(section(Section::Kind::GroupHeader));
    Section& detail = section(Section::Kind::Detail);
    detail.height = 11655;
    buildOrderBlock(detail);
    buildSizeTable(detail);
    label(detail, "lblTruckName", QRect(142, 5102, 9496, 284), {}, { 12 }, Qt::AlignHCenter);
    detail.add<SubReport>("subDiagram", QRect(142, 5669, 9510, 3825));
    label(detail, "lblUT", QRect(142, 9638, 9510, 1701), {}, { 11.5 });
    section(Section::Kind::GroupFooter).height = 30;
}

// Answers the names that a subreport asks of its parent. The report type is 0 here whatever type
// the master runs, and names not known here go to the base class.
QVariant rptFirstPgBody::value(const QString& name) const
{
    if (name == "getCurLoad")
        return m_curLoad;
    if (name == "getReportType")
        return 0;
    return Report::value(name);
}

void rptFirstPgBody::reportStart()
{
    // Set before anything else, because the summary, the container line and value() all work from
    // it.
    m_curLoad = parentNumber(*this, "getCurLoad");
    findControlAs<SubReport>("subDiagram")->setReport(std::make_unique<rptDiagramType1>());
    // Fills the shared summary for this container; the texts below are read from it, so the call
    // has to come before they are used.
    CollectReportSummary(m_curLoad);
    const ReportSummary& s = reportSummary();
    const PageSettings& settings = pageSettings();

    setText(*this, "lblTitle", printPhrase(40, 10));
    setText(*this, "lblDate", printPhrase(8, 23) + " " + QtText(todayLongDate()));
    setText(*this, "lblPN", printPhrase(20, 1));
    setText(*this, "fldPN", trimmed(s.RptProductName));
    setText(*this, "lblPC", printPhrase(20, 2));
    setText(*this, "fldPC", trimmed(s.RptProductCode));
    setText(*this, "lblFN", printPhrase(20, 3));
    setText(*this, "fldFN", trimmed(s.RptFileName));
    setText(*this, "fldADate", "(" + trimmed(s.RptDateText) + ")");
    setText(*this, "lblTruck", printPhrase(20, 15));
    setText(*this, "fldTruck", trimmed(s.RptSpaceName));
    setText(*this, "lblCubed", printPhrase(20, 5));
    setText(*this, "fldcubed", trimmed(s.RptVolumeEfficiency) + " %");
    setText(*this, "lblQty", printPhrase(8, 13) + " / " + printPhrase(8, 2));
    setText(*this, "fldqty", QString::number(s.RptItemCount));
    setText(*this, "lblPrd", printPhrase(8, 13));
    setText(*this, "lblLoad", printPhrase(8, 2));
    setText(*this, "lblovrhg", printPhrase(20, 16));
    setText(*this, "lblum", printPhrase(20, 24));
    fillSizeTable(*this, s, m_curLoad);

    QString userText;
    if (settings.ShowUserText) {
        // The line break goes in front of each line but the first, so the text neither starts nor
        // ends with an added one. Just the right end is trimmed, which keeps an indent.
        for (std::size_t i = 0; i < s.RptUserText.size(); ++i)
            userText += (i ? "\n" : "") + QtText(platform::text::trimRight(s.RptUserText[i]));
    }
    setText(*this, "lblUT", userText);
    // The label keeps its fixed height, so a long user text does not lengthen the page.
    findControlAs<TextControl>("lblUT")->canGrow = false;
    // Container 2 of 5 ends in "# 2/5".
    setText(*this, "lblTruckName",
        printPhrase(20, 26) + " # " + QString::number(m_curLoad) + "/"
            + QString::number(parentNumber(*this, "getLastLoad")));

    // A missing logo file leaves the frame empty, without a message.
    auto* logo = findControlAs<Image>("imgLogo");
    // Cleared first, so a logo from an earlier run does not stay when the setting is off or the
    // file is gone.
    logo->picture = QImage();
    const QString logoFile = QtText(settings.LogoFile);
    if (settings.ShowLogo && !logoFile.isEmpty() && QFileInfo(logoFile).isFile())
        logo->picture = QImage(logoFile);
}

// Lets go of the diagram report that reportStart created; the next start makes a new one.
void rptFirstPgBody::reportEnd() { findControlAs<SubReport>("subDiagram")->releaseReport(); }

namespace {

// One line of the axle page. A column is a control name with the number of the property shown in
// it; a null name means that the column has no box, and its property number is not read.
struct AxleRow {
    int top;
    const char* label;
    int phrase;
    bool weightUnit;
    const char* rear;
    int rearProp;
    const char* centre;
    int centreProp;
    const char* front;
    int frontProp;
};
constexpr std::array<AxleRow, 5> kAxleRows { {
    { 709, "lblBdry12", 3, false, "txtBdry12", 9074, nullptr, 0, nullptr, 0 },
    { 1276, "lblBdry23", 4, false, "txtBdry23", 9075, nullptr, 0, nullptr, 0 },
    { 2268, "lblsectnWgt", 5, true, "txtIWSR", 9084, "txtIWSC", 9083, "txtIWSF", 9082 },
    { 2835, "lblASL", 1, false, "txtASLR", 9073, nullptr, 0, "txtASLF", 9072 },
    { 3402, "lblTwgt", 2, true, "txtTWAR", 9081, nullptr, 0, "txtTWAF", 9080 },
} };

} // namespace

rptAxle::rptAxle()
    : Report("rptAxle")
{
    Section& detail = section(Section::Kind::Detail);
    detail.height = 3975;
    label(detail, "lblTitle", QRect(0, 10, 9921, 567), {}, { 16, true, "Arial" });
    label(detail, "lblRear", QRect(4535, 1950, 1418, 284), {}, { 10, true });
    label(detail, "lblCentre", QRect(6236, 1950, 1418, 284), {}, { 10, true });
    label(detail, "lblFront", QRect(7937, 1950, 1417, 284), {}, { 10, true });
    const Font value { 11.5 };
    for (const AxleRow& row : kAxleRows) {
        label(detail, row.label, QRect(142, row.top, 4252, 425), {}, kAxleLabel);
        // The two boundary rows have just a rear box. It is wider, 2130 twips instead of 1418, and
        // sits 5 twips further left and 4 higher than the boxes of the other rows.
        const bool boundary = row.centre == nullptr && row.front == nullptr;
        box(detail, row.rear, QRect(boundary ? 4530 : 4535, row.top - (boundary ? 4 : 0), boundary ? 2130 : 1418, 425),
            value, Qt::AlignRight);
        if (row.centre)
            box(detail, row.centre, QRect(6236, row.top, 1418, 425), value, Qt::AlignRight);
        if (row.front)
            box(detail, row.front, QRect(7937, row.top, 1417, 425), value, Qt::AlignRight);
    }
}

void rptAxle::reportStart()
{
    const int16_t container = parentNumber(*this, "getCurLoad");
    // The values on this page are properties of this one outer diagram, that of the container the
    // parent is showing.
    const GkHandle outer = results::FindDiagramOuter(common::ContainerDiagramId(container));
    const bool inch = inchUnits();
    const QString lengthUnit = inch ? "(in)" : "(mm)";
    const QString weightUnit = inch ? "(lb)" : "(kg)";
    setText(*this, "lblTitle", PhraseText(2671));
    setText(*this, "lblRear", printPhrase(8, 17));
    setText(*this, "lblCentre", printPhrase(8, 18));
    setText(*this, "lblFront", printPhrase(8, 16));
    for (const AxleRow& row : kAxleRows) {
        const QString caption = printPhrase(40, row.phrase);
        // The boundary rows, phrases 3 and 4, get no unit. For the other three, weightUnit picks
        // between the weight and the length unit.
        const bool unitted = row.phrase == 5 || row.phrase == 1 || row.phrase == 2;
        if (auto* label = findControlAs<Label>(row.label)) {
            label->text = unitted ? caption + " " + (row.weightUnit ? weightUnit : lengthUnit) : caption;
            // fitOnOneLine just shrinks, so the size goes back to 11 points first; otherwise a
            // label made smaller for a long caption would stay small for a short one.
            label->style.points = kAxleLabel.points;
            fitOnOneLine(*label);
        }
        // Weights go through lengthText as well, so they get the same number of decimals as
        // lengths.
        setText(*this, row.rear, lengthText(common::GetDoubleProp(outer, row.rearProp)));
        if (row.centre)
            setText(*this, row.centre, lengthText(common::GetDoubleProp(outer, row.centreProp)));
        if (row.front)
            setText(*this, row.front, lengthText(common::GetDoubleProp(outer, row.frontProp)));
    }
}

} // namespace reports
