/*
 * Feeds hand-made records to LoadCore::nextProblem() and checks what it builds from them: the
 * inventory of types, the tree of requests, the copied options and the error log. The tree has a
 * root cluster, one cluster per layer and a request per type at the leaves. The later tests build
 * clusters directly and compare their kept sums, their search for the next member with boxes left
 * and their insertion order with plain recounts. A core takes one problem and no second core may
 * live beside it, so the tests make a new one for each record.
 */
#include "loadcore.h"
#include "loadinputs.h"
#include "testfolder.h"
#include "whatrequesttype.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// One box type in short form. The names count the Lagr entries from 1, so lagr3 goes into Lagr[2],
// the rank, and lagr4 into Lagr[3], the sequence.
struct TypeRow {
    double l, w, h, kg;
    int32_t lagr3, lagr4;
};

LoaderRecord recordWith(const std::vector<TypeRow>& types, int32_t priority, bool sequence)
{
    LoaderRecord r = vehicleRecord(12000, 2400, 2600, 20000);
    r.LoadingPriority = priority;
    r.UseSequence = sequence;
    for (const TypeRow& t : types) {
        BoxTypeInput b = boxTypeInput(t.l, t.w, t.h, t.kg);
        b.Lagr[2] = t.lagr3;
        b.Lagr[3] = t.lagr4;
        // A quantity above zero, since a type with none would be left out of the inventory and the
        // type numbers in the tests would have gaps.
        b.Qty = 2;
        r.BoxTypes.push_back(b);
    }
    return r;
}

// The tree as type numbers: one inner list per layer cluster.
std::vector<std::vector<int32_t>> treeOf(VLoader::RequestCluster& root)
{
    std::vector<std::vector<int32_t>> layers;
    for (const auto& layer : root.members()) {
        layers.emplace_back();
        for (const auto& leaf : layer->asCluster()->members())
            layers.back().push_back(leaf->whatType()->typeNumber());
    }
    return layers;
}

// A record in short form and the tree expected from it. Type numbers in the tree count from 1 in
// input order, so {{2, 1}} is one layer with the second type first.
struct TreeCase {
    const char* name;
    std::vector<TypeRow> types;
    int32_t priority;
    bool sequence;
    std::vector<std::vector<int32_t>> tree;
};

TEST(ProblemSetup, RequestsAreGroupedBySequenceAndOrderedByPriority)
{
    const TypeRow box{400, 300, 200, 10, 0, 0};
    // In the first case the sequence values 3, 1, 3, 2 give three layers in rising order: type 2,
    // then type 4, then types 1 and 3 together. In the weight case the lighter box is the larger
    // one, so volume order would fail it. In the last case type 2 has neither length nor weight,
    // so its density would be 0 / 0; left out, it cannot disturb types 1 and 3, of which the
    // smaller one is denser.
    const TreeCase cases[] = {
        {"sequence 3, 1, 3, 2",
         {{400, 300, 200, 10, 0, 3}, {400, 300, 200, 10, 0, 1}, {400, 300, 200, 10, 0, 3}, {400, 300, 200, 10, 0, 2}},
         1,
         true,
         {{2}, {4}, {1, 3}}},
        {"sequence off: one layer", {{400, 300, 200, 10, 0, 3}, {400, 300, 200, 10, 0, 1}}, 1, false, {{1, 2}}},
        {"equal volumes keep input order", {box, box, box}, 1, false, {{1, 2, 3}}},
        {"volume: large first", {{100, 100, 100, 10, 0, 0}, {200, 100, 100, 1, 0, 0}}, 1, false, {{2, 1}}},
        {"priority 0 acts as volume", {{100, 100, 100, 10, 0, 0}, {200, 100, 100, 1, 0, 0}}, 0, false, {{2, 1}}},
        {"priority 5 acts as volume", {{100, 100, 100, 10, 0, 0}, {200, 100, 100, 1, 0, 0}}, 5, false, {{2, 1}}},
        {"weight: heavy first", {{100, 100, 100, 1, 0, 0}, {200, 100, 100, 0.5, 0, 0}}, 2, false, {{1, 2}}},
        {"density: dense first", {{200, 100, 100, 2, 0, 0}, {100, 100, 100, 2, 0, 0}}, 3, false, {{2, 1}}},
        {"rank: small Lagr 3 first", {{100, 100, 100, 1, 5, 0}, {100, 100, 100, 1, 2, 0}}, 4, false, {{2, 1}}},
        {"a type without length gets no request", {{100, 100, 100, 1, 0, 0}, {0, 100, 100, 1, 0, 0}}, 3, false, {{1}}},
        {"the others keep their order without it",
         {{100, 100, 100, 1, 0, 0}, {0, 100, 100, 0, 0, 0}, {50, 100, 100, 1, 0, 0}},
         3,
         false,
         {{3, 1}}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        LoaderRecord record = recordWith(c.types, c.priority, c.sequence);
        // The core has to be made inside the loop: a second nextProblem() on the same one throws,
        // and so does a second core while the first lives.
        CustomCode::LoadCore core;
        CaptureStderr();

        ASSERT_TRUE(core.nextProblem(record));
        GetCapturedStderr();

        EXPECT_EQ(treeOf(*core.requests()), c.tree);
        EXPECT_EQ(core.problem(), core.currentProblem());
    }
}

// Only the types with boxes become types and requests, so empty slots cost
// nothing; a negative quantity still counts.
TEST(ProblemSetup, InventoryKeepsInputOrderAndZeroQuantitiesStayOut)
{
    TestFolder folder;
    LoaderRecord record = recordWith(
        {{100, 100, 100, 1, 0, 0}, {200, 100, 100, 1, 0, 0}, {300, 100, 100, 1, 0, 0}, {50, 50, 50, 1, 0, 0}}, 1,
        false);
    // The quantities become 0, 2, 0 and -1, so slots 2 and 4 stay in the inventory. They keep
    // their slot numbers 2 and 4 rather than being renumbered 1 and 2.
    record.BoxTypes[0].Qty = 0;
    record.BoxTypes[1].TypeName = "second";
    record.BoxTypes[2].Qty = 0;
    record.BoxTypes[3].Qty = -1;
    CustomCode::LoadCore core;

    ASSERT_TRUE(core.nextProblem(record));

    const auto& types = core.inventory().whatTypes();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->typeNumber(), 2);
    EXPECT_EQ(types[0]->name(), "second");
    EXPECT_EQ(types[1]->typeNumber(), 4);
    // The negative quantity is refused: the type stays listed, without a request.
    EXPECT_EQ(treeOf(*core.requests()), (std::vector<std::vector<int32_t>>{{2}}));
    // Just the 2 boxes of type 2 are counted; the -1 of type 4 does not lower the sum, as it has
    // no request.
    EXPECT_EQ(core.requests()->remainingQty(), 2);
    EXPECT_EQ(core.whereTypes().size(), 1u);
}

TEST(ProblemSetup, RecordOfEmptySlotsOnlyGivesAnEmptyTree)
{
    TestFolder folder;
    LoaderRecord record = recordWith({{100, 100, 100, 1, 0, 0}, {200, 100, 100, 1, 0, 0}}, 1, false);
    record.BoxTypes[0].Qty = 0;
    record.BoxTypes[1].Qty = 0;
    CustomCode::LoadCore core;

    // Slots without boxes still make a valid problem with nothing to load. That differs from a
    // record with no slots, for which nextProblem() returns false.
    ASSERT_TRUE(core.nextProblem(record));

    EXPECT_TRUE(core.inventory().whatTypes().empty());
    EXPECT_TRUE(core.requests()->empty());
    EXPECT_EQ(core.requests()->remainingQty(), 0);
}

TEST(ProblemSetup, OptionsAreCopiedFromTheRecord)
{
    TestFolder folder;
    // UseSequence is switched on by the last argument here; the other options are set below to
    // values that can be told apart.
    LoaderRecord record = recordWith({{100, 100, 100, 1, 0, 0}}, 1, true);
    record.MaxTrucks = 7;
    record.UseOrientation = true;
    record.StackRestrictions = 2;
    record.BuildWalls = true;
    record.BuildAllLoads = false;
    record.InternalOverhang = 10;
    record.StartingHeight = 60;
    record.CenterLoad = true;
    CustomCode::LoadCore core;

    ASSERT_TRUE(core.nextProblem(record));

    EXPECT_EQ(core.maxTrucks(), 7);
    EXPECT_TRUE(core.useSequence());
    EXPECT_TRUE(core.useOrientation());
    EXPECT_EQ(core.stackRestriction(), 2);
    EXPECT_TRUE(core.buildWalls());
    EXPECT_FALSE(core.buildAllLoads());
    EXPECT_EQ(core.internalOverhang(), 10.0);
    EXPECT_EQ(core.startingHeight(), 60.0);
    EXPECT_TRUE(core.centerLoad());
    // The core points at the caller's own record and keeps no copy in its place, so the record
    // must outlive the core. Declaring it first ensures that, since locals are destroyed in
    // reverse order.
    EXPECT_EQ(core.record(), &record);
    // StackRestrictions 2 reaches the type as stacking by class, so the option has an effect on
    // the types as well as on the core.
    EXPECT_EQ(core.inventory().whatTypes()[0]->stacking(), CustomCode::WhatRequestType::Stacking::Class);
}

TEST(ProblemSetup, RecordWithoutBoxTypesLogs227AndGivesNoProblem)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    LoaderRecord record = recordWith({}, 1, false);
    CaptureStderr();

    {
        // The core lives in this inner block so that it is destroyed before the log is read below;
        // the expected text ends with the line of totals.
        CustomCode::LoadCore core;
        EXPECT_FALSE(core.nextProblem(record));
        EXPECT_EQ(core.errorFile().errorCount(), 1);
    }

    GetCapturedStderr();
    EXPECT_EQ(folder.read("lpm.log"),
              "LDR  Error File\n"
              "CustomCode : (0227) No box types in the load problem.\n"
              "Total 000000001 errors\n");
}

TEST(ProblemSetup, SecondSetUpLogs228AndEndsTheRunOnly)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    LoaderRecord record = recordWith({{100, 100, 100, 1, 0, 0}}, 1, false);
    CustomCode::LoadCore core;
    std::ostringstream out;
    core.setOut(out);
    // The first set-up must succeed, or the throw below would say nothing about a second one.
    ASSERT_TRUE(core.nextProblem(record));
    CaptureStderr();

    // The abort comes as an exception rather than as an end of the process, so the caller can go
    // on. The numbered message goes to stderr, the plain text to the stream given to setOut().
    EXPECT_THROW(core.nextProblem(record), CustomCode::RunAborted);

    EXPECT_NE(GetCapturedStderr().find("(0228)"), std::string::npos);
    EXPECT_EQ(out.str(), "Second call to LoadCore::nextProblem() is not legal.\nApplication aborted.\n");
}

TEST(ProblemSetup, CoreDumpShowsTheProblemOnlyOnceItIsSet)
{
    const std::string inventory = "LoadCore: \n==Core component==\nWIZ Inventory: dump to be implemented yet\n";
    struct Row {
        const char* name;
        std::vector<TypeRow> types;
        std::string dump;
    };
    const Row rows[] = {
        {"set up", {{100, 100, 100, 1, 0, 0}}, inventory + "==Core component==\nWIZ Problem\n"},
        {"no box types: problem built but not set", {}, inventory},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        LoaderRecord record = recordWith(row.types, 1, false);
        CaptureStderr();
        CustomCode::LoadCore core;
        // The result is ignored on purpose, as the second row makes it false. Both rows dump the
        // inventory; the problem section follows only where the set-up went through.
        core.nextProblem(record);
        GetCapturedStderr();
        std::ostringstream dump;

        core.dump(dump);

        EXPECT_EQ(dump.str(), row.dump);
    }
}

TEST(ProblemSetup, OnlyOneCoreLivesAtATime)
{
    TestFolder folder;
    CustomCode::LoadCore core;

    // The second core is a temporary that fails in its constructor. The next line checks that this
    // failure did not take the place of the living core in currentCore.
    EXPECT_THROW(CustomCode::LoadCore(), VLoader::ldrCountedTooManyObjects);
    EXPECT_EQ(VLoader::currentCore, &core);
    EXPECT_EQ(CustomCode::LoadCore::translateError(1), 219);
    EXPECT_EQ(CustomCode::LoadCore::translateError(231), 231);
}

TEST(RequestCluster, ClusterOperationsThatOnlyLeavesAnswerThrow)
{
    VLoader::RequestCluster cluster;

    EXPECT_EQ(cluster.firstRequest(), nullptr);
    // These throw a string literal, not an exception class, so a handler for std::exception would
    // not catch them.
    EXPECT_THROW(cluster.decreaseRemainingQty(1), const char*);
    EXPECT_THROW(cluster.allowedOrientations(), const char*);
    EXPECT_EQ(cluster.name(), "RequestCluster");
}

TEST(RequestCluster, SumsOverItsMembersAndDumpsThemInListOrder)
{
    // The model holds weights in hundredths of a kg and lengths in tenths of a mm. So 10 kg
    // becomes 1000, 0.5 kg becomes 50, and one box has 4000 * 3000 * 2000 = 2.4e10 units of
    // volume.
    BoxTypeInput in = boxTypeInput(400, 300, 200, 10);
    CustomCode::WhatRequestType a(in, 1, "a", false, 0);
    in.Weight = 0.5;
    CustomCode::WhatRequestType b(in, 2, "b", false, 0);
    VLoader::RequestCluster cluster;
    auto& first = cluster.insert(0, std::make_unique<VLoader::WhatRequest>(&a, 3, "r1"));
    cluster.insert(1, std::make_unique<CustomCode::WhatRequest>(&b, 2));
    std::ostringstream dump;

    // Taking 5 from a request of 3 is not cut off at zero: the full 5 is returned and -2 is left.
    // The cluster then sums -2 + 2 = 0, and its remaining weight is negative.
    EXPECT_EQ(first.decreaseRemainingQty(5), 5);
    first.setCounter(4);
    cluster.setCounter(9);
    cluster.dump(dump);

    EXPECT_EQ(first.remainingQty(), -2);
    EXPECT_EQ(first.counter(), 4);
    // A cluster keeps no counter, so the 9 set above is dropped, while the leaf kept its 4.
    EXPECT_EQ(cluster.counter(), 0);
    EXPECT_EQ(cluster.requestedQty(), 5);
    EXPECT_EQ(cluster.remainingQty(), 0);
    EXPECT_EQ(cluster.requestedWeight(), 3 * 1000 + 2 * 50);
    EXPECT_EQ(cluster.remainingWeight(), -2 * 1000 + 2 * 50);
    EXPECT_EQ(cluster.requestedVolume(), 5 * 2.4e10);
    EXPECT_EQ(cluster.firstRequest(), &first);
    // The dump shows the quantity left before the original one. The second member writes nothing
    // after its index.
    EXPECT_EQ(dump.str(), "RequestCluster\n{\n0: r1 : a, qty -2, or. qty 3\n1: \n}\n");
}

// Members are used up in any order, and one is inserted before the used-up runs it
// asked past were known: each answer is the first member after it with boxes left.
TEST(RequestCluster, NextWithBoxesLeftPassesOverEveryUsedUpMember)
{
    // A fixed seed repeats the same picks on every run, so a failing round can be looked at again.
    std::mt19937 random(3);
    VLoader::RequestCluster cluster;
    for (int i = 0; i < 60; ++i)
        cluster.insert(cluster.size(),
                       std::make_unique<VLoader::WhatRequest>(nullptr, 1 + static_cast<int32_t>(i % 2)));
    // The reference answer is a plain scan that remembers nothing, so it cannot go stale when
    // members are used up or inserted.
    const auto firstAfter = [&](size_t index) -> VLoader::WhatRequestA* {
        for (size_t i = index + 1; i < cluster.size(); ++i) {
            if (cluster.member(i).remainingQty() > 0)
                return &cluster.member(i);
        }
        return nullptr;
    };

    for (int round = 0; round < 200; ++round) {
        // By this round the cluster has been asked 100 times from every index. The insertion at 10
        // shifts all members behind it, so anything remembered by index about used-up runs must be
        // corrected or dropped.
        if (round == 100)
            cluster.insert(10, std::make_unique<VLoader::WhatRequest>(nullptr, 1));
        VLoader::WhatRequestA& picked = cluster.member(random() % cluster.size());
        // A pick may hit a member that is already used up. It is then left alone, and the answers
        // must stay as they were.
        if (picked.remainingQty() > 0)
            picked.decreaseRemainingQty(1);
        // Asks from every index, used-up members included. The last index has nothing after it and
        // must give nullptr.
        for (size_t i = 0; i < cluster.size(); ++i)
            ASSERT_EQ(cluster.nextWithBoxesLeft(i), firstAfter(i)) << "round " << round << ", member " << i;
    }
}

// Requests keyed by their quantity's entry in a table: larger first, NaN with no key and
// never before anything.
class TableOrder : public VLoader::RequestManagerA::LessThanRequestFunc {
public:
    // The table is kept by reference, so it must outlive this order and must hold an entry for
    // each quantity that is looked up.
    explicit TableOrder(const std::vector<double>& keys) : m_keys(keys) {}
    bool operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const override { return keyOf(a) > keyOf(b); }
    bool key(VLoader::WhatRequestA& request, double& number) const override
    {
        // The number is written even when it is NaN; the false result tells the caller not to sort
        // by it. In operator() a NaN on either side compares false, so such a request goes before
        // nothing and nothing goes before it.
        number = keyOf(request);
        return !std::isnan(number);
    }

private:
    double keyOf(VLoader::WhatRequestA& r) const { return m_keys[static_cast<size_t>(r.requestedQty())]; }
    const std::vector<double>& m_keys;
};

// Each request lands after every member it does not go before, found by halving where
// the keys allow it, by the scan where a key is missing; both give the scan's order.
TEST(RequestCluster, LeafLayerPutsEachRequestWhereTheScanWouldPutIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 random(7);
    for (const bool withNaN : {false, true}) {
        SCOPED_TRACE(withNaN ? "some keys NaN" : "all keys set");
        std::vector<double> keys;
        // With just 12 different keys among 300 requests there are many ties, which shows whether
        // equal keys keep the order in which they were added.
        for (int i = 0; i < 300; ++i)
            keys.push_back(withNaN && random() % 17 == 0 ? nan : static_cast<double>(random() % 12));
        TableOrder order(keys);
        VLoader::LeafLayerRequestManager manager(order);
        VLoader::RequestCluster cluster;
        std::vector<int64_t> expected;

        for (size_t i = 0; i < keys.size(); ++i) {
            // The quantity i is both the request's identity and its index into the key table, so
            // the order can be read back from the quantities at the end.
            manager.addRequest(cluster, std::make_unique<VLoader::WhatRequest>(nullptr, static_cast<int32_t>(i)));
            size_t stop = 0;
            // The scan stops at the first member whose key is smaller. Keys 5, 3, 5 give the order
            // 0, 2, 1: the second 5 passes the first and stops before the 3. A NaN member is
            // passed over, and a NaN request goes to the end.
            while (stop < expected.size() && !(keys[i] > keys[static_cast<size_t>(expected[stop])]))
                ++stop;
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(stop), static_cast<int64_t>(i));
        }

        std::vector<int64_t> got;
        for (const auto& m : cluster.members())
            got.push_back(m->requestedQty());
        EXPECT_EQ(got, expected);
    }
}

// A request that stands alone counts for nothing; one held by a cluster that another
// holds counts in both, also when it is added after the inner cluster was, and a member
// that keeps no quantity of its own makes the sums be added up again.
TEST(RequestCluster, KeptSumsFollowEveryDecreaseUpTheTree)
{
    VLoader::RequestCluster root;
    // The inner cluster is put into the root while still empty, so the requests added to it later
    // have to reach the root's sums as well.
    auto& inner = static_cast<VLoader::RequestCluster&>(root.insert(0, std::make_unique<VLoader::RequestCluster>()));
    auto& a = inner.insert(0, std::make_unique<VLoader::WhatRequest>(nullptr, 5));
    auto& b = inner.insert(1, std::make_unique<VLoader::WhatRequest>(nullptr, 3));
    VLoader::WhatRequest alone(nullptr, 9);

    a.decreaseRemainingQty(2);
    b.decreaseRemainingQty(4);
    alone.decreaseRemainingQty(1);

    // The inner cluster holds 5 - 2 = 3 and 3 - 4 = -1, and the root must show the same 2. The
    // lone request has no cluster above it and changes neither.
    EXPECT_EQ(inner.remainingQty(), 3 + -1);
    EXPECT_EQ(root.remainingQty(), 2);

    // A member that keeps no quantity: the clusters above it add up their members.
    struct Fixed : VLoader::WhatRequestA {
        int64_t requestedQty() const override { return 4; }
        int64_t remainingQty() const override { return 4; }
        int32_t decreaseRemainingQty(int32_t n) override { return n; }
        VLoader::OrientationSet allowedOrientations() const override { return {}; }
        VLoader::WhatRequestA* firstRequest() override { return this; }
        std::ostream& dump(std::ostream& out) const override { return out; }
    };
    // Before this insertion the sums are 3 and -1. The next decrease takes the first to 2, so both
    // clusters must come to 2 - 1 + 4 = 5.
    inner.insert(2, std::make_unique<Fixed>());
    a.decreaseRemainingQty(1);

    EXPECT_EQ(inner.remainingQty(), 2 - 1 + 4);
    EXPECT_EQ(root.remainingQty(), 5);
}

} // namespace
