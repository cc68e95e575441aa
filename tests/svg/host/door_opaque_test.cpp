// The door's element and event headers name the element and document records
// without defining them: a host reaches them only through the door's calls, so a
// change to the element model changes the door and none of its callers. This
// file includes nothing else of the engine (and stays out of the test units).
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <typename T, typename = void>
struct IsComplete : std::false_type {
};
template <typename T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {
};

} // namespace

TEST(HostDoor, TheElementAndEventHeadersLeaveTheElementModelOpaque)
{
    EXPECT_FALSE(IsComplete<TIRN::XML::XMLElement>::value);
    EXPECT_FALSE(IsComplete<TIRN::MMS::Document>::value);
    // The event travels as the door's own record: hosts build and read it.
    EXPECT_TRUE(IsComplete<TIRN::MMS::Event>::value);
}
