/*
 * Keeps the per-frame callbacks in the order they were added and calls them in turn on each
 * `Update`. Adding and removing share a change flag with that loop, which is how it notices a
 * callback editing the list it is walking.
 */
#include "engine/AsyncManager.h"

#include <algorithm>

namespace toytrain::engine {

void AsyncManager::Append(common::HandlerIdentity identity, Callback callback)
{
    _callbacks.push_back({identity, std::move(callback)});
    _callbacksChanged = true;
}

void AsyncManager::RemoveFirst(const common::HandlerIdentity& identity)
{
    auto found = std::find_if(_callbacks.begin(), _callbacks.end(),
                              [&](const Entry& e) { return e.identity == identity; });
    if (found == _callbacks.end()) return;
    _callbacks.erase(found);
    _callbacksChanged = true;
}

void AsyncManager::Update()
{
    // Changes made between two passes are harmless, so they are forgotten here.
    _callbacksChanged = false;
    for (std::size_t i = 0; i < _callbacks.size(); ++i) {
        // Copy: the callback may remove itself.
        Callback call = _callbacks[i].call;
        call();
        // Any add or remove during the call ends this pass: if the first of three callbacks
        // removes itself, the other two wait until the next `Update`.
        if (_callbacksChanged) {
            common::Log::Error("Collection was modified; enumeration operation may not execute.");
            _callbacksChanged = false;
            return;
        }
    }
}

}  // namespace toytrain::engine
