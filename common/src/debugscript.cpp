/*
 * Writes the current load input as a Visual Basic macro for Excel, which feeds the same values to
 * a CLoader object. The text goes out through the kernel log, whose path points at the script
 * while it is written and is then put back. The test procedure sets up the trailer, options and
 * axles, calls the product procedures, runs the loader and lists the placed boxes. The product
 * procedures follow it in groups, and both parts must use the same product count because it forms
 * the procedure names.
 */
#include "common/debugscript.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/val.h"

#include <loadrecords/records.h>
#include <platform/process.h>

#include <scenecore/gk.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

namespace common {
namespace {

using loadrecords::ProductRecord;

// Products go into procedures of 50, and no new procedure starts beyond product 200, so there are
// at most four.
constexpr int kGroupSize = 50;
constexpr int kLastGroupEnd = 200;
const std::string kIndent(8, ' ');

// Each line goes through the kernel log, which appends it with its line end.
class Macro {
public:
    void line(int indent, const std::string& text)
    {
        GkLogError((std::string(static_cast<std::size_t>(indent), ' ') + text).c_str());
    }
    void call(const std::string& text) { line(8, text); }
};

// Narrowing to float first keeps the text short: a stored 0.1 prints as 0.1 and not with the extra
// digits of its double value.
std::string number(double value)
{
    return macroNumber(static_cast<float>(value));
}

std::string optionNumber(const std::string& options, std::size_t at, std::size_t n)
{
    return number(Val(options.substr(at, n)));
}

// The name of the last group ends at the product count. With 120 products the names end in 1to50,
// 51to100 and 101to120. The calls and the procedures both take their names from here, so they
// agree.
std::string groupName(int first, int n)
{
    const int end = first + kGroupSize - 1;
    return "SetProducts" + std::to_string(first) + "to" + std::to_string(std::min(n, end));
}

void writeTestProcedureHead(Macro& m, int n)
{
    const auto& r = loadrecords::loadRecords();
    const std::string nText = std::to_string(n);
    m.line(0, "Public Sub Test_CLoader()");
    m.line(0, "Dim Loader As CLoader");
    m.line(0, "Dim iTruck As Integer, i As Integer, iSheet As Integer, iCell As Integer");
    m.line(0, "Dim fX As Double, fY As Double, fZ As Double");
    m.line(0,
           "Dim L As Long, lNumOfBoxes As Long, lOrientation As Long, lBoxType As Long, iNumofTrailers As Integer, "
           "iProduct As Integer");
    m.line(0, "Dim TrailerL As Double, TrailerW As Double, TrailerH As Double");
    m.line(0,
           "Dim BoxL(1 To " + nText + ") As Double, BoxW(1 To " + nText + ") As Double, BoxH(1 To " + nText +
               ") As Double");
    m.line(0, "");
    // This block stays open at the end of the head. The first End With in writeTestProcedureTail
    // closes it.
    m.line(4, "With Worksheets(1)");
    m.call(".Cells(4, 3).Value = \"Starting CLoader\"");
    m.call("Set Loader = New CLoader");
    m.call("Call Loader.SetPdnuma(" + nText + ")");
    m.call("TrailerL = " + number(r.vehicle.metric(0)));
    m.call("TrailerW = " + number(r.vehicle.metric(1)));
    m.call("TrailerH = " + number(r.vehicle.metric(2)));
    m.call("Call Loader.SetTrailerDim(TrailerL, TrailerW, TrailerH)");
    m.call("Call Loader.SetTrailerHeight(" + number(r.vehicle.metric(16)) + ")");
    m.call("Call Loader.SetTrailerWeight(" + number(r.vehicle.metric(3)) + ")");
    m.call("Call Loader.SetMaxTrailerWeight(" + number(r.vehicle.grossWeightLimit()) + ")");
    // The options are read by fixed position, from 0 to 10. The last two settings, at 7 and 9,
    // take two characters each.
    const std::string options = r.input.wizardOptions();
    m.call("Call Loader.UseSequence(" + optionNumber(options, 0, 1) + ")");
    m.call("Call Loader.SetUseOrientation(" + optionNumber(options, 1, 1) + ")");
    // The third character switches the restrictions on and the fourth chooses the kind: 1 then 1
    // gives 1, 1 then anything else gives 2, and a third character other than 1 gives 0.
    const std::string restrictions = options[2] != '1' ? "0" : options[3] == '1' ? "1" : "2";
    m.call("Call Loader.UseStackRestrictions(" + restrictions + ")");
    m.call(std::string("Call Loader.BuildWalls(") + (options[4] == '3' ? "1" : "0") + ")");
    // The sense is reversed here: option 0 writes 1, and any other value writes 0.
    m.call(std::string("Call Loader.BuildAllLoads(") + (options[5] == '0' ? "1" : "0") + ")");
    m.call("Call Loader.LoadingPriority(" + optionNumber(options, 6, 1) + ")");
    m.call("Call Loader.InternalOverhang(" + optionNumber(options, 7, 2) + ")");
    m.call("Call Loader.StartingHeight(" + optionNumber(options, 9, 2) + ")");
    m.call("Call Loader.CenterLoad(0)");
    m.call("Call Loader.SetAxlePreWgt(1, " + number(r.axles.value(13)) + ")");
    m.call("Call Loader.SetAxlePreWgt(2, " + number(r.axles.value(14)) + ")");
    m.call("Call Loader.SetAxlePos(1, " + number(r.axles.value(1)) + ")");
    m.call("Call Loader.SetAxlePos(2, " + number(r.axles.value(2)) + ")");
    m.line(0, "");
    m.line(0, "");
    // Uses the same start and step as writeProductProcedures, so each procedure is called once.
    // With 120 products it runs for 1, 51 and 101, and with none it writes no call.
    for (int first = 1; first <= std::min(n, kLastGroupEnd); first += kGroupSize)
        m.call("Call " + groupName(first, n) + "(Loader)");
}

void writeTestProcedureTail(Macro& m)
{
    // Each pair is an indent and a line of macro text. The macro puts 20 trucks on a sheet, each
    // 12 columns wide: truck 3 has cell 2 and starts at column 2 + 2 * 12 = 26, while truck 21
    // begins the next sheet at column 2.
    static const std::pair<int, const char*> lines[] = {
        {8, ""},
        {8, ".Cells(11, 3).Value = \"Crash when calulate\""},
        {4, "End With"},
        {4, "iSheet = 0"},
        {4, "Call Loader.Process 'Errors Here"},
        {4, "iNumofTrailers = Loader.GetNumLoadedTrailers"},
        {4, "For iTruck = 1 To iNumofTrailers"},
        {8, "If (iTruck - 1) Mod 20 = 0 Then"},
        {12, "iSheet = iSheet + 1"},
        {12, "Worksheets(iSheet).Name = \"Truck (\" & iTruck & \"-\" & iTruck + 20 & \")"},
        {8, "End if"},
        {8, "lNumOfBoxes = Loader.GetNumLoadedBoxes(iTruck)"},
        {8, "With Worksheets(iSheet)"},
        {12, "iCell = (iTruck - 1) Mod 20"},
        {12, ".Cells(12, 2 + iCell * 12).Value = \"Truck \" & iTruck"},
        {12, "For i = 1 To lNumOfBoxes"},
        {16, "lBoxType = Loader.GetBoxType(iTruck, i)"},
        {16, "fX = Loader.GetBoxX(iTruck, i)"},
        {16, "fY = Loader.GetBoxY(iTruck, i)"},
        {16, "fZ = Loader.GetBoxZ(iTruck, i)"},
        {16, "lOrientation = Loader.GetBoxOrientation(iTruck, i)"},
        {16, ".Cells(12 + i, 2 + iCell * 12).Value = i"},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 1).Value = \" type:\""},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 2).Value = lBoxType"},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 3).Value = \" x:\""},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 4).Value = fX"},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 5).Value = \" y:\""},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 6).Value = fY"},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 7).Value = \" z:\""},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 8).Value = fZ"},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 9).Value = \" orient:\""},
        {16, ".Cells(12 + i, 2 + iCell * 12 + 10).Value = lOrientation"},
        {12, "Next"},
        {8, "End With"},
        {4, "Next"},
        {0, "End Sub"},
    };
    for (auto [indent, text] : lines)
        m.line(indent, text);
}

// Product numbers start at 1 and the records at 0. A product without a record or rule is still
// written in full, from an empty record and rule 0, so the macro has values for every number up to
// the count.
void writeProduct(Macro& m, int i)
{
    const auto& r = loadrecords::loadRecords();
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const ProductRecord p = k < r.products.size() ? r.products[k] : ProductRecord{};
    const int16_t rule = k < r.rules.size() ? r.rules[k].integer(0) : 0;
    m.call("iProduct = " + std::to_string(i));
    m.call("Call Loader.SetTypeName(iProduct, \"Box \" & iProduct)");
    // Length, width, height and weight are singles that lie four bytes apart from kMetric on.
    m.call("fBoxL = " + number(p.single(ProductRecord::kMetric)));
    m.call("fBoxW = " + number(p.single(ProductRecord::kMetric + 4)));
    m.call("fBoxH = " + number(p.single(ProductRecord::kMetric + 8)));
    m.call("Call Loader.SetBoxDim(iProduct, fBoxL, fBoxW, fBoxH)");
    m.call("Call Loader.SetBoxWeight(iProduct, " + number(p.single(ProductRecord::kMetric + 12)) + ")");
    // The type is the number in the first three characters of the style code.
    const long latype = static_cast<long>(Val(p.styleCode().substr(0, 3)));
    m.call("Call Loader.SetLatype(iProduct, " + std::to_string(latype) + ")");
    m.call("Call Loader.SetLarule(iProduct, " + std::to_string(rule) + ")");
    // The order of this table gives the first argument of SetLagr: the orientation code is 1 and
    // the stack restriction is 5. Reordering it would change the meaning of the macro.
    const std::size_t lagr[] = {ProductRecord::kOrientCode, ProductRecord::kControlFace, ProductRecord::kPriorityCode,
                                ProductRecord::kSequence, ProductRecord::kStackRestriction};
    for (int g = 0; g < 5; ++g)
        m.call("Call Loader.SetLagr(" + std::to_string(g + 1) + ", iProduct, " + std::to_string(p.integer(lagr[g])) +
               ")");
    m.call("Call Loader.SetQty(iProduct, " + std::to_string(p.integer(ProductRecord::kQuantity)) + ")");
    m.call("");
}

void writeProductProcedures(Macro& m, int n)
{
    for (int i = 1; i <= n; ++i) {
        // A procedure opens at products 1, 51, 101 and 151. Products after 200 stay in the one
        // opened at 151.
        if ((i - 1) % kGroupSize == 0 && i <= kLastGroupEnd) {
            // The previous procedure has to be closed before the next one opens. The first has
            // none before it.
            if (i > 1) {
                m.call("");
                m.line(0, "End Sub");
            }
            m.line(0, "Sub " + groupName(i, n) + "(Loader as CLoader)");
            m.line(0, "Dim iProduct as integer, fBoxL as Double, fBoxW as Double, fBoxH as Double");
            m.call("");
        }
        writeProduct(m, i);
    }
    // Without products no procedure was opened, so none is closed.
    if (n > 0)
        m.line(0, "End Sub");
}

} // namespace

// Fixed notation avoids exponents, and to_chars ignores the locale, so the decimal sign is a
// point, as Visual Basic source requires. It gives the fewest digits that read back as the same
// float.
std::string macroNumber(float value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end comes from the returned pointer.
    return std::string(text, result.ptr);
}

void WriteCalcDebugScript(const std::string& path)
{
    // Keeps the current log path so that it can be put back at the end.
    std::vector<char> previous(4096, '\0');
    GkLogGetPath(previous.data(), static_cast<int32_t>(previous.size()));
    std::error_code error;
    // The log appends, so an old script must go first or the new text would follow it. The error
    // code makes a missing file harmless.
    std::filesystem::remove(path, error);
    GkLogSetPath(path.c_str());

    // A negative count is treated as 0, which writes a test procedure without product procedures.
    const int n = std::max<int16_t>(loadrecords::loadRecords().input.productCount(), 0);
    Macro m;
    writeTestProcedureHead(m, n);
    writeTestProcedureTail(m);
    writeProductProcedures(m, n);

    // Must come after the last line of the script, or the remaining lines would go to the ordinary
    // log. Without it, later kernel messages would end up in the script.
    GkLogSetPath(previous.data());
}

void DebugCalculation()
{
    const std::string path = appFolder() + "CalcDebug.Log";
    // The script is written before the question is asked, so the file is there even when the
    // answer is no.
    WriteCalcDebugScript(path);
    const int answer =
        BeepMsgBox("Do you want to show the excel Debug script", MB_YESNO, MB_ICONINFORMATION, "Debug loadcalc");
    if (answer == IDYES)
        platform::openDocument(path);
}

} // namespace common
