/*
 * Owns components and drives their wake and destroy hooks. Adopt stores a component and wakes it
 * at once, unless the scene is being built; then WakeAll does it later. The hook loops go by index
 * because a hook may append to the list and reallocate it.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace toytrain::engine {

Scene::~Scene() { DestroyAll(); }

void Scene::Adopt(std::unique_ptr<Component> component)
{
    component->_scene = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    if (!_building) Wake(added);
}

std::unique_ptr<Component> Scene::Release(Component* component)
{
    auto found = std::find_if(_components.begin(), _components.end(),
                              [&](const auto& c) { return c.get() == component; });
    if (found == _components.end()) return nullptr;
    auto owned = std::move(*found);
    _components.erase(found);
    return owned;
}

void Scene::Wake(Component& component)
{
    // A component adopted from another scene may be awake already; its hooks must not run twice.
    if (component._awake) return;
    component._awake = true;
    component.Awake();
    if (component._enabled && component.IsAlive()) component.OnEnable();
}

void Scene::WakeAll()
{
    // Awake may add components; index so that they are woken too.
    for (std::size_t i = 0; i < _components.size(); ++i) Wake(*_components[i]);
}

void Scene::DestroyAll()
{
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RunDestroy();
    _components.clear();
}

void Scene::RemoveDestroyed()
{
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]->IsAlive()) _components[i]->RunDestroy();
    }
    // Tests _destroyed, not IsAlive: a component whose destruction a later one's hook requested
    // has not run its own hooks yet and stays until the next call.
    std::erase_if(_components, [](const auto& c) { return c->_destroyed; });
}

}  // namespace toytrain::engine
