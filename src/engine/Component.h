#pragma once

#include <string>

#include "engine/TaskRunner.h"

namespace toytrain::engine {

class Scene;

/// Something that lives in a scene and is called by the frame loop.
///
/// Lifecycle: `Awake` and `OnEnable` when it is created, `Start` before its first `Update`,
/// `Update` once per frame while enabled, `OnDisable` and `OnDestroy` when it goes away.
/// Its tasks stop when it is destroyed.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Starts a task owned by this component.
    TaskHandle StartTask(Task task) { return _runner.Start(std::move(task)); }
    void StopAllTasks() { _runner.StopAll(); }
    TaskRunner& Runner() { return _runner; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// False once destruction was requested.
    bool IsAlive() const { return !_destroyRequested; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Scene* GetScene() const { return _scene; }

    /// Requests destruction at the end of this frame; it is no longer updated or found.
    void Destroy() { _destroyRequested = true; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    void RunStart();
    void RunDestroy();

    TaskRunner _runner;
    std::string _name;
    Scene* _scene = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
};

}  // namespace toytrain::engine
