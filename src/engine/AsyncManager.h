#pragma once

#include <functional>
#include <vector>

#include "common/HandlerIdentity.h"
#include "engine/Singleton.h"

namespace toytrain::engine {

/// Deferred calls on the main thread: after a delay of game time, on the next frame, every frame.
/// Its runner is the app-wide one: tasks on it outlive every screen.
class AsyncManager : public Singleton<AsyncManager> {
public:
    using Callback = std::function<void()>;

    /// Waits `seconds` of game time, then calls `action` (if any).
    TaskHandle WaitForSecondsThen(float seconds, Callback action);
    /// Waits one frame, then calls `action` (if any).
    TaskHandle WaitOneFrameThen(Callback action);

    /// Calls `owner->method()` every frame; the same callback may be added more than once.
    template <typename C>
    void CallOnUpdate(C* owner, void (C::*method)())
    {
        Append(common::HandlerIdentity::Of(owner, method), [owner, method] { (owner->*method)(); });
    }
    void CallOnUpdate(const void* key, Callback callback) { Append(common::HandlerIdentity::Of(key), std::move(callback)); }

    /// Removes the first entry with the same identity; nothing if there is none.
    template <typename C>
    void StopCallingOnUpdate(C* owner, void (C::*method)())
    {
        RemoveFirst(common::HandlerIdentity::Of(owner, method));
    }
    void StopCallingOnUpdate(const void* key) { RemoveFirst(common::HandlerIdentity::Of(key)); }

    std::size_t UpdateCallbackCount() const { return _callbacks.size(); }

    void Update() override;

private:
    struct Entry {
        common::HandlerIdentity identity;
        Callback call;
    };

    void Append(common::HandlerIdentity identity, Callback callback);
    void RemoveFirst(const common::HandlerIdentity& identity);

    std::vector<Entry> _callbacks;
    bool _callbacksChanged = false;
};

}  // namespace toytrain::engine
