/*
 * Describes the tables of the product database as constant data. Two small helpers build the field
 * entries, three arrays list the fields of the current Products and Arrangements tables and of the
 * old Products table, and the definitions at the end tie each array to a table name. Three fields
 * are also defined on their own, outside their array, so a change to one of them has to be made in
 * both places. Nothing here opens or alters a database.
 */
#include "productdb/schema.h"

namespace productdb {

using platform::db::FieldDef;
using platform::db::FieldType;
using platform::db::TableDef;

namespace {

// Text fields carry no default value, so the last member is always nullopt. Empty text is allowed
// and the field optional unless the caller says otherwise: Label refuses empty text yet is not
// required.
constexpr FieldDef text(std::string_view name, int size, bool allowEmpty = true, bool required = false)
{
    return {name, FieldType::Text, size, allowEmpty, required, std::nullopt};
}

// Size is 0 and allowEmpty true for numbers, as both matter to text only. Leaving out defaultValue
// gives no default at all, which differs from a default of 0.
constexpr FieldDef number(std::string_view name, FieldType type, bool required = false,
                          std::optional<double> defaultValue = std::nullopt)
{
    return {name, type, 0, true, required, defaultValue};
}

// A new row must supply the seven required fields: UnitofMeasure, Length, Width, Height, Weight,
// ProductType and Identifier. Fields such as StackRestriction (9999) and OrientCode (3) have a
// default to fall back on, while Colour, TrayWallHeight and Pieces have none.
constexpr FieldDef kProducts[] = {
    text("Name", 12),
    text("ProductDesc", 25),
    text("Label", 8, false),
    text("SKUCode", 20),
    text("Location", 24),
    number("Colour", FieldType::Long),
    number("UnitofMeasure", FieldType::Byte, true),
    number("Length", FieldType::Single, true),
    number("Width", FieldType::Single, true),
    number("Height", FieldType::Single, true),
    number("TrayWallHeight", FieldType::Single),
    number("Weight", FieldType::Single, true),
    number("ProductType", FieldType::Integer, true),
    text("ShapeName", 128),
    number("Sequence", FieldType::Integer, false, 1),
    number("OrientCode", FieldType::Integer, false, 3),
    number("PriorityCode", FieldType::Integer, false, 1),
    number("StackRestriction", FieldType::Integer, false, 9999),
    number("LoadCode", FieldType::Integer, false, 0),
    number("ControlFace", FieldType::Integer, false, 0),
    number("LayersPerLoad", FieldType::Integer, false, 0),
    number("ProductsPerLayer", FieldType::Integer, false, 0),
    number("Identifier", FieldType::Long, true),
    text("Link", 200),
    number("Quantity", FieldType::Long, false, 0),
    number("Pieces", FieldType::Long),
    number("ArrangementID", FieldType::Integer, false, -1),
};

// ShapePath, ArrangeString and ShapeName are required and also refuse empty text, so a row needs
// real text in each. ShapeName holds 200 characters here but 128 in Products, so a value that fits
// this table may be too long for the other.
constexpr FieldDef kArrangements[] = {
    number("Identifier", FieldType::Long, true),
    number("ArrangementX", FieldType::Integer, true),
    number("ArrangementY", FieldType::Integer, true),
    number("ArrangementZ", FieldType::Integer, true),
    number("NumPPperSP", FieldType::Integer, false, 0),
    text("ShapePath", 200, false, true),
    number("TypeShape", FieldType::Integer, false, 0),
    number("DivCaliper", FieldType::Double, false, 0),
    number("DividerType", FieldType::Double, false, 0),
    text("ArrangeString", 50, false, true),
    text("ShapeName", 200, false, true),
    number("Level", FieldType::Integer, true),
    number("BDimX", FieldType::Double, true),
    number("BDimY", FieldType::Double, true),
    number("BDimZ", FieldType::Double, true),
    number("ODimX", FieldType::Double, true),
    number("ODimY", FieldType::Double, true),
    number("ODimZ", FieldType::Double, true),
};

// The old layout names its fields differently, for example ColorCode for Colour and Dim1 to Dim3
// for the sizes. Sizes are 0 and no field is required or has a default.
constexpr FieldDef kOldProducts[] = {
    text("ProductID", 0),        text("ProductDesc", 0),
    text("Label", 0),            text("SKUCode", 0),
    text("Location", 0),         number("ColorCode", FieldType::Long),
    text("UnitsOfMeasure", 0),   number("Dim1", FieldType::Double),
    number("Dim2", FieldType::Double), number("Dim3", FieldType::Double),
    number("Weight", FieldType::Double), number("OrientationCode", FieldType::Long),
    number("PriorityCode", FieldType::Long), number("StackRestriction", FieldType::Long),
    number("LoadCode", FieldType::Long), number("LoadRule1", FieldType::Long),
    number("LoadRule2", FieldType::Long), number("LoadRule3", FieldType::Long),
    text("ControlFace", 0),      number("TypeCode", FieldType::Long),
    number("StyleCode", FieldType::Long), number("Dim1Number", FieldType::Long),
    number("Dim2Number", FieldType::Long), number("Dim3Number", FieldType::Long),
    number("SecondaryColor", FieldType::Long), number("TrayWallPct", FieldType::Double),
    number("LoadPattern", FieldType::Long), number("NumPerLayer", FieldType::Long),
    number("NumLayers", FieldType::Long), number("NumPerPallet", FieldType::Long),
    number("NumPerMP", FieldType::Long), text("Comments", 0),
    text("UserField1", 0),       text("UserField2", 0),
};

} // namespace

// The field name is repeated as a string, so renaming Identifier in the array means changing it
// here too.
const TableDef kProductsTable{"Products", kProducts, "Products_Identifier", "Identifier"};
const TableDef kArrangementsTable{"Arrangements", kArrangements, "Arrangements_Identifier", "Identifier"};
const FieldDef kQuantityField = number("Quantity", FieldType::Long, false, 0);
// Has a default of 0, unlike the Pieces entry in kProducts, which has none.
const FieldDef kPiecesField = number("Pieces", FieldType::Long, false, 0);
const FieldDef kArrangementIdField = number("ArrangementID", FieldType::Integer, false, -1);
// Shares the table name Products with kProductsTable, so the name alone does not tell the old
// layout from the current one; the fields do.
const TableDef kOldProductsTable{"Products", kOldProducts, "", ""};

} // namespace productdb
