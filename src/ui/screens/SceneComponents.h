#pragma once

#include "engine/Scene.h"

namespace toytrain::screens {

/// The first live component of type T in one scene (not in the other loaded ones), or null.
template <typename T>
T* FindInScene(const engine::Scene* scene)
{
    if (!scene) return nullptr;
    for (const auto& component : scene->Components()) {
        if (!component->IsAlive()) continue;
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

}  // namespace toytrain::screens
