/*
 * Holds the one ShapeModel that the shapes code shares, the table of shape kinds and the rules for
 * editing a profile row. The section setters check a new value against the neighbouring rows and
 * the overall dimensions, store it if it fits, and return the value or a code of zero or less.
 * Status phrases and errors go through a replaceable sink, and an error locks the line against
 * ordinary phrases. The model is plain static state with no locking of its own.
 */
#include "shapes/shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/colours.h"
#include "common/messagebox.h"
#include "common/phrases.h"

namespace shapes {

namespace {

const std::array<ShapeKindInfo, 7> kKinds{{
    {1, 603, "BagShapes", 9},
    {2, 602, "BottleShapes", 12},
    {3, 605, "RectBotShapes", 7},
    {4, 604, "GableShapes", 7},
    {5, 606, "VTrayShapes", 7},
    {6, 607, "DCaseShapes", 7},
    {7, 610, "OvalShapes", 7},
}};

std::function<void(const std::string&)>& statusSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

void showStatusText(int16_t phrase)
{
    // Without a sink the text is dropped, so the model can be used with no status line at all.
    if (statusSink())
        statusSink()(common::GetPhrase(phrase));
}

} // namespace

const std::array<ShapeKindInfo, 7>& shapeKinds() { return kKinds; }

std::optional<ShapeKindInfo> kindInfo(int16_t kind)
{
    for (const auto& k : kKinds)
        if (k.kind == kind)
            return k;
    return std::nullopt;
}

std::optional<ShapeKindInfo> kindForTypeCode(int16_t typeCode)
{
    for (const auto& k : kKinds)
        if (k.typeCode == typeCode)
            return k;
    return std::nullopt;
}

ShapeModel& shape()
{
    // Created on first use. resetShape assigns a fresh value to this same object, so references
    // taken earlier stay valid but see the new contents.
    static ShapeModel model;
    return model;
}

void resetShape() { shape() = ShapeModel{}; }

double SetSectionHeight(int16_t row, double h)
{
    ShapeModel& m = shape();
    if (row < 1 || row > m.SectionCount)
        return 0;
    auto& rows = m.Sections;
    // Heights must rise strictly from row to row. Written as a negated comparison, the test also
    // refuses NaN. With rows at 0, 33 and 66, row 1 takes 40 but neither 0 nor 66.
    if (!(h > rows[row - 1].Height))
        return 0;
    if (row < m.SectionCount) {
        if (!(h < rows[row + 1].Height))
            return 0;
        rows[row].Height = h;
    } else {
        rows[row].Height = h;
        // Lowering the top row below DimZ brings DimZ down with it; raising it leaves DimZ alone.
        if (m.DimZ > h)
            m.DimZ = h;
    }
    return h;
}

double SetSectionX(int16_t row, double v)
{
    ShapeModel& m = shape();
    if (row < 0 || row > m.SectionCount)
        return 0;
    auto& rows = m.Sections;
    ShapeSection& r = rows[row];
    auto storeX = [&] {
        r.X = v;
        // DimX grows with the widest row, which also raises the limit for the next edit: from DimX
        // = 100 a row may go to 200, and after that to 400.
        if (v > m.DimX)
            m.DimX = v;
    };
    switch (m.ShapeKind) {
    case 1:
    case 4:
        if (r.Y > v)
            return 0;
        if (v > 2 * m.DimX)
            return -1;
        storeX();
        return v;
    case 2:
        if (v > 2 * m.DimX)
            return 0;
        r.X = v;
        // A cylinder's row is round, so X and Y are written together, and DimX and DimY likewise.
        r.Y = v;
        if (v > m.DimX) {
            m.DimX = v;
            m.DimY = v;
        }
        return v;
    case 3:
    case 7: {
        const int16_t shoulder = m.SectionCount - 1;
        // The shoulder may shift either way, so twice the offset's size is set aside as extra
        // width.
        const double offset = 2 * std::fabs(m.ShoulderX);
        if (row == shoulder) {
            // The rules below read the row below the shoulder, which the
            // parameters dialog's count range guarantees.
            const double below = row > 0 ? rows[row - 1].X : 0;
            if (v > below)
                return -4;
            if (r.Y > v)
                return 0;
            if (v > 2 * m.DimX)
                return -1;
            storeX();
            // -6 comes back although the value has been stored. With 100 below and ShoulderX = 10,
            // a shoulder of 90 needs 110 and gives -6, while 80 needs exactly 100 and is accepted.
            return v + offset > below ? -6 : v;
        }
        if (r.Y > v)
            return 0;
        double result = -1;
        if (!(v > 2 * m.DimX)) {
            storeX();
            result = v;
        }
        // Tests the row as it now stands, whether v was stored or refused, so -6 can replace
        // either the value or -1.
        if (row == m.SectionCount - 2 && shoulder >= 0 && r.X < rows[shoulder].X + offset)
            result = -6;
        return result;
    }
    default:
        return 0;
    }
}

double SetSectionY(int16_t row, double v)
{
    ShapeModel& m = shape();
    if (row < 0 || row > m.SectionCount)
        return 0;
    auto& rows = m.Sections;
    ShapeSection& r = rows[row];
    auto storeY = [&] {
        r.Y = v;
        if (v > m.DimY)
            m.DimY = v;
    };
    switch (m.ShapeKind) {
    case 1:
    case 4:
        if (r.X < v)
            return 0;
        if (v > 4 * m.DimY)
            return -1;
        storeY();
        return v;
    case 3:
    case 7: {
        const int16_t top = m.SectionCount;
        const int16_t shoulder = top - 1;
        // Y follows the scheme of SetSectionX with other limits: up to 4 times DimY, and the top
        // and shoulder rows are compared with their neighbours rather than with their own X.
        const double offset = 2 * std::fabs(m.ShoulderY);
        const double below = row > 0 ? rows[row - 1].Y : 0;
        if (row == top) {
            if (v > below)
                return -2;
            if (v > 4 * m.DimY)
                return -1;
            storeY();
            return v;
        }
        if (row == shoulder) {
            if (v > below)
                return -3;
            if (v < rows[top].Y)
                return -2;
            double result = -1;
            if (!(v > 4 * m.DimY)) {
                storeY();
                result = v;
            }
            // Reads r.Y, not v, because v may have been refused above. This -3 can follow a
            // successful store, unlike the earlier one, which leaves the row untouched.
            if (r.Y + offset > below)
                result = -3;
            return result;
        }
        if (r.X < v)
            return 0;
        double result = -1;
        if (!(v > 4 * m.DimY)) {
            storeY();
            result = v;
        }
        if (row == top - 2 && shoulder >= 0 && r.Y < rows[shoulder].Y + offset)
            result = -3;
        return result;
    }
    default:
        return 0;
    }
}

void SetSectionColor(int16_t row, uint32_t colour)
{
    ShapeModel& m = shape();
    // Section i is coloured through its top row, so row 0, a mere bottom edge, is refused.
    if (row >= 1 && row <= m.SectionCount)
        m.Sections[row].Color = colour;
}

void FitDimensionsToProfile()
{
    ShapeModel& m = shape();
    // Starts from row 0 rather than from the old dimensions, so the result can shrink as well as
    // grow.
    m.DimX = m.Sections[0].X;
    m.DimY = m.Sections[0].Y;
    m.DimZ = m.Sections[0].Height;
    const int last = std::min<int>(m.SectionCount, kMaxSections);
    for (int i = 1; i <= last; ++i) {
        const ShapeSection& r = m.Sections[i];
        m.DimX = std::max(m.DimX, r.X);
        m.DimY = std::max(m.DimY, r.Y);
        m.DimZ = std::max(m.DimZ, r.Height);
    }
}

std::function<void(const std::string&)> setStatusSink(std::function<void(const std::string&)> sink)
{
    // Hands back the previous sink, so a caller can put it back later.
    return std::exchange(statusSink(), std::move(sink));
}

void ShowStatusPhrase(int16_t n)
{
    ShapeModel& m = shape();
    if (m.StatusLocked)
        return;
    if (n == -1) {
        // One step back only: after phrases 10 and 20, -1 shows 10, and a second -1 shows 10
        // again. Zero matches neither branch and just repeats the current phrase.
        m.StatusPhrase = m.PrevStatusPhrase;
    } else if (n > 0) {
        m.PrevStatusPhrase = m.StatusPhrase;
        m.StatusPhrase = n;
    }
    showStatusText(m.StatusPhrase);
}

void ShowStatusError(int16_t n)
{
    // The lock makes ShowStatusPhrase return early, so later phrases cannot cover the error. The
    // text therefore goes out directly, and StatusPhrase keeps the ordinary phrase.
    shape().StatusLocked = true;
    common::MessageBeep();
    showStatusText(n);
}

void RefreshStatusPhrase()
{
    if (!shape().StatusLocked)
        ShowStatusPhrase(0);
}

uint32_t PickColor(QWidget* form)
{
    ShapeModel& m = shape();
    m.ColorCancelled = false;
    const uint32_t chosen = common::ChooseColourFrom(form, 0);
    if (common::ColourDialogCancelled()) {
        m.ColorCancelled = true;
        // 0 is also the value of black, so callers must look at ColorCancelled to tell the two
        // apart.
        return 0;
    }
    return chosen;
}

} // namespace shapes
