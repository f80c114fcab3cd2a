// Field rules: the column texts of CREATE TABLE and the checks at assignment,
// both from one FieldDef, so the two can never disagree.

#include "platform/db/database.h"

#include "dbinternal.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::db {

namespace {

struct Range {
    int64_t low;
    int64_t high;
};

// Callers also use the presence of a range to choose whole-number handling: checkField rounds such
// values and columnSql declares the column INTEGER.
std::optional<Range> integerRange(FieldType type)
{
    switch (type) {
    case FieldType::Long: return Range{INT32_MIN, INT32_MAX};
    case FieldType::Integer: return Range{-32768, 32767};
    case FieldType::Byte: return Range{0, 255};
    default: return std::nullopt;
    }
}

std::string numberText(double d)
{
    // Whole values below this bound go through int64_t, so 5.0 is written "5". The bound lies
    // under 2^53, up to which a double holds every integer exactly. Anything else gets 17
    // significant digits, enough to read the same double back.
    if (std::nearbyint(d) == d && std::fabs(d) < 9.0e15)
        return std::to_string(static_cast<int64_t>(d));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

Error refused(const FieldDef& field, const std::string& why)
{
    return {kFieldValueRefused, "The field '" + std::string(field.name) + "' " + why};
}

// The whole text has to be one finite number, with spaces allowed at both ends: " 12 " gives 12,
// while "12 kg", an empty text and "1e999", which overflows to infinity, give nullopt.
std::optional<double> parseNumber(const std::string& text)
{
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    if (!*begin)
        return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(begin, &end);
    while (*end == ' ')
        ++end;
    if (*end || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

std::string asText(const Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    if (const auto* i = std::get_if<int64_t>(&v))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v))
        return numberText(*d);
    return {};
}

// Null and text that is no number both come out as 0.0, so a caller that must tell them from a
// real zero has to check first, as checkField does.
double asNumber(const Value& v)
{
    if (const auto* i = std::get_if<int64_t>(&v))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* s = std::get_if<std::string>(&v))
        return parseNumber(*s).value_or(0.0);
    return 0.0;
}

// On success the value is replaced by the form to be stored; on a refusal it is left as it came.
// Null is settled first, so the branches below deal with actual data.
Error checkField(const FieldDef& field, Value& value)
{
    if (isNull(value))
        return field.required ? refused(field, "cannot contain a Null value.") : Error{};
    if (field.type == FieldType::Text) {
        std::string text = asText(value);
        if (text.empty() && !field.allowEmpty)
            return refused(field, "cannot be a zero-length string.");
        if (field.size > 0 && text.size() > static_cast<std::size_t>(field.size))
            return refused(field, "is too small to accept the amount of data given.");
        value = std::move(text);
        return {};
    }
    double d = 0;
    if (const auto* s = std::get_if<std::string>(&value)) {
        const auto parsed = parseNumber(*s);
        if (!parsed)
            return refused(field, "cannot take the text given (data type conversion error).");
        d = *parsed;
    } else {
        d = asNumber(value);
    }
    if (!std::isfinite(d))
        return refused(field, "cannot take a value that is no number.");
    if (const auto range = integerRange(field.type)) {
        // Rounding comes before the range check, so for a Byte 255.4 becomes 255 and fits, while
        // 255.5 becomes 256 and is refused.
        const double whole = std::nearbyint(d); // halves to the even neighbour
        if (whole < static_cast<double>(range->low) || whole > static_cast<double>(range->high))
            return refused(field, "cannot hold the value given (numeric field overflow).");
        value = static_cast<int64_t>(whole);
        return {};
    }
    if (field.type == FieldType::Single) {
        // Checked before the cast, because converting a double beyond the float range is
        // undefined. The value stays a double but keeps only float precision.
        if (std::fabs(d) > FLT_MAX)
            return refused(field, "cannot hold the value given (numeric field overflow).");
        value = static_cast<double>(static_cast<float>(d));
        return {};
    }
    value = d;
    return {};
}

// A Byte column ends in CHECK(... BETWEEN 0 AND 255). A Null passes such a CHECK in SQL, so only
// NOT NULL keeps it out.
std::string columnSql(const FieldDef& field)
{
    const std::string name = quoteIdentifier(field.name);
    std::string sql = name;
    const auto range = integerRange(field.type);
    if (field.type == FieldType::Text)
        sql += " TEXT";
    else if (range)
        sql += " INTEGER";
    else
        sql += " REAL";
    if (field.required)
        sql += " NOT NULL";
    if (field.defaultValue)
        sql += " DEFAULT " + numberText(*field.defaultValue);
    if (field.type == FieldType::Text) {
        if (!field.allowEmpty)
            sql += " CHECK(length(" + name + ") > 0)";
        if (field.size > 0)
            sql += " CHECK(length(" + name + ") <= " + std::to_string(field.size) + ")";
    } else if (range) {
        sql += " CHECK(" + name + " BETWEEN " + std::to_string(range->low) + " AND " + std::to_string(range->high) + ")";
    }
    return sql;
}

std::string createTableSql(const TableDef& table)
{
    std::string sql = "CREATE TABLE " + quoteIdentifier(table.name) + " (";
    for (std::size_t i = 0; i < table.fields.size(); ++i)
        sql += (i ? ",\n  " : "\n  ") + columnSql(table.fields[i]);
    return sql + "\n)";
}

} // namespace platform::db
