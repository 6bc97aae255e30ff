#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Time.h"

namespace toytrain::engine {

/// A cooperative task: a C++20 coroutine stepped once per frame by a `TaskRunner`.
///
/// Inside a task, `co_await` one of the waits below or another `Task`. Every wait suspends at
/// least until the next frame step and resumes in the first frame step at which its condition
/// holds. Awaiting a `Task` runs it at once, as part of this one, to its end; its exception
/// propagates to the awaiting task.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::exception_ptr exception;
        std::coroutine_handle<promise_type> continuation;
        promise_type* child = nullptr;
        std::function<bool()> condition;
        std::uint64_t suspendedInFrame = 0;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept
                {
                    if (auto parent = h.promise().continuation) {
                        parent.promise().child = nullptr;
                        return parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        /// Suspends until a later frame step at which `ready` holds (always, when empty).
        void WaitFor(std::function<bool()> ready)
        {
            condition = std::move(ready);
            suspendedInFrame = Time::frameCount();
        }

        bool IsReady() const
        {
            return Time::frameCount() > suspendedInFrame && (!condition || condition());
        }

        /// The innermost task of the chain of awaited sub-tasks.
        promise_type& Innermost()
        {
            promise_type* p = this;
            while (p->child) p = p->child;
            return *p;
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }
    Handle Release() { return std::exchange(_handle, {}); }

    auto operator co_await() & noexcept { return SubTaskAwaiter{_handle}; }
    auto operator co_await() && noexcept { return SubTaskAwaiter{_handle}; }

private:
    explicit Task(Handle handle) : _handle(handle) {}

    void Destroy()
    {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    struct SubTaskAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept
        {
            child.promise().continuation = parent;
            parent.promise().child = &child.promise();
            return child;
        }
        void await_resume()
        {
            if (!child) return;
            if (auto error = child.promise().exception) std::rethrow_exception(error);
        }
    };

    Handle _handle;
};

namespace detail {
/// Base of the waits: only a `Task` may await them.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame step.
struct NextFrame : detail::WaitAwaiter {
    void await_suspend(Task::Handle h) const { h.promise().WaitFor({}); }
};

/// Resumes once `seconds` of game time have passed since the wait began.
struct WaitForSeconds : detail::WaitAwaiter {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(Task::Handle h) const;
};

/// Resumes once `seconds` of real time have passed since the wait began.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(Task::Handle h) const;
};

/// Resumes in the first frame step at which `predicate` is true.
struct WaitUntil : detail::WaitAwaiter {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Task::Handle h) const { h.promise().WaitFor(predicate); }
};

/// Resumes in the first frame step at which `predicate` is false.
struct WaitWhile : detail::WaitAwaiter {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Task::Handle h) const
    {
        h.promise().WaitFor([p = predicate] { return !p(); });
    }
};

}  // namespace toytrain::engine
