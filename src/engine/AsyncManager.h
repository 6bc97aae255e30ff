#pragma once

#include <functional>
#include <vector>

#include "common/HandlerIdentity.h"
#include "engine/Singleton.h"

namespace toytrain::engine {

/// Calls on the main thread every frame. Its runner is the app-wide one: tasks on it outlive every
/// screen (a wait then a call is `StartTask(WaitThen(...))`).
///
/// Lifetime rule for every task on this runner (also through `AppTasks`): the task receives the
/// object it works for as a coroutine parameter, either as `std::shared_ptr` (the task keeps it
/// alive) or as a weak reference (`std::weak_ptr`, or `common::WeakSelf<T>::Weak` for an object
/// that is not shared) that it locks again after every wait and ends on when it is gone. Never a
/// bare `this` or reference: the object may be destroyed while the task waits. Callbacks handed to
/// `WaitThen` on this runner follow the same rule for what they capture.
class AsyncManager : public Singleton<AsyncManager> {
public:
    using Callback = std::function<void()>;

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
