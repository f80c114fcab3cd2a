/*
 * Reads a KCF text into values plus a status per record, and reports missing or faulty records
 * before any load record is built. Lines go one by one through readLine, where the record code
 * gives a status index and the index picks the field reader; collectProblems then walks the
 * indexes that must be present. The delimiter record has to come before the others, since each
 * later line is split with the three characters it stored. ReadKcfFile works on one shared reading
 * and goes on to build and check the records only when no problem was found.
 */
#include "palletimport/kcffile.h"

#include "kcffields.h"

#include "planner/entryfields.h"

#include "productdb/location.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/files.h"

#include <QApplication>

#include <algorithm>

namespace palletimport {

namespace {

constexpr int kPhraseFaultyLine = 4299, kPhraseMissingRecord = 4298, kPhraseRecord = 4297;
constexpr int kPhraseNotRead = 4300;
constexpr const char* kTitle = "Import KCF";

// The position in this list fixes the status index: 10001 is 2001, 20001 is 2005 and 30000 is
// 2008. The cases of readHeader and the remark index rely on this order.
constexpr std::array<std::string_view, 8> kHeaderCodes{"10001", "10002", "10003", "10004",
                                                       "20001", "20002", "20003", "30000"};
constexpr int kFirstHeaderIndex = 2001;
constexpr int kRemarkIndex = 2004;

constexpr float kNumberMax = 10'000'000.0f;
constexpr int kProductIntegerMax = 30'000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Leading and trailing spaces only: a tab is part of the line.
std::string_view trimSpaces(std::string_view line)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    return line;
}

// The three characters directly after the code are the separator, decimal sign and quote, so this
// line has no separator of its own before them. A line that is too short reads blanks there, which
// fault it just as a tab or two equal characters do.
void readDelimiters(KcfLine& line, KcfValues& values)
{
    auto at = [&](std::size_t i) { return i < line.rest.size() ? line.rest[i] : ' '; };
    values.separator = at(0);
    values.decimalSign = at(1);
    values.quote = at(2);
    const std::array<char, 3> d{values.separator, values.decimalSign, values.quote};
    for (std::size_t i = 0; i < 3; ++i) {
        if (d[i] == ' ' || d[i] == '\t')
            line.fault = true;
        for (std::size_t j = i + 1; j < 3; ++j)
            if (d[i] == d[j])
                line.fault = true;
    }
}

void readHeader(int index, KcfLine& line, KcfValues& v)
{
    switch (index) {
    case 2002:
        v.units = line.text(1);
        v.inputText = line.text(40);
        v.description = line.text(25);
        v.carriedText = line.text(50);
        if (v.units != "E" && v.units != "M" && v.units != "C")
            line.fault = true;
        break;
    case 2003:
        v.loadFile = line.text(128);
        v.wizardOptions = line.text(12);
        break;
    case 2004:
        v.remark = line.text(250);
        break;
    case 2005:
        v.vehicleType = line.integer(1, 3);
        for (float& value : v.vehicle)
            value = line.number(0, kNumberMax);
        // Types 1 and 2 are within the reader's range but fault the line here, so a reading
        // without problems has type 3.
        if (v.vehicleType != 3)
            line.fault = true;
        break;
    case 2006:
        v.vehicleFile = line.text(12);
        v.vehicleName = line.text(25);
        break;
    case 2007:
        for (float& value : v.axles)
            value = line.number(0, kNumberMax);
        break;
    case 2008:
        // This count decides how many product records collectProblems asks for and how many
        // BuildKcfRecords makes.
        v.productCount = line.integer(1, kKcfMaxProducts);
        break;
    default:
        break;
    }
}

void readProductFirstLine(KcfLine& line, KcfProductValues& p)
{
    p.number = line.integer(0, kProductIntegerMax);
    p.colour = line.integer(0, kProductIntegerMax);
    p.length = line.number(0, kNumberMax);
    p.width = line.number(0, kNumberMax);
    p.height = line.number(0, kNumberMax);
    p.weight = line.number(0, kNumberMax);
    for (int16_t* field : {&p.controlFace, &p.quantity, &p.sequence, &p.orientation, &p.priority, &p.stack, &p.loadCode})
        *field = line.integer(0, kProductIntegerMax);
}

void readProductSecondLine(KcfLine& line, KcfProductValues& p)
{
    p.name = line.text(12);
    p.style = line.text(20);
    p.loadFile = line.text(12);
    p.description = line.text(25);
    p.label = line.text(8);
    p.sku = line.text(20);
    p.location = line.text(22);
}

// Reads one trimmed line into the values and marks its record.
void readLine(std::string_view text, KcfReading& reading)
{
    KcfValues& values = reading.values;
    const std::string_view code = text.substr(0, std::min<std::size_t>(5, text.size()));
    const int index = KcfCodeToIndex(code);
    if (index == 0)
        return; // a comment, a blank line or a record of no interest
    // The delimiters come from the values, where the last 10001 line left them.
    KcfLine line{text.substr(code.size()), values.separator, values.decimalSign, values.quote};
    if (index == kFirstHeaderIndex) {
        readDelimiters(line, values);
    } else {
        line.skipCodeSeparator();
        if (code.size() < 5)
            line.fault = true; // a product code cut short
        else if (index > 2000)
            readHeader(index, line, values);
        else if (index > 1000)
            readProductSecondLine(line, values.products[static_cast<std::size_t>(index - 1000)]);
        else
            readProductFirstLine(line, values.products[static_cast<std::size_t>(index)]);
    }
    // The last line with a given code decides its status: a good copy after a faulty one clears
    // the fault.
    reading.status[static_cast<std::size_t>(index)] = line.fault ? KcfStatus::Faulty : KcfStatus::Read;
}

// Splits at CR, CR LF, or a lone LF (what outside software on this platform writes).
template <class F>
void forEachLine(std::string_view bytes, F&& f)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(bytes.substr(start));
            return;
        }
        f(bytes.substr(start, end - start));
        start = end + 1;
        // CR LF is one break, while two LF give an empty line between them, which readLine skips
        // because it has no code. A break at the very end adds no extra line.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
}

std::string phrase(int number)
{
    return planner::TrimNulls(common::GetPhrase(number));
}

// Adds one message line for a record that is faulty or absent. An optional record is passed over
// only when absent, so a faulty remark is still reported.
void appendProblem(KcfReading& reading, int index, const std::string& fileName, bool optional)
{
    KcfStatus& status = reading.status[static_cast<std::size_t>(index)];
    if (status == KcfStatus::Read || (status == KcfStatus::NotSeen && optional))
        return;
    const int number = status == KcfStatus::Faulty ? kPhraseFaultyLine : kPhraseMissingRecord;
    reading.problems += phrase(number) + " \"" + fileName + "\":  " + phrase(kPhraseRecord) + KcfIndexToCode(index) +
                        "\r\n";
}

void collectProblems(KcfReading& reading, const std::string& fileName)
{
    // Header records are reported first, then both lines of each counted product. With a count of
    // 2, the codes 30011, 30012, 30021 and 30022 must be present; product lines above the count
    // are read but not reported, even when faulty.
    for (int index = kFirstHeaderIndex; index <= kKcfStatusEntries; ++index)
        appendProblem(reading, index, fileName, index == kRemarkIndex);
    // The integer reader returns a value outside its range as well, so the count is limited before
    // it is used as a loop bound.
    const int count = std::clamp<int>(reading.values.productCount, 0, kKcfMaxProducts);
    for (int k = 1; k <= count; ++k) {
        appendProblem(reading, k, fileName, false);
        appendProblem(reading, 1000 + k, fileName, false);
    }
}

void showProblems(const std::string& problems)
{
    common::BeepMsgBox(problems, common::MB_OK, common::MB_ICONCRITICAL, kTitle);
}

// Lets the window repaint between the longer steps. User input is held back, so that a click
// cannot start another import while the shared reading is in use. Without an application object it
// does nothing.
void yieldToEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Maps a code to its status index: from 1 for the first line of a product, from 1001 for its
// second line, from 2001 for the headers, and 0 for a line to ignore. The header list is tested
// first, because 30000 also starts with 3 and would be rejected as a product code.
int KcfCodeToIndex(std::string_view code)
{
    for (std::size_t i = 0; i < kHeaderCodes.size(); ++i)
        if (code == kHeaderCodes[i])
            return kFirstHeaderIndex + static_cast<int>(i);
    // A product code: "3", the product number, the line 1 or 2 (a line cut short
    // still names its product, so that it is reported).
    if (code.size() < 2 || code.front() != '3' || !std::all_of(code.begin(), code.end(), isDigit))
        return 0;
    const char line = code.back();
    if (line != '1' && line != '2')
        return 0;
    int number = 0;
    for (char c : code.substr(1, 3))
        number = number * 10 + (c - '0');
    if (number < 1 || number > kKcfMaxProducts)
        return 0;
    return line == '1' ? number : 1000 + number;
}

std::string KcfIndexToCode(int index)
{
    if (index >= kFirstHeaderIndex && index <= kKcfStatusEntries)
        return std::string(kHeaderCodes[static_cast<std::size_t>(index - kFirstHeaderIndex)]);
    // Holds for numbers up to 999: 7 becomes 007. With a longer number the unsigned subtraction
    // would wrap.
    auto threeDigits = [](int n) {
        std::string s = std::to_string(n);
        return std::string(3 - s.size(), '0') + s;
    };
    if (index >= 1 && index <= kKcfMaxProducts)
        return "3" + threeDigits(index) + "1";
    if (index >= 1001 && index <= 1000 + kKcfMaxProducts)
        return "3" + threeDigits(index - 1000) + "2";
    return {};
}

// Works on a reading of its own and opens no message box; the file name serves only the problem
// text. All lines must be read before the problems are collected, since the product count may
// stand anywhere in the text.
KcfReading ParseKcfText(std::string_view bytes, const std::string& fileName)
{
    KcfReading reading;
    forEachLine(bytes, [&](std::string_view line) { readLine(trimSpaces(line), reading); });
    collectProblems(reading, fileName);
    return reading;
}

// One reading for the whole program, replaced in place by each import, so references to it stay
// valid while their contents change.
KcfReading& kcfReading()
{
    static KcfReading reading;
    return reading;
}

bool ImportKcfFile()
{
    auto& state = productdb::kcfImportState();
    state.InputKind = "C**";
    // The folder and the name are joined directly, so TempFolder has to end with its separator.
    state.LoadFilePath = common::pathTable().TempFolder + "impKCF.KCF";
    return ReadKcfFile();
}

bool ReadKcfFile()
{
    auto& state = productdb::kcfImportState();
    KcfReading& reading = kcfReading();
    // Cleared before the file is opened, so a failed read leaves no values of an earlier import
    // behind.
    reading = KcfReading{};
    const auto bytes = platform::files::readAll(state.Path, kKcfReadLimit);
    if (!bytes) {
        showProblems(phrase(kPhraseNotRead) + "\r\n" + state.Path);
        return false;
    }
    reading = ParseKcfText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                           state.FileName);
    if (!reading.problems.empty()) {
        showProblems(reading.problems);
        return false;
    }
    yieldToEvents();
    // The records are built from the shared reading, so this has to follow its assignment above.
    // The problem text is still empty here; whatever is shown after a failed check was added
    // since.
    BuildKcfRecords();
    yieldToEvents();
    if (!CheckKcfData()) {
        showProblems(reading.problems);
        return false;
    }
    return true;
}

} // namespace palletimport
