/*
 * Reads and writes shape templates as INI text, with the shared ShapeModel as source and target.
 * ReadShapeHeader loads the kind, the section count and the overall dimensions; ReadShapeFile
 * loads the rest and scales stored lengths by the dimensions already in the model, so these must
 * be set first. WriteShapeFile composes the whole text in memory and then replaces the file,
 * provided that its stored kind agrees. Row lengths are stored as parts per million of the largest
 * row, while small stored values are read as percentages.
 */
#include "shapes/templatefile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "loadrecords/numbers.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "shapes/preview.h"
#include "shapes/shape.h"

namespace shapes {

namespace {

namespace fs = std::filesystem;
using platform::ini::Profile;

constexpr std::size_t kValueBuffer = 16; // readers take at most 15 characters

// ShapeFile, or the file of that name in its folder under another letter case.
fs::path templatePath()
{
    const fs::path file(shape().ShapeFile);
    std::error_code ec;
    if (file.empty() || fs::exists(file, ec))
        return file;
    if (auto found = platform::paths::findShipped(file.parent_path(), file.filename().string()))
        return *found;
    // Nothing matched, so the name is returned as given, which lets WriteShapeFile create a new
    // file there.
    return file;
}

double readNumber(const Profile& p, std::string_view section, std::string_view key, std::string_view def)
{
    return loadrecords::Val(p.getString(section, key, def, kValueBuffer));
}

std::optional<double> readPresent(const Profile& p, std::string_view section, std::string_view key)
{
    // Tells a missing key from a stored zero, which readNumber with a default could not do.
    if (!p.findValue(section, key))
        return std::nullopt;
    return readNumber(p, section, key, "");
}

long readWhole(const Profile& p, std::string_view section, std::string_view key, long def)
{
    return p.getInt(section, key, def);
}

double readLength(const Profile& p, std::string_view section, std::string_view key, double reference)
{
    return ReadStoredLength(p.getString(section, key, "0.0", kValueBuffer), 15, reference);
}

int16_t readSectionCount(const Profile& p)
{
    const long n = readWhole(p, "Object", "Sections", 0);
    // A count outside the range becomes 0 instead of being clamped, so no section is read and the
    // row index stays within Sections.
    return n >= 0 && n <= kMaxSections ? static_cast<int16_t>(n) : 0;
}

void readHeaderCounts(const Profile& p)
{
    ShapeModel& m = shape();
    m.SectionCount = readSectionCount(p);
    const long type = readWhole(p, "Object", "Type", 0);
    m.ShapeKind = type >= 0 && type <= 7 ? static_cast<int16_t>(type) : 0;
}

std::string defaultName(int kind)
{
    if (kind == 2)
        return "Bottle";
    if (kind == 5 || kind == 6)
        return "VTray";
    return "Bag";
}

uint32_t readColour(const Profile& p, std::string_view section)
{
    // Colours are written as signed 32-bit numbers; the cast brings the same bits back.
    return static_cast<uint32_t>(readWhole(p, section, "Color", static_cast<long>(kWhite)));
}

void readProfileSections(const Profile& p, bool cylinder)
{
    ShapeModel& m = shape();
    auto& rows = m.Sections;
    rows[0].Height = 0;
    for (int i = 1; i <= m.SectionCount; ++i) {
        const std::string section = "Section" + std::to_string(i);
        if (cylinder) {
            rows[i].X = rows[i].Y = readLength(p, section, "Top", m.DimX);
            // Neighbouring sections share an edge, so only Section1 supplies a bottom, for row 0.
            // The bottoms stored with later sections are not read.
            if (i == 1)
                rows[0].X = rows[0].Y = readLength(p, section, "Bottom", m.DimX);
        } else {
            rows[i].X = readLength(p, section, "X1", m.DimX);
            rows[i].Y = readLength(p, section, "Y1", m.DimY);
            if (i == 1) {
                rows[0].X = readLength(p, section, "X2", m.DimX);
                rows[0].Y = readLength(p, section, "Y2", m.DimY);
            }
        }
        // The file holds the thickness of a section, while the model holds heights from the base,
        // hence the running sum. With DimZ = 300, two sections of 500000 give rows at 150 and 300.
        rows[i].Height = rows[i - 1].Height + readLength(p, section, cylinder ? "Height" : "Z", m.DimZ);
        rows[i].Color = readColour(p, section);
    }
}

void readFaces(const Profile& p, bool tray)
{
    ShapeModel& m = shape();
    // The face values are applied to the main outer inside the loop below, so one has to exist by
    // then.
    if (m.MainOuter == 0) {
        if (tray)
            NewVTrayMainOuter(m.PreviewLoad);
        else
            NewCutAwayMainOuter(m.PreviewLoad);
    }
    m.ThickLength = static_cast<int16_t>(readWhole(p, "Object", "ThickLength", 0));
    m.ThickWidth = static_cast<int16_t>(readWhole(p, "Object", "ThickWidth", 0));
    m.ThickHeight = static_cast<int16_t>(readWhole(p, "Object", "ThickHeight", 0));
    const int heights = tray ? 6 : 2;
    const int widths = tray ? 5 : 2;
    for (int f = 0; f < 6; ++f) {
        const std::string section = "Face" + std::to_string(f);
        // The same few slots are refilled for each face, so the Apply call must send them to the
        // outer before the next pass overwrites them.
        for (int k = 0; k < heights; ++k)
            m.FaceHeights[k] = readNumber(p, section, "H" + std::to_string(k), "0.0");
        for (int k = 0; k < widths; ++k)
            m.FaceWidths[k] = readNumber(p, section, "W" + std::to_string(k), "0.0");
        // Goes through a signed 64-bit integer so that negative numbers wrap to the right bits: -1
        // becomes 0xFFFFFFFF.
        m.FaceColors[f] = static_cast<uint32_t>(
            static_cast<int64_t>(loadrecords::RoundHalfEven(readNumber(p, section, "Color", "0.0"))));
        // Selects the face that the Apply call writes to; after the loop it is left at 5.
        m.CurrentFace = static_cast<int16_t>(f);
        if (tray)
            ApplyTrayFace();
        else
            ApplyCaseFace(true);
    }
}

// Whole numbers as the file stores them: halves to even, within a 32-bit long.
long roundWhole(double v)
{
    // 2.5 becomes 2 and 3.5 becomes 4. Infinities and NaN give 0, and values beyond the 32-bit
    // range stop at its ends, so the final cast is defined even where long has 32 bits.
    const double r = loadrecords::RoundHalfEven(v);
    if (!std::isfinite(r))
        return 0;
    if (r > 2147483647.0)
        return 2147483647L;
    if (r < -2147483648.0)
        return -2147483647L - 1;
    return static_cast<long>(r);
}

// Builds the text in memory. A key belongs to the section opened last, so the order of calls
// decides where it ends up.
class Writer {
public:
    void section(std::string_view name)
    {
        m_text += '[';
        m_text += name;
        m_text += "]\r\n";
    }
    void text(std::string_view key, std::string_view value)
    {
        m_text += key;
        m_text += '=';
        m_text += value;
        m_text += "\r\n";
    }
    void number(std::string_view key, double value) { text(key, FormatStoredNumber(value)); }
    const std::string& result() const { return m_text; }

private:
    std::string m_text;
};

// A name is one line of the file: line breaks would start keys of their own.
std::string oneLine(std::string name)
{
    for (char& c : name)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return name;
}

void writeProfileSections(Writer& w, bool cylinder)
{
    const ShapeModel& m = shape();
    const int n = std::min<int>(m.SectionCount, kMaxSections);
    // Widths are stored relative to the widest row, with row 0 included, not relative to DimX. The
    // reader multiplies by DimX, so the two need to agree, as they do after
    // FitDimensionsToProfile.
    double maxX = 0, maxY = 0;
    for (int i = 0; i <= n; ++i) {
        maxX = std::max(maxX, m.Sections[i].X);
        maxY = std::max(maxY, m.Sections[i].Y);
    }
    const double topH = m.Sections[n].Height;
    for (int i = 1; i <= n; ++i) {
        const ShapeSection& row = m.Sections[i];
        const ShapeSection& below = m.Sections[i - 1];
        w.section("Section" + std::to_string(i));
        // Undoes the running sum of the reader: rows at 0, 150 and 300 give 500000 for both
        // sections.
        const double z = ToPartsPerMillion(row.Height - below.Height, topH);
        if (cylinder) {
            w.number("Top", ToPartsPerMillion(row.X, maxX));
            w.number("Bottom", ToPartsPerMillion(below.X, maxX));
            w.number("Height", z);
        } else {
            w.number("X1", ToPartsPerMillion(row.X, maxX));
            w.number("X2", ToPartsPerMillion(below.X, maxX));
            w.number("Y1", ToPartsPerMillion(row.Y, maxY));
            w.number("Y2", ToPartsPerMillion(below.Y, maxY));
            w.number("Z", z);
        }
        w.number("Color", static_cast<int32_t>(row.Color));
    }
}

void writeFaces(Writer& w, bool tray)
{
    ShapeModel& m = shape();
    // These keys belong to [Object], so they must be written before the first Face section is
    // opened.
    w.number("ThickLength", m.ThickLength);
    w.number("ThickWidth", m.ThickWidth);
    w.number("ThickHeight", m.ThickHeight);
    auto& h = m.FaceHeights;
    auto& wd = m.FaceWidths;
    for (int16_t f = 0; f < 6; ++f) {
        if (tray) {
            // The outer, not the model, holds the values of all six faces. The getters use the
            // model's own arrays as buffer, so afterwards these contain the values of face 5.
            GkVTrayOuterGetFaceHeight(m.MainOuter, f, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
            GkVTrayOuterGetFaceWidth(m.MainOuter, f, &wd[0], &wd[1], &wd[2], &wd[3], &wd[4]);
        } else {
            GkCutAwyOuterGetFaceHeight(m.MainOuter, f, &h[0], &h[1]);
            GkCutAwyOuterGetFaceWidth(m.MainOuter, f, &wd[0], &wd[1]);
        }
        w.section("Face" + std::to_string(f));
        const int heights = tray ? 6 : 2;
        const int widths = tray ? 5 : 2;
        for (int k = 0; k < heights; ++k)
            w.number("H" + std::to_string(k), roundWhole(h[k]));
        for (int k = 0; k < widths; ++k)
            w.number("W" + std::to_string(k), roundWhole(wd[k]));
        w.number("Color", static_cast<int32_t>(m.FaceColors[f]));
    }
}

} // namespace

std::string FormatStoredNumber(double value)
{
    // A positive number or zero gets a leading space where a minus sign would stand.
    if (!std::isfinite(value) || value == 0)
        return " 0";
    char buffer[64];
    // Fixed notation while 15 significant digits reach the units, as lengths do.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15) {
        // Counts the digits before the point, so that whole and decimal digits together make 15:
        // 12.5 has 2 and gets 13 decimals.
        const int whole = magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
        int decimals = 15 - whole;
        if (magnitude < 1)
            decimals = 15 - static_cast<int>(std::floor(std::log10(magnitude))) - 1;
        decimals = std::clamp(decimals, 0, 40);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.15G", magnitude);
    }
    std::string digits(buffer);
    // Trailing zeros may go only after a decimal point, or 100 would become 1. Text with an
    // exponent is left alone, since 1.5E+20 would otherwise turn into 1.5E+2.
    if (digits.find('.') != std::string::npos && digits.find('E') == std::string::npos) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (!digits.empty() && digits.back() == '.')
            digits.pop_back();
    }
    // The zero before the point is dropped, so 0.025 is stored as " .025".
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(0, 1);
    if (digits.empty() || digits == "0")
        return " 0";
    return (value < 0 ? "-" : " ") + digits;
}

long ToPartsPerMillion(double v, double r)
{
    if (v == 0 || r == 0)
        return 0;
    const double ratio = v / r;
    // Ratios below 1% are raised to 1%: 0.5 of 200 is 0.25% but gives 10000. Nonzero lengths are
    // thus stored well above 100, and FromStoredLength cannot take them for percentages.
    if (!(ratio * 100 >= 1)) // also NaN
        return 10000;
    return roundWhole(ratio * 1000000);
}

// Accepts two scales: up to 100 the number is a percentage, above that parts per million. With r =
// 200, both 50 and 500000 give 100.
double FromStoredLength(double s, double r) { return s > 100 ? s * r / 1000000 : s * r / 100; }

double ReadStoredLength(std::string_view text, int length, double r)
{
    // A negative length counts as 0, and the text is cut to at most that many characters before it
    // is parsed.
    const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
    return FromStoredLength(loadrecords::Val(text.substr(0, std::min(n, text.size()))), r);
}

std::string ComposeShapeFile()
{
    ShapeModel& m = shape();
    const int kind = m.ShapeKind;
    const bool trayOrCase = kind == 5 || kind == 6;
    Writer w;
    w.section("Object");
    w.text("Name", oneLine(m.TemplateName));
    w.number("Type", kind);
    // Trays and cases have no profile rows, so a fixed 1 is written whatever SectionCount holds.
    w.number("Sections", trayOrCase ? 1 : m.SectionCount);
    w.number("DimX", roundWhole(m.DimX));
    w.number("DimY", roundWhole(m.DimY));
    w.number("DimZ", m.DimZ);
    switch (kind) {
    case 1:
    case 4:
        writeProfileSections(w, false);
        break;
    case 2:
        writeProfileSections(w, true);
        break;
    case 3:
    case 7:
        // Stored as a whole percentage, which is coarse: ShoulderX = 13 with DimX = 200 is 6.5%,
        // stored as 6 and read back as 12. The zero test avoids a division by zero, and the keys
        // must precede the sections to stay in [Object].
        w.number("ShoulderXOffset", m.DimX != 0 ? roundWhole(m.ShoulderX * 100 / m.DimX) : 0);
        w.number("ShoulderYOffset", m.DimY != 0 ? roundWhole(m.ShoulderY * 100 / m.DimY) : 0);
        writeProfileSections(w, false);
        break;
    case 5:
    case 6:
        writeFaces(w, kind == 5);
        break;
    default:
        break;
    }
    return w.result();
}

bool WriteShapeFile()
{
    ShapeModel& m = shape();
    const fs::path file = templatePath();
    // The model's own kind is the default, so a file without a Type key passes. A template of
    // another kind is not overwritten.
    const long stored = Profile::read(file).getInt("Object", "Type", m.ShapeKind);
    if (stored != m.ShapeKind) {
        ShowStatusError(kPhraseKindMismatch);
        // On both failures the name returns to LastShapeFile, so the model does not keep pointing
        // at a file that was not written.
        m.ShapeFile = m.LastShapeFile;
        return false;
    }
    if (file.empty() || !platform::files::writeAtomic(file, ComposeShapeFile())) {
        ShowStatusError(kPhraseSaveFailed);
        m.ShapeFile = m.LastShapeFile;
        return false;
    }
    return true;
}

void ReadShapeHeader()
{
    const Profile p = Profile::read(templatePath());
    readHeaderCounts(p);
    ShapeModel& m = shape();
    // A missing dimension leaves the model's value in place instead of setting it to 0.
    if (auto v = readPresent(p, "Object", "DimX"))
        m.DimX = *v;
    if (auto v = readPresent(p, "Object", "DimY"))
        m.DimY = *v;
    if (auto v = readPresent(p, "Object", "DimZ"))
        m.DimZ = *v;
}

void ReadShapeFile()
{
    const Profile p = Profile::read(templatePath());
    readHeaderCounts(p);
    ShapeModel& m = shape();
    const int kind = m.ShapeKind;
    if (kind >= 1 && kind <= 7)
        m.TemplateName = p.getString("Object", "Name", defaultName(kind), kValueBuffer);
    switch (kind) {
    case 1:
    case 4:
        readProfileSections(p, false);
        break;
    case 2:
        readProfileSections(p, true);
        break;
    case 3:
    case 7: {
        const double x = readNumber(p, "Object", "ShoulderXOffset", "0");
        const double y = readNumber(p, "Object", "ShoulderYOffset", "0");
        // The neck has no keys of its own in the file, so it starts exactly over the shoulder.
        // Offsets are scaled by the dimensions now in the model.
        m.ShoulderX = m.NeckX = FromStoredLength(x, m.DimX);
        m.ShoulderY = m.NeckY = FromStoredLength(y, m.DimY);
        readProfileSections(p, false);
        break;
    }
    case 5:
    case 6:
        readFaces(p, kind == 5);
        break;
    default:
        break;
    }
    // The colour of the first section stands for the whole shape; BuildDefaultProfile paints new
    // rows with it.
    m.OverallColor = m.Sections[1].Color;
}

} // namespace shapes
