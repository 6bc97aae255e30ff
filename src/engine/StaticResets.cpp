/*
 * Keeps one reset callback per key, so registering a key again replaces its callback.
 */
#include "engine/StaticResets.h"

#include <map>
#include <mutex>

namespace toytrain::engine {

namespace {
struct ResetState {
    std::mutex mutex;
    std::map<const void*, std::function<void()>> resets;
};

ResetState& State()
{
    static ResetState state;
    return state;
}
}  // namespace

void StaticResets::Register(const void* key, std::function<void()> reset)
{
    std::lock_guard lock(State().mutex);
    State().resets[key] = std::move(reset);
}

void StaticResets::RunAll()
{
    std::map<const void*, std::function<void()>> resets;
    {
        std::lock_guard lock(State().mutex);
        // Copied so that the callbacks run unlocked: a reset that calls Register would otherwise
        // lock a mutex its own thread holds.
        resets = State().resets;
    }
    for (auto& [key, reset] : resets) reset();
}

}  // namespace toytrain::engine
