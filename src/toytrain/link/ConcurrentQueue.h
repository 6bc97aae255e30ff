#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace toytrain::link {

/// A first-in first-out queue that may be filled and emptied from different threads.
template <typename T>
class ConcurrentQueue {
public:
    void Enqueue(T value)
    {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(value));
    }

    /// The head, taken out; nothing when the queue is empty.
    std::optional<T> TryDequeue()
    {
        std::lock_guard lock(_mutex);
        if (_items.empty()) return std::nullopt;
        T value = std::move(_items.front());
        _items.pop_front();
        return value;
    }

    /// The head, left in place; nothing when the queue is empty.
    std::optional<T> TryPeek() const
    {
        std::lock_guard lock(_mutex);
        if (_items.empty()) return std::nullopt;
        return _items.front();
    }

    bool IsEmpty() const
    {
        std::lock_guard lock(_mutex);
        return _items.empty();
    }

    std::size_t Count() const
    {
        std::lock_guard lock(_mutex);
        return _items.size();
    }

    /// A copy of the content, head first.
    std::vector<T> ToVector() const
    {
        std::lock_guard lock(_mutex);
        return std::vector<T>(_items.begin(), _items.end());
    }

private:
    mutable std::mutex _mutex;
    std::deque<T> _items;
};

}  // namespace toytrain::link
