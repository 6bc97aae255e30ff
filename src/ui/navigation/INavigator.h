#pragma once

#include "ui/navigation/Scene.h"

namespace toytrain::navigation {

/// Scene navigation by `Scene`. Every request returns at once and takes effect in a later
/// frame; nothing in the app waits for it, so no request hands back a handle.
class INavigator {
public:
    virtual ~INavigator() = default;

    /// Loads the scene alone: every loaded scene is unloaded.
    virtual void LoadScene(Scene scene) = 0;
    /// Loads the scene beside the loaded ones.
    virtual void AddScene(Scene scene) = 0;
    virtual void RemoveScene(Scene scene) = 0;
    /// Adds `sceneToLoad`, then removes `sceneToReplace`, both requested at once.
    virtual void ReplaceScene(Scene sceneToReplace, Scene sceneToLoad) = 0;
    /// Asks the engine; a removal requested in this frame still counts as loaded.
    virtual bool IsSceneLoaded(Scene scene) const = 0;
};

}  // namespace toytrain::navigation
