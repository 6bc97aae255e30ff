/*
 * Turns flags into lifecycle hooks: before waking, SetEnabled only records the flag, which
 * Scene::Wake reads later.
 */
#include "engine/Component.h"

namespace toytrain::engine {

void Component::SetEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!_awake || _destroyed) return;
    if (enabled) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::RunStart()
{
    if (_started || !_enabled || !IsAlive()) return;
    _started = true;
    Start();
}

void Component::RunDestroy()
{
    if (_destroyed) return;
    // Set before the hooks, so a nested RunDestroy returns at once and SetEnabled inside them
    // fires nothing.
    _destroyed = true;
    _destroyRequested = true;
    if (_enabled && _awake) OnDisable();
    if (_awake) OnDestroy();
    _runner.StopAll();
}

}  // namespace toytrain::engine
