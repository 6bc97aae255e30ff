#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/Time.h"

namespace toytrain::engine {

namespace detail {
/// What every task's promise holds, whatever its value: the wait it is suspended in and the
/// chain of awaited sub-tasks.
struct TaskPromiseBase {
    std::exception_ptr exception;
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;
    TaskPromiseBase* parent = nullptr;
    TaskPromiseBase* child = nullptr;
    std::function<bool()> condition;
    std::uint64_t suspendedInFrame = 0;

    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept;
    void unhandled_exception() { exception = std::current_exception(); }

    /// Suspends until a later frame step at which `ready` holds (always, when empty).
    void WaitFor(std::function<bool()> ready)
    {
        condition = std::move(ready);
        suspendedInFrame = Time::frameCount();
    }

    bool IsReady() const { return Time::frameCount() > suspendedInFrame && (!condition || condition()); }

    /// The innermost task of the chain of awaited sub-tasks.
    TaskPromiseBase& Innermost()
    {
        TaskPromiseBase* p = this;
        while (p->child) p = p->child;
        return *p;
    }
};

/// At a task's end, resumes the task that awaited it, if any.
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept
    {
        TaskPromiseBase& promise = h.promise();
        if (promise.continuation) {
            promise.parent->child = nullptr;
            return promise.continuation;
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

inline auto TaskPromiseBase::final_suspend() noexcept { return FinalAwaiter{}; }

template <typename T>
class TaskPromise;
}  // namespace detail

/// A cooperative task: a C++20 coroutine stepped once per frame by a `TaskRunner`, ending with a
/// value of type `T` (`Task` ends with none).
///
/// Inside a task, `co_await` one of the waits below or another task. Every wait suspends at
/// least until the next frame step and resumes in the first frame step at which its condition
/// holds. Awaiting a task runs it at once, as part of this one, to its end and yields its value;
/// its exception propagates to the awaiting task.
template <typename T>
class [[nodiscard]] TaskOf {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    TaskOf() = default;
    TaskOf(TaskOf&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    TaskOf& operator=(TaskOf&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    TaskOf(const TaskOf&) = delete;
    TaskOf& operator=(const TaskOf&) = delete;
    ~TaskOf() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }
    Handle Release() { return std::exchange(_handle, {}); }

    auto operator co_await() & noexcept { return SubTaskAwaiter{_handle}; }
    auto operator co_await() && noexcept { return SubTaskAwaiter{_handle}; }

private:
    friend promise_type;
    explicit TaskOf(Handle handle) : _handle(handle) {}

    void Destroy()
    {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    struct SubTaskAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept
        {
            detail::TaskPromiseBase& parentPromise = parent.promise();
            child.promise().continuation = parent;
            child.promise().parent = &parentPromise;
            parentPromise.child = &child.promise();
            return child;
        }
        T await_resume()
        {
            if (!child) {
                if constexpr (std::is_void_v<T>) return;
                else throw std::logic_error("An empty task was awaited for its value.");
            }
            if (auto error = child.promise().exception) std::rethrow_exception(error);
            if constexpr (!std::is_void_v<T>) return child.promise().TakeValue();
        }
    };

    Handle _handle;
};

/// A task that ends with no value: what a `TaskRunner` runs.
using Task = TaskOf<void>;


namespace detail {
template <typename T>
class TaskPromise : public TaskPromiseBase {
public:
    TaskOf<T> get_return_object()
    {
        const auto handle = TaskOf<T>::Handle::from_promise(*this);
        self = handle;
        return TaskOf<T>(handle);
    }
    template <typename V>
    void return_value(V&& value)
    {
        _value.emplace(std::forward<V>(value));
    }
    T TakeValue()
    {
        if (!_value) throw std::logic_error("The task ended without its value.");
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    TaskOf<void> get_return_object()
    {
        const auto handle = TaskOf<void>::Handle::from_promise(*this);
        self = handle;
        return TaskOf<void>(handle);
    }
    void return_void() {}
};
}  // namespace detail

/// Runs `task` to its end and hands its value to `use`: how a value leaves a task that is started
/// from outside any task. Stopped before the end, it hands nothing.
template <typename T>
Task Deliver(TaskOf<T> task, std::function<void(T)> use)
{
    use(co_await task);
}

/// Runs `task` to its end for what it does, dropping its value.
template <typename T>
Task Discard(TaskOf<T> task)
{
    co_await task;
}

namespace detail {
/// Base of the waits: only a `Task` may await them.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

template <typename Promise>
concept TaskPromiseType = std::derived_from<Promise, TaskPromiseBase>;
}  // namespace detail

/// Resumes in the next frame step.
struct NextFrame : detail::WaitAwaiter {
    template <detail::TaskPromiseType Promise>
    void await_suspend(std::coroutine_handle<Promise> h) const
    {
        h.promise().WaitFor({});
    }
};

/// Resumes once `seconds` of game time have passed since the wait began.
struct WaitForSeconds : detail::WaitAwaiter {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    template <detail::TaskPromiseType Promise>
    void await_suspend(std::coroutine_handle<Promise> h) const
    {
        Suspend(h.promise());
    }
    void Suspend(detail::TaskPromiseBase& promise) const;
};

/// Resumes once `seconds` of real time have passed since the wait began.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    template <detail::TaskPromiseType Promise>
    void await_suspend(std::coroutine_handle<Promise> h) const
    {
        Suspend(h.promise());
    }
    void Suspend(detail::TaskPromiseBase& promise) const;
};

/// Resumes in the first frame step at which `predicate` is true.
struct WaitUntil : detail::WaitAwaiter {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    template <detail::TaskPromiseType Promise>
    void await_suspend(std::coroutine_handle<Promise> h) const
    {
        h.promise().WaitFor(predicate);
    }
};

/// Resumes in the first frame step at which `predicate` is false.
struct WaitWhile : detail::WaitAwaiter {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    template <detail::TaskPromiseType Promise>
    void await_suspend(std::coroutine_handle<Promise> h) const
    {
        h.promise().WaitFor([p = predicate] { return !p(); });
    }
};

}  // namespace toytrain::engine
