#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace toytrain::engine {

/// A loaded scene: owns its components, in creation order.
class Scene {
public:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }

    /// Creates a component in this scene. While the scene is being built the component wakes
    /// with the rest of it; in a loaded scene it wakes at once.
    template <typename T, typename... Args>
    T* Add(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Adopt(std::move(owned));
        return component;
    }

    /// Takes over a component from another scene.
    void Adopt(std::unique_ptr<Component> component);
    std::unique_ptr<Component> Release(Component* component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Wakes every component not yet awake (Awake, then OnEnable).
    void WakeAll();
    void DestroyAll();
    void RemoveDestroyed();

    bool IsBuilding() const { return _building; }
    void SetBuilding(bool building) { _building = building; }

private:
    static void Wake(Component& component);

    std::string _name;
    int _handle;
    bool _building = false;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace toytrain::engine
