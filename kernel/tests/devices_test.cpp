// Device contexts: ids of the painters callers attach.

#include "recordingpainter.h"

#include "draw/devices.h"

#include "scenecore/gk.h"

#include <gtest/gtest.h>

namespace {

// Two painters are attached at once to show that ids are kept apart: detaching a ends its lookup,
// a second detach of a is refused, and b still finds its painter.
TEST(Devices, AttachedPaintersGetDistinctIdsThatDetachOnce)
{
    gk::test::RecordingPainter first, second;

    GkDevice a = gk::attachDevice(first);
    GkDevice b = gk::attachDevice(second);

    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(gk::DeviceRegistry::instance().find(a), &first);
    EXPECT_EQ(GkDeviceDetach(a), GK_OK);
    EXPECT_EQ(GkDeviceDetach(a), GK_BAD_CONTEXT);
    EXPECT_EQ(gk::DeviceRegistry::instance().find(a), nullptr);
    EXPECT_EQ(gk::DeviceRegistry::instance().find(b), &second);
    EXPECT_EQ(GkDeviceDetach(b), GK_OK);
}

// Old is detached before next is attached, which is the moment a freed id could come back. Id 0
// stands for no device, so detaching it is refused.
TEST(Devices, NullPainterGetsNoIdAndDetachedIdsAreNotHandedOutAgain)
{
    gk::test::RecordingPainter painter;

    GkDevice none = GkDeviceAttach(nullptr);
    GkDevice old = gk::attachDevice(painter);
    GkDeviceDetach(old);
    GkDevice next = gk::attachDevice(painter);

    EXPECT_EQ(none, 0);
    EXPECT_NE(next, old);
    EXPECT_EQ(GkDeviceDetach(0), GK_BAD_CONTEXT);
    EXPECT_EQ(GkDeviceDetach(next), GK_OK);
}

} // namespace
