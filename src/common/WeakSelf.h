#pragma once

#include <memory>

namespace toytrain::common {

/// A token an object holds to let callbacks that may outlive it find out whether it still lives.
/// The object creates it with `this` and calls `End()` first in its destructor; a callback keeps
/// a `Get()` copy and calls `Lock()` before touching the object.
template <typename T>
class WeakSelf {
public:
    class Weak {
    public:
        Weak() = default;
        /// The object, or null once it ended (or the token was never made).
        T* Lock() const
        {
            const auto cell = _cell.lock();
            return cell ? *cell : nullptr;
        }
        bool Expired() const { return Lock() == nullptr; }

    private:
        friend class WeakSelf;
        explicit Weak(std::weak_ptr<T*> cell) : _cell(std::move(cell)) {}
        std::weak_ptr<T*> _cell;
    };

    explicit WeakSelf(T* self) : _cell(std::make_shared<T*>(self)) {}
    ~WeakSelf() { End(); }
    WeakSelf(const WeakSelf&) = delete;
    WeakSelf& operator=(const WeakSelf&) = delete;

    Weak Get() const { return Weak(_cell); }
    /// True until `End()`; a loop that calls out may check it after each call.
    bool Alive() const { return *_cell != nullptr; }
    /// From now on every `Weak` locks to null, also copies taken before.
    void End() { *_cell = nullptr; }

private:
    std::shared_ptr<T*> _cell;
};

}  // namespace toytrain::common
