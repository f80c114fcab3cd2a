/*
 * Stores the packs of the import slot as rows of the product database at a given path.
 * StorePacksInProductDatabase opens the database, adds what is needed for arrangements when their
 * table is missing, and passes each pack found, with the arrangement of the same number, to
 * StorePack. That function fills the rows from kernel properties and commits them in a transaction
 * per pack, so packs stored earlier stay when a later one fails. Errors are shown to the user
 * where they occur, and callers see only a count.
 */
#include "palletimport/packdatabaseexport.h"

#include "slotaccess.h"

#include "palletimport/loadfileviewerrows.h"
#include "palletimport/objectcopy.h"

#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productcolours.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <vector>

namespace palletimport {
namespace {

constexpr int16_t kPrimaryLevel = 100;

using platform::db::Recordset;
using platform::db::Value;

// The first count characters of a text property.
std::string Cut(GkHandle outer, uint16_t id, std::size_t count)
{
    return common::GetStringProp(outer, id).substr(0, count);
}

// A text for a field that takes no empty text: a single space stands for none.
std::string NotEmpty(std::string text)
{
    return text.empty() ? std::string(" ") : text;
}

// Expects a row already opened with addNew; nothing is kept until the caller's update. The caller
// also sets ArrangementID, since only it knows whether an arrangement row was written.
void PutProduct(Recordset& row, GkHandle pack, int64_t identifier)
{
    const int16_t type = GetSecondaryProductType(pack);
    (void)row.setField("name", Cut(pack, common::PropName, 12));
    (void)row.setField("Label", std::string(" "));
    (void)row.setField("Colour", int64_t(planner::ProductPaletteColour(planner::CurrentProductIndex(), 0)));
    (void)row.setField("productType", int64_t(type));
    // Of the types GetSecondaryProductType returns, only 100 and 101 lie above 10, so a ShapeName
    // is written for object type 300 alone.
    if (type > 10)
        (void)row.setField("ShapeName", Cut(pack, common::PropDescription, 128));
    (void)row.setField("Sequence", int64_t(1));
    (void)row.setField("OrientCode", int64_t(9));
    (void)row.setField("PriorityCode", int64_t(1));
    (void)row.setField("StackRestriction", int64_t(1));
    (void)row.setField("Unitofmeasure", int64_t(common::pathTable().Units == 1 ? 1 : 0));
    (void)row.setField("length", NumberProp(pack, common::PropNominalLength));
    (void)row.setField("Width", NumberProp(pack, common::PropNominalWidth));
    (void)row.setField("Height", NumberProp(pack, common::PropNominalHeight));
    (void)row.setField("TrayWallHeight", NumberProp(pack, common::PropWallHeight));
    (void)row.setField("weight", NumberProp(pack, common::PropWeight));
    (void)row.setField("ProductDesc", Cut(pack, common::PropDescription, 25));
    (void)row.setField("SKUCode", std::string(" "));
    for (const char* zero : {"Location", "LoadCode", "controlFace", "LayersPerLoad", "ProductsPerLayer", "Quantity",
                             "Pieces"})
        (void)row.setField(zero, int64_t(0));
    (void)row.setField("Identifier", identifier);
}

// The identifier must be the one the product row stores as ArrangementID, as it is the only link
// between the two. ShapeName comes from the primary pack's description, not the arrangement's.
// Texts are cut first and then checked for being empty, so a missing property ends up as a single
// space.
void PutArrangement(Recordset& row, GkHandle arrangement, GkHandle primary, int64_t identifier)
{
    (void)row.setField("Identifier", identifier);
    (void)row.setField("ArrangementX", int64_t(NumberProp(arrangement, common::PropArrangementX)));
    (void)row.setField("ArrangementY", int64_t(NumberProp(arrangement, common::PropArrangementY)));
    (void)row.setField("ArrangementZ", int64_t(NumberProp(arrangement, common::PropArrangementZ)));
    (void)row.setField("NumPPperSP", int64_t(NumberProp(arrangement, common::PropPacksPerSecondaryPack)));
    // The field holds 200 characters; a longer path is cut there rather than refused.
    (void)row.setField("ShapePath", NotEmpty(Cut(arrangement, common::PropShapePath, 200)));
    (void)row.setField("TypeShape", int64_t(NumberProp(arrangement, common::PropShapeType)));
    (void)row.setField("DivCaliper", NumberProp(arrangement, common::PropDividerCaliper));
    (void)row.setField("DividerType", NumberProp(arrangement, common::PropDividerType));
    (void)row.setField("ArrangeString", NotEmpty(Cut(arrangement, common::PropArrangeString, 50)));
    (void)row.setField("ShapeName", NotEmpty(Cut(primary, common::PropDescription, 200)));
    (void)row.setField("Level", int64_t(NumberProp(arrangement, common::PropLevel)));
    (void)row.setField("BDimX", NumberProp(arrangement, common::PropLength));
    (void)row.setField("BDimY", NumberProp(arrangement, common::PropWidth));
    (void)row.setField("BDimZ", NumberProp(arrangement, common::PropHeight));
    (void)row.setField("oDimx", NumberProp(arrangement, common::PropNominalLength));
    (void)row.setField("ODimY", NumberProp(arrangement, common::PropNominalWidth));
    (void)row.setField("ODimZ", NumberProp(arrangement, common::PropNominalHeight));
}

// True means there was an error and it has been shown, so callers read it as "failed". In a chain
// joined by || the first error ends the chain, and just one message appears.
bool Say(const platform::db::Error& e)
{
    if (!e)
        return false;
    common::ShowRunTimeError(e.code, e.text);
    return true;
}

// The pack's rows in one transaction: its Arrangements row (when its arrangement
// has a primary pack) and its Products row linked to it. Nothing of the pack is
// kept when a row is refused.
bool StorePack(const productdb::Database& database, GkHandle pack, GkHandle arrangement)
{
    Recordset products, arrangements;
    if (Say(database.openTable("Products", &productdb::kProductsTable, products)) ||
        Say(database.openTable("Arrangements", &productdb::kArrangementsTable, arrangements)))
        return false;
    const auto productId = productdb::NextProductIdentifier(products);
    const auto arrangementId = productdb::NextProductIdentifier(arrangements);
    // Both identifiers are needed even for a pack without a primary pack, where the arrangement's
    // goes unused. Having neither or only one counts as a full database, and no transaction has
    // begun yet.
    if (!productId || !arrangementId) {
        productdb::ShowProductDatabaseFull();
        return false;
    }
    if (Say(database.begin()))
        return false;
    // -1 in the product row stands for no arrangement.
    int64_t linked = -1;
    // Carries the first error through the steps below: once it is set, the later steps are skipped
    // and the block at the end undoes the work.
    platform::db::Error e;
    const GkHandle primary = arrangement ? GetPrimary(arrangement) : 0;
    if (primary) {
        e = arrangements.addNew();
        if (!e) {
            PutArrangement(arrangements, arrangement, primary, *arrangementId);
            e = arrangements.update();
        }
        // Set even when the row was refused; e then keeps the product row from being written with
        // it.
        linked = *arrangementId;
    }
    if (!e)
        e = products.addNew();
    if (!e) {
        PutProduct(products, pack, *productId);
        (void)products.setField("ArrangementID", linked);
        e = products.update();
    }
    // Pending edits are dropped on both recordsets before the rollback, and the message comes
    // last, when the transaction is no longer open.
    if (e) {
        products.cancelUpdate();
        arrangements.cancelUpdate();
        (void)database.rollback();
        Say(e);
        return false;
    }
    // A refused commit is shown and makes the pack count as not stored.
    return !Say(database.commit());
}

} // namespace

// Translates the kernel's object type into the product type code of the database, with 0 for types
// not listed. Object type 300 is split by shape type, and where that is neither 5 nor 6 by the
// wall: a wall height of 40 gives 100, a height of 0 gives 101.
int16_t GetSecondaryProductType(GkHandle pack)
{
    switch (static_cast<int>(NumberProp(pack, common::PropObjectType))) {
    case 1:
        return 1;
    case 6:
        return 3;
    case 7:
        return 2;
    case 100:
    case 101:
        return 4;
    case 300:
        switch (static_cast<int>(NumberProp(pack, common::PropShapeType))) {
        case 5:
            return 100;
        case 6:
            return 101;
        default:
            return NumberProp(pack, common::PropWallHeight) > 0 ? 100 : 101;
        }
    default:
        return 0;
    }
}

// Walks all inners without stopping, so the last item at the primary level wins. A result of 0
// makes StorePack leave out the arrangement row.
GkHandle GetPrimary(GkHandle arrangement)
{
    GkHandle primary = 0;
    for (int32_t k = 0, n = GkOuterGetNumInners(arrangement); k < n; ++k) {
        const GkHandle item = slot::ItemAt(arrangement, k);
        if (item && common::GetWordProp(item, common::PropLevel) == kPrimaryLevel)
            primary = item;
    }
    return primary;
}

int StorePacksInProductDatabase(const std::string& path)
{
    const std::vector<int> packs = SlotPackNumbers();
    productdb::Database database;
    if (!productdb::OpenProductDatabase(database, path))
        return 0;
    // The linking field is added only together with a new table; an existing table is taken as it
    // is. If creating the table fails, the field is not tried and nothing is stored.
    if (!productdb::DatabaseHasTable(database, "Arrangements") &&
        (Say(productdb::CreateArrangementsTable(database)) || Say(productdb::AddArrangementIdField(database))))
        return 0;
    int stored = 0;
    for (const int n : packs) {
        const std::string i = std::to_string(n);
        const GkHandle pack = slot::Find("nqBuild1SP" + i);
        if (!pack)
            continue;
        // A missing arrangement is passed on as 0 and is no failure. The first pack that fails
        // ends the run: with packs 1, 2 and 3 and the second refused, pack 1 stays stored, pack 3
        // is not tried and the result is 1.
        if (!StorePack(database, pack, slot::Find("nqBuild1A" + i)))
            break;
        ++stored;
    }
    return stored;
}

} // namespace palletimport
