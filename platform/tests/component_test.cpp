/*
 * Checks the class registry: a factory registered under an id makes the object, and a failed
 * creation comes back as null. Registrations are not undone here, so each test uses ids of its
 * own.
 */
#include "platform/component.h"

#include <gtest/gtest.h>

namespace {

class IGreeter : public platform::ComObject {
public:
    virtual platform::HRESULT Greet(int& out) = 0;
};

class Greeter : public IGreeter {
public:
    platform::HRESULT Greet(int& out) override
    {
        out = 42;
        return platform::S_OK;
    }
};

} // namespace

TEST(Component, RegisteredClassIsCreatedByIdWithoutRegardToCase)
{
    platform::component::registerClass("{0A1B2C3D-0000-0000-0000-00000000ABCD}",
                                       [] { return std::make_unique<Greeter>(); });

    // Registered with capital hex digits and asked for in small ones; createAs hands back the
    // interface type, so Greet can be called without a cast.
    auto greeter = platform::component::createAs<IGreeter>("{0a1b2c3d-0000-0000-0000-00000000abcd}");

    ASSERT_NE(greeter, nullptr);
    int value = 0;
    EXPECT_EQ(greeter->Greet(value), platform::S_OK);
    EXPECT_EQ(value, 42);
}

TEST(Component, UnknownIdOrThrowingFactoryGivesNull)
{
    // The factory's exception must end inside createInstance and become null, the same answer as
    // for an unknown id.
    platform::component::registerClass(
        "{THROWS}", []() -> std::unique_ptr<platform::ComObject> { throw std::runtime_error("no"); });

    EXPECT_EQ(platform::component::createInstance("{NOT-THERE}"), nullptr);
    EXPECT_EQ(platform::component::createInstance("{THROWS}"), nullptr);
}
