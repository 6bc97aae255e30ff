/*
 * Shows that a callback holding a weak token can outlive its owner: it locks the token on each
 * call and does nothing once the token has expired. Expiry comes from destroying the owner or from
 * ending the token by hand.
 */
#include "common/WeakSelf.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace toytrain::common {
namespace {

struct Owner {
    int calls = 0;
    WeakSelf<Owner> self{this};
    std::function<void()> Later()
    {
        // Captures the token instead of this, so the callback does not keep a bare pointer to the
        // owner.
        return [weak = self.Get()] {
            if (auto owner = weak.Lock()) ++owner->calls;
        };
    }
};

TEST(WeakSelfTest, ACallbackReachesItsOwnerOnlyWhileTheOwnerLives)
{
    auto owner = std::make_unique<Owner>();
    auto callback = owner->Later();
    callback();
    EXPECT_EQ(owner->calls, 1);

    const auto weak = owner->self.Get();
    owner.reset();
    EXPECT_TRUE(weak.Expired());
    callback();  // must not touch the freed owner (ASan would say so)
}

TEST(WeakSelfTest, EndingTheTokenExpiresCopiesTakenBeforeAndAfter)
{
    Owner owner;
    const auto before = owner.self.Get();
    EXPECT_TRUE(owner.self.Alive());
    // The owner itself stays alive here, so the expiry comes from End alone.
    owner.self.End();
    EXPECT_FALSE(owner.self.Alive());
    EXPECT_EQ(before.Lock(), nullptr);
    EXPECT_EQ(owner.self.Get().Lock(), nullptr);
    EXPECT_EQ(WeakSelf<Owner>::Weak().Lock(), nullptr);
}

}  // namespace
}  // namespace toytrain::common
