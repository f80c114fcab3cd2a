/*
 * Checks how a diagram id, and the product kind stored on the outer it pictures, become answers
 * about containers, products and load types. The fixture's map ties picture ids to kernel outers:
 * product() fills it and query() gives cQueryObject a lookup over it. The static range checks need
 * neither map nor kernel object, while the ByHnd ones start from a property of the handle they are
 * given.
 */
#include "common/cqueryobject.h"

#include "common/phrases.h"
#include "common/propertyids.h"
#include "kernelfixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class QueryObject : public KernelTest {
protected:
    // A picture id showing a product outer of the kind.
    GkHandle product(int32_t id, int16_t kind)
    {
        const GkHandle outer = newOuter();
        GkSetShort(outer, common::PropProductType, kind);
        m_pictures[id] = outer;
        return outer;
    }
    common::cQueryObject query()
    {
        // The lambda looks in the map when it is called, and an id without a picture gives handle
        // 0. It holds the fixture's this pointer, so the query must not outlive the test.
        return common::cQueryObject([this](int32_t id) {
            auto it = m_pictures.find(id);
            return it == m_pictures.end() ? 0 : it->second;
        });
    }
    std::map<int32_t, GkHandle> m_pictures;
};

TEST_F(QueryObject, RangesOfTheDiagramIdTellWhatAPictureShows)
{
    // The ids sit on both sides of each edge: 1 to 100 container, 101 to 200 product, 201 to 204
    // open flap, 205 to 304 product again, 305 to 504 container again, and 505 none of the three.
    const std::tuple<int, bool, bool, bool> cases[] = {
        {1, true, false, false},   {100, true, false, false}, {101, false, true, false}, {200, false, true, false},
        {201, false, false, true}, {204, false, false, true}, {205, false, true, false}, {304, false, true, false},
        {305, true, false, false}, {354, true, false, false}, {504, true, false, false}, {505, false, false, false},
    };
    for (auto [id, container, isProduct, flap] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(common::cQueryObject::IsContainerType(id), container);
        EXPECT_EQ(common::cQueryObject::IsProduct(id), isProduct);
        EXPECT_EQ(common::cQueryObject::IsOpenFlap(id), flap);
    }
}

TEST_F(QueryObject, KindOfThePicturedOuterGivesTypeAndSuitability)
{
    // Index 1 is the answer both for kind 1 and for the unknown kind 77, so getPrdType alone can't
    // tell a real box from an unknown kind; IsBoxType can.
    struct Case {
        int16_t kind;
        bool box, palletLoad, image;
        int16_t index;
    } cases[] = {
        {1, true, false, true, 1},     {3, true, false, true, 3},     {4, false, false, true, 4},
        {100, false, false, true, 5},  {202, false, true, false, 7},  {301, false, false, true, 10},
        {400, false, true, false, 12}, {401, false, true, false, 13}, {77, false, false, false, 1},
    };
    // The nine cases take ids 101 to 109, so each has its own outer and stays inside the first
    // product range.
    int32_t id = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        product(id, c.kind);
        const common::cQueryObject q = query();

        EXPECT_EQ(q.IsBoxType(id), c.box);
        EXPECT_EQ(q.IsPalletLoadType(id), c.palletLoad);
        EXPECT_EQ(q.IsImageSuitable(id), c.image);
        EXPECT_EQ(q.getPrdType(id), c.index);
        EXPECT_EQ(q.IsImportLoadType(id), c.kind == 400);
        EXPECT_EQ(q.IsSlaveLoadType(id), c.kind == 401);
        ++id;
    }
    // Id 150 lies in the product range but has no picture, so the lookup gives 0; the answers must
    // then be "no" and index 1.
    EXPECT_FALSE(query().IsBoxType(150));
    EXPECT_EQ(query().getPrdType(0), 1);
}

TEST_F(QueryObject, ObjectRecordCarriesTheDiagramIdOfAPlacedOuter)
{
    const GkHandle placed = newOuter();
    // The diagram id stands after 36 characters of the record, padded with blanks on the left.
    // Text after the number, as in the next record, must not disturb it.
    GkSetString(placed, common::PropObjectRecord, (std::string(36, 'x') + "  354").c_str());
    const GkHandle item = newOuter();
    GkSetString(item, common::PropObjectRecord, (std::string(36, 'x') + "  101 tail").c_str());
    // No kind is set on item itself. Its record leads to picture 101, and the kind 401 of that
    // outer makes it both a slave load and a pallet load.
    product(101, 401);
    const GkHandle bare = newOuter();
    const common::cQueryObject q = query();

    EXPECT_TRUE(q.IsContainerByHnd(placed));
    EXPECT_FALSE(q.IsProductByHnd(placed));
    EXPECT_TRUE(q.IsProductByHnd(item));
    EXPECT_TRUE(q.IsSlaveLoadByHnd(item));
    EXPECT_TRUE(q.IsPalletLoadByHnd(item));
    EXPECT_FALSE(q.IsProductByHnd(bare));
    EXPECT_FALSE(q.IsContainerByHnd(0));
    EXPECT_FALSE(common::cQueryObject::IsBoxTypeByHnd(0));
    // The static ByHnd calls read the kind from the handle passed in, so no query object is
    // needed.
    EXPECT_TRUE(common::cQueryObject::IsPrdCylByHnd(product(102, 100)));
    EXPECT_EQ(common::cQueryObject::getPrdTypeByHnd(product(103, 100)), 5);
}

TEST_F(QueryObject, TypePhrasesComeFromTheDictionary)
{
    openEnglishDictionary();

    // Both sides read the same dictionary, so this checks which phrase number belongs to a type,
    // not its wording.
    EXPECT_EQ(common::cQueryObject::typePhrase(1), common::GetPhrase(787));
    EXPECT_EQ(common::cQueryObject::typePhrase(13), common::GetPhrase(87));
    EXPECT_EQ(common::cQueryObject::typePhrase(14), common::GetPhrase(756));
    EXPECT_NE(common::cQueryObject::typePhrase(5), "***");
}

} // namespace
