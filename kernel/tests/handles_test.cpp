// The handle table: slot and generation, lookups by kind.

#include "core/handles.h"
#include "core/model.h"

#include <gtest/gtest.h>

namespace {

using gk::HandleTable;

TEST(Handles, AnObjectKeepsItsHandleAndIsFoundOnlyAsItsKind)
{
    gk::CKernelFile file;
    gk::CLoad& load = file.newLoad();

    gk::Handle h = load.handle();

    EXPECT_EQ(load.handle(), h);
    EXPECT_EQ(gk::lookup<gk::CLoad>(h), &load);
    // Lookup accepts a base class of the object as well as its exact class, and gives null for an
    // unrelated one.
    EXPECT_EQ(gk::lookup<gk::CKernelObject>(h), &load);
    EXPECT_EQ(gk::lookup<gk::COuter>(h), nullptr);
    EXPECT_EQ(gk::lookup<gk::CKernelFile>(h), nullptr);
}

TEST(Handles, FreeingAnObjectReleasesItsSlot)
{
    // The table is shared by the whole process, so the test measures against what is already live.
    std::size_t before = HandleTable::instance().liveCount();
    gk::Handle h;
    {
        gk::CKernelFile file;
        h = file.handle();
        file.newLoad().newOuter(gk::OuterClassType::Box).handle();
        // The count rises by two though three objects exist: the load was never asked for its
        // handle and takes no slot. Destroying the file then frees the outer's slot as well.
        EXPECT_EQ(HandleTable::instance().liveCount(), before + 2);
    }

    EXPECT_EQ(HandleTable::instance().liveCount(), before);
    EXPECT_EQ(gk::lookup<gk::CKernelFile>(h), nullptr);
}

TEST(Handles, ForgedHandlesNameNothing)
{
    gk::CKernelFile file;
    gk::Handle h = file.handle();
    uint32_t slot = uint32_t(h) & HandleTable::kSlotMask;

    // In turn: the right slot with a made-up generation, the highest slot number, the real handle
    // with its sign bit set, and zero.
    for (gk::Handle forged : {gk::Handle(slot | (1u << 30)), gk::Handle(HandleTable::kSlotMask),
                              gk::Handle(int32_t(0x80000000u | uint32_t(h))), gk::Handle(0)}) {
        SCOPED_TRACE(forged);
        EXPECT_EQ(HandleTable::instance().find(forged), nullptr);
    }
    EXPECT_EQ(HandleTable::instance().find(h), &file);
}

} // namespace
