#pragma once

#include <functional>

namespace toytrain::engine {

/// Process-wide state that tests must start afresh. Static facades register how to reset
/// themselves when they are first used; the test harness runs every registered reset.
class StaticResets {
public:
    static void Register(const void* key, std::function<void()> reset);
    static void RunAll();
};

/// Process-wide state of type T that every test starts afresh (reset to `T{}`).
template <typename T>
T& ResettableStatic()
{
    static T state;
    static const bool registered = (StaticResets::Register(&state, [] { state = T{}; }), true);
    (void)registered;
    return state;
}

}  // namespace toytrain::engine
