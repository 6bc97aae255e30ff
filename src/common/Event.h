#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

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
            MemberIdentity(owner, method), [owner, method](Args... args) { (owner->*method)(args...); }}));
    }

    template <typename C>
    void Remove(C* owner, void (C::*method)(Args...))
    {
        RemoveIdentity(MemberIdentity(owner, method));
    }

    template <typename F>
    void Add(const void* key, F&& callable)
    {
        _entries.push_back(std::make_shared<Entry>(Entry{KeyIdentity(key), std::forward<F>(callable)}));
    }

    void Remove(const void* key) { RemoveIdentity(KeyIdentity(key)); }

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
    struct Identity {
        const void* object = nullptr;
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> member{};
        bool operator==(const Identity&) const = default;
    };

    struct Entry {
        Identity identity;
        std::function<void(Args...)> call;
        bool removed = false;
    };

    template <typename C, typename M>
    static Identity MemberIdentity(C* owner, M method)
    {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Identity id{owner, typeid(C), {}};
        std::memcpy(id.member.data(), &method, sizeof(M));
        return id;
    }

    static Identity KeyIdentity(const void* key) { return Identity{key, typeid(void), {}}; }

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
