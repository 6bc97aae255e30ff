#pragma once

#include "engine/SceneManager.h"
#include "ui/navigation/Navigator.h"

namespace toytrain::navigation {

/// How many scenes of that name are loaded.
inline int LoadedCount(Scene scene)
{
    const auto name = *Navigator::GetSceneName(scene);
    int count = 0;
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        count += engine::SceneManager::GetSceneAt(i)->Name() == name ? 1 : 0;
    }
    return count;
}

}  // namespace toytrain::navigation
