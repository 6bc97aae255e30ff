#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "common/HandlerIdentity.h"

namespace toytrain::common {

/// Multicast callback with typed arguments.
///
/// A handler's identity is (object, member function) for `Add(owner, &Class::Method)`, or the
/// key given to `Add(key, callable)`. Adding the same handler twice means it is called twice;
/// `Remove` takes one entry away (the last one added). `Invoke` walks a snapshot of the handlers:
/// handlers added during a call wait for the next call, and a handler removed during a call is
/// not called any more, so a removed handler never runs on an object that may be gone.
template <typename... Args>
class Event {
public:
    template <typename C>
    void Add(C* owner, void (C::*method)(Args...))
    {
        _entries.push_back(std::make_shared<Entry>(Entry{
            HandlerIdentity::Of(owner, method), [owner, method](Args... args) { (owner->*method)(args...); }}));
    }

    template <typename C>
    void Remove(C* owner, void (C::*method)(Args...))
    {
        RemoveIdentity(HandlerIdentity::Of(owner, method));
    }

    template <typename F>
    void Add(const void* key, F&& callable)
    {
        _entries.push_back(std::make_shared<Entry>(Entry{HandlerIdentity::Of(key), std::forward<F>(callable)}));
    }

    void Remove(const void* key) { RemoveIdentity(HandlerIdentity::Of(key)); }

    void Invoke(Args... args) const
    {
        const auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (!entry->removed) entry->call(args...);
        }
    }

    void Clear()
    {
        for (auto& entry : _entries) entry->removed = true;
        _entries.clear();
    }

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

private:
    using Identity = HandlerIdentity;

    struct Entry {
        Identity identity;
        std::function<void(Args...)> call;
        bool removed = false;
    };


    void RemoveIdentity(const Identity& identity)
    {
        auto found = std::find_if(_entries.rbegin(), _entries.rend(),
                                  [&](const auto& e) { return e->identity == identity; });
        if (found == _entries.rend()) return;
        (*found)->removed = true;
        _entries.erase(std::next(found).base());
    }

    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace toytrain::common
