/*
 * Checks how an event keeps its handlers: duplicates, removal by identity, and changes made while
 * a call is running. Handlers are methods of Listener or lambdas registered under the address of a
 * local variable.
 */
#include "common/Event.h"

#include <gtest/gtest.h>

#include <vector>

using toytrain::common::Event;

namespace {
struct Listener {
    std::vector<int> seen;
    void OnValue(int v) { seen.push_back(v); }
    // Negating the value shows in the shared list which method was called.
    void OnOther(int v) { seen.push_back(-v); }
};
}  // namespace

TEST(Event, AHandlerAddedTwiceIsCalledTwiceAndRemovedOneEntryAtATime)
{
    Event<int> event;
    Listener listener;
    event.Add(&listener, &Listener::OnValue);
    event.Add(&listener, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(listener.seen, (std::vector<int>{1, 1}));

    event.Remove(&listener, &Listener::OnValue);
    event.Invoke(2);
    EXPECT_EQ(listener.seen, (std::vector<int>{1, 1, 2}));

    event.Remove(&listener, &Listener::OnValue);
    event.Invoke(3);
    EXPECT_EQ(listener.seen, (std::vector<int>{1, 1, 2}));
}

TEST(Event, IdentityIsObjectAndMethodSoOtherHandlersStay)
{
    Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Add(&b, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(5);
    EXPECT_EQ(a.seen, (std::vector<int>{-5}));
    EXPECT_EQ(b.seen, (std::vector<int>{5}));
}

TEST(Event, HandlersAddedDuringACallWaitForTheNextAndRemovedOnesAreNotCalled)
{
    Event<int> event;
    std::vector<int> calls;
    int keyA = 0, keyB = 0, keyC = 0;
    event.Add(&keyA, [&](int v) {
        calls.push_back(10 + v);
        // B is registered but has not run yet in this call, so removing it here must still prevent
        // it.
        event.Remove(&keyB);
        event.Add(&keyC, [&](int w) { calls.push_back(30 + w); });
    });
    event.Add(&keyB, [&](int v) { calls.push_back(20 + v); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{11}));
    calls.clear();
    event.Invoke(2);
    // A runs again and adds a second C, which waits; just the C added during the first call runs,
    // giving 32 once.
    EXPECT_EQ(calls, (std::vector<int>{12, 32}));
}
